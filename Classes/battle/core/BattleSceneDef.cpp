/*
 * Turns a stage's scene element, or a hero id and level, into the plain definitions a battle
 * starts from. A scene is read top down: its rules, the start dialogue, the own heroes, the
 * enemies, then items, field units and the end dialogue. Heroes get their attributes here, from
 * the AI hero tables and formulas and then the definition's scale factors, except that an own hero
 * without an id in the scene is copied from the user's data. Field units go through a reader that
 * must be installed before scenes are read. installStageHooks hands the scene reader and a few
 * scene edits to the stage records as callbacks.
 */
#include "battle/core/BattleSceneDef.h"

#include "cscommon/battle/BattleTypes.h"
#include "cscommon/formula/FormulaManager.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/stage/TollgateInfo.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <tinyxml2.h>

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative char values, which
// bytes of non-ASCII text can be.
std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The usual decimal conversion: a text that is not a number gives 0.
int toInt(const char* text) {
    if (!text) return 0;
    int value = 0;
    const char* end = text + std::char_traits<char>::length(text);
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are skipped here: "
    // +7" gives 7.
    while (text < end && std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    if (text < end && *text == '+') ++text;
    // Reading stops at the first character that is not a digit, so "12a" gives 12. A number too
    // large for an int leaves value at 0.
    std::from_chars(text, end, value);
    return value;
}

// False when the attribute is missing or is not a number; a missing one leaves out as it was.
bool intAttribute(const tinyxml2::XMLElement* elem, const char* name, int& out) {
    return elem->QueryIntAttribute(name, &out) == tinyxml2::XML_SUCCESS;
}

// One reader shared by all scenes, empty until setUnitReader is called.
BattleSceneDef::UnitReader& unitReader() {
    static BattleSceneDef::UnitReader reader;
    return reader;
}

// The full record of a computer-led hero: the formula result plus the two fixed attribute sets of
// the AI hero table.
cscommon::WuJiangAttribute aiRecord(int level, int star, const std::string& heroId) {
    const auto* ai = cscommon::cAiHeroCfg::getInstance();
    return battledef::aiBaseRecord(level, star, heroId) + ai->configAttribute + ai->physicAttribute;
}

float powerExtraOf(const std::string& id) {
    return static_cast<float>(cscommon::cHeroCfg::getInstance()->powerExtra.getHeroPowerExtra(id));
}

int sexOf(const std::string& stem) {
    return static_cast<int>(cscommon::csHeroCfg::getInstance()->heroBase.getHeroSex(stem));
}

// Appends to out. An entry without an id is skipped and reading goes on, unlike the player, item
// and unit lists, which end at their first bad entry.
void readDialogue(const tinyxml2::XMLElement* list, std::vector<DialogueLine>& out) {
    if (!list) return;
    for (auto* obj = list->FirstChildElement("object"); obj; obj = obj->NextSiblingElement("object")) {
        const char* id = obj->Attribute("id");
        if (!id) continue;
        const char* text = obj->Attribute("text");
        out.push_back({id, text ? std::string(text) : std::string(BattleSceneDef::kDefaultDialogueText)});
    }
}

} // namespace

bool BattleBackGroundDef::initWithBgName(const std::string& bgName) {
    name = bgName;
    // The table is looked up in lower case while name keeps the spelling of the scene. Without a
    // BattleCfg the decorations stay as they were and the call still succeeds.
    if (BattleCfg::exists()) animates = BattleCfg::getInstance()->backgrounds.getBgAnimates(lowered(bgName));
    return true;
}

bool BattleBackGroundDef::initWithXmlElem(const tinyxml2::XMLElement* elem) {
    const char* bg = elem ? elem->Attribute("bgImage") : nullptr;
    if (!bg) return false;
    return initWithBgName(bg);
}

bool BattleObjectDef::initWithXmlElem(const tinyxml2::XMLElement* elem) {
    if (!elem) return false;
    const char* idText = elem->Attribute("id");
    int ix = 0, iy = 0;
    // The id and both coordinates are required and checked before any field is written, so a
    // failed read leaves the item unchanged.
    if (!idText || !intAttribute(elem, "x", ix) || !intAttribute(elem, "y", iy)) return false;
    id = idText;
    x = static_cast<float>(ix);
    y = static_cast<float>(iy);
    rotate = elem->FloatAttribute("rotate", 0.0f);
    return true;
}

