/*
 * Turns the XML display definitions of skills into objects that are looked up by id. A list file
 * names the displays, each is parsed from its own XML file into indexed animation entries, and the
 * manager keeps the results under lower-case ids. Lookups and asset collection read that shared
 * map, so they find nothing until the configs have been loaded.
 */
#include "cardbattle/view/CardSkillUIDef.h"

#include "cardbattle/core/CardContent.h"

#include <algorithm>
#include <cctype>
#include <tinyxml2.h>

namespace {
constexpr const char* kListFile = "cardSkills_client.xml";

std::string lower(std::string word) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

// Returns the slot itself by reference, so that getInstance can fill it and destroy can empty it.
std::unique_ptr<CardSkillUIDefMgr>& instance() {
    static std::unique_ptr<CardSkillUIDefMgr> manager;
    return manager;
}
} // namespace

CardArmType CardSkillUIDef::correctArmTypeWithString(const std::string& word) {
    const std::string w = lower(word);
    if (w == "begin") return kArmBegin;
    if (w == "moving") return kArmMoving;
    if (w == "end") return kArmEnd;
    // An unknown word is not an error: the animation is still stored and takes an index, with this
    // type.
    return kArmNone;
}

bool CardSkillUIDef::correctLoopWithString(const std::string& word) {
    // Case is ignored, but "1" or "yes" counts as false.
    return lower(word) == "true";
}

CardArmPosType CardSkillUIDef::correctPosTypeWithString(const std::string& word) {
    static const std::map<std::string, CardArmPosType> words = {
        {"single", kArmPosSingle},      {"line", kArmPosLine},
        {"column", kArmPosColumn},      {"all", kArmPosAll},
        {"center", kArmPosCenter},      {"jiangjunling", kArmPosJiangJunLing},
        {"singleone", kArmPosSingleOne}};
    const auto it = words.find(lower(word));
    return it == words.end() ? kArmPosNone : it->second;
}

std::unique_ptr<CardSkillUIDef> CardSkillUIDef::create(const std::string& path) {
    auto def = std::make_unique<CardSkillUIDef>();
    if (!def->initWithXMLFile(path)) return nullptr;
    return def;
}

bool CardSkillUIDef::initWithXMLFile(const std::string& path) {
    tinyxml2::XMLDocument doc;
    if (!cardbattle::loadXmlContent(path, doc)) return false;
    const tinyxml2::XMLElement* root = doc.RootElement();
    const char* id = root->Attribute("id");
    const tinyxml2::XMLElement* animates = root->FirstChildElement("animates");
    // An empty animates element passes and gives a definition without animations.
    if (!id || !animates) return false;
    _id = id;
    int index = 0;
    for (auto* child = animates->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* file = child->Attribute("filename");
        const char* name = child->Attribute("animationName");
        const char* arm = child->Attribute("armType");
        const char* loop = child->Attribute("loop");
        const char* pos = child->Attribute("posType");
        // An animation without every field is left out and takes no index.
        if (!file || !name || !arm || !loop || !pos) continue;
        CardAnimateDef def{file,
                           name,
                           correctArmTypeWithString(arm),
                           correctLoopWithString(loop),
                           correctPosTypeWithString(pos),
                           child->Attribute("soundFileName") ? child->Attribute("soundFileName") : ""};
        // Indices stay contiguous: if the second of three animations lacks "loop", the first gets
        // 0 and the third gets 1.
        _animates.emplace(index++, std::move(def));
    }
    return true;
}

CardSkillUIDefMgr* CardSkillUIDefMgr::getInstance() {
    if (!instance()) instance() = std::make_unique<CardSkillUIDefMgr>();
    return instance().get();
}

// Frees the definitions too, so pointers from getSkillDef dangle afterwards; the next getInstance
// starts with an empty manager.
void CardSkillUIDefMgr::destroy() {
    instance().reset();
}

bool CardSkillUIDefMgr::initSkillClientConfigs(const std::string& folder) {
    CardSkillUIDef::card_configFileRoot = folder;
    tinyxml2::XMLDocument list;
    // The folder is joined to the name as is, so it must end with a separator.
    if (!cardbattle::loadXmlContent(folder + kListFile, list)) return false;
    for (auto* child = list.RootElement()->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* id = child->Attribute("id");
        if (!id) return false;
        auto def = CardSkillUIDef::create(folder + id + ".xml");
        // One bad entry stops the load, but the definitions read before it stay in the map.
        if (!def) return false;
        // The file name keeps the id's case while the key is lower case. For ids that differ only
        // in case, the first stays.
        _defs.try_emplace(lower(id), std::move(def));
    }
    return true;
}

// Adds to the caller's sets without clearing them; files shared by several animations appear once.
void CardSkillUIDefMgr::collectAssets(std::set<std::string>& effects, std::set<std::string>& sounds) const {
    for (const auto& [id, def] : _defs)
        for (const auto& [index, animate] : def->getCardAnimateDef()) {
            if (!animate.filename.empty()) effects.insert(animate.filename);
            if (!animate.soundFileName.empty()) sounds.insert(animate.soundFileName);
        }
}

const CardSkillUIDef* CardSkillUIDefMgr::getSkillDef(const std::string& displayId) const {
    const auto it = _defs.find(lower(displayId));
    return it == _defs.end() ? nullptr : it->second.get();
}
