/*
 * Stands in for the battle behind the AI's two interfaces: the actor answers from fields a test
 * sets, and the field answers questions the same way but writes down each launch, aim or push it
 * is told to carry out. Nothing here moves or collides, so a test sets the numbers, lets a tree
 * decide and reads the records. The records grow until the test clears them.
 */
#pragma once
// A hero and a field made of plain numbers, so the trees can be watched deciding.

#include <vector>

#include "battle/ai/AiActor.h"

struct FakeActor : AiActor {
    int id = 1001;
    eng::Vec2 pos;
    eng::Size box{0, 0};
    eng::Vec2 weaponDir{1, 0}; // the weapon's midpoint lies this far from the position
    bool attackHit = false;
    AiPower rigid{85, 57, 60};
    float hp = 100, hpMax = 100;

    int uid() const override { return id; }
    eng::Vec2 position() const override { return pos; }
    eng::Size size() const override { return box; }
    // Both ends are the same point, so the midpoint a tree works out is exactly pos + weaponDir.
    std::pair<eng::Vec2, eng::Vec2> weaponEnds() const override { return {pos + weaponDir, pos + weaponDir}; }
    // Reading the hit uses it up, so one hit can sway one decision only; a second call returns
    // false until a test sets attackHit again.
    bool takeAttackHit() override {
        const bool was = attackHit;
        attackHit = false;
        return was;
    }
    AiPower power() const override { return rigid; }
    float blood() const override { return hp; }
    float maxBlood() const override { return hpMax; }
};

struct FakeField : AiField {
    std::vector<AiObstacle> items;
    eng::Size ground{2000, 2000};
    int type = 0;
    bool watching = false;
    bool allAi = false;
    std::vector<AiLaunch> presented, applied;
    std::vector<eng::Vec2> simulated;
    int simulationsEnded = 0;
    struct RankedPush {
        int delay;
        eng::Vec2 start, force;
    };
    std::vector<RankedPush> sent;

    std::vector<AiObstacle> obstacles() const override { return items; }
    // The first item with a matching id wins, and the caller gets a copy.
    std::optional<AiObstacle> itemById(const std::string& id) const override {
        for (const AiObstacle& item : items)
            if (item.id == id) return item;
        return std::nullopt;
    }
    eng::Size groundSize() const override { return ground; }
    int battleType() const override { return type; }
    bool isWatching() const override { return watching; }
    void presentLaunch(const AiLaunch& launch) override { presented.push_back(launch); }
    void applyLaunch(const AiLaunch& launch) override { applied.push_back(launch); }
    void simulatePush(eng::Vec2 start) override { simulated.push_back(start); }
    void endSimulate() override { ++simulationsEnded; }
    bool isAllAI() const override { return allAi; }
    void sendRankedAiPush(int delay, eng::Vec2 start, eng::Vec2 force) override {
        sent.push_back({delay, start, force});
    }
};