// Expects the id with its shape digit: "guanYu1" uses the stem "guanYu" for sex, attributes and
// name. Reads baoScale and bloodScale, so callers must set them first. The star field is -1, but
// the attributes are computed for star 1.
void BattlePlayerDef::buildEnemyHero(const std::string& heroId, int level) {
    const std::string stem = battledef::heroStem(heroId);
    hero = WuJiangInfo();
    hero.id = heroId;
    hero.level = level;
    hero.star = -1;
    hero.state = 1;
    hero.sex = sexOf(stem);
    hero.attribute = aiRecord(level, 1, stem);
    auto& d = hero.attribute.data;
    const auto* base = cscommon::csHeroCfg::getInstance()->heroBase.getHeroBaseInfo(stem);
    const int attackType = base ? base->attacktype : 0;
    // Attack types 1, 2 and 6 take gong from atn, the rest from apn. A hero without a base row
    // counts as type 0 and so takes apn.
    const cscommon::FThreshold& gong =
        (attackType == 1 || attackType == 2 || attackType == 6) ? d.atn : d.apn;
    d.gong.value = d.gong.max = gong.value;
    // The larger of the two defences serves as both value and maximum: 120 and 90 give 120 / 120.
    const float fang = std::max(d.apdef.value, d.addef.value);
    d.fang.value = d.fang.max = fang;
    d.fang.min = 0;
    d.minjie.value *= baoScale;
    d.minjie.max *= baoScale;
    d.minjie.min = 0;
    // Value and maximum scale together, so a bloodScale of 2 turns 500 / 500 into 1000 / 1000. The
    // minimum is set, not scaled.
    d.xue.value *= bloodScale;
    d.xue.max *= bloodScale;
    d.xue.min = -1;
    auto& power = hero.attribute.rigid.powerGain;
    power.value = power.max = powerExtraOf(heroId);
    name = cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(stem);
    angle = 180;
}

// Position and team are written before the team's own attributes are checked, so a definition for
// which this returns false may be half filled and should be dropped.
bool BattlePlayerDef::initWithXmlElem(const tinyxml2::XMLElement* elem, BattleTeamBelong teamCode, bool) {
    if (!elem) return false;
    int ix = 0, iy = 0;
    if (!intAttribute(elem, "x", ix) || !intAttribute(elem, "y", iy)) return false;
    x = static_cast<float>(ix);
    y = static_cast<float>(iy);
    sequence = 0;
    team = teamCode;
    if (teamCode == TeamSelf) {
        elementId = userInfo().id;
        if (const WuJiangInfo* own = wuJiangManager().getPVEWuJiang()) hero = *own;
        // A non-empty id replaces the user's hero copied above with one built from the tables at
        // level 40; without it that copy stands unscaled.
        if (const char* idText = elem->Attribute("id"); idText && *idText) {
            const std::string full = idText;
            const std::string heroId = battledef::heroStem(full);
            // The last character gives star and shape: "guanYu3" gives 3 for both. Anything but a
            // digit gives -1, and the attributes are then computed for star 1.
            const int digit = std::isdigit(static_cast<unsigned char>(full.back())) ? full.back() - '0' : -1;
            hero = WuJiangInfo();
            hero.id = heroId;
            hero.level = 40;
            hero.star = digit;
            hero.shape = digit;
            hero.state = 1;
            hero.sex = sexOf(battledef::heroStem(heroId));
            hero.attribute = aiRecord(40, digit == -1 ? 1 : digit, heroId);
            auto& d = hero.attribute.data;
            // Multiplies value and maximum by the factor but sets the minimum outright, since it
            // is a fixed floor: -1 for xue, 0 for the others.
            auto scale = [](cscommon::FThreshold& t, float s, float min) {
                t.value *= s;
                t.max *= s;
                t.min = min;
            };
            scale(d.gong, gongScale, 0);
            scale(d.fang, fangScale, 0);
            scale(d.minjie, baoScale, 0);
            scale(d.xue, bloodScale, -1);
            auto& power = hero.attribute.rigid.powerGain;
            power.value = power.max = powerExtraOf(heroId);
            angle = 180;
            name = heroId;
        } else {
            name = cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(hero.id);
        }
        return true;
    }
    if (teamCode == TeamCapturable) {
        int seq = 0, level = 0;
        const char* idText = elem->Attribute("id");
        if (!intAttribute(elem, "sequence", seq) || !idText || !*idText || !intAttribute(elem, "lv", level))
            return false;
        sequence = seq;
        if (const char* key = elem->Attribute("isKey")) isKey = BattleSceneDef::createBooleanWithString(key);
        // The current factor is passed as the default, so a missing attribute keeps it (1 in a new
        // definition). These reads must stay ahead of buildEnemyHero, which uses the factors.
        gongScale = elem->FloatAttribute("gongScale", gongScale);
        fangScale = elem->FloatAttribute("fangScale", fangScale);
        baoScale = elem->FloatAttribute("baoScale", baoScale);
        bloodScale = elem->FloatAttribute("bloodScale", bloodScale);
        // Level 0 in the scene is built as level 1.
        buildEnemyHero(idText, level == 0 ? 1 : level);
        elementId = -sequence;
        return true;
    }
    // For other teams just the position, sequence and team are filled; the hero is left to the
    // caller.
    return true;
}

