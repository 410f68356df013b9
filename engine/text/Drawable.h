#pragma once
// Whether the game's fonts can draw a text: a character without a glyph of its own would show as an
// empty box.
#include <string>

namespace eng::text {

// The first character of UTF-8 `text` that the font (a file or system name, as labels take it) has no
// glyph for, as UTF-8; empty when it draws them all. Spaces and tabs count as drawn, malformed bytes
// as not.
std::string firstUndrawable(const std::string& text, const std::string& font);

} // namespace eng::text
