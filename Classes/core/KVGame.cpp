/*
 * Brings the client up and takes it down again. create adopts the single KVGame and runs init,
 * which lays the hooks between the areas first and then makes the stores, handlers and managers;
 * the destructor ends them. While the game runs, the account SDK's handlers find it through
 * getInstance and lead to one of two ends: logout stops the Director, while
 * onPlatformLogoutCallback clears the saved data and opens a new login scene in the same process.
 * Delayed work is scheduled with this object as its target, so that the destructor can cancel it.
 */
#include "core/KVGame.h"

#include "core/GameWiring.h"

#include "battle/blow/SimpleRecordEngine.h"
#include "battle/core/BattleParts.h"
#include "battle/flow/ModeFlows.h"
#include "battle/hud/HudInstall.h"
#include "battle/hud/barrage/BarrageInteract.h"
#include "battle/hud/chat/ChatInbattleInteract.h"
#include "battle/net/PWSBattleInteract.h"
#include "battle/net/PvpBattleInteract.h"
#include "battle/net/PvpDataInteract.h"
#include "battle/pve/BattleFlowParts.h"
#include "battle/pvp/NetBattleParts.h"
#include "battle/skills/BattleCommonUi.h"
#include "battle/skills/SkillClient.h"
#include "battle/stats/PveBattleStatistics.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "battle/units/UnitsManager.h"
#include "core/GloableSchedule.h"
#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "core/Singleton.h"
#include "core/login/CommomErrorMsg.h"
#include "core/login/LoginPrompt.h"
#include "core/login/LoginTables.h"
#include "core/login/ReconnectManager.h"
#include "core/login/ServerConfig.h"
#include "core/login/UserDataInteract.h"
#include "core/login/VqMetrics.h"
#include "core/login/ui/LoginOutTipsWnd.h"
#include "core/login/ui/UserLogin.h"
#include "core/net/NetworkMgr.h"
#include "core/notice/KVScollLabel.h"
#include "core/notice/noticeDataInteract.h"
#include "core/notice/noticeMgr.h"
#include "core/sdk/AccountSdkInterface.h"
#include "cscommon/Log.h"
#include "cscommon/formula/FormulaManager.h"
#include "data/ClientContent.h"
#include "data/DataHooks.h"
#include "data/GoodsBaseData.h"
#include "data/UserInfoAccess.h"
#include "data/net/GoodsDataInteract.h"
#include "data/net/HeroDataInteract.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"
#include "features/explore/discovery/DiscoveryInteract.h"
#include "features/explore/fief/FiefDataInteract.h"
#include "features/explore/training/LGCDataInteract.h"
#include "features/explore/training/LGCDataManager.h"
#include "features/explore/trip/LiLianDataInteract.h"
#include "features/explore/trip/LiLianDataManager.h"
#include "features/guide/GuideWiring.h"
#include "features/harem/ConcubineDataInteract.h"
#include "features/heroes/fetters/FettersDataInteract.h"
#include "features/heroes/fetters/FettersMgr.h"
#include "features/heroes/homage/visitDataInteract.h"
#include "features/heroes/homage/visitManager.h"
#include "features/heroes/tavern/JiuGuanDataInteract.h"
#include "features/heroes/tavern/PubDataInteract.h"
#include "features/heroes/tavern/PubManager.h"
#include "features/home/GuidesInteract.h"
#include "features/home/GuidesMgr.h"
#include "features/home/HomeLayer.h"
#include "features/items/horse/HorseDataInteract.h"
#include "features/items/horse/HorseManager.h"
#include "features/items/merchant/MZSRDataInteract.h"
#include "features/items/merchant/MZSRDataManager.h"
#include "features/pve/PveStartup.h"
#include "features/pvp/arena/ArenaParts.h"
#include "features/pvp/ranking/QualifyingDataInteract.h"
#include "features/pvp/ranking/RankingListInteract.h"
#include "features/pvp/ranking/RankingLists.h"
#include "features/pvp/ranking/RankingXMLMgr.h"
#include "features/rewards/LvupDataInteract.h"
#include "features/rewards/LvupManager.h"
#include "features/rewards/NewHandRewardDataInteract.h"
#include "features/rewards/SignDataInteract.h"
#include "features/rewards/SignManager.h"
#include "features/rewards/TaskDataInteract.h"
#include "features/rewards/welfare/DuiHuangDataInteract.h"
#include "features/rewards/welfare/FuLiDataInteract.h"
#include "features/rewards/welfare/RiChongDataInteract.h"
#include "features/social/chat/ChatDataInteract.h"
#include "features/social/chat/ChatManager.h"
#include "features/social/friends/FriendsDataInteract.h"
#include "features/social/guild/GuildCopyManager.h"
#include "features/social/guild/GuildInteract.h"
#include "features/social/guild/GuildManager.h"
#include "features/social/guild/dungeon/GuildFight.h"
#include "features/social/mail/MailDataInteract.h"
#include "ui/group/WndGroup.h"

