#pragma once
// Protects the login sign and the server signs in the client's files: authenticated encryption
// with a per-install key that the platform layer supplies. Without a key nothing is written in the
// clear: protect() gives the empty text and the sign is simply not remembered.

#include <array>
#include <optional>
#include <string>

namespace core {

using SignKey = std::array<unsigned char, 32>;

void setSignKey(const SignKey& key);
bool hasSignKey();

// base64 of nonce and cipher text; empty for an empty value or without a key.
std::string protectSign(const std::string& value);
// The value, or empty when the text is empty, damaged or made with another key.
std::string unprotectSign(const std::string& text);

} // namespace core
