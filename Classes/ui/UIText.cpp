#include "ui/UIText.h"

#include "core/ChineseCfg.h"

namespace uitext {

std::string get(int index, const char* fallback) {
    std::string text = ChineseCfg::getInstance()->getChinese(index);
    return text.empty() ? std::string(fallback) : text;
}

} // namespace uitext
