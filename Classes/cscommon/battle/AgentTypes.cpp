/*
 * Turns an attribute's name into its number by searching a table in which the position of a name
 * is the number itself.
 */
#include "cscommon/battle/AgentTypes.h"

#include <array>
#include <cctype>

namespace cscommon {

AttributeId attributeIdOf(std::string_view name) {
    // The order must follow AttributeId, since the index found is cast straight to it: "power"
    // stands at 5 and gives AttrPower. The empty entries at 0 and 7 hold the places of AttrNone
    // and AttrUnnamed, which no text can reach. Names here must be in lower case, because only the
    // caller's text is lowered before the comparison.
    static constexpr std::array<std::string_view, kAttributeCount + 1> names = {"",
                                                                                "offence",
                                                                                "defence",
                                                                                "blood",
                                                                                "crit",
                                                                                "power",
                                                                                "steering",
                                                                                "",
                                                                                "bonus",
                                                                                "sensor",
                                                                                "filter",
                                                                                "round",
                                                                                "forbid_control",
                                                                                "forbid_move",
                                                                                "forbid_skill",
                                                                                "ignore_wind",
                                                                                "invincible",
                                                                                "immortal",
                                                                                "anger",
                                                                                "energy"};
    if (name.empty()) return AttrNone;
    for (int id = 1; id <= kAttributeCount; ++id) {
        const std::string_view n = names[id];
        // The sizes must match before the loop below, which uses the positions of n to index name
        // as well.
        if (n.empty() || n.size() != name.size()) continue;
        bool same = true;
        // The loop stops at the first differing letter, and std::tolower needs the unsigned char,
        // since a negative char would be undefined there.
        for (std::size_t i = 0; i < n.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(name[i])) == n[i];
        if (same) return static_cast<AttributeId>(id);
    }
    return AttrNone;
}

} // namespace cscommon
