/*
 * Asks the server for the growth gift packages, sends claims and turns the answers into shared
 * state and events. A list answer replaces the packages held by lvupManager and, on the home
 * scene, updates the entry through its callback and announces the change. A claim answer raises an
 * event without touching the packages, so their states stay as they were until the next list
 * arrives.
 */
#include "features/rewards/LvupDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "features/rewards/LvupManager.h"

namespace {
constexpr const char* kHomeSceneName = "homelayerScene";
}

lvupDataInteract::lvupDataInteract() : MessageHandler(cscommon::MessageType::GroupGift) {}

lvupDataInteract* lvupDataInteract::create() {
    return Singleton<lvupDataInteract>::adopt(std::make_unique<lvupDataInteract>());
}

lvupDataInteract* lvupDataInteract::getInstance() {
    return Singleton<lvupDataInteract>::getInstance();
}

void lvupDataInteract::destroy() {
    Singleton<lvupDataInteract>::destroy();
}

lvupDataInteract::EntryView& lvupDataInteract::entryView() {
    // Held in a function-local static and not in the singleton, so the callback can be set before
    // create and outlives destroy.
    static EntryView view;
    return view;
}

bool lvupDataInteract::sendLvTaskInfos() {
    GroupGiftMsg msg;
    msg.set_type(GroupGiftMsg::GetGiftInfo);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::GroupGift, msg);
}

bool lvupDataInteract::sendGetGiftInfo(int level) {
    GroupGiftMsg msg;
    msg.set_type(GroupGiftMsg::GetReward);
    msg.set_level(level);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::GroupGift, msg);
}

void lvupDataInteract::handle(const GroupGiftMsg& msg) {
    switch (msg.type()) {
    case GroupGiftMsg::GetReward:
        DataChangeNotification::getInstance()->notification(DataChange::GrowthGiftTaken);
        break;
    case GroupGiftMsg::GetGiftInfo:
        onHandleUpdate(msg);
        break;
    case GroupGiftMsg::GORUP_GIFT_STATE:
        DataChangeNotification::getInstance()->notification(DataChange::GrowthGiftInfoReceived);
        break;
    default:
        break;
    }
}

void lvupDataInteract::onHandleUpdate(const GroupGiftMsg& msg) {
    auto& packages = lvupManager::getInstance()->packages();
    packages.clear();
    int position = 0;
    for (const auto& group : msg.groupinfo()) {
        // A package that cannot be claimed counts as claimed once the role has reached its level.
        // For a role at level 20, such a package for level 25 becomes kBelowLevel and one for 15
        // becomes kClaimed.
        lvupTaskInfo package;
        package.level = group.level();
        package.title = group.title();
        package.state = group.cangain() ? lvupTaskInfo::kClaimable
                                        : (userInfo().level < group.level() ? lvupTaskInfo::kBelowLevel
                                                                            : lvupTaskInfo::kClaimed);
        for (const auto& goods : group.goods()) {
            package.goods.push_back({goods.goodsid(), goods.num(), goods.ishero()});
        }
        packages.emplace(position++, std::move(package));
    }
    auto* running = eng::Director::get().getRunningScene();
    // The packages are already replaced here; outside the home scene the entry callback and the
    // event are both skipped.
    if (!running || running->getName() != kHomeSceneName) return;
    if (entryView()) {
        const auto* store = lvupManager::getInstance();
        // An empty list counts as all claimed, which hides the entry.
        const bool allClaimed = store->allClaimed();
        entryView()(!allClaimed, !allClaimed && store->hasClaimable());
    }
    DataChangeNotification::getInstance()->notification(DataChange::GrowthGiftInfoReceived);
}
