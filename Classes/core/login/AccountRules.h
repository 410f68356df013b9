#pragma once
// What the account windows accept before anything is sent: an account name without spaces or ASCII
// punctuation (letters, digits and any non-ASCII character pass), and a password of 6 to 15 ASCII
// letters and digits.

#include <string_view>

namespace accountrules {

constexpr std::size_t kMinPassword = 6;
constexpr std::size_t kMaxPassword = 15;

// False for an empty name too; the windows treat that case apart (no message).
bool accountAllowed(std::string_view account);
bool passwordAllowed(std::string_view password);

} // namespace accountrules
