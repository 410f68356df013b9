#pragma once

#include "cardbattle/core/CardContent.h"
#include "cardbattle/core/CardHeroRecord.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}
class UnitDef;

// One hero of a card scene: a hero of the player's formation (team 1001) or an enemy of the stage (4001).
class CardBattlePlayerDef {
public:
    int position = 0; // formation slot 1-6
    int index = -1;   // running number within its team in this scene
    bool isKey = false;
    bool firstSkill = true; // the automatic fight may use this hero's active skill
    int team = 7001;
    std::string name;
    cardbattle::CardHeroRecord hero;

    // An enemy of a stage's "enemys" list; any team but 4001 stores the position 0, index and team only.
    bool initWithXmlElem(const tinyxml2::XMLElement& element, int team, int index);
    // A hero the player owns, from the hero source.
    bool initWithData(int position, const std::string& heroId, int index);
    // A tutorial hero the player does not own; the id ends with its star digit.
    bool initWithData_Guide(int position, const std::string& heroIdWithStar, int level, int index);

    float blood() const { return hero.stats.xue.value; }
    void setBlood(float value) { hero.stats.xue.value = value; }

private:
    bool fillFromTables(const std::string& heroIdWithStar, int level, float power);
};

// A scene item handed to a duel fought from the scene.
struct CardSceneItem {
    std::string id;
    float x = 0, y = 0, rotate = 0;
};

// One card scene of a stage: background, both teams, dialogues and what a duel from it needs.
class CardBattleSceneDef {
public:
    using Dialogue = std::vector<std::pair<std::string, std::string>>; // (speaker, text)

    CardBattleSceneDef() = default;
    CardBattleSceneDef(const CardBattleSceneDef& other);
    CardBattleSceneDef& operator=(const CardBattleSceneDef& other);

    int sequence = 1;
    int round = 0;
    cardbattle::CardPoint enemyPosition;
    cardbattle::CardPoint playerPosition;
    std::string background;
    int aiType = 1;
    std::vector<std::unique_ptr<CardBattlePlayerDef>> heroes; // the player's first, then the enemies
    Dialogue startDialogue;
    Dialogue endDialogue;
    std::vector<CardSceneItem> items;
    std::vector<std::shared_ptr<UnitDef>> units; // the field units of a duel fought from the scene, shared
    float startTokens = 2.0f;

    bool initWithXMLElem(const tinyxml2::XMLElement& element);
    // Replaces the team-1001 heroes by the current card formation; stops at the first hero not owned.
    void replaceSelfHeroes();
    void removeSelfHeroes();
    std::vector<CardBattlePlayerDef*> heroesOfTeam(int team) const;

    static int createAiTypeWithString(const std::string&) { return 1; }
    static bool createBooleanWithString(const std::string& text);
    // Three ideographic full stops, the text of a dialogue line that has none.
    static const char* const kSilentLine;
};