// The object is adopted before init runs, so code called from init can already reach it through
// getInstance. If init returns false, the singleton is destroyed again, which runs the full
// destructor, and the caller gets null.
KVGame* KVGame::create() {
    Singleton<KVGame>::adopt(std::make_unique<KVGame>());
    KVGame* game = Singleton<KVGame>::peekInstance();
    if (!game->init()) {
        Singleton<KVGame>::destroy();
        return nullptr;
    }
    return game;
}

// Only looks the game up and never makes it, because a KVGame without init would have none of its
// parts. Callers must expect null before create and after the game has ended.
KVGame* KVGame::getInstance() {
    return Singleton<KVGame>::peekInstance();
}

KVGame::KVGame() {
    // Other areas read the role record through this pointer into the object itself. It therefore
    // holds only as long as the object does, and the destructor sets it back to null.
    setUserInfo(&info);
}

KVGame::~KVGame() {
    // The delayed exit question and the repeated login attempt both capture this, so they must be
    // cancelled before the object goes.
    eng::Director::get().getScheduler().unscheduleAllForTarget(this);
    // The network thread stops before the handlers below are destroyed. The manager itself stays
    // until destroyInstance near the end, so the handlers can still reach it while they are taken
    // down.
    NetworkMgr::getInstance()->stopThread();
    // The window groups go before the stores and handlers their windows read.
    WndGroupBase::destroyAll();
    // Each feature's singleton ends here, in the reverse order of init.
    VqMetrics::destroy();
    RankingXMLMgr::destroy();
    QualifyingDataInteract::destroy();
    RankingDataManager::destroy();
    RankingListInteract::destroy();
    MZSRDataManager::destroy();
    MZSRDataInteract::destroy();
    visitManager::destroy();
    visitDataInteract::destroy();
    FiefDataInteract::destroy();
    FettersDataInteract::destroy();
    FettersMgr::destroy();
    JiuGuanDataInteract::destroy();
    DiscoveryInteract::destroy();
    LGCDataManager::destroy();
    LGCDataInteract::destroy();
    LiLianDataManager::destroy();
    LiLianDataInteract::destroy();
    PubDataInteract::destroy();
    PubManager::destroy();
    RiChongDataInteract::destroy();
    DuiHuangDataInteract::destroy();
    GuildManager::destroy();
    GuildCopyManager::destroy();
    FuLiDataInteract::destroy();
    GuildInteract::destroy();
    noticeDataInteract::destroy();
    BarrageInteract::destroy();
    ChatInbattleInteract::destroy();
    Singleton<noticeMgr>::destroy();
    KVScollLabel::destroy();
    pvestartup::destroy();
    ChatManager::destroy();
    ChatDataInteract::destroy();
    NewHandRewardDataInteract::destroy();
    ConcubineDataInteract::destroy();
    GuidesInteract::destroy();
    GuidesMgr::destroy();
    HorseDataInteract::destroy();
    HorseManager::destroy();
    lvupDataInteract::destroy();
    lvupManager::destroy();
    FriendsDataInteract::destroy();
    FriendsDataMgr::destroy();
    SignManager::destroy();
    SignDataInteract::destroy();
    TaskDataInteract::destroy();
    MailDataInteract::destroy();
    CommomErrorMsg::destroy();
    ReconnectManager::destroy();
    PWSBattleInteract::destroy();
    PvpBattleInteract::destroy();
    PvpDataInteract::destroy();
    PvpBattleStatistics::destroy();
    PveBattleStatistics::destroy();
    Singleton<HeroDataInteract>::destroy();
    Singleton<GoodsDataInteract>::destroy();
    UserDataInteract::destroy();
    // Destroying the clock also stops its tick, so no time window or second update fires into the
    // features that have ended above.
    GloableSchedule::destroy();
    PveScoreRecord::destroy();
    cscommon::FormulaManager::destroy();
    ServerConfig::destroy();
    MyUserDefault::destroyInstance();
    NetworkMgr::destroyInstance();
    // The bus goes after the handlers named above, so they can still take back their
    // registrations. A DataChangeListener that ends later finds no bus and skips that step.
    DataChangeNotification::destroy();
    // Whatever a feature made on the way and nobody ended above, latest first.
    core::destroyAllSingletons();
    // Comes last because the singletons ended above may still read the role record, and the record
    // dies with this object once the body is done.
    setUserInfo(nullptr);
}

