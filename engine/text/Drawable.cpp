/*
 * Finds the first character of a text that a font cannot draw, by decoding the text, asking
 * FontSet about one character after another and re-encoding the one that fails.
 */
#include "engine/text/Drawable.h"

#include "engine/text/Font.h"

#include <cstdint>

namespace eng::text {
namespace {
// The lead byte carries the top bits and each later byte six more: U+00E9 becomes C3 A9.
std::string encodeUtf8(char32_t ch) {
    const auto c = static_cast<uint32_t>(ch);
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}
} // namespace

std::string firstUndrawable(const std::string& text, const std::string& font) {
    FontSet& fonts = FontSet::get();
    const int id = fonts.resolve(font);
    for (char32_t ch : decodeUtf8(text)) {
        if (ch == U' ' || ch == U'\t') continue;
        // U+FFFD is what decodeUtf8 leaves for malformed bytes, so it counts as undrawable even
        // where the font has a glyph for it.
        if (ch != 0xFFFD && fonts.provides(id, ch)) continue;
        return encodeUtf8(ch);
    }
    return {};
}

} // namespace eng::text
