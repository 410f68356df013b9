#include "ui/menu/ConditionManager.h"

#include "cscommon/GameTypes.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "ui/GameTools.h"

void ConditionManager::updateFriendsListState(bool attention) {
    _isFriendsList = attention;
    notification(ConditionType::FriendsState);
}

void ConditionManager::updateFriendRequestListState(bool requests) {
    _isFriendRequest = requests;
    notification(ConditionType::FriendsState);
}

void ConditionManager::updateMailState(bool noneUnopened) {
    _isMailsNotOpenedEmpty = noneUnopened;
    notification(ConditionType::MailState);
}

void ConditionManager::addConditionMeetOfCollect(int uid) {
    _conditionMeetOfCollect.insert(uid);
    notification(ConditionType::CollectNews);
}

void ConditionManager::delConditionMeetOfCollect(int uid) {
    if (_conditionMeetOfCollect.erase(uid)) notification(ConditionType::CollectNews);
}

void ConditionManager::addConditionMeetOfJiuGuan(int uid) {
    _conditionMeetOfJiuGuan.insert(uid);
    notification(ConditionType::JiuGuanNews);
}

void ConditionManager::delConditionMeetOfJiuGuan(int uid) {
    if (_conditionMeetOfJiuGuan.erase(uid)) notification(ConditionType::JiuGuanNews);
}

namespace {

// A hero's level in tens must reach its star before it can rise.
constexpr int kLevelsPerStar = 10;
constexpr int kTopUpgradeLevel = 59;
constexpr int kPillKinds = 3;

int owned(const std::string& goodsId) {
    return backPack().getGoodsAmount(
        goodsId, static_cast<cscommon::GoodsType>(GameTools::getGoodsTypeByGoodsId(goodsId)));
}

} // namespace

bool ConditionManager::isCanAdvance(int uid) const {
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(uid);
    if (!hero) return false;
    const auto* heroes = cscommon::csHeroCfg::getInstance();
    const int grade = heroes->heroBase.getHeroPinJie(hero->id);
    if (hero->level / kLevelsPerStar < hero->star) return false;
    const cscommon::HeroAdvanceCondition* now = heroes->advance.getAdvanceCondition(hero->star);
    const cscommon::HeroAdvanceCondition* next = heroes->advance.getAdvanceCondition(hero->star + 1);
    if (!next) return false;
    const int need = next->hunShi - (now ? now->hunShi : 0);
    int stones = owned(GameTools::getSoulStoneId(hero->id));
    if (stones < need) {
        const std::string general =
            cscommon::csGoodsCfg::getInstance()->generalSoulStones().getGenHunShiId(grade);
        if (!general.empty()) stones += owned(general);
    }
    return stones >= need && userInfo().getMoneyAmout(cscommon::MoneyCopper) >= next->tongBi;
}

std::string ConditionManager::isCanAdvance() const {
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos())
        if (hero && isCanAdvance(uid)) return hero->id;
    return {};
}

bool ConditionManager::isCanUpgrade(int uid) const {
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(uid);
    if (!hero || hero->level > kTopUpgradeLevel) return false;
    for (int kind = 0; kind < kPillKinds; ++kind)
        if (owned(cscommon::csGoodsCfg::getJingYanDanId(kind)) > 0) return true;
    return false;
}