// The order runs from what others lean on to what leans on it: hooks, then goods data, formulas
// and the clock, then the data handlers, the battle's parts and at last the features. Two blocks
// also add to the list of requests sent after a login, so moving them changes the order of those
// requests.
bool KVGame::init() {
    cscommon::logf("KVGame::init begin");
    gamewiring::wireNetwork();
    gamewiring::wirePrompts();
    // These three handlers look the game up at the moment of the call and do not capture this. A
    // call from the SDK after the game has ended finds null and does nothing.
    AccountSdkInterface::setExitGameHandler([] {
        if (KVGame* game = KVGame::getInstance()) {
            game->logout();
        }
    });
    AccountSdkInterface::setLogoutHandler([] {
        if (KVGame* game = KVGame::getInstance()) {
            game->onPlatfromExitGameByShowLayer();
        }
    });
    AccountSdkInterface::setAccountChangedHandler([] {
        if (KVGame* game = KVGame::getInstance()) {
            game->onPlatformLogoutCallback();
        }
    });
    GoodsBaseData::create();
    // A failed load is logged; the formulas read before the failure stay usable.
    cscommon::FormulaManager::create(clientContent());
    // From here the clock ticks once a second. Its timer passes the server time to the goods data
    // made above.
    GloableSchedule::getInstance()->start();
    UserDataInteract::create();
    GoodsDataInteract::create();
    HeroDataInteract::create();
    FriendsDataInteract::create();
    // The first requests after a login, in their order (once a run): the tutorial, friends, horses and
    // tasks here, the campaign's own next; the buildings and the role record follow them all.
    static bool firstRequestsAdded = false;
    // The flag is static because the request list belongs to the run and not to this object.
    // Without it a second KVGame would add the same four requests again, and each login would send
    // them twice. The lambdas fetch their handlers when they run, so they also work with handlers
    // made anew.
    if (!firstRequestsAdded) {
        firstRequestsAdded = true;
        UserDataInteract::addFirstRequest([] { GuidesInteract::getInstance()->sendGetInfos(); });
        UserDataInteract::addFirstRequest([] { FriendsDataInteract::getInstance()->sendGetList(); });
        UserDataInteract::addFirstRequest([] { HorseDataInteract::getInstance()->sendGetList(); });
        UserDataInteract::addFirstRequest([] { TaskDataInteract::getInstance()->sendGetTaskInfos(); });
    }
    battleflow::installParts();
    netbattle::installParts();
    arenaparts::install();
    modeflows::install();
    unitparts::install();
    battlehud::install();
    guidewiring::install();
    // The battle's effects layer and the skills' presentations, named here so that a static link keeps them.
    BattleCommonUi::install();
    // Only fills the gap: a skill builder put in place earlier, for example by one of the installs
    // above, is kept.
    if (!battleParts().makeSkill) {
        battleParts().makeSkill = [](int uid,
                                     const std::string& clientSkillId) -> std::shared_ptr<SkillPresentation> {
            return SkillClient::build(uid, clientSkillId);
        };
    }
    // The campaign's handlers, the stage caches and the bandit mode's settings.
    pvestartup::create();
    PveBattleStatistics::create();
    PvpBattleStatistics::create();
    PvpDataInteract::create();
    PvpBattleInteract::create();
    MZSRDataInteract::create();
    MZSRDataManager::create();
    RankingListInteract::create();
    RankingDataManager::create();
    JiuGuanDataInteract::create();
    visitDataInteract::getInstance()->init();
    visitManager::getInstance()->init();
    MailDataInteract::create();
    TaskDataInteract::getInstance()->init();
    FettersDataInteract::getInstance()->init();
    DiscoveryInteract::getInstance()->init();
    SignDataInteract::create();
    SignManager::create();
    ChatDataInteract::create();
    // The returned pointer is not used; the call is there so that the manager exists from now on
    // and not only from its first use. The other bare getInstance calls below work the same way.
    ChatManager::getInstance();
    ReconnectManager::create();
    CommomErrorMsg::create();
    lvupManager::create();
    lvupDataInteract::create();
    GuidesMgr::getInstance();
    GuidesInteract::getInstance()->init();
    // The marquee reads the announcements, which the configuration has loaded by now.
    KVScollLabel::create();
    noticeMgr::create();
    noticeDataInteract::getInstance()->init();
    BarrageInteract::getInstance();
    ChatInbattleInteract::getInstance();
    QualifyingDataInteract::getInstance()->init();
    FiefDataInteract::getInstance()->init();
    PubDataInteract::getInstance()->init();
    ConcubineDataInteract::create();
    NewHandRewardDataInteract::create();
    // The rewards' and the guild's first requests come after the campaign's (added above).
    static bool laterRequestsAdded = false;
    // A second flag is needed because the campaign adds its own requests in between, in
    // pvestartup::create. The resulting order is guide, friends, horses, tasks, campaign, online
    // gifts, guild, welfare and daily recharge.
    if (!laterRequestsAdded) {
        laterRequestsAdded = true;
        UserDataInteract::addFirstRequest(
            [] { NewHandRewardDataInteract::getInstance()->requestCurRewardInfo(); });
        UserDataInteract::addFirstRequest([] { GuildInteract::getInstance()->sendGetNewMember_join(); });
        // Six welfare requests share one entry, so they go out together and in this order. The
        // lambda runs after a login, which is why it can name a handler that init only creates
        // further down.
        UserDataInteract::addFirstRequest([] {
            FuLiDataInteract* welfare = FuLiDataInteract::getInstance();
            welfare->requestShouChongInfo();
            welfare->requestLeiChongInfo();
            welfare->requestDingChongInfo();
            welfare->requestLeiChongTotal_timeLimit();
            welfare->requestConsumeRewardState();
            welfare->requestConsumeRewardState_timeLimit();
        });
        UserDataInteract::addFirstRequest([] { RiChongDataInteract::getInstance()->requestRewardInfo(); });
    }
    GuildInteract::getInstance();
    guildfight::install();
    PWSBattleInteract::create();
    RankingXMLMgr::getInstance()->init();
    LiLianDataInteract::getInstance()->init();
    LiLianDataManager::getInstance()->init();
    HorseDataInteract::create();
    HorseManager::getInstance();
    LGCDataInteract::create();
    LGCDataManager::create();
    FuLiDataInteract::create();
    RiChongDataInteract::create();
    DuiHuangDataInteract::getInstance()->init();
    // The microphone's recorder is set up now, so that blow mode is ready when a battle offers it.
    SimpleRecordEngine::getInstance()->init();
    VqMetrics::create();
    return true;
}

