#pragma once
// Fonts and glyphs for labels (engine-internal). A font name is a TTF file on the search paths or a
// system name; every name without a file maps to the game's one font (bold names to its bold cut).
// Glyphs are rasterised once per size into small white textures (their outlines grown from them), which the
// renderer packs into atlas pages.
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <string>

namespace eng::text {

struct Glyph {
    Ptr<Texture> texture; // null for blank characters
    // Placement of the texture's top-left corner relative to the pen on the baseline, in the
    // glyph's own pixels (y up), and its size.
    float left = 0, top = 0, width = 0, height = 0;
    float advance = 0;
};

struct FontMetrics {
    float ascent = 0, descent = 0, lineSkip = 0; // pixels at the asked size
    bool valid = false;
};

class FontSet {
public:
    static FontSet& get();
    // An id for the font name (resolving files and fallbacks once).
    int resolve(const std::string& name);
    FontMetrics metrics(int font, int pixelSize);
    // Advance of one character at a size, without rasterising it.
    float advance(int font, int pixelSize, char32_t ch);
    // The font's own adjustment between two characters (0 when it kerns none).
    float kerning(int font, int pixelSize, char32_t previous, char32_t ch);
    const Glyph& glyph(int font, int pixelSize, int outline, char32_t ch);
    // Whether the font has a glyph of its own for the character (else it draws an empty box).
    bool provides(int font, char32_t ch);
    // Path of the game's fallback font.
    static const char* fallbackPath(bool bold);

    struct Impl;

private:
    FontSet();
    std::unique_ptr<Impl> _impl;
};

// The glyph picture grown by `by` pixels on every side, as its outline: white, alpha the glyph's coverage
// under a round brush. Null for a picture without pixels.
Ptr<Texture> grownGlyph(const Texture& glyph, int by);

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& s);
// Whether a line may break before this character (CJK ideographs and kana may break anywhere).
bool isCjk(char32_t c);

} // namespace eng::text
