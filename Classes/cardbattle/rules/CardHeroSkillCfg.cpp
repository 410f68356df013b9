/*
 * Loads the skills of card battle heroes from an XML file into a map by hero id and answers
 * queries from it. The single shared object is created on first request, and its file has to be
 * loaded before the queries can find anything. Queries return copies, and an unknown hero yields
 * an empty result, not an error.
 */
#include "cardbattle/rules/CardHeroSkillCfg.h"

#include "cardbattle/core/CardContent.h"

#include <memory>
#include <tinyxml2.h>

namespace {
std::unique_ptr<CardHeroSkillCfg>& instance() {
    static std::unique_ptr<CardHeroSkillCfg> cfg;
    return cfg;
}
} // namespace

CardHeroSkillCfg* CardHeroSkillCfg::getInstance() {
    if (!instance()) instance() = std::make_unique<CardHeroSkillCfg>();
    return instance().get();
}

// Pointers obtained earlier from getInstance dangle after this; the next request creates a new
// object, which needs its file loaded again.
void CardHeroSkillCfg::destroy() {
    instance().reset();
}

bool CardHeroSkillCfg::initWithXMLFile(const std::string& path) {
    tinyxml2::XMLDocument document;
    if (!cardbattle::loadXmlContent(path, document)) return false;
    for (auto* hero = document.RootElement()->FirstChildElement(); hero; hero = hero->NextSiblingElement()) {
        const char* id = hero->Attribute("id");
        const char* active = hero->Attribute("activeSkill");
        int level = 0;
        // A hero with a missing id, active skill or level is dropped whole, whereas a faulty
        // passive below costs only that passive.
        if (!id || !active || hero->QueryIntAttribute("level", &level) != tinyxml2::XML_SUCCESS) continue;
        Record record{active, level, {}};
        for (auto* skill = hero->FirstChildElement(); skill; skill = skill->NextSiblingElement()) {
            const char* skillId = skill->Attribute("id");
            int skillLevel = 0, starLimit = 0;
            if (!skillId || !*skillId ||
                skill->QueryIntAttribute("level", &skillLevel) != tinyxml2::XML_SUCCESS ||
                skill->QueryIntAttribute("starLimit", &starLimit) != tinyxml2::XML_SUCCESS)
                continue;
            // The first entry wins for a repeated skill id, and likewise for a repeated hero id
            // below, so loading a second file adds heroes but does not replace any.
            record.passives.try_emplace(skillId, skillLevel, starLimit);
        }
        _heroes.try_emplace(id, std::move(record));
    }
    return true;
}

std::pair<std::string, int> CardHeroSkillCfg::getActiveSkillById(const std::string& heroId) const {
    auto it = _heroes.find(heroId);
    return it == _heroes.end() ? std::pair<std::string, int>{"", 0}
                               : std::pair{it->second.activeSkill, it->second.activeLevel};
}

std::map<std::string, std::pair<int, int>>
CardHeroSkillCfg::getPassiveSkillsAll(const std::string& heroId) const {
    auto it = _heroes.find(heroId);
    return it == _heroes.end() ? std::map<std::string, std::pair<int, int>>{} : it->second.passives;
}

std::map<std::string, int> CardHeroSkillCfg::getPassiveSkill(const std::string& heroId, int star) const {
    std::map<std::string, int> out;
    auto it = _heroes.find(heroId);
    if (it == _heroes.end()) return out;
    // The star limit is inclusive: at star 3 a skill with limit 3 is returned and one with limit 4
    // is not.
    for (const auto& [id, info] : it->second.passives)
        if (info.second <= star) out[id] = info.first;
    return out;
}
