/*
 * Judges account names and passwords byte by byte, from opposite sides: a name fails on a listed
 * forbidden byte, a password on a byte outside the permitted ones.
 */
#include "core/login/AccountRules.h"

namespace accountrules {

namespace {

// The space and the 32 ASCII punctuation characters.
bool isSpaceOrPunctuation(unsigned char c) {
    return c == 0x20 || (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E);
}

bool isAsciiLetterOrDigit(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

bool accountAllowed(std::string_view account) {
    if (account.empty()) {
        return false;
    }
    for (const char c : account) {
        // The cast keeps bytes from 0x80 up out of the negative range; UTF-8 bytes then fall
        // outside each listed range and pass.
        if (isSpaceOrPunctuation(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

bool passwordAllowed(std::string_view password) {
    // Both bounds are inclusive: 6 and 15 characters pass, 5 and 16 fail.
    if (password.size() < kMinPassword || password.size() > kMaxPassword) {
        return false;
    }
    for (const char c : password) {
        if (!isAsciiLetterOrDigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

} // namespace accountrules
