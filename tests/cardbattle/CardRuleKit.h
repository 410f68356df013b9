#pragma once

// Rule files written in a line for the worked examples: a skill or buff file from its parts.
#include "CardTestWorld.h"

#include <string>

namespace cardtest {

struct RuleKit {
    MemoryContent content;
    std::string list = "<skills>";

    // A skill file and its line in the skill list; parts are the file's inner elements.
    void skill(const std::string& id, const std::string& type, const std::string& parts, int times = 1) {
        list += "<s id=\"" + id + "\" type=\"" + type + "\" lifecycle=\"0\" skillForm=\"damage\"/>";
        content.put("skillCard/" + id + ".xml", "<skill id=\"" + id + "\" times=\"" + std::to_string(times) +
                                                    "\">" + withDefaults(parts, false) + "</skill>");
    }
    void buff(const std::string& id, const std::string& type, const std::string& parts) {
        content.put("skillCard/CardBuff/" + id + ".xml",
                    "<buff id=\"" + id + "\" type=\"" + type + "\">" + withDefaults(parts, true) + "</buff>");
    }
    bool load() {
        content.put("skillCard/cardSkills.xml", list + "</skills>");
        return Card_SkillDefManager::getInstance()->initSkillConfigs("skillCard/", "skillCard/CardBuff/");
    }

private:
    static std::string withDefaults(std::string parts, bool buffFile) {
        for (const char* tag : {"Conditions", "Target", "Damage", "Effects"})
            if (parts.find(std::string("<") + tag) == std::string::npos)
                parts += std::string("<") + tag + "/>";
        if (buffFile && parts.find("<Buffs") == std::string::npos) parts += "<Buffs/>";
        return parts;
    }
};

} // namespace cardtest
