/*
 * Builds card scenes from stage XML and fills the heroes of both teams. initWithXMLElem reads the
 * scene's own attributes, takes the player's heroes from the current formation and then appends
 * the enemies, so the player's side comes first in the list. Enemies and tutorial heroes get their
 * stats from the hero tables through fillFromTables, while owned heroes come ready from the hero
 * source. A scene owns its heroes and copies them deeply, but its field units are shared between
 * copies.
 */
#include "cardbattle/core/CardBattleSceneDef.h"

#include "battle/core/BattleSceneDef.h"
#include "cardbattle/core/CardBattleTypes.h"
#include "cardbattle/core/CardDataRecord.h"

#include <algorithm>
#include <cctype>
#include <tinyxml2.h>

using namespace cardbattle;

const char* const CardBattleSceneDef::kSilentLine = "\xE3\x80\x82\xE3\x80\x82\xE3\x80\x82";

namespace {

bool splitStarId(const std::string& idWithStar, std::string& heroId, int& star) {
    // At least one character must remain before the star digit: "ab3" gives hero "ab" with star 3,
    // while "3" alone is refused.
    if (idWithStar.size() < 2 || !std::isdigit(static_cast<unsigned char>(idWithStar.back()))) return false;
    heroId = idWithStar.substr(0, idWithStar.size() - 1);
    star = idWithStar.back() - '0';
    return true;
}

const CardStat& greater(const CardStat& a, const CardStat& b) {
    // On a tie the first argument wins.
    return b.value > a.value ? b : a;
}

void readDialogue(const tinyxml2::XMLElement* list, CardBattleSceneDef::Dialogue& out) {
    if (!list) return;
    for (auto* line = list->FirstChildElement("object"); line; line = line->NextSiblingElement("object")) {
        const char* speaker = line->Attribute("id");
        // A line without a speaker is dropped; one without text is kept and shows the silent line.
        if (!speaker) continue;
        const char* text = line->Attribute("text");
        out.emplace_back(speaker, text ? text : CardBattleSceneDef::kSilentLine);
    }
}

// Writes the point only when both coordinates can be read, so a caller that ignores the answer
// keeps its earlier value.
bool readPoint(const tinyxml2::XMLElement& element, CardPoint& out) {
    float x = 0, y = 0;
    if (element.QueryFloatAttribute("x", &x) != tinyxml2::XML_SUCCESS ||
        element.QueryFloatAttribute("y", &y) != tinyxml2::XML_SUCCESS)
        return false;
    out = {x, y};
    return true;
}

} // namespace

bool CardBattlePlayerDef::fillFromTables(const std::string& heroIdWithStar, int level, float power) {
    const CardHeroSource* source = heroSource();
    std::string heroId;
    int star = 0;
    if (!source || !splitStarId(heroIdWithStar, heroId, star)) return false;
    // These fields are set before the lookups that can still fail, so after a false answer the
    // hero is partly filled and should not be used.
    hero.heroId = heroId;
    hero.star = star;
    hero.level = level;
    if (!source->baseInfo(heroId, hero.base)) return false;
    if (!source->baseAttributes(heroId, level, star, hero.stats)) return false;
    auto& s = hero.stats;
    // Speed, parry, dodge and bodynum come straight from the base info and are not touched by the
    // power factor below.
    s.speed = CardStat::fixed(hero.base.speed);
    s.parry = CardStat::fixed(hero.base.parry);
    s.dodge = CardStat::fixed(hero.base.dodge);
    s.bodynum = CardStat::fixed(hero.base.bodynum);
    for (CardStat* stat : {&s.xue, &s.atn, &s.apn, &s.addef, &s.apdef})
        stat->scale(power);
    // Picked after the scaling, so gong and fang carry the power factor too. The larger of the two
    // attacks and the larger of the two defences are taken.
    s.gong = greater(s.atn, s.apn);
    s.fang = greater(s.addef, s.apdef);
    s.xue.min = -1.0f;
    name = source->heroName(heroId);
    hero.name = name;
    return true;
}

