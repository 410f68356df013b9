/*
 * Turns a sign into text that can be stored in a file and back again, using libsodium's secretbox
 * and one key held for the whole process. The box is laid out as nonce, then authentication tag
 * and cipher text, and both directions rely on that order. setSignKey has to run before either
 * direction yields anything but the empty text.
 */
#include "core/login/SignProtector.h"

#include <sodium.h>

#include <vector>

namespace core {

namespace {
// Stays empty until setSignKey succeeds, which hasSignKey and both directions read as having no
// key.
std::optional<SignKey>& storedKey() {
    static std::optional<SignKey> key;
    return key;
}
} // namespace

// If sodium cannot start, the key held so far stays as it was.
void setSignKey(const SignKey& key) {
    if (sodium_init() < 0) {
        return;
    }
    storedKey() = key;
}

bool hasSignKey() {
    return storedKey().has_value();
}

std::string protectSign(const std::string& value) {
    if (value.empty() || !storedKey()) {
        return {};
    }
    // A sign of 10 bytes needs 24 + 16 + 10 = 50 bytes here, which become 67 characters of base64.
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + value.size());
    unsigned char* nonce = box.data();
    // A fresh nonce for each call, so protecting the same sign twice gives different texts.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(value.data()), value.size(), nonce,
                          storedKey()->data());
    std::string text(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(),
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    // The encoded length counts sodium's closing zero byte, which must not become part of the
    // text.
    text.resize(text.size() - 1);
    return text;
}

std::string unprotectSign(const std::string& text) {
    if (text.empty() || !storedKey()) {
        return {};
    }
    // Base64 decodes to fewer bytes than it has characters, so the text's size is room enough.
    std::vector<unsigned char> box(text.size());
    std::size_t length = 0;
    // The length check also keeps the subtraction below from wrapping around on a short text.
    if (sodium_base642bin(box.data(), box.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
        length < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) {
        return {};
    }
    std::string value(length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(
            reinterpret_cast<unsigned char*>(value.data()), box.data() + crypto_secretbox_NONCEBYTES,
            length - crypto_secretbox_NONCEBYTES, box.data(), storedKey()->data()) != 0) {
        return {};
    }
    return value;
}

} // namespace core
