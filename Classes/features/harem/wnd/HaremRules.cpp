/*
 * Works out the numbers and texts of a visit from its arguments alone, with no state of its own,
 * so the functions can be called in any order. One group turns gears, marks and a roll into a
 * reaction level, and totals into bar percentages and face stages. The other fills placeholders
 * and spaces or shortens names, for which it first splits UTF-8 text into characters.
 */
#include "features/harem/wnd/HaremRules.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <vector>

namespace harem {

namespace {

constexpr float kEpsilon = 1e-6f;

// Length in bytes of the UTF-8 character that starts with this byte (1 for a stray byte).
std::size_t charLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The views point into the caller's text, which must outlive them. A character cut off at the end
// of the text is shortened to the bytes that are there.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = std::min(charLength(static_cast<unsigned char>(text[at])), text.size() - at);
        out.push_back(text.substr(at, n));
        at += n;
    }
    return out;
}

// Three bytes or more is the test for full-width characters such as Chinese ones; Latin letters,
// accented ones included, mostly take one or two.
bool wide(std::string_view character) {
    return character.size() >= 3;
}

} // namespace

// Incense takes the best of the chosen gear and every option's gear plus mark, and ignores the
// roll. Without it only the chosen option counts, and a roll of 3 lowers it by one, 4 raises it:
// gear 5, mark 1 and roll 3 give 5. Both results are held within the allowed levels.
int reactionLevel(const Reactions& reactions, int turnType, int chosen, bool incense, int roll4) {
    const int gear = reactions.gear(turnType, chosen);
    int level = 0;
    if (incense) {
        level = gear;
        for (int option = 1; option <= kOptionSlots; ++option) {
            const float v =
                static_cast<float>(reactions.gear(turnType, option) + reactions.mark(turnType, option));
            if (v > static_cast<float>(level)) level = static_cast<int>(std::trunc(v));
        }
    } else {
        const int moved = roll4 == 3 ? -1 : roll4 == 4 ? 1 : 0;
        level = gear + reactions.mark(turnType, chosen) + moved;
    }
    return std::clamp(level, kLowestLevel, kHighestLevel);
}

float barTarget(float total, float target) {
    // The first test also keeps a target of zero from being divided by.
    if (target <= 0 || total / target >= 1.0f) return 0;
    return 100.0f - total * 100.0f / target;
}

bool reachesTarget(float total, float target) {
    return total - target >= -kEpsilon;
}

// Upper limits belong to the lower stage: 33 is stage 1, 33.5 stage 2, and stage 4 needs a full
// 100.
int faceStage(float filledPercent) {
    if (filledPercent <= 33) return 1;
    if (filledPercent <= 66) return 2;
    if (filledPercent < 100) return 3;
    return 4;
}

// The two halves of the intimacy fill one bar each. With a maximum of 200, 100 gives a full first
// bar and 150 gives 50 percent of the second.
HeartBar heartBar(float intimacy, float intimacyMax) {
    const float half = intimacyMax * 0.5f > 0 ? intimacyMax * 0.5f : 1.0f;
    if (intimacy <= half) return {intimacy / half * 100, false};
    return {(intimacy - half) / half * 100, true};
}

std::string clueCountdown(int k, bool beforeAnySummonable, int hour, int minute, int second) {
    if (!beforeAnySummonable) return fmt::format("{:02d}:00:00", 24 * k);
    // Time left until the last second of day k, today being day 1: k = 1 at 20:15:30 gives
    // 03:44:29. The limit on seconds keeps a leap second from turning negative.
    return fmt::format("{:02d}:{:02d}:{:02d}", 24 * k - 1 - hour, 59 - minute, 59 - std::min(second, 59));
}

std::string fillText(std::string text, std::initializer_list<std::string> words) {
    std::size_t from = 0;
    for (const std::string& word : words) {
        std::size_t at = from;
        while (at < text.size()) {
            at = text.find('%', at);
            if (at == std::string::npos || at + 1 >= text.size()) {
                at = std::string::npos;
                break;
            }
            if (text[at + 1] == 's' || text[at + 1] == 'd') break;
            at += 1;
        }
        if (at == std::string::npos) break;
        text.replace(at, 2, word);
        // The search goes on behind the inserted word, so a percent sign inside it is never taken
        // for a placeholder. Surplus words are dropped and surplus placeholders stay.
        from = at + word.size();
    }
    return text;
}

std::size_t characterCount(std::string_view text) {
    return characters(text).size();
}

std::string spacedName(std::string_view name) {
    const auto chars = characters(name);
    std::string out;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (i > 0 && wide(chars[i - 1]) && wide(chars[i])) out += "  ";
        out += chars[i];
    }
    return out;
}

std::string spacedTitle(std::string_view title) {
    const auto chars = characters(title);
    if (chars.size() == 2 && wide(chars[0]) && wide(chars[1]))
        return std::string(chars[0]) + " " + std::string(chars[1]);
    return std::string(title);
}

// Drops a single full-width character as the family name, or otherwise everything up to the first
// blank; a name without a blank is returned whole.
std::string givenName(std::string_view name) {
    const auto chars = characters(name);
    if (chars.empty()) return {};
    if (wide(chars[0])) return std::string(name.substr(chars[0].size()));
    const auto blank = name.find(' ');
    if (blank == std::string_view::npos) return std::string(name);
    return std::string(name.substr(blank + 1));
}

} // namespace harem
