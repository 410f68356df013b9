#pragma once

#include "engine/scene/Scene.h"

namespace eng {
class Timeline;
}

// The duel the player's hero starts (with the duel button and 3 tokens, or queued for the automatic
// fight): four in five are entered through the success show; the others are refused, and the enemy is
// shaken by one of the four duel results instead.
class CardBattleActiveJiaoZhen : public eng::Layer {
public:
    static constexpr int kSuccessPercent = 80;
    static constexpr int kEnterFrame = 55;
    static constexpr int kPenaltyLow = -6, kPenaltyHigh = -2;

    bool init() override;
    // False when either hero is missing; otherwise the duel or its refusal runs.
    bool handleJiaoZhenActive(int challengerUid, int targetUid);
    // The refused duel's penalty: the target uses a random duel result with a stack count of -6 to -2.
    void trgLoseBuff();
    void getIntoDanTiao();

private:
    eng::Ptr<eng::Node> _success;
    eng::Timeline* _successTimeline = nullptr;
    eng::Ptr<eng::Node> _failure;
    eng::Timeline* _failureTimeline = nullptr;
    int _challenger = -1;
    int _target = -1;
};
