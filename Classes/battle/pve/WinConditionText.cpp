/*
 * Cuts a condition text into up to three leading digits, the next two characters and the
 * remainder, stepping over whole UTF-8 characters.
 */
#include "battle/pve/WinConditionText.h"

namespace {
constexpr int kMaxNumberDigits = 3;
constexpr int kMiddleCharacters = 2;

// Length of the UTF-8 character starting at i, never past the end.
std::size_t characterLength(const std::string& text, std::size_t i) {
    std::size_t n = 1;
    // Continuation bytes have the top bits 10, so a three-byte character gives 3.
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}
} // namespace

WinConditionText WinConditionText::split(const std::string& text) {
    WinConditionText out;
    std::size_t digits = 0;
    // A fourth digit falls into the middle part: "1234ab" becomes "123", "4a" and "b".
    while (digits < text.size() && digits < kMaxNumberDigits && text[digits] >= '0' && text[digits] <= '9')
        ++digits;
    if (digits == 0) {
        out.rest = text;
        return out;
    }
    out.number = text.substr(0, digits);
    std::size_t end = digits;
    for (int i = 0; i < kMiddleCharacters && end < text.size(); ++i)
        end += characterLength(text, end);
    out.middle = text.substr(digits, end - digits);
    out.rest = text.substr(end);
    return out;
}
