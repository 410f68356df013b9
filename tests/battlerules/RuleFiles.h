/*
 * Builds skill and buff XML as strings and stores it under the paths the definition loader reads.
 * The small builders make single elements, definition() sets them into a complete file, and
 * addSkill() and addBuff() put that file in memory. Text goes in unescaped, so callers must pass
 * valid attributes and elements. A skill is also entered in the skill list, while a buff is
 * reached by its path alone.
 */
#pragma once
// Skill and buff definition files for rule tests, held in memory: each test states the numbers it checks.

#include "support/MemoryFiles.h"

#include <string>

namespace ruletest {

// A definition file; `inner` goes inside the root after the empty parts it does not replace.
inline std::string definition(const std::string& root, const std::string& attrs,
                              const std::string& damage = "", const std::string& effects = "",
                              const std::string& buffs = "",
                              const std::string& target = "<Target type=\"self\"/>") {
    return "<" + root + " " + attrs + "><Conditions/>" + target + (damage.empty() ? "<Damage/>" : damage) +
           "<Effects>" + effects + "</Effects><Buffs>" + buffs + "</Buffs><Correlation/></" + root + ">";
}

inline std::string damage(const std::string& type, int value, int delta = 0) {
    return "<Damage valueType=\"" + type + "\" value=\"" + std::to_string(value) + "\" delta=\"" +
           std::to_string(delta) + "\"/>";
}

inline std::string effect(int index, const std::string& attr, const std::string& type, int value) {
    return "<e index=\"" + std::to_string(index) + "\" attrId=\"" + attr + "\" valueType=\"" + type +
           "\" value=\"" + std::to_string(value) + "\"/>";
}

inline std::string sub(const std::string& id, int probability, const std::string& extra = "") {
    return "<b id=\"" + id + "\" probability=\"" + std::to_string(probability) + "\" " + extra + "/>";
}

// Adds a skill to "skill/skills.xml" and its file.
inline void addSkill(testsupport::MemoryFiles& files, const std::string& id, int lifecycle,
                     const std::string& damageRecord = "", const std::string& buffs = "",
                     const std::string& effects = "") {
    std::string& list = files.files["skill/skills.xml"];
    if (list.empty()) list = "<skills></skills>";
    // Inserting before the closing tag keeps the entries in call order, which is the order a load
    // meets them. The list text must end in exactly that tag.
    list.insert(list.size() - std::string("</skills>").size(),
                "<s id=\"" + id + "\" type=\"active\" lifecycle=\"" + std::to_string(lifecycle) + "\"/>");
    // The file says lifecycle 0 and the list holds the caller's value, so a test can tell which
    // was read. This function takes buffs before effects, the reverse of definition() and
    // addBuff().
    files.files["skill/" + id + ".xml"] =
        definition("skill", "id=\"" + id + "\" lifecycle=\"0\"", damageRecord, effects, buffs);
}

inline void addBuff(testsupport::MemoryFiles& files, const std::string& id, const std::string& attrs,
                    const std::string& damageRecord = "", const std::string& effects = "",
                    const std::string& buffs = "") {
    files.files["skill/buffs/" + id + ".xml"] =
        definition("buff", "id=\"" + id + "\" " + attrs, damageRecord, effects, buffs);
}

} // namespace ruletest
