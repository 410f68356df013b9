/*
 * Asks the server for the running online gift and claims it, then handles both answers. An info
 * answer is stored in NewHandRewardCfg, where the gift window reads it; a claim answer is turned
 * into a reward list, shown in a popup and announced. The claim sends the stored gift id, so an
 * info answer has to arrive before a claim can name a gift.
 */
#include "features/rewards/NewHandRewardDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/rewards/NewHandRewardCfg.h"
#include "ui/goods/GoodsShowWnd.h"

NewHandRewardDataInteract::NewHandRewardDataInteract()
    : MessageHandler(cscommon::MessageType::OnlineReward) {}

NewHandRewardDataInteract* NewHandRewardDataInteract::create() {
    return Singleton<NewHandRewardDataInteract>::adopt(std::make_unique<NewHandRewardDataInteract>());
}

NewHandRewardDataInteract* NewHandRewardDataInteract::getInstance() {
    return Singleton<NewHandRewardDataInteract>::getInstance();
}

void NewHandRewardDataInteract::destroy() {
    Singleton<NewHandRewardDataInteract>::destroy();
}

bool NewHandRewardDataInteract::requestCurRewardInfo() {
    OnlineRewardMsg msg;
    msg.set_type(OnlineRewardMsg::CUR_CURONLINEREWARD);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::OnlineReward, msg);
}

bool NewHandRewardDataInteract::requestGetReward() {
    OnlineRewardMsg msg;
    msg.set_type(OnlineRewardMsg::GETREWARDGOODS);
    msg.mutable_rewardinfo()->set_taskuid(NewHandRewardCfg::getInstance()->curGiftId);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::OnlineReward, msg);
}

std::map<std::string, int> NewHandRewardDataInteract::claimedRewards(const NewHandRewardInfo& gift) {
    std::map<std::string, int> rewards(gift.goods.begin(), gift.goods.end());
    for (const auto& hero : gift.heroes) {
        // The prefix keeps heroes apart from goods in the shared map: hero 12 is listed as wj_12
        // with amount 1.
        rewards.try_emplace("wj_" + hero, 1);
    }
    // Above 0 leaves out both a zero amount and the -1 of a gift without this reward.
    if (gift.ingotReward > 0) {
        rewards.try_emplace("realMoney", gift.ingotReward);
    }
    if (gift.copperReward > 0) {
        rewards.try_emplace("gameMoney", gift.copperReward);
    }
    return rewards;
}

void NewHandRewardDataInteract::handle(const OnlineRewardMsg& msg) {
    switch (msg.type()) {
    case OnlineRewardMsg::CUR_CURONLINEREWARD:
        onHandleRewardInfo(msg);
        break;
    case OnlineRewardMsg::GETREWARDGOODS:
        onHandleGetReward(msg);
        break;
    default:
        break;
    }
}

void NewHandRewardDataInteract::onHandleRewardInfo(const OnlineRewardMsg& msg) {
    // No event: the gift window polls these every second.
    auto* cfg = NewHandRewardCfg::getInstance();
    // The three values belong together: the window works out the seconds left as begin time plus
    // duration minus server time.
    cfg->curGiftId = msg.rewardinfo().taskuid();
    cfg->curGiftBeginTime = msg.rewardinfo().begintime();
    cfg->curGiftSeconds = msg.rewardinfo().time_s();
}

void NewHandRewardDataInteract::onHandleGetReward(const OnlineRewardMsg& msg) {
    // Looked up by the id in the answer, not by curGiftId, which may have moved on to another gift
    // by now.
    const NewHandRewardInfo gift =
        NewHandRewardCfg::getInstance()->getNewHandRewardInfoByIndex(msg.rewardinfo().taskuid());
    const auto rewards = claimedRewards(gift);
    // A gift the table does not know, or one without rewards, shows nothing; the window's wait times out.
    if (rewards.empty()) {
        return;
    }
    GoodsShowWnd::showGoods(gift.secondDesc, rewards, nullptr);
    // The chest's wait for its claim ends on this event.
    DataChangeNotification::getInstance()->notification(DataChange::OnlineRewardTaken);
}