bool BattlePlayerDef::initWithHeroInfo(const std::string& heroId, int level, BattleTeamBelong teamCode,
                                       bool) {
    // With unit() at 0.25 the coordinate is 200 + 800 * 0.25 = 400. The two axes are drawn
    // separately.
    x = 200.0f + 800.0f * static_cast<float>(eng::random().unit());
    y = 200.0f + 800.0f * static_cast<float>(eng::random().unit());
    sequence = 0;
    team = teamCode;
    isKey = false;
    buildEnemyHero(heroId, level);
    // Heroes made this way all start with element id 0 and sequence 0, so a caller that must tell
    // them apart has to number them.
    elementId = 0;
    return true;
}

// Case does not matter. Unknown text gives 1, the same as "normal", which is also the default of
// aiType.
int BattleSceneDef::createAiTypeWithString(std::string_view text) {
    const std::string t = lowered(text);
    if (t == "taotuo") return 0;
    if (t == "normal") return 1;
    if (t == "chase") return 2;
    if (t == "deathmatch") return 3;
    if (t == "object") return 4;
    return 1;
}

// Just "true", in any case, counts as true; "1" and "yes" give false.
bool BattleSceneDef::createBooleanWithString(std::string_view text) {
    return lowered(text) == "true";
}

// "on" gives 0 and anything else 1, so the result must not be used as a truth value.
int BattleSceneDef::createSunStateWithString(std::string_view text) {
    return lowered(text) == "on" ? 0 : 1;
}

// Replaces the reader for later scenes; units already read are not touched.
void BattleSceneDef::setUnitReader(UnitReader reader) {
    unitReader() = std::move(reader);
}

void BattleSceneDef::readUnits(const tinyxml2::XMLElement& scene, int sequence,
                               std::vector<std::shared_ptr<UnitDef>>& out) {
    const auto* list = scene.FirstChildElement("units");
    if (!list) return;
    for (auto* child = list->FirstChildElement("unit"); child; child = child->NextSiblingElement("unit")) {
        // With no reader installed the first unit counts as unreadable: the warning is logged and
        // the list ends there. Units read earlier stay in out.
        std::shared_ptr<UnitDef> unit = unitReader() ? unitReader()(*child) : nullptr;
        if (!unit) {
            eng::log::warn("battle", "scene {}: a field unit could not be read; the rest are left out",
                           sequence);
            break;
        }
        out.push_back(std::move(unit));
    }
}

