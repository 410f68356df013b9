/*
 * Reads four XML skill tables into maps and answers lookups from them. The loaders insert with
 * try_emplace, so the first entry for a key wins, and a second load only adds keys that are new.
 * Rows lacking a required attribute are skipped, except in the state pictures, where a row without
 * an id ends the reading. Lookups report no errors: an unknown key gives null, zero, an empty text
 * or a "none" value.
 */
#include "data/tables/SkillsCfg.h"

#include "cscommon/table/XmlTable.h"

#include <cctype>

using cscommon::XmlRow;
using cscommon::XmlTable;

// The level must match exactly; there is no fallback to a lower level's text.
std::string SkillBaseInfo::getDesc(int level) const {
    auto it = descriptions.find(level);
    return it == descriptions.end() ? std::string() : it->second;
}

bool SkillBaseCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows()) {
        if (!row.has("id", "name")) continue;
        SkillBaseInfo skill;
        skill.id = row.text("id");
        skill.name = row.text("name");
        skill.pinJie = row.integer("pinJie");
        // Without a type attribute the skill keeps SkillTypeNone; any text other than exactly
        // "active" makes it passive.
        if (row.has("type"))
            skill.type = row.view("type") == "active" ? cscommon::SkillActive : cscommon::SkillPassive;
        for (const XmlRow level : row.rows())
            if (level.has("level", "value"))
                skill.descriptions.try_emplace(level.integer("level"), level.text("value"));
        // The key is a separate copy because skill, and skill.id with it, is moved from in the
        // same call.
        std::string key = skill.id;
        _skills.try_emplace(std::move(key), std::move(skill));
    }
    return table.finish();
}

// The pointer leads into the map and stays valid while the entry exists; the getters below go
// through it and turn null into their own default.
const SkillBaseInfo* SkillBaseCfg::getSkillBaseInfo(std::string_view id) const {
    auto it = _skills.find(id);
    return it == _skills.end() ? nullptr : &it->second;
}

int SkillBaseCfg::getSkillPinJie(std::string_view id) const {
    const SkillBaseInfo* skill = getSkillBaseInfo(id);
    return skill ? skill->pinJie : 0;
}

cscommon::HeroSkillType SkillBaseCfg::getSkillType(std::string_view id) const {
    const SkillBaseInfo* skill = getSkillBaseInfo(id);
    return skill ? skill->type : cscommon::SkillTypeNone;
}

std::string SkillBaseCfg::getSkillName(std::string_view id) const {
    const SkillBaseInfo* skill = getSkillBaseInfo(id);
    return skill ? skill->name : std::string();
}

std::string SkillBaseCfg::getSkillDesc(std::string_view id, int level) const {
    const SkillBaseInfo* skill = getSkillBaseInfo(id);
    return skill ? skill->getDesc(level) : std::string();
}

bool SkillUpgradeCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows()) {
        if (!row.has("level", "value")) continue;
        const int level = row.integer("level");
        _maxNum.try_emplace(level, row.integer("value"));
        // If two rows share a level, the first maximum stays, while the later row can still add
        // chances for grades not yet present.
        for (const XmlRow chance : row.child("probability").rows())
            if (chance.has("pinJie", "value"))
                _probability[level].try_emplace(chance.integer("pinJie"), chance.integer("value"));
    }
    return table.finish();
}

int SkillUpgradeCfg::getMaxNum(int level) const {
    auto it = _maxNum.find(level);
    return it == _maxNum.end() ? 0 : it->second;
}

int SkillUpgradeCfg::getProbability(int level, int pinJie) const {
    auto l = _probability.find(level);
    if (l == _probability.end()) return 0;
    auto p = l->second.find(pinJie);
    return p == l->second.end() ? 0 : p->second;
}

bool SkillStatePicCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows()) {
        if (!row.has("id")) {
            row.fail("a state picture has no id");
            break;
        }
        std::string id;
        // The cast to unsigned char is required: std::tolower is undefined for negative values,
        // which a plain char may hold. Ids differing only in case become one key.
        for (char c : row.view("id"))
            id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        _pictures.try_emplace(std::move(id), row.text("statePic"));
    }
    return table.finish();
}

std::string SkillStatePicCfg::getStatePic(std::string_view id) const {
    auto it = _pictures.find(id);
    return it == _pictures.end() ? std::string() : it->second;
}

bool SkillRefreshCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    // Counts accepted rows only, so keys run from 1 without gaps. Rows (type 0, value 500), (no
    // value), (type 1, value 20) give 1 -> 500 copper and 2 -> 20 ingots.
    int n = 0;
    for (const XmlRow row : table.rows()) {
        if (!row.has("type", "value")) continue;
        const auto money = row.integer("type") == 0 ? cscommon::MoneyCopper : cscommon::MoneyIngot;
        _costs.try_emplace(++n, money, row.integer("value"));
    }
    return table.finish();
}

std::pair<cscommon::MoneyType, int> SkillRefreshCfg::getRefreshCost(int n) const {
    auto it = _costs.find(n);
    return it == _costs.end() ? std::pair{cscommon::MoneyNone, 0} : it->second;
}
