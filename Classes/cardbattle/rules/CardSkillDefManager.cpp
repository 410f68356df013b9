/*
 * Loads the skills listed in cardSkills.xml and keeps their definitions for lookup by id in any
 * letter case. initSkill also serves skills found in another skill's Buffs, so it can run again
 * while a file is still being read. getCardSkillDef returns null for a skill that was not loaded.
 */
#include "cardbattle/rules/CardSkillDefManager.h"

#include "cardbattle/core/CardContent.h"

#include <tinyxml2.h>

namespace {
std::unique_ptr<Card_SkillDefManager>& instance() {
    static std::unique_ptr<Card_SkillDefManager> manager;
    return manager;
}
} // namespace

Card_SkillDefManager* Card_SkillDefManager::getInstance() {
    if (!instance()) instance() = std::make_unique<Card_SkillDefManager>();
    return instance().get();
}

void Card_SkillDefManager::destroy() {
    instance().reset();
}

bool Card_SkillDefManager::initSkillConfigs(const std::string& skillFolder, const std::string& buffFolder) {
    _skills.clear();
    // Set before the list is read, because initSkill and initSubs build their paths from them.
    Card_BuffDef::card_skillConfigFileRootPath = skillFolder;
    Card_BuffDef::card_buffConfigFileRootPath = buffFolder;
    tinyxml2::XMLDocument document;
    if (!cardbattle::loadXmlContent(skillFolder + "cardSkills.xml", document)) return false;
    for (auto* child = document.RootElement()->FirstChildElement(); child;
         child = child->NextSiblingElement())
        if (!initSkill(*child)) return false;
    return true;
}

bool Card_SkillDefManager::initSkill(const tinyxml2::XMLElement& element) {
    const char* id = element.Attribute("id");
    const char* type = element.Attribute("type");
    const char* lifecycle = element.Attribute("lifecycle");
    const char* form = element.Attribute("skillForm");
    if (!id || !type || !lifecycle || !form) return false;
    const std::string key = CardWords::lower(id);
    // A skill listed again (by the skill list or by another skill's Buffs) keeps its first definition.
    if (_skills.count(key) || _loading.count(key)) return true;
    // When skill A lists B and B lists A, the inner call for A finds this mark and returns true,
    // which ends the recursion.
    _loading.insert(key);
    // The path keeps the id's own letter case; only the map key is lowered.
    auto def = Card_skillDef::createWithXmlFile(Card_BuffDef::card_skillConfigFileRootPath + id + ".xml");
    _loading.erase(key);
    if (!def) return false;
    def->setSkillParamsWithExternConfig(type, lifecycle, form);
    _skills.try_emplace(key, std::move(def));
    return true;
}

const Card_skillDef* Card_SkillDefManager::getCardSkillDef(const std::string& id) const {
    auto it = _skills.find(CardWords::lower(id.c_str()));
    return it == _skills.end() ? nullptr : it->second.get();
}
