#pragma once
// The campaign's network handler (PveMsg). Every campaign request goes out through one of its send
// operations, and every PveMsg from the server is applied here: a stage begin accepted or refused,
// the end of a stage with its reward (also the answer to a sweep), resets, the stars of all stages
// and the fight and reset counters. It stores what arrives in the local PvE record, the battle
// statistics and the role record, and posts the campaign's events. It keeps no state of its own.

#include <string>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "core/net/MessageHandler.h"
#include "features/pve/PveBattleGain.h"

class PveMsg;

class PveDataInteract : public MessageHandler<PveMsg> {
public:
    PveDataInteract();

    static PveDataInteract* create() { return getInstance(); }
    static PveDataInteract* getInstance() { return Singleton<PveDataInteract>::getInstance(); }
    static void destroy() { Singleton<PveDataInteract>::destroy(); }

    bool sendPveBeginMsg(int chapter, int mission);
    // A real-time win: pick-ups, each scene's (index, time), blood left (0 to 1), win kind, blow mode.
    bool sendPveWinMsg(int pickCnt, const std::vector<std::pair<int, int>>& sceneTimes, float hpLeftPercent,
                       int winType, bool blowMode);
    bool sendCardFightingWinMsg(int deadHeroValue, int winType, bool blowMode);
    // A loss (and a tie, which the server counts as one): the last scene's index and the enemies killed.
    bool sendPveLoseMsg(const std::pair<int, std::vector<int>>& lost);
    bool sendPveTieMsg(const std::pair<int, std::vector<int>>& tied) { return sendPveLoseMsg(tied); }
    bool sendResetMission(int chapter, int mission);
    bool sendSweep(int chapter, int mission, int count);
    bool sendGetScoreRecord();
    bool sendGetFightTimes();
    bool sendPvePlayGuide();
    bool sendPveGainGuideCopper(int copper);
    bool sendCardPkTimes();
    bool sendContactTimes();
    bool sendHitTimes();
    // Chapter star boxes have no request of their own: these send nothing.
    bool sendGetBoxRecord() { return true; }
    bool sendOpenBox(int chapter, int level) { return true; }

    // The messages of the send operations that carry more than a type.
    static PveMsg buildWinMsg(int pickCnt, const std::vector<std::pair<int, int>>& sceneTimes,
                              float hpLeftPercent, int winType, bool blowMode);
    static PveMsg buildCardWinMsg(int deadHeroValue, int winType, bool blowMode);
    static PveMsg buildLoseMsg(const std::pair<int, std::vector<int>>& lost);

    // The battle's last result, sent again after a lost connection: the same message, which the server
    // credits once. False when no result waits for its answer.
    bool resendLastEnd();

    // Applies one reply, as the network does after parsing a frame: onHandlePveMsg on its type.
    void handle(const PveMsg& msg) override;
    void onHandlePveMsg(int type, const PveMsg& msg);

    // The gain of a stage's END reply, with goods looked up in the player's backpack.
    static PveBattleGain gainOfReply(const PveMsg& msg);

private:
    bool sendType(int type);
    bool sendEnd(const PveMsg& msg);
    void onHandlePveBegin(const PveMsg& msg);
    void onHandlePveEnd(const PveMsg& msg);
    void onHandleReset(const PveMsg& msg);
    void onHandleScore(const PveMsg& msg);
    void onHandleFightTimes(const PveMsg& msg);
    void onHandleFightTimesChange(const PveMsg& msg) { onHandleFightTimes(msg); }
    void onHandlePlayGuide();
    // The server answers a sweep with an END; its own FAST_WIN reply carries nothing for the client.
    void onHandleSweep() {}

    std::string _unansweredEnd; // the encoded END of the last battle until its answer arrives
};
