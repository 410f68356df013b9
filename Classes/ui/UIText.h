#pragma once
// A UI text by its number, with the window framework's own wording when the table lacks it.

#include <string>
#include <string_view>

namespace uitext {

// The text of that index; the fallback (the table has logged the gap) when it has none.
std::string get(int index, const char* fallback = "");

// The texts mark a line break with this.
inline constexpr std::string_view kLineBreakMark = "^~^";
// The text with every line-break mark turned into a line break.
std::string withLineBreaks(std::string_view text);
// The same for the first mark only, for texts whose later marks are shown as they stand.
std::string withFirstLineBreak(std::string_view text);

} // namespace uitext
