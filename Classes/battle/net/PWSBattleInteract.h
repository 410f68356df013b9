#pragma once
// The ranked rooms' handler (QualiyingBattleMsg): the room list of the lobby, the room's battle and its
// fighters and watchers coming and going, the roles' scores, kills and exits, and the player's requests
// and battle actions. Every battle action carries the room and its round, and none goes out once the
// player has asked to leave, until the next battle starts.

#include <string>
#include <vector>

#include "battle/core/BattleDefs.h"
#include "core/Singleton.h"
#include "core/net/MessageHandler.h"

class QualiyingBattleMsg;

class PWSBattleInteract : public MessageHandler<QualiyingBattleMsg> {
public:
    static constexpr const char* kEliteSetting = "pwsType";

    PWSBattleInteract();
    static PWSBattleInteract* create() { return getInstance(); }
    static PWSBattleInteract* getInstance() { return Singleton<PWSBattleInteract>::getInstance(); }
    static void destroy() { Singleton<PWSBattleInteract>::destroy(); }

    void sendGetAllHomeInfo_PWS();
    void sendCreateHomeInfo(int heroUid);
    void set2CreateBattle(int roomUid);
    void sendCreateBattleOk();
    void sendEnterHome(int roomUid, int heroUid);
    void sendExitWatch(int roomUid);
    void sendExitChallenge(int roomUid);
    void sendSelfPush(PowerInfo push);
    void sendAiPush(int delaySeconds, eng::Vec2 point, eng::Vec2 force);
    void sendSelfChangePowerPoint(eng::Vec2 point);
    void sendSelfStopMove(const std::vector<HeroPosInfo>& places);
    void sendCrashInfo(int attackerId, int targetId);
    void sendSelfSkill(const std::string& skillId, int level);

    bool isExitSent() const { return _exitSent; }
    // The round the room's battle is in, as the battle actions carry it.
    void setCurRound(int round) { _round = round; }
    int getCurRound() const { return _round; }

private:
    void handle(const QualiyingBattleMsg& msg) override;
    void onHandleAllHomeInfo(const QualiyingBattleMsg& msg);
    void onHandleHomeInfo_changed(const QualiyingBattleMsg& msg);
    void onHandleBaseInfoChange(const QualiyingBattleMsg& msg);
    void onHandleNewWatchHero(const QualiyingBattleMsg& msg);
    void onHandleExitWatch(const QualiyingBattleMsg& msg);
    void onHandlePvpEnd(const QualiyingBattleMsg& msg);
    void onHandleRoleDie(const QualiyingBattleMsg& msg);
    // The player's own entries at the head of the roles: their scores and experience; how many there were.
    int readOwnEntries(const QualiyingBattleMsg& msg);
    void endOwnBattle(const QualiyingBattleMsg& msg);
    // A battle action: false (nothing goes out) once an exit was sent.
    bool prepareAction(QualiyingBattleMsg& msg, int type) const;
    void send(const QualiyingBattleMsg& msg) const;

    bool _exitSent = false;
    int _round = -1;
};
