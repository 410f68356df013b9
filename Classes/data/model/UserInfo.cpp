/*
 * Copies role messages into the player record and announces level changes. A full load overwrites
 * the fields directly, while updateLevel also runs the installed hooks, so only the latter sets
 * off level-up effects.
 */
#include "data/model/UserInfo.h"

#include "cscommon/proto/CSMessage.pb.h"
#include "data/DataHooks.h"

UserInfo& UserInfo::operator<<(const RoleMsg& m) {
    id = m.id();
    name = m.name();
    packSize = m.packcapability();
    level = m.level(); // stored directly: a full load is not a level-up
    exp = m.exp();
    vip = m.vip();
    shopRefreshTimes = m.shoprefreshtimes();
    tieXueLing = m.tiexueling();
    headIcon = m.headicon();
    playerRecord.updatePVERecord({m.pvechapter0(), m.pvemission0()});
    playerRecord.updateXZRecord({m.xzchapter(), m.xzmission()});
    playerRecord.updatePVPRecord({m.pvpwin(), m.pvplose()});
    gameMoney = m.gamemoney();
    realMoney = m.realmoney();
    tiLi = m.tili();
    tiliInfo = m.tiliinfo();
    // Any non-zero value counts as female; SexUnknown lasts only until the first load.
    sex = m.sex() == 0 ? cscommon::SexMale : cscommon::SexFemale;
    haremTili = m.haremtili();
    haremAddedTili = m.haremaddedtili();
    guildUid = m.guilduid();
    guildIdStr = m.guildidstr();
    guildOffice = m.guildoffice();
    pveContactTime = m.pvecontacttime();
    pveHitTime = m.pvehittime();
    return *this;
}

int UserInfo::getMoneyAmout(int moneyType) const {
    return moneyType == cscommon::MoneyIngot ? realMoney : moneyType == cscommon::MoneyCopper ? gameMoney : 0;
}

void UserInfo::updateLevel(int newLevel) {
    const int previous = level;
    // Stored before the hooks run, so they already read the new level. Going from 9 to 10 passes
    // 10 to the level-up hook and 9 to the guides; repeating 10 runs the first hook again but not
    // the guides.
    level = newLevel;
    if (levelUpHook()) levelUpHook()(newLevel);
    if (newLevel != previous && dataHooks().levelGuides) dataHooks().levelGuides(previous);
}

void UserInfo::updateHaremTili(const RoleMsg& msg) {
    haremTili = msg.haremtili();
    haremAddedTili = msg.haremaddedtili();
}

void UserInfo::cleanup() {
    wuJiangManager.cleanup();
    backPack.cleanup();
    playerRecord = PlayerRecord{};
    concubineManager.cleanup();
}
