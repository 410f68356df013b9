#include "core/GameWiring.h"

#include "battle/core/BattleParts.h"
#include "battle/skills/BattleCommonUi.h"
#include "core/Singleton.h"
#include "core/login/CommomErrorMsg.h"
#include "core/login/LoginPrompt.h"
#include "core/login/LoginRoad.h"
#include "core/login/ReconnectManager.h"
#include "core/login/ui/LoginOutTipsWnd.h"
#include "core/net/NetworkMgr.h"
#include "core/sdk/AccountSdkInterface.h"
#include "data/DataHooks.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"
#include "features/explore/discovery/DiscoveryMgr.h"
#include "features/explore/trip/LiLianDataInteract.h"
#include "features/heroes/fetters/FettersCfg.h"
#include "features/heroes/fetters/FettersDataInteract.h"
#include "features/heroes/fetters/FettersMgr.h"
#include "features/heroes/newhero/NewHeroTipsWnd.h"
#include "features/heroes/tavern/PubManager.h"
#include "features/home/GuidesInteract.h"
#include "features/home/GuidesMgr.h"
#include "features/home/HomeLayer.h"
#include "features/pve/PveStartup.h"
#include "features/rewards/NewHandRewardDataInteract.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"
#include "ui/menu/ConditionManager.h"
#include "ui/widgets/TipsWindow.h"

namespace gamewiring {

// The network threads hand their work to the main thread; losses go to the reconnection.
void wireNetwork() {
    NetworkMgr* net = NetworkMgr::getInstance();
    net->setWakeMainThread([] {
        if (eng::Director* director = eng::Director::existing()) {
            director->getScheduler().runOnMainThread([] {
                if (NetworkMgr* live = Singleton<NetworkMgr>::peekInstance()) {
                    live->update();
                }
            });
        }
    });
    net->setOfflineHandler([] { ReconnectManager::getInstance()->onOffline(); });
    // A server that cannot be reached ends the waits of the login road at once (LoginRoad).
    net->setUnreachableHandler([] { LoginRoad::onServerUnreachable(); });
    // When the login's data has arrived the home town opens.
    dataHooks().enterGame = [] { HomeLayer::showHomeScene(); };
    // The account SDK hears of the role when it enters a server and at every level.
    dataHooks().reportRole = [] {
        AccountSdkInterface* sdk = AccountSdkInterface::getInstance();
        sdk->send_Sdk_EnterServer();
        sdk->send_Sdk_SetRoleData();
    };
    // At level 2 the new player's online gifts begin: the current one is asked for.
    UserInfo::setLevelUpHook([](int level) {
        constexpr int kOnlineGiftsLevel = 2;
        AccountSdkInterface::getInstance()->send_Sdk_RoleLevelUp();
        if (level == kOnlineGiftsLevel) NewHandRewardDataInteract::getInstance()->requestCurRewardInfo();
    });
    dataHooks().reconnectType = [] {
        return static_cast<int>(ReconnectManager::getInstance()->getReconnectType());
    };
    // New heroes wait while a draw is being revealed.
    dataHooks().tavernOpen = [] { return PubManager::getInstance()->getIsPubOpen(); };
    dataHooks().showNewHeroTip = [](int uid) { NewHeroTipsWnd::show(wuJiangManager().getWuJiangById(uid)); };
    dataHooks().heroLevelChanged = [] { DiscoveryMgr::getInstance()->heroListChanged = true; };
    dataHooks().heroesJoined = [] { FettersMgr::getInstance()->update(); };
    // A hero gained in play is news for the handbook and the tavern; a removed hero or a new star, for the
    // handbook.
    dataHooks().heroGained = [](int uid) {
        ConditionManager::getInstance()->addConditionMeetOfCollect(uid);
        ConditionManager::getInstance()->addConditionMeetOfJiuGuan(uid);
    };
    dataHooks().heroCollected = [](int uid) {
        ConditionManager::getInstance()->addConditionMeetOfCollect(uid);
    };
    // The experience tip of a hero: its experience within its level out of what the next level needs.
    dataHooks().floatingTip = [](const std::string& text) {
        constexpr float kTipSeconds = 1.0f;
        TipsWindow::show(text, kTipSeconds, eng::Color3::white(), "");
    };
    dataHooks().expWithinLevel = [](int level, int exp) {
        return GameTools::calculateCurExpOfLevel(level, exp);
    };
    dataHooks().expForNextLevel = [](int level) { return GameTools::calculateExpNeedOfNextLevel(level); };
    // The requests that need the role record and its goods, at the end of a login's data load.
    dataHooks().firstRequests = [] {
        pvestartup::askAfterLoad();
        LiLianDataInteract::getInstance()->sendAllBuildInfo();
        if (userInfo().level >= FettersCfg::getInstance()->openLevel())
            FettersDataInteract::getInstance()->sendGetInfos();
    };
    // A lord past level 20 has outgrown the novice guide.
    dataHooks().tutorialOver = [] { return NoviceGuide::_guideOver; };
    dataHooks().endTutorial = [] { NoviceGuide::_guideOver = true; };
    dataHooks().savedGameState = [] { return static_cast<int>(ReconnectManager::getUserStateDuringGame()); };
    // A PvP battle lost with the connection is taken up again a moment after the town has opened.
    dataHooks().resumePvp = [] {
        constexpr float kResumeDelay = 0.5f;
        eng::Director::get().getScheduler().scheduleOnce(
            [](float) {
                ReconnectManager* reconnect = ReconnectManager::getInstance();
                reconnect->initUserStateDuringGame(UserStateDuringGame::PvpFighting);
                reconnect->onReconnectPvp();
            },
            ReconnectManager::getInstance(), kResumeDelay, "reconnectDelay");
    };
}

// The login handlers, the error handler and the reconnection reach the player through these.
void wirePrompts() {
    loginPrompt().tip = [](int tip) { MessageBoxKv::show(tip); };
    loginPrompt().text = [](const std::string& text) { MessageBoxKv::show(text, BtnType::Ensure); };
    loginPrompt().notice = [](const std::string& text) { MessageBoxKv::show(text, BtnType::AutoClose); };
    CommomErrorMsg::setMessageShower(
        [](const std::string& text) { MessageBoxKv::show(text, BtnType::Ensure); });
    reconnectUi().box = [](int tip, ReconnectUi::Callback ensure, ReconnectUi::Callback cancel) {
        const BtnType buttons = cancel ? BtnType::EnsureCancel : BtnType::Ensure; // before cancel is moved
        MessageBoxKv::show(tip, buttons, std::move(ensure), std::move(cancel));
    };
    reconnectUi().wait = [](DataChange success, DataChange failure, ReconnectUi::Callback onTimeout,
                            unsigned seconds) {
        WaitingFor::show(
            {.success = success, .failure = failure, .onTimeout = std::move(onTimeout), .seconds = seconds});
    };
}

} // namespace gamewiring
