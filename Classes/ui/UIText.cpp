/*
 * Looks up interface wording by number and turns the break marks inside a text into real newlines.
 */
#include "ui/UIText.h"

#include "core/ChineseCfg.h"

namespace uitext {

std::string get(int index, const char* fallback) {
    std::string text = ChineseCfg::getInstance()->getChinese(index);
    return text.empty() ? std::string(fallback) : text;
}

namespace {
// Turns up to `marks` line-break marks, from the first, into line breaks.
std::string breakLines(std::string_view text, std::size_t marks) {
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    // Each pass copies up to the next mark and resumes behind it: with marks at 1, "a^~^b^~^c"
    // becomes a, a newline and b^~^c, the tail being appended untouched.
    for (std::size_t mark; marks > 0 && (mark = text.find(kLineBreakMark, at)) != std::string_view::npos;
         --marks) {
        out.append(text.substr(at, mark - at)).push_back('\n');
        at = mark + kLineBreakMark.size();
    }
    return out.append(text.substr(at));
}
} // namespace

std::string withLineBreaks(std::string_view text) {
    return breakLines(text, std::string_view::npos);
}

std::string withFirstLineBreak(std::string_view text) {
    return breakLines(text, 1);
}

} // namespace uitext
