/*
 * Keeps the role's scalar values next to the managers for heroes, backpack and concubines, and
 * gives callers references to those managers, so changes made through a handle land directly in
 * this record. A role message fills the scalars in one go, and the small update methods change
 * single values between loads. The level-up hook is static and therefore shared by every UserInfo,
 * so replacing the record does not lose it.
 */
#pragma once
// The player's role record, holding the player model by value: progress, backpack, heroes and concubines. The
// game root keeps one for the life of the process; logout empties it and assigns a fresh one.

#include "cscommon/GameTypes.h"
#include "cscommon/hero/csHeroOnlyCodeMgr.h"
#include "data/model/PlayerRecord.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserConcubineManager.h"
#include "data/model/UserWuJiangManager.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

// Declared only, which keeps the protobuf header out of everything that includes this one.
class RoleMsg;

class UserInfo {
public:
    static constexpr const char* DefaultHeadIcon = "tx_diaoChan1.png";
    // What a level-up sets in motion elsewhere (account report, rewards, guides, the level-up window); the
    // features that own those install it.
    using LevelUpHook = std::function<void(int newLevel)>;
    // Replaces any hook set earlier; an empty function switches the notification off, since
    // updateLevel tests it before calling.
    static void setLevelUpHook(LevelUpHook hook) { levelUpHook() = std::move(hook); }

    // Declaring the destructor suppresses the implicit move, so assigning a fresh record runs the
    // managers' copy assignments. Hero pointers obtained before that are no longer valid.
    virtual ~UserInfo() = default;
    // The full load of a BASE_INFO role message.
    virtual UserInfo& operator<<(const RoleMsg& msg);

    int getMoneyAmout(int moneyType) const;
    int getManual() const { return tiLi; }
    cscommon::UserState getUserState() const { return userState; }
    void setUserState(cscommon::UserState state) { userState = state; }
    void updateLevel(int newLevel);
    void updateExp(int v) { exp = v; }
    void updateVip(int v) { vip = v; }
    void updateHaremTili(const RoleMsg& msg);
    void setRefreshTimes(int v) { shopRefreshTimes = v; }
    void updatePVERecord(int chapter, int mission) { playerRecord.updatePVERecord({chapter, mission}); }
    void updateXZRecord(int chapter, int mission) { playerRecord.updateXZRecord({chapter, mission}); }
    void updatePVPRecord(int win, int lose) { playerRecord.updatePVPRecord({win, lose}); }
    int getPVPWinAmout() const { return playerRecord.getPVPWinAmout(); }
    int getPVPLoseAmout() const { return playerRecord.getPVPLoseAmout(); }
    void updateHeroOnlyCode(std::string_view text) {
        heroOnlyCode = cscommon::csHeroOnlyCodeMgr::parserCodeString(text);
    }
    const cscommon::csHeroOnlyCode& getHeroOnlyCode() const { return heroOnlyCode; }

    int getGoodsBuySuccNumOfCopper(const std::string& id) const {
        return countOf(goodsBuySuccNumOfCopper, id);
    }
    int getGoodsBuySuccNumOfIngot(const std::string& id) const { return countOf(goodsBuySuccNumOfIngot, id); }
    // Sets the count outright, whereas the increase methods add to it: after an update to 5, an
    // increase by 2 gives 7. An id not seen before starts from 0.
    void updateGoodsBuySuccNumOfCopper(const std::string& id, int n) { goodsBuySuccNumOfCopper[id] = n; }
    void updateGoodsBuySuccNumOfIngot(const std::string& id, int n) { goodsBuySuccNumOfIngot[id] = n; }
    void increaseGoodsBuySuccNumOfCopper(const std::string& id, int n) { goodsBuySuccNumOfCopper[id] += n; }
    void increaseGoodsBuySuccNumOfIngot(const std::string& id, int n) { goodsBuySuccNumOfIngot[id] += n; }

    // The handles refer to members of this object and must not outlive it.
    PlayerRecord& getPlayerRecordHandle() { return playerRecord; }
    UserBackPackManager& getBackPackManagerHandle() { return backPack; }
    UserWuJiangManager& getWuJiangManagerHandle() { return wuJiangManager; }
    UserConcubineManager& getConcubineManagerHandle() { return concubineManager; }
    void cleanup();

    int id = -1;
    int vip = 0;
    int level = 0;
    int exp = 0;
    int packSize = 0;
    int tiLi = 0;
    int tiliInfo = 0;
    int haremTili = 0;
    int haremAddedTili = 0;
    int realMoney = 0;
    int gameMoney = 0;
    int shopRefreshTimes = 0;
    int tieXueLing = 0;
    // The full load does not touch this value or cardPkTime; they keep what was last assigned.
    int txlRefreshTime = 0;
    int cardPkTime = 0;
    int pveContactTime = 0;
    int pveHitTime = 0;
    int guildOffice = 0;
    int guildUid = -1;
    std::string guildIdStr;
    cscommon::GameSexType sex = cscommon::SexUnknown;
    // Also outside the full load; it changes through setUserState or direct assignment.
    cscommon::UserState userState = cscommon::UserStateInitial;
    std::string name;
    std::string headIcon = DefaultHeadIcon;
    PlayerRecord playerRecord;
    UserBackPackManager backPack;
    UserWuJiangManager wuJiangManager;
    UserConcubineManager concubineManager;
    cscommon::csHeroOnlyCode heroOnlyCode;
    std::map<std::string, int> goodsBuySuccNumOfCopper;
    std::map<std::string, int> goodsBuySuccNumOfIngot;

private:
    static int countOf(const std::map<std::string, int>& map, const std::string& id) {
        // A lookup with find works on the const map and adds no entry for an id that was never
        // bought.
        auto it = map.find(id);
        return it == map.end() ? 0 : it->second;
    }
    static LevelUpHook& levelUpHook() {
        // A function-local static is built on first use, so a feature can install its hook during
        // static initialisation, whatever the order of the source files.
        static LevelUpHook hook;
        return hook;
    }
};
