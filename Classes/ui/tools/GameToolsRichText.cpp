// The markup of notice and chat texts: plain runs and tags such as <color '255,0,0'>red</color>.
#include "ui/GameTools.h"

#include <string_view>

namespace {

int kindOfTag(const std::string& name) {
    if (name == "link") return KVRichTextInfo::Link;
    if (name == "slider") return KVRichTextInfo::Slider;
    return KVRichTextInfo::Color; // "color" and every unknown name
}

} // namespace

// A tag whose closing part is missing (no '>' after it, no closing '<', or no '>' after that) is not
// markup: what is left becomes one plain run, so outside text can neither loop nor read past its end. The
// tag's name and quoted value are looked for inside its opening part only, so a long text of many tags
// takes time in proportion to its length.
void GameTools::getRichChange(const std::string& text, std::vector<KVRichTextInfo>& runs) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::string_view rest = std::string_view(text).substr(pos);
        if (rest[0] != '<') {
            const std::size_t open = rest.find('<');
            runs.push_back({KVRichTextInfo::Plain, std::string(rest.substr(0, open))});
            if (open == std::string::npos) return;
            pos += open;
            continue;
        }
        const std::size_t textBegin = rest.find('>');
        const std::size_t closeBegin = textBegin == std::string::npos ? textBegin : rest.find('<', textBegin);
        const std::size_t closeEnd =
            closeBegin == std::string::npos ? closeBegin : rest.find('>', closeBegin);
        if (closeEnd == std::string::npos) {
            runs.push_back({KVRichTextInfo::Plain, std::string(rest)});
            return;
        }
        const std::string_view opening = rest.substr(0, textBegin);
        // Without a blank in the opening part the name runs on past it and names no known kind.
        const std::size_t blank = opening.find(' ');
        const std::string name(blank == std::string::npos ? rest.substr(1, textBegin)
                                                          : rest.substr(1, blank - 1));
        std::string value;
        const std::size_t quote1 = opening.find('\'');
        const std::size_t quote2 = quote1 == std::string::npos ? quote1 : opening.find('\'', quote1 + 1);
        if (quote2 != std::string::npos) value = std::string(opening.substr(quote1 + 1, quote2 - quote1 - 1));
        runs.push_back({kindOfTag(name), value});
        runs.push_back(
            {KVRichTextInfo::Plain, std::string(rest.substr(textBegin + 1, closeBegin - textBegin - 1))});
        pos += closeEnd + 1;
    }
}
