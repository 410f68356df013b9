#pragma once
// The base of every battle flow (PvE stage, blood battle, bandit suppression, the PvP flows): a short zoom
// of the field, then every controller and HUD control starts; a symmetric stop. A fight ends once: later
// ends are ignored, so both sides dying in one frame report one result. The battle scene owns its flow.

#include "battle/core/BattleDefs.h"
#include "cscommon/battle/BattleTypes.h"

class Battle;

class BattleControl {
public:
    static constexpr float kZoomOutSeconds = 1.5f;
    static constexpr float kZoomInSeconds = 1.0f;
    static constexpr float kZoomOut = 0.5f;

    // The flow of the running battle, or null.
    static BattleControl* getCurrent();

    BattleControl();
    virtual ~BattleControl();
    BattleControl(const BattleControl&) = delete;
    BattleControl& operator=(const BattleControl&) = delete;

    virtual bool init();
    virtual bool registeFunc();
    virtual void unregisteFunc();
    virtual bool onBattleStart();
    virtual bool onBattleEnd(BattleEndType type);
    virtual void stopBattle();
    virtual bool endBattle() { return true; }
    virtual void step(float rounds) { (void)rounds; }
    virtual void onRoundBegin(void*, void*, void*) {}
    virtual void onRoundEnd(void*, void*, void*) {}
    virtual void onElemDie(void*, void*, void*) {}
    virtual void attachBattle(Battle* battle) { _battle = battle; }
    virtual void detachBattle() { _battle = nullptr; }
    virtual bool preStartBattle();
    // After the opening zoom: a flow may set up its own controls before the start.
    virtual void judgeStart() { startBattle(); }
    virtual bool startBattle();
    virtual bool preEndBattle(BattleEndType) { return _started; }
    virtual void onBattleWin() {}
    virtual void onBattleLose() {}
    virtual void onBattleTie() {}

    bool isStarted() const { return _started; }
    bool isEnded() const { return _ended; }
    int getAiType() const { return _aiType; }
    void setAiType(int type) { _aiType = type; }
    // A capture fight after a win is a fight of its own: it may end again.
    void allowAnotherEnd() { _ended = false; }

protected:
    bool _started = false;
    bool _ended = false;
    int _aiType = 1;
    Battle* _battle = nullptr;
};
