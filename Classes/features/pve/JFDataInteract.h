#pragma once
// The real-time bandit suppression's network handler (JiaofeiMsg): tries per line, begin, the purses
// that fallen bandits drop, and the end with its reward.

#include <utility>

#include "core/Singleton.h"
#include "core/net/MessageHandler.h"
#include "features/pve/PveBattleGain.h"

class JiaofeiMsg;

class JFDataInteract : public MessageHandler<JiaofeiMsg> {
public:
    JFDataInteract();

    static JFDataInteract* create() { return getInstance(); }
    static JFDataInteract* getInstance() { return Singleton<JFDataInteract>::getInstance(); }
    static void destroy() { Singleton<JFDataInteract>::destroy(); }

    bool sendGetCurTimes(int line);
    bool sendBegin(int line, int difficulty, int mission);
    // result: 0 win, 1 lose, 2 tie
    bool sendEnd(int result);
    bool sendKill();

    void handle(const JiaofeiMsg& msg) override;

    // The tries used of both lines, packed as line 0 in the high 16 bits and line 1 in the low 16.
    static std::pair<int, int> unpackTimes(int times);
    static PveBattleGain gainOfEnd(const JiaofeiMsg& msg);

private:
    void onHandleKill(const JiaofeiMsg& msg);
    // The battle's control waits on the reward's event and shows its window from there.
    void onHandleEnd(const JiaofeiMsg& msg);
    void onHandleTimes(const JiaofeiMsg& msg);
};