// Ends the program and not just the session: after this the Director stops. The way back to the
// login page is onPlatformLogoutCallback.
void KVGame::logout() {
    cscommon::logf("KVGame::Logout()-------------------");
    NetworkMgr::getInstance()->send(cscommon::MessageType::Empty, nullptr, 0);
    eng::AudioEngine::getInstance()->stopMusic(true);
    eng::AudioEngine::getInstance()->stopAllEffects();
    // Takes away the callbacks of all targets, not only this object's, so the clock's tick and any
    // waiting login attempt end here too.
    eng::Director::get().getScheduler().unscheduleAll();
    eng::SpriteFrameCache::get().removeUnusedFrames();
    // Written before the Director is told to end, with the device's clock and not the server's
    // time.
    MyUserDefault::getInstance()->setIntegerForKey("userInfo.lastLogoutTime",
                                                   static_cast<int>(eng::clock().epochSeconds()));
    // Kept last, because the steps above still use the Director's scheduler.
    eng::Director::get().end();
}

void KVGame::onPlatformExitGame(std::function<void()> onStay) {
    // On platforms whose entry answers yes, the SDK's own exit is called at once and onStay is not
    // used. On the others the game asks with its own window and hands onStay over as the second
    // callback.
    if (PlatformIdPreFixCfg::getInstance()->getPlatformIsShowLoginOutMsgBox(platformId)) {
        AccountSdkInterface::getInstance()->Sdk_CallExit();
        return;
    }
    auto question = LoginOutTipsWnd::create();
    if (!question) {
        // The window already open keeps the callbacks it was given; this call's onStay is dropped.
        return; // one is open already
    }
    question->setCallback([] { AccountSdkInterface::getInstance()->Sdk_CallExit(); }, std::move(onStay));
    question->open();
}

