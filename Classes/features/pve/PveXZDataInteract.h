#pragma once
// The blood battle's network handler (XuezhanMsg): asks for the state of the run, resets it, starts a
// tollgate with the chosen hero, reports a tollgate won or lost, and applies the server's answers to
// the progress record, the chosen hero and the battle statistics.

#include "core/Singleton.h"
#include "core/net/MessageHandler.h"
#include "features/pve/PveBattleGain.h"

class XuezhanMsg;

class PveXZDataInteract : public MessageHandler<XuezhanMsg> {
public:
    PveXZDataInteract();

    static PveXZDataInteract* create() { return getInstance(); }
    static PveXZDataInteract* getInstance() { return Singleton<PveXZDataInteract>::getInstance(); }
    static void destroy() { Singleton<PveXZDataInteract>::destroy(); }

    bool sendPveXZRequest();
    bool sendPveXZReset();
    bool sendPveXZStart(int heroUid);
    // The blood left, in percent of the hero's maximum.
    bool sendPveXZWin(float leftHpPercent);
    bool sendPveXZLose();

    void handle(const XuezhanMsg& msg) override;

    // The run hero's blood as the server keeps it, in percent of its maximum (100 without a run).
    float getLeftHpPercent() const { return _leftHpPercent; }

    // The gain of an END reply: copper and the gifts keyed by their order.
    static PveBattleGain gainOfEnd(const XuezhanMsg& msg);

private:
    bool sendType(int type, int heroUid = 0, float leftHp = 0);
    void applyHero(const XuezhanMsg& msg);
    void onHandlePveXZUpdate(const XuezhanMsg& msg);
    void onHandlePveXZStart(const XuezhanMsg& msg);
    void onHandlePveXZEnd(const XuezhanMsg& msg);
    void onHandlePveXZRefuse();

    float _leftHpPercent = 100.0f;
};
