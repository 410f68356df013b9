#pragma once
// The flows of networked battles. The server decides the outcome: its end notice stores the end type, the
// field stops and the result screen follows. The live arena battle waits 2 s before the screen unless
// the player lost with his hero still standing (surrender or time); a ranked room ends at once.

#include "battle/flow/BattleControl.h"

class PvpBattleControl : public BattleControl {
public:
    static constexpr float kEndDelay = 2.0f;
    static constexpr const char* kEndDelayKey = "pvpEndDelay";

    ~PvpBattleControl() override;
    bool onBattleEnd(BattleEndType type) override;
    bool preEndBattle(BattleEndType type) override;
    bool endBattle() override;
    void onBattleWin() override { showResult(BattleEndType::Win); }
    void onBattleLose() override { showResult(BattleEndType::Lose); }
    void onBattleTie() override { showResult(BattleEndType::Tie); }

protected:
    // Stops the unit builders, the controllers, the HUD and the battle sounds.
    void stopField();
    virtual void showResult(BattleEndType type);
};

// Against a virtual opponent: the same flow.
class PvpVirtualBattleControl : public PvpBattleControl {};

class PvpAllStateBattleControl : public PvpBattleControl {
public:
    bool preStartBattle() override;
    bool endBattle() override;
};
