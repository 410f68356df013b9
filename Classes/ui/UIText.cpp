#include "ui/UIText.h"

#include "core/ChineseCfg.h"

namespace uitext {

std::string get(int index, const char* fallback) {
    std::string text = ChineseCfg::getInstance()->getChinese(index);
    return text.empty() ? std::string(fallback) : text;
}

std::string withLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0;;) {
        const std::size_t mark = text.find(kLineBreakMark, at);
        if (mark == std::string_view::npos) return out.append(text.substr(at));
        out.append(text.substr(at, mark - at)).push_back('\n');
        at = mark + kLineBreakMark.size();
    }
}

} // namespace uitext