bool CardBattlePlayerDef::initWithXmlElem(const tinyxml2::XMLElement& element, int teamCode,
                                          int runningIndex) {
    if (teamCode != kTeamEnemy) {
        position = 0;
        index = runningIndex;
        team = teamCode;
        return true;
    }
    const char* id = element.Attribute("id");
    int level = 0;
    // Sequence, id and level are required. A missing power leaves the factor at 1, and a missing
    // isKey means false.
    if (element.QueryIntAttribute("sequence", &position) != tinyxml2::XML_SUCCESS || !id ||
        element.QueryIntAttribute("lv", &level) != tinyxml2::XML_SUCCESS)
        return false;
    float power = 1.0f;
    element.QueryFloatAttribute("power", &power);
    const char* key = element.Attribute("isKey");
    isKey = key && CardBattleSceneDef::createBooleanWithString(key);
    team = teamCode;
    index = runningIndex;
    return fillFromTables(id, level, power);
}

bool CardBattlePlayerDef::initWithData(int slot, const std::string& heroId, int runningIndex) {
    const CardHeroSource* source = heroSource();
    // Must come first: it fills the hero record from which the name, the owned uid and the stats
    // are read below.
    if (!source || !source->ownedHero(heroId, hero)) return false;
    team = kTeamSelf;
    position = slot;
    index = runningIndex;
    name = hero.name;
    firstSkill = source->firstSkillFlag(hero.ownedUid);
    auto& s = hero.stats;
    const int unit = hero.base.unitType;
    // Here the unit type chooses the attack, not the larger value: types 1, 2 and 6 use atn even
    // if apn is higher.
    s.gong = (unit == 1 || unit == 2 || unit == 6) ? s.atn : s.apn;
    const float defence = std::max(s.addef.value, s.apdef.value);
    s.fang = {defence, defence, 0};
    return true;
}

bool CardBattlePlayerDef::initWithData_Guide(int slot, const std::string& heroIdWithStar, int level,
                                             int runningIndex) {
    team = kTeamSelf;
    position = slot;
    index = runningIndex;
    if (!fillFromTables(heroIdWithStar, level, 1.0f)) return false;
    // The source cannot be null here, because fillFromTables has already answered false without
    // one.
    const CardHeroStats bonus = heroSource()->guideBonus(hero.heroId);
    auto add = [](CardStat& to, const CardStat& from) {
        to.value += from.value;
        to.max += from.max;
        to.min += from.min;
    };
    auto& s = hero.stats;
    // gong and fang were picked before the bonus and get their own share of it. With atn 100 and
    // apn 80, gong is 100; a gong bonus of 10 makes it 110, whatever the atn bonus is.
    add(s.gong, bonus.gong), add(s.fang, bonus.fang), add(s.minjie, bonus.minjie), add(s.xue, bonus.xue);
    add(s.atn, bonus.atn), add(s.apn, bonus.apn), add(s.addef, bonus.addef), add(s.apdef, bonus.apdef);
    add(s.speed, bonus.speed), add(s.parry, bonus.parry), add(s.dodge, bonus.dodge),
        add(s.bodynum, bonus.bodynum);
    // Has to follow the additions: it clears agility, parry and dodge together with their bonus,
    // and the next line likewise replaces bodynum by a set value.
    s.minjie = s.parry = s.dodge = {};
    s.bodynum = {300, 300, 0};
    return true;
}

CardBattleSceneDef::CardBattleSceneDef(const CardBattleSceneDef& other) {
    *this = other;
}

CardBattleSceneDef& CardBattleSceneDef::operator=(const CardBattleSceneDef& other) {
    // Without this check a self-assignment would clear the very heroes it is about to copy.
    if (this == &other) return *this;
    // The fields are copied by hand because the list of unique pointers rules out a default copy;
    // a new field of the scene must be added here as well.
    sequence = other.sequence;
    round = other.round;
    enemyPosition = other.enemyPosition;
    playerPosition = other.playerPosition;
    background = other.background;
    aiType = other.aiType;
    startDialogue = other.startDialogue;
    endDialogue = other.endDialogue;
    items = other.items;
    // Copies the shared pointers only, so both scenes refer to the same unit objects.
    units = other.units;
    startTokens = other.startTokens;
    heroes.clear();
    for (const auto& hero : other.heroes)
        heroes.push_back(std::make_unique<CardBattlePlayerDef>(*hero));
    return *this;
}

