#pragma once
// The hero cards of a card battle: built from the scene, kept by hero uid (the player's, the enemy's and
// all of them), put on the battlefield once, and the entrance of the player's cards, which leap in column
// by column. Everything that shows something on a card finds it here.

#include "core/Singleton.h"
#include "engine/base/Ref.h"

#include <map>

class CardBattleSceneDef;
class CardPlayerAndBloodbar;

class CardPlayersManager : public Singleton<CardPlayersManager> {
public:
    using Cards = std::map<int, eng::Ptr<CardPlayerAndBloodbar>>;

    // Touch areas the first lesson points at, by the hero of the card.
    static constexpr int kLessonBanditTag = 22000;    // "huangJinXiaoZei"
    static constexpr int kLessonSoldierTag = 22002;   // "huangJinNvBingA"
    static constexpr int kLessonZhangJiaoTag = 22005; // "zhangJiao"
    // The entrance, per column of the formation (0 to 2).
    static constexpr float kColumnDelay = 0.15f;
    static constexpr float kLeapSeconds = 0.35f;
    static constexpr float kLeapHeight = 510, kLeapHeightPerColumn = 120;
    static constexpr float kHopSeconds = 0.1f, kHopHeight = 45, kHopHeightPerColumn = 10;
    static constexpr float kTurnDegrees = 10, kTurnSeconds = 0.1f, kTurnBackSeconds = 0.05f;

    // Fills the manager, made when missing; null when the scene has no heroes.
    static CardPlayersManager* createWithSceneDef(const CardBattleSceneDef& def);
    CardPlayersManager();
    ~CardPlayersManager();

    bool initWithSceneDef(const CardBattleSceneDef& def);
    bool initPlayers(const CardBattleSceneDef& def);

    const Cards& getSelf() const { return _self; }
    const Cards& getEnemys() const { return _enemys; }
    const Cards& getPlayerElements() const { return _all; }
    CardPlayerAndBloodbar* getPlayerByUid(int uid) const;

    // Every card not yet on the battlefield goes there; false without a battlefield.
    bool addToBackGround();
    bool addToBackGround(int uid);
    bool removeFromBackGround(int uid);
    void erase(int uid);
    void cleanup();

    void playStartAction();
    void setPlayerExpressionVisible(bool visible);

    bool registerFunc() { return true; }
    void unregisterFunc() {}

private:
    void setLessonTags();

    Cards _self;
    Cards _enemys;
    Cards _all;
};