void KVGame::onPlatfromExitGameByShowLayer() {
    constexpr float kAskAfter = 0.2f;
    // The question opens 0.2 seconds later, from the scheduler and not from inside the SDK's call.
    // Having this as the target lets the destructor cancel a question that is still waiting.
    eng::Director::get().getScheduler().scheduleOnce(
        [this](float) {
            if (auto question = LoginOutTipsWnd::create()) {
                // Confirming runs the full logout. The second callback is empty because nothing
                // has to be undone when the player stays.
                question->setCallback([this] { logout(); }, {});
                question->open();
            }
        },
        this, kAskAfter, "watingForLogout");
}

// Runs when the account has changed. Saved settings and score records are wiped first, so that the
// next account does not start with those of the last one; then the game is reset, and the login
// page follows from the scheduler.
void KVGame::onPlatformLogoutCallback() {
    constexpr float kRetrySeconds = 0.5f;
    MyUserDefault::getInstance()->deleteAllChildren();
    PveScoreRecord::getInstance()->delateAllChilds();
    resetGameEnv();
    eng::Scheduler& scheduler = eng::Director::get().getScheduler();
    // The callback repeats every 0.5 seconds until a login page could be made. If
    // UserLogin::create fails twice, the page appears at the third try, about 1.5 seconds after
    // the call.
    scheduler.schedule(
        [this](float) {
            auto scene = eng::Scene::create();
            auto login = UserLogin::create();
            if (!login) {
                return; // tried again in a moment
            }
            // The page joins its scene and is opened before that scene replaces the running one,
            // so the old scene stays up until the new one is filled.
            scene->addChild(login);
            login->open();
            eng::Director::get().replaceScene(scene);
            // The update has run in this process already: the new account logs in at once.
            login->startWithoutUpdate();
            // Ends the repetition only after success. The target and key must match those given to
            // schedule below, or a new login scene would replace the current one every half
            // second. It stands last because unscheduling may release this lambda, so nothing
            // captured should be used after it.
            eng::Director::get().getScheduler().unschedule(this, "resetLoginGame");
        },
        this, kRetrySeconds, "resetLoginGame");
}
