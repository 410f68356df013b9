#include "core/GameWiring.h"

#include "battle/core/BattleParts.h"
#include "battle/skills/BattleCommonUi.h"
#include "core/Singleton.h"
#include "core/login/CommomErrorMsg.h"
#include "core/login/LoginPrompt.h"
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
#include "features/home/HomeLayer.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"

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
    // When the login's data has arrived the home town opens.
    dataHooks().enterGame = [] { HomeLayer::showHomeScene(); };
    // The account SDK hears of the role when it enters a server and at every level.
    dataHooks().reportRole = [] {
        AccountSdkInterface* sdk = AccountSdkInterface::getInstance();
        sdk->send_Sdk_EnterServer();
        sdk->send_Sdk_SetRoleData();
    };
    UserInfo::setLevelUpHook([](int) { AccountSdkInterface::getInstance()->send_Sdk_RoleLevelUp(); });
    dataHooks().reconnectType = [] {
        return static_cast<int>(ReconnectManager::getInstance()->getReconnectType());
    };
    // New heroes wait while a draw is being revealed.
    dataHooks().tavernOpen = [] { return PubManager::getInstance()->getIsPubOpen(); };
    dataHooks().showNewHeroTip = [](int uid) { NewHeroTipsWnd::show(wuJiangManager().getWuJiangById(uid)); };
    dataHooks().heroLevelChanged = [] { DiscoveryMgr::getInstance()->heroListChanged = true; };
    dataHooks().heroesJoined = [] { FettersMgr::getInstance()->update(); };
    dataHooks().goodsLoaded = [] {
        LiLianDataInteract::getInstance()->sendAllBuildInfo();
        if (userInfo().level >= FettersCfg::getInstance()->openLevel())
            FettersDataInteract::getInstance()->sendGetInfos();
    };
    dataHooks().savedGameState = [] { return static_cast<int>(ReconnectManager::getUserStateDuringGame()); };
    dataHooks().resumePvp = [] {
        ReconnectManager::getInstance()->initUserStateDuringGame(UserStateDuringGame::PvpFighting);
        ReconnectManager::getInstance()->onReconnectPvp();
    };
}

// The login handlers, the error handler and the reconnection reach the player through these.
void wirePrompts() {
    loginPrompt().tip = [](int tip) { MessageBoxKv::show(tip); };
    loginPrompt().text = [](const std::string& text) { MessageBoxKv::show(text, BtnType::Ensure); };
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
