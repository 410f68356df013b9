#pragma once
// The flows of the two PvE modes that fight whole real-time battles: the blood battle (HRD) and bandit
// suppression (JF). They take the stage flow's start, story, scenes and side judgement, and differ in
// what they hear (deaths, judged at once, and round ends only), in how a result reaches the server, and
// for bandit suppression in the result window and the purses that fallen bandits drop.

#include "battle/pve/PveBattleControl.h"
#include "cscommon/hero/WuJiangAttribute.h"

class HRDBattleControl : public PveBattleControl {
public:
    static std::unique_ptr<HRDBattleControl> create();
    ~HRDBattleControl() override;
    bool registeFunc() override;
    void unregisteFunc() override;
    void onRoundEnd(void* a, void* b, void* c) override;
    void preBattleWin() override;
    void preBattleLose() override;

protected:
    // The own hero's data and physics attributes as they stand.
    cscommon::WuJiangAttribute ownAttributes() const;
    // Into the next scene of the stage, with the own hero's attributes; false on the last scene.
    bool enterNextScene(const cscommon::WuJiangAttribute& own);
    virtual void sendWin(float bloodLeftFraction);
    virtual void sendLose();
    // Carries the attributes into the next scene; bandit suppression first renews the blood.
    virtual cscommon::WuJiangAttribute carriedAttributes(const cscommon::WuJiangAttribute& own);

    int _rounds = 0;
};

class JFBattleControl : public HRDBattleControl {
public:
    static std::unique_ptr<JFBattleControl> create();
    ~JFBattleControl() override;
    bool init() override;
    bool registeFunc() override;
    bool endBattle() override;

protected:
    void sendWin(float bloodLeftFraction) override;
    void sendLose() override;
    cscommon::WuJiangAttribute carriedAttributes(const cscommon::WuJiangAttribute& own) override;

private:
    // The overlay over the stopped field until the server's gains of the result come.
    void waitForGains();
};
