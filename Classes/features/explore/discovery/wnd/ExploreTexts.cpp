/*
 * Builds window texts by copying a format and putting the values into its places; uiText and
 * tipText fetch stored texts by index.
 */
#include "features/explore/discovery/wnd/ExploreTexts.h"

#include "core/ChineseCfg.h"
#include "data/tables/csTipsCfg.h"

namespace explore {

std::string fillText(std::string_view format, const std::vector<TextArg>& args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // The place needs its letter right behind the "%", so "%%d" with 5 gives "%5": the first
        // "%" is copied, the second opens the place.
        const bool place =
            format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 'd' || format[i + 1] == 's');
        if (!place) {
            out += format[i];
            continue;
        }
        if (next < args.size()) {
            const TextArg& arg = args[next];
            out += std::holds_alternative<int>(arg) ? std::to_string(std::get<int>(arg))
                                                    : std::get<std::string>(arg);
        }
        ++next;
        ++i;
    }
    return out;
}

std::string uiText(int index) {
    return ChineseCfg::getInstance()->getChinese(index);
}

std::string tipText(int index) {
    return csTipsCfg::getInstance()->getTips(index);
}

} // namespace explore