// Fields are filled as the element is read, so after a false return the definition may hold part
// of the scene.
bool BattleSceneDef::initWithXMLElem(const tinyxml2::XMLElement* elem) {
    if (!elem) return false;
    if (!intAttribute(elem, "sequence", sequence)) return false;
    if (!background.initWithXmlElem(elem)) return false;
    // From here on an absent attribute keeps the member's default, while one that is present but
    // not a number gives 0: without "round" the value stays -1, with round="x" it becomes 0.
    if (const char* t = elem->Attribute("weather")) weather = toInt(t);
    if (const char* t = elem->Attribute("aiType")) aiType = createAiTypeWithString(t);
    if (const char* t = elem->Attribute("timeCount")) timeCount = toInt(t);
    if (const char* t = elem->Attribute("winType"))
        winType = static_cast<int>(cscommon::createWinTypeWithString(t));
    if (const char* t = elem->Attribute("sunState")) sunState = createBooleanWithString(t);
    if (const char* t = elem->Attribute("initSun")) initSun = toInt(t);
    if (const char* t = elem->Attribute("round")) round = toInt(t);
    if (const char* t = elem->Attribute("timeOfRnd")) timeOfRnd = toInt(t);
    if (auto* warning = elem->FirstChildElement("warningDialog"))
        if (const char* v = warning->Attribute("values")) warningValues = v;
    readDialogue(elem->FirstChildElement("startDialog"), startDialogue);
    auto* own = elem->FirstChildElement("players");
    auto* enemies = elem->FirstChildElement("enemys");
    // Both lists must be present, but either may be empty.
    if (!own || !enemies) return false;
    auto readPlayers = [this](const tinyxml2::XMLElement* list, BattleTeamBelong team) {
        for (auto* child = list->FirstChildElement(); child; child = child->NextSiblingElement()) {
            BattlePlayerDef player;
            // The first child that cannot be read ends its list without failing the scene; the
            // players before it are kept.
            if (!player.initWithXmlElem(child, team, true)) break;
            players.push_back(std::move(player));
        }
    };
    // Own heroes are read first, so they stand ahead of the enemies in players.
    readPlayers(own, TeamSelf);
    readPlayers(enemies, TeamCapturable);
    if (auto* list = elem->FirstChildElement("items")) {
        for (auto* child = list->FirstChildElement(); child; child = child->NextSiblingElement()) {
            BattleObjectDef item;
            if (!item.initWithXmlElem(child)) break;
            items.push_back(std::move(item));
        }
    }
    readUnits(*elem, sequence, units);
    readDialogue(elem->FirstChildElement("endDialog"), endDialogue);
    return true;
}

// Fills the shared RealTimeScenes record. The lambdas capture nothing, so they depend on no scene
// object staying alive.
void BattleSceneDef::installStageHooks() {
    RealTimeScenes& hooks = realTimeScenes();
    hooks.read = [](const tinyxml2::XMLElement& scene) -> std::shared_ptr<BattleSceneDef> {
        auto def = std::make_shared<BattleSceneDef>();
        if (!def->initWithXMLElem(&scene)) {
            eng::log::warn("battle", "a real-time scene (line {}) could not be read", scene.GetLineNum());
            // A scene that fails halfway is dropped here, so callers get a complete definition or
            // null.
            return nullptr;
        }
        return def;
    };
    hooks.clearStartDialogues = [](BattleSceneDef& scene) { scene.startDialogue.clear(); };
    hooks.clearEndDialogues = [](BattleSceneDef& scene) { scene.endDialogue.clear(); };
    // Copies the hero of the first key player in list order; with none, out is left as it was.
    hooks.keyPlayer = [](const BattleSceneDef& scene, WuJiangInfo& out) {
        for (const auto& player : scene.players) {
            if (player.isKey) {
                out = player.hero;
                return true;
            }
        }
        return false;
    };
    hooks.removeCaptureHero = [](BattleSceneDef& scene) {
        auto it = std::find_if(scene.players.begin(), scene.players.end(),
                               [](const BattlePlayerDef& p) { return p.isCaptureHero; });
        // Removes the first capture hero and does nothing when there is none. Later players move
        // down one place, so references and indexes to them no longer hold.
        if (it != scene.players.end()) scene.players.erase(it);
    };
}

namespace battledef {

// Drops the last character whatever it is, so the id must still carry its digit; an empty id comes
// back empty.
std::string heroStem(const std::string& id) {
    return id.empty() ? id : id.substr(0, id.size() - 1);
}

cscommon::WuJiangAttribute aiBaseRecord(int level, int star, const std::string& heroId) {
    auto* formulas = cscommon::FormulaManager::getInstance();
    WuJiangInfo::HeroFormula formula;
    // Without a formula manager the function stays empty and is passed on as such. The lambda
    // turns the plain int indexes of HeroFormula into the manager's enum.
    if (formulas)
        formula = [formulas](int a, int b, const std::string& id, int idx, int attrib, bool ai) {
            return formulas->calculateHeroAttrib(a, b, id, static_cast<cscommon::HeroAttribIdx>(idx),
                                                 static_cast<cscommon::HeroAttribIdx>(attrib), ai);
        };
    return WuJiangInfo::calculateBaseAttribute(level, star, heroId, 0, true, formula);
}

} // namespace battledef