bool CardBattleSceneDef::createBooleanWithString(const std::string& text) {
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // Upper and lower case do not matter, but only the word itself counts: "TRUE" is true, "1" and
    // "yes" are false.
    return lower == "true";
}

bool CardBattleSceneDef::initWithXMLElem(const tinyxml2::XMLElement& element) {
    const char* bg = element.Attribute("bgImage");
    const char* ai = element.Attribute("aiType");
    if (element.QueryIntAttribute("sequence", &sequence) != tinyxml2::XML_SUCCESS || !bg || !ai ||
        element.QueryIntAttribute("round", &round) != tinyxml2::XML_SUCCESS)
        return false;
    background = bg;
    aiType = createAiTypeWithString(ai);
    // The position is optional; without it the scene still loads.
    readPoint(element, enemyPosition);
    readDialogue(element.FirstChildElement("startDialog"), startDialogue);
    replaceSelfHeroes();
    if (auto* players = element.FirstChildElement("players"))
        if (auto* player = players->FirstChildElement("player")) readPoint(*player, playerPosition);
    const auto* enemys = element.FirstChildElement("enemys");
    // A scene without an "enemys" element is refused, while an empty one is accepted and gives no
    // enemies.
    if (!enemys) return false;
    int running = 0;
    for (auto* child = enemys->FirstChildElement(); child; child = child->NextSiblingElement()) {
        auto enemy = std::make_unique<CardBattlePlayerDef>();
        // The first unreadable enemy ends the list but not the loading: if the third of five
        // fails, the scene keeps the first two.
        if (!enemy->initWithXmlElem(*child, kTeamEnemy, running++)) break;
        heroes.push_back(std::move(enemy));
    }
    if (auto* list = element.FirstChildElement("items")) {
        for (auto* child = list->FirstChildElement(); child; child = child->NextSiblingElement()) {
            CardSceneItem item;
            const char* id = child->Attribute("id");
            // An item needs an id and both coordinates. The first incomplete one ends the item
            // list, while a missing rotation stays 0.
            if (!id || child->QueryFloatAttribute("x", &item.x) != tinyxml2::XML_SUCCESS ||
                child->QueryFloatAttribute("y", &item.y) != tinyxml2::XML_SUCCESS)
                break;
            item.id = id;
            child->QueryFloatAttribute("rotate", &item.rotate);
            items.push_back(item);
        }
    }
    BattleSceneDef::readUnits(element, sequence, units);
    readDialogue(element.FirstChildElement("endDialog"), endDialogue);
    return true;
}

void CardBattleSceneDef::removeSelfHeroes() {
    // Destroys the player's heroes, so pointers to them taken earlier from heroesOfTeam become
    // invalid. Heroes of other teams stay in their order.
    std::erase_if(heroes, [](const auto& hero) { return hero->team == kTeamSelf; });
}

void CardBattleSceneDef::replaceSelfHeroes() {
    // The old heroes go first, so calling this again after a formation change leaves no
    // duplicates.
    removeSelfHeroes();
    std::vector<std::unique_ptr<CardBattlePlayerDef>> own;
    int running = 0;
    for (const auto& [position, heroId] : CardDataRecord::getInstance()->getFromatInfo()) {
        auto def = std::make_unique<CardBattlePlayerDef>();
        if (!def->initWithData(position, heroId, running++)) break;
        own.push_back(std::move(def));
    }
    // The new heroes are gathered aside and put in as one block, which keeps the formation order
    // and places them before the enemies. They are moved because unique pointers cannot be copied.
    heroes.insert(heroes.begin(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
}

// The pointers are borrowed: the scene keeps ownership, and they last only until the heroes are
// removed, replaced or assigned over.
std::vector<CardBattlePlayerDef*> CardBattleSceneDef::heroesOfTeam(int team) const {
    std::vector<CardBattlePlayerDef*> out;
    for (const auto& hero : heroes)
        if (hero->team == team) out.push_back(hero.get());
    return out;
}
