#pragma once
// The ranked rooms' handler (QualiyingBattleMsg): the room list of the lobby, the room's battle and its
// fighters and watchers coming and going, the roles' scores, kills and exits, and the player's requests
// and battle actions. Every battle action carries the room and its round, and none goes out once the
// player has asked to leave, until the next battle starts.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/core/BattleDefs.h"
#include "core/Singleton.h"
#include "core/net/MessageHandler.h"

class QualiyingBattleMsg;

class PWSBattleInteract : public MessageHandler<QualiyingBattleMsg> {
public:
    static constexpr const char* kEliteSetting = "pwsType";
    static constexpr float kStartDelay = 0.15f;
    static constexpr const char* kStartKey = "battleBegin";
    static constexpr const char* kEnterKey = "newHeroEnter";

    PWSBattleInteract();
    ~PWSBattleInteract() override;
    static PWSBattleInteract* create() { return getInstance(); }
    static PWSBattleInteract* getInstance() { return Singleton<PWSBattleInteract>::getInstance(); }
    static void destroy() { Singleton<PWSBattleInteract>::destroy(); }

    void sendGetAllHomeInfo_PWS();
    void sendCreateHomeInfo(int heroUid);
    void set2CreateBattle(int roomUid);
    void sendCreateBattleOk();
    void sendEnterHome(int roomUid, int heroUid);
    // Watches the room's battle straight away (the lobby's watch goes by set2CreateBattle, which fetches the
    // battle first and answers with WATCH_FIGHT once it is built).
    void sendWatchHome(int roomUid);
    void sendExitWatch(int roomUid);
    void sendExitChallenge(int roomUid);
    void sendSelfPush(PowerInfo push);
    void sendAiPush(int delaySeconds, eng::Vec2 point, eng::Vec2 force);
    void sendSelfChangePowerPoint(eng::Vec2 point);
    void sendSelfStopMove(const std::vector<HeroPosInfo>& places);
    void sendCrashInfo(int attackerId, int targetId);
    void sendSelfSkill(const std::string& skillId, int level);

    void sendSelfAttack(const std::map<std::pair<int, int>, std::set<int>>* attacks);

    bool isExitSent() const { return _exitSent; }
    // The exit wait ended without the server's answer: the player may ask again.
    void clearExitSent() { _exitSent = false; }

private:
    void handle(const QualiyingBattleMsg& msg) override;
    void onHandleAllHomeInfo(const QualiyingBattleMsg& msg);
    void onHandleHomeInfo_changed(const QualiyingBattleMsg& msg);
    void onHandleBaseInfoChange(const QualiyingBattleMsg& msg);
    void onHandleNewWatchHero(const QualiyingBattleMsg& msg);
    void onHandleExitWatch(const QualiyingBattleMsg& msg);
    void onHandlePvpEnd(const QualiyingBattleMsg& msg);
    void onHandleRoleDie(const QualiyingBattleMsg& msg);
    // The room's battle (PWSBattleInteractFight.cpp).
    void onHandlePvpBegin(const QualiyingBattleMsg& msg);
    // A room's battle as it stands, asked for to join or watch it: built as a BEGIN, then answered.
    void onHandlePveBattleCreate(const QualiyingBattleMsg& msg);
    // The battle's start and a newcomer's entry take effect a moment after their message; they then
    // follow the turn the server named last (a turn handed over meanwhile is not taken back).
    void onBattleBegin(int totalTime);
    void onHandleNewHeroEnter(const QualiyingBattleMsg& msg);
    void onNewHeroEnter();
    void noteTurn(const QualiyingBattleMsg& msg);
    void onHandlePvpSwitch(const QualiyingBattleMsg& msg);
    void onHandlePush(const QualiyingBattleMsg& msg);
    void onHandleStopMove(const QualiyingBattleMsg& msg);
    void onHandleChangePowerPoint(const QualiyingBattleMsg& msg);
    void onHandleAttack(const QualiyingBattleMsg& msg);
    // Damage, skills, blood, buffs and attributes, as the live arena applies them.
    void applyRulings(const QualiyingBattleMsg& msg);
    // The player's own entries at the head of the roles: their scores and experience; how many there were.
    int readOwnEntries(const QualiyingBattleMsg& msg);
    void endOwnBattle(const QualiyingBattleMsg& msg);
    // A battle action: false (nothing goes out) once an exit was sent.
    bool prepareAction(QualiyingBattleMsg& msg, int type) const;
    void send(const QualiyingBattleMsg& msg) const;

    bool _exitSent = false;
    int _turnRole = 0;  // whose turn the server named last
    int _turnRound = 0; // and its round
};
