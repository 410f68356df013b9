#pragma once
// What a skill's show plays: its display definitions, read once from the display folder. A definition
// is a list of animations, each a begin arm at the user, a moving arm flying to the targets or an end arm
// on them, with where it stands and its sound.

#include <map>
#include <memory>
#include <set>
#include <string>

enum CardArmType : int {
    kArmNone = 0,
    kArmBegin = 1,
    kArmMoving = 2,
    kArmEnd = 3
};
enum CardArmPosType : int {
    kArmPosNone = 0,
    kArmPosSingle = 1,
    kArmPosLine = 2,
    kArmPosColumn = 3,
    kArmPosAll = 4,
    kArmPosCenter = 5,
    kArmPosJiangJunLing = 6,
    kArmPosSingleOne = 7,
};

struct CardAnimateDef {
    std::string filename;
    std::string animationName;
    CardArmType armType = kArmNone;
    bool loop = false;
    CardArmPosType posType = kArmPosNone;
    std::string soundFileName;
};

class CardSkillUIDef {
public:
    static inline std::string card_configFileRoot = "skillCard/cardClient_config/";
    static std::unique_ptr<CardSkillUIDef> create(const std::string& path);

    // Reads the file and each of its animations (initAnimateWithElem).
    bool initWithXMLFile(const std::string& path);
    const std::string& id() const { return _id; }
    std::map<int, CardAnimateDef> getCardAnimateDef() const { return _animates; }

    static CardArmType correctArmTypeWithString(const std::string& word);
    static bool correctLoopWithString(const std::string& word);
    static CardArmPosType correctPosTypeWithString(const std::string& word);

private:
    std::string _id;
    std::map<int, CardAnimateDef> _animates;
};

class CardSkillUIDefMgr {
public:
    static CardSkillUIDefMgr* getInstance();
    static void destroy();

    // Reads the list file of the folder and every display file it names; false at the first that fails
    // (what was read before stays).
    bool initSkillClientConfigs(const std::string& folder);
    // Any letter case; null when the id has no display.
    const CardSkillUIDef* getSkillDef(const std::string& displayId) const;
    // The effect files and sounds of every display, for a battle to load before it starts.
    void collectAssets(std::set<std::string>& effects, std::set<std::string>& sounds) const;
    void cleanup() { _defs.clear(); }

private:
    std::map<std::string, std::unique_ptr<CardSkillUIDef>> _defs; // lower-case id -> definition
};
