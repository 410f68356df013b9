#pragma once
// Texts of the ranked-room overlays name their blanks {1}, {2}, ...: the values go in as they stand, in one
// pass, so a player's name is never read as a format or as another blank.

#include <string>
#include <vector>

namespace roomtext {

inline std::string fill(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        if (text[at] == '{') {
            const size_t close = text.find('}', at);
            if (close != std::string::npos && close > at + 1 && close - at <= 3) {
                const std::string digits = text.substr(at + 1, close - at - 1);
                if (digits.find_first_not_of("0123456789") == std::string::npos) {
                    const size_t n = std::stoul(digits);
                    if (n >= 1 && n <= values.size()) {
                        out += values[n - 1];
                        at = close + 1;
                        continue;
                    }
                }
            }
        }
        out += text[at++];
    }
    return out;
}

} // namespace roomtext
