#pragma once
// The live arena battle's handler (PvpBattleMsg). The server referees: on BEGIN this builds the battle
// from the server's roles and heroes; it applies every later ruling (turns, launches, hits, damage,
// blood, buffs, the end) to the running battle, and sends the own player's actions. Positions, vectors
// and angles travel in the server's view of the field, multiplied by 10000.

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "battle/core/BattleDefs.h"
#include "core/Singleton.h"
#include "core/net/MessageHandler.h"
#include "engine/base/Ref.h"

class PvpBattleMsg;
class HeroMsg;
class WuJiangInfo;
namespace eng {
class Node;
}

// The handler base registers, parses and unregisters (registeFunc, onReceive, unregisteFunc); handle() is
// onHandlePvpBattle, which dispatches by type. The rulings that are one call of the battle's own
// operations are made there through the shared rulings (ServerRulings.h): SKILL (onHandleSkill), BUFF,
// ATTRIBUTE (onHandleAttr), CHANGE_HERO (onHandleChangeToFetters), ROLE_CRASH (onHandleCrashHurt), BOXTYPE
// (onHandleBoxType) and BOXGOODS (onHandleBoxGoods); the wind of SWAP_CONTROL (onHandleWindChange) ends
// onHandlePvpSwitch; UPDATE_PLAYERS (onHandlePvpBattleCorrect) asks nothing of the client. The battle's
// attack report reaches sendSelfAttack from ElementsControlerManager (handlePvpAttack there).
class PvpBattleInteract : public MessageHandler<PvpBattleMsg> {
public:
    static constexpr float kStartDelay = 0.1f;
    static constexpr const char* kStartKey = "battleBegin";
    static constexpr const char* kFallbackHero = "gaoShun";

    PvpBattleInteract();
    ~PvpBattleInteract() override;
    static PvpBattleInteract* create() { return getInstance(); }
    static PvpBattleInteract* getInstance() { return Singleton<PvpBattleInteract>::getInstance(); }
    static void destroy() { Singleton<PvpBattleInteract>::destroy(); }

    void sendReCreateBattle();
    void sendCorrectBattle();
    // Gives up a battle that was not re-created after a lost connection: the server ends it as lost.
    void sendGiveUpBattle();
    void sendSelfPush(PowerInfo push);
    void sendSelfChangePowerPoint(eng::Vec2 point);
    void sendSelfStopMove(const std::vector<HeroPosInfo>& places);
    void sendPlayersState();
    void sendSelfAttack(const std::map<std::pair<int, int>, std::set<int>>* attacks);
    void sendSelfCrash(int activeId, int passiveId);
    void sendCrashInfo(int attackerId, int targetId);
    void sendSelfSkill(const std::string& skillId, int level);
    void sendSelfEscape();
    void sendBoxGoods(int boxType);

    // Fills a hero record from the server's hero; false when its pictures were missing and it stands as
    // the fallback hero.
    static bool getHeroInfoFromMsg(const HeroMsg& msg, WuJiangInfo& hero, bool ai = false);
    // An id that names a file outside the search paths counts as missing.
    static bool isSafeName(const std::string& name);

private:
    void handle(const PvpBattleMsg& msg) override;
    void onHandlePvpBegin(const PvpBattleMsg& msg);
    void onBattleBegin(int curControler, int totalTime);
    void onHandlePush(const PvpBattleMsg& msg);
    void onHandleStopMove(const PvpBattleMsg& msg);
    void onHandleChangePowerPoint(const PvpBattleMsg& msg);
    void onHandleAttack(const PvpBattleMsg& msg);
    void onHandleDamage(const PvpBattleMsg& msg);
    void onHandleBlood(const PvpBattleMsg& msg);
    void onHandlePvpSwitch(const PvpBattleMsg& msg);
    void onHandlePvpEnd(const PvpBattleMsg& msg);
    void onHandleCrash(const PvpBattleMsg& msg);
    void onHandleEscape();
    // Shows or hides the offline mark of a role's hero.
    void onHandleOffline(int roleId, bool offline);
    void send(const PvpBattleMsg& msg);

    // The opponent-escaped notice on screen, which its timer takes down: only that box, never another
    // message box, and a second escape replaces it rather than stacking a new one.
    eng::WeakPtr<eng::Node> _escapeNotice;
};
