#pragma once
// What a real-time battle is built from: the ground, the scene's rules (AI kind, win condition, time and
// round limits, energy), the heroes with their computed attributes and start places, the scene items, the
// field units and the dialogue lines. Read from a stage's scene element, or built by the card battle and
// the PvP begin handlers.

#include "battle/core/BattleDefs.h"
#include "battle/core/HeroFettersResult.h"
#include "data/model/WuJiangInfo.h"
#include "data/tables/BattleCfg.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}
class UnitDef;

// The ground: its picture name and the decorations configured for it.
struct BattleBackGroundDef {
    std::string name;
    std::vector<BgAnimateInfo> animates;

    bool initWithBgName(const std::string& bgName);
    bool initWithXmlElem(const tinyxml2::XMLElement* elem);
};

// A scene item: its table id, where it stands (field points) and how it is turned (degrees).
struct BattleObjectDef {
    std::string id;
    float x = 0;
    float y = 0;
    float rotate = 0;

    bool initWithXmlElem(const tinyxml2::XMLElement* elem);
};

// One hero of the battle.
struct BattlePlayerDef {
    bool isCaptureHero = false;
    bool isAi = false;
    bool isAuto_Pws = false;
    bool isKey = false;
    int sequence = 0;
    int elementId = 0; // the role id for the own hero, minus the sequence for a scene enemy
    float angle = 0;
    float gongScale = 1.0f, fangScale = 1.0f, baoScale = 1.0f, bloodScale = 1.0f;
    BattleTeamBelong team = TeamNone;
    float x = 0;
    float y = 0;
    std::string name;
    WuJiangInfo hero;
    std::optional<HeroFettersResult> fetters; // the hero's own copy

    void setIsCaptureHero(bool capture) { isCaptureHero = capture; }
    void setHero(const WuJiangInfo* info) {
        if (info) hero = *info;
    }
    // Copies the result, or drops it for null.
    void setHeroFettersResult(const HeroFettersResult* result) {
        fetters = result ? std::optional<HeroFettersResult>(*result) : std::nullopt;
    }
    void setHeroAndFetters(const WuJiangInfo* info, const HeroFettersResult* result) {
        setHero(info);
        setHeroFettersResult(result);
    }
    // `guideHero`: the own hero may be any hero named by the element ("id"), as in the tutorial.
    bool initWithXmlElem(const tinyxml2::XMLElement* elem, BattleTeamBelong teamCode, bool guideHero);
    // An enemy at a random place in [200, 1000) x [200, 1000).
    bool initWithHeroInfo(const std::string& heroId, int level, BattleTeamBelong teamCode, bool flag);

private:
    void buildEnemyHero(const std::string& heroId, int level);
};

struct DialogueLine {
    std::string speaker;
    std::string text;
};

class BattleSceneDef {
public:
    // The line shown for a dialogue entry without text: three ideographic full stops.
    static constexpr std::string_view kDefaultDialogueText = "\u3002\u3002\u3002";

    bool sunState = true;
    int sequence = 1;
    int timeCount = 0;
    int round = -1;
    int timeOfRnd = -1;
    int initSun = 0;
    std::string warningValues;
    int winType = 0;
    int weather = 0;
    int aiType = 1;
    BattleBackGroundDef background;
    std::vector<BattlePlayerDef> players;
    std::vector<BattleObjectDef> items;
    std::vector<std::shared_ptr<UnitDef>> units; // shared between copies
    std::vector<DialogueLine> startDialogue;
    std::vector<DialogueLine> endDialogue;

    // False for a null element, or when "sequence", "bgImage", "players" or "enemys" is missing.
    bool initWithXMLElem(const tinyxml2::XMLElement* elem);

    static int createAiTypeWithString(std::string_view text);
    static bool createBooleanWithString(std::string_view text);
    static int createSunStateWithString(std::string_view text);

    // Field units are read by their owner: a reader installed here turns a "unit" element into a definition
    // (null when it fails, which ends the list).
    using UnitReader = std::function<std::shared_ptr<UnitDef>(const tinyxml2::XMLElement& elem)>;
    static void setUnitReader(UnitReader reader);
    // The scene element's "units" / "unit" children, read in order; the first that fails ends the list.
    static void readUnits(const tinyxml2::XMLElement& scene, int sequence,
                          std::vector<std::shared_ptr<UnitDef>>& out);

    // Installs the scene reader and helpers that the stage records use.
    static void installStageHooks();
};

namespace battledef {
// A hero id written with its shape digit ("guanYu1") without that digit.
std::string heroStem(const std::string& id);
// The base attributes of a computer-led hero by the AI flavour of the hero formulas (id without its digit).
cscommon::WuJiangAttribute aiBaseRecord(int level, int star, const std::string& heroId);
} // namespace battledef
