/*
 * Drives the recovery from a lost connection as a chain of callbacks. onOffline or reconnect
 * raises flags, the scheduled poll checkUserState sees them and opens the message box, and its
 * ensure button sends the login whose answer arrives in onRecv. A successful login goes through
 * resync to the handler of the interrupted activity, which sends its request and starts a wait; a
 * time-out there ends in onSynchronousFail. init has to run first, since it supplies both the
 * dispatcher and the poll.
 */
#include "core/login/ReconnectManager.h"

#include "battle/flow/Battle.h"
#include "battle/net/PvpBattleInteract.h"
#include "battle/net/PvpDataInteract.h"
#include "battle/stats/PveBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "core/KVGame.h"
#include "core/MyUserDefault.h"
#include "core/Singleton.h"
#include "core/login/ServerConfig.h"
#include "core/login/UserDataInteract.h"
#include "core/net/NetworkMgr.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "features/pve/CardJFDataInteract.h"
#include "features/pve/PveDataInteract.h"
#include "features/social/chat/ChatDataInteract.h"

namespace {

constexpr const char* kPollKey = "reconnectPoll";
constexpr const char* kStateKey = "UserStateDuringGame";
// The four limits are the seconds the waiting overlay is given before its time-out callback runs:
// login, re-synchronising, arena requests and giving an arena battle up.
constexpr unsigned kLoginSeconds = 20;
constexpr unsigned kResyncSeconds = 20;
constexpr unsigned kPvpSeconds = 5;
constexpr unsigned kGiveUpSeconds = 3;

// With no box installed the call is dropped together with both callbacks, so neither choice runs
// and the chain stops here.
void box(int tip, ReconnectUi::Callback ensure, ReconnectUi::Callback cancel) {
    if (reconnectUi().box) {
        reconnectUi().box(tip, std::move(ensure), std::move(cancel));
    }
}

// With nothing installed no time-out is started either; requests sent by the callers still go out.
void wait(DataChange success, DataChange failure, ReconnectUi::Callback onTimeout, unsigned seconds) {
    if (reconnectUi().wait) {
        reconnectUi().wait(success, failure, std::move(onTimeout), seconds);
    }
}

} // namespace

ReconnectUi& reconnectUi() {
    static ReconnectUi ui;
    return ui;
}

ReconnectManager* ReconnectManager::create() {
    ReconnectManager* manager = Singleton<ReconnectManager>::getInstance();
    // Destroying the instance after a failed init also runs the destructor, which clears the two
    // hooks set by the constructor, so none of them keeps a pointer to a dead manager.
    if (!manager->init()) {
        Singleton<ReconnectManager>::destroy();
        return nullptr;
    }
    return manager;
}

ReconnectManager* ReconnectManager::getInstance() {
    return Singleton<ReconnectManager>::getInstance();
}

void ReconnectManager::destroy() {
    Singleton<ReconnectManager>::destroy();
}

ReconnectManager::ReconnectManager() {
    // Both hooks read the members at the moment they are called, so later changes need no new
    // registration. They capture this, which is why the destructor has to replace them with
    // nullptr.
    UserDataInteract::setReceiveBlocked([this] { return _isActiveRecv; });
    UserDataInteract::setReconnectType([this] { return static_cast<int>(_reconnectType); });
}

ReconnectManager::~ReconnectManager() {
    unregisteFunc();
    if (eng::Director* director = eng::Director::existing()) {
        director->getScheduler().unscheduleAllForTarget(this); // the poll and a pending PvP resume
    }
    UserDataInteract::setReceiveBlocked(nullptr);
    UserDataInteract::setReconnectType(nullptr);
}

bool ReconnectManager::init() {
    // The dispatcher comes before the poll, so a failed registration leaves no timer behind.
    if (!registeFunc()) {
        return false;
    }
    eng::Director::get().getScheduler().schedule([this](float dt) { checkUserState(dt); }, this, kPollSeconds,
                                                 kPollKey);
    return true;
}

bool ReconnectManager::registeFunc() {
    // The trailing this is the key by which unregisteFunc takes the dispatcher out again; the
    // lambda must not outlive the manager.
    return NetworkMgr::getInstance()->registerDispatcher(
        [this](cscommon::MessageType type, const char* payload, int length) {
            return onRecv(type, payload, length);
        },
        this);
}

void ReconnectManager::unregisteFunc() {
    // At tear-down the network manager may already be gone; there is then nothing to unregister
    // from.
    if (NetworkMgr* net = Singleton<NetworkMgr>::peekInstance()) {
        net->unregisterDispatcher(this);
    }
}

// The settings hold the enum's number, so renumbering UserStateDuringGame would change the meaning
// of values already saved.
void ReconnectManager::setUserStateDuringGame(UserStateDuringGame state) {
    MyUserDefault::getInstance()->setIntegerForKey(kStateKey, static_cast<int>(state));
}

UserStateDuringGame ReconnectManager::getUserStateDuringGame() {
    return static_cast<UserStateDuringGame>(MyUserDefault::getInstance()->getIntegerForKey(kStateKey, 0));
}

// Leaves the poll idle, as it acts only on a loss that is marked and not yet handled. The state
// stored in the settings is not touched.
void ReconnectManager::reset() {
    _isReconnect = false;
    _isActiveRecv = false;
    _isOfflineHandled = true;
    _reconnectType = ReconnectType::None;
    _userStateDuringGame = UserStateDuringGame::Nothing;
}

void ReconnectManager::onOffline() {
    UserInfo& info = userInfo();
    if (info.getUserState() < cscommon::UserStateInGame) {
        return; // still logging in, or already offline: one box per loss
    }
    info.setUserState(cscommon::UserStateOffline);
    // Only arms the poll: the box opens from checkUserState, not from here, so this can be called
    // where no window should be opened.
    _isOfflineHandled = false;
    _isReconnect = true;
    _userStateDuringGame = getUserStateDuringGame();
}

// Unlike onOffline, it leaves the user state in UserInfo as it is.
void ReconnectManager::reconnect(bool lost) {
    if (!lost) {
        return;
    }
    _isOfflineHandled = false;
    _isReconnect = true;
    _userStateDuringGame = getUserStateDuringGame();
}

void ReconnectManager::checkUserState(float) {
    // _isReconnect stays set after the box has opened, so _isOfflineHandled is what holds the
    // later polls back until a new loss clears it.
    if (!_isReconnect || _isOfflineHandled) {
        return;
    }
    // While a PvE battle runs, wait for it to store its outcome; then its result is re-sent.
    _userStateDuringGame = getUserStateDuringGame();
    // Returns without marking the loss as handled, so the next poll looks again. With 18 stored
    // nothing happens; once the battle has stored 19, the box opens and resync later picks
    // onReconnectPve.
    if (_userStateDuringGame == UserStateDuringGame::PveFighting) {
        return;
    }
    onReLogin();
    // Without this the next poll, 0.1 s later, would open a second box.
    _isOfflineHandled = true;
}

void ReconnectManager::onReLogin() {
    popReconnectBox();
}

void ReconnectManager::popReconnectBox() {
    box(
        kTipReconnect, [this] { onReconnect(); }, [this] { onGiveUp(); });
}

// Clears only the stored state; the member keeps its value until it is next read from the
// settings.
void ReconnectManager::onGiveUpSynchronous() {
    setUserStateDuringGame(UserStateDuringGame::Nothing);
}

void ReconnectManager::onReconnect() {
    // Must be set before the login goes out, because onRecv takes a Login answer only while this
    // is true.
    _isActiveRecv = true;
    _reconnectType = ReconnectType::ReLogin;
    // The overlay ends on events this class sends itself: resync announces LoginComplete,
    // onReLoginFail announces LoginFailed. When no answer comes, the time-out takes the same road
    // as a refusal.
    wait(
        DataChange::LoginComplete, DataChange::LoginFailed, [this] { onReLoginFail(); }, kLoginSeconds);
    ServerConfig* store = ServerConfig::getInstance();
    UserDataInteract::getInstance()->sendLoginMessage(store->loginSign(), store->current().sign,
                                                      store->current().ip);
}

bool ReconnectManager::onRecv(cscommon::MessageType type, const char* payload, int length) {
    if (!_isActiveRecv || type != cscommon::MessageType::Login) {
        return false;
    }
    LoginMsg msg;
    // A payload that cannot be parsed counts as received but calls neither outcome, so the attempt
    // then ends by the time-out of the wait.
    if (msg.ParseFromArray(payload, length)) {
        if (msg.type() == LoginMsg_Type_OK) {
            onReLoginSucc();
        } else {
            onReLoginFail();
        }
    }
    return true;
}

void ReconnectManager::onReLoginFail() {
    // Sent before the box opens, so an overlay still waiting for the login ends and does not stand
    // beside the retry question.
    DataChangeNotification::getInstance()->notification(DataChange::LoginFailed);
    box(
        kTipRetry, [this] { onReconnect(); }, [this] { onGiveUp(); });
}

void ReconnectManager::onGiveUp() {
    // A player who then stays in the game is still without a connection, and every later loss is
    // ignored while he is: he is asked again whether to reconnect, or his requests would go unanswered
    // for the rest of the run.
    if (KVGame* game = KVGame::getInstance()) {
        game->onPlatformExitGame([this] {
            if (userInfo().getUserState() < cscommon::UserStateInGame) {
                popReconnectBox();
            }
        });
    }
}

void ReconnectManager::onReLoginSucc() {
    resync(_isActiveRecv);
}

// Shared by a fresh login and by a retry. The retry from onSynchronousFail passes false, so the
// chat is not joined a second time on the same login.
void ReconnectManager::resync(bool joinChat) {
    if (joinChat) {
        ChatDataInteract::create()->sendJoin();
    }
    _isActiveRecv = false;
    // Set before the notification, so listeners already find the player in the game; it also lets
    // onOffline accept the next loss.
    userInfo().setUserState(cscommon::UserStateInGame);
    // Announced before the switch, so the login overlay ends before a handler starts a wait of its
    // own.
    DataChangeNotification::getInstance()->notification(DataChange::LoginComplete);
    // The state is the one last read from the settings. A stored 3 is RoleInfo3 and leads to
    // onCorrectRoleInfo; states without a case, such as Home or BanditChapter, need no request
    // after the login.
    switch (_userStateDuringGame) {
    case UserStateDuringGame::RoleInfo2:
    case UserStateDuringGame::RoleInfo3:
    case UserStateDuringGame::RoleInfo5:
        onCorrectRoleInfo();
        break;
    case UserStateDuringGame::EnemyList:
        onCorrectEnemyList();
        break;
    case UserStateDuringGame::PvpFighting:
        onReconnectPvp();
        break;
    case UserStateDuringGame::PveResultSent:
        onReconnectPve();
        break;
    default:
        break;
    }
}

void ReconnectManager::onCorrectRoleInfo() {
    _reconnectType = ReconnectType::RoleInfo;
    UserDataInteract::getInstance()->sendGetUserInfo();
    // DataChange::Nothing stands in for a failure event here and in the waits below, so the
    // time-out is what reports that no answer came.
    wait(
        DataChange::ReconnectRoleReloaded, DataChange::Nothing, [this] { onSynchronousFail(); },
        kResyncSeconds);
}

void ReconnectManager::onCorrectEnemyList() {
    _reconnectType = ReconnectType::EnemyList;
    const WuJiangInfo* hero = userInfo().getWuJiangManagerHandle().getPVPWuJiang();
    if (!hero) {
        return; // no arena hero: nothing to ask, nothing to wait for
    }
    PvpDataInteract::getInstance()->sendSelfPvpHeroAndAskEnemyList(hero->uid, PvpListMsg_Type_STONE,
                                                                   PvpListMsg_PvpLevel_pvp2);
    wait(
        DataChange::PvpEnemyListReceived, DataChange::Nothing, [this] { onSynchronousFail(); },
        kResyncSeconds);
}

void ReconnectManager::onReconnectPvp() {
    if (_userStateDuringGame != UserStateDuringGame::PvpFighting) {
        return;
    }
    // A battle still in memory only has to be corrected, so it goes on without a question. When
    // there is none, as after a restart with 8 still stored, the player chooses between building
    // it again (type PvpReCreate) and giving it up (type PvpGiveUp).
    if (Battle::getInstance()) {
        onReconnectPvpForCorrect();
    } else {
        box(
            kTipPvpReCreate, [this] { onReconnectPvpForReCreate(); },
            [this] { onGiveUpPvpBattleRecreate(); });
    }
}

void ReconnectManager::onReconnectPvpForCorrect() {
    _reconnectType = ReconnectType::PvpCorrect;
    PvpBattleInteract::getInstance()->sendCorrectBattle();
    wait(
        DataChange::PvpStopMoveAnswered, DataChange::Nothing, [this] { onSynchronousFail(); }, kPvpSeconds);
}

void ReconnectManager::onReconnectPvpForReCreate() {
    _reconnectType = ReconnectType::PvpReCreate;
    PvpBattleInteract::getInstance()->sendReCreateBattle();
    wait(
        DataChange::PvpBattleBegan, DataChange::Nothing, [this] { onSynchronousFail(); }, kPvpSeconds);
}

void ReconnectManager::onGiveUpPvpBattleRecreate() {
    _userStateDuringGame = UserStateDuringGame::Nothing;
    _reconnectType = ReconnectType::PvpGiveUp;
    PvpBattleInteract::getInstance()->sendSelfEscape();
    // Stored before the wait starts, because onSynchronousFail reads the stored state: if the end
    // of the battle is not reported in time, it finds PvpOver and shows the closing notice instead
    // of offering a retry.
    setUserStateDuringGame(UserStateDuringGame::PvpOver);
    wait(
        DataChange::PvpBattleEnded, DataChange::Nothing, [this] { onSynchronousFail(); }, kGiveUpSeconds);
}

void ReconnectManager::onReconnectPve() {
    _reconnectType = ReconnectType::PveResult;
    // A bandit lair's end goes again to the lair's own handler, never as a campaign stage's end; one
    // already answered is not sent again, and nothing is waited for.
    if (PveBattleStatistics::getInstance()->getPveChapterType() == PveChapterType::BanditSuppression) {
        if (CardJFDataInteract::getInstance()->resendLastEnd())
            wait(
                DataChange::CardBanditEnded, DataChange::Nothing, [this] { onSynchronousFail(); },
                kResyncSeconds);
        return;
    }
    // The result the battle sent is sent again as it was (a card battle's included); the server credits
    // a battle once, so a copy that did arrive only brings its reward back.
    if (PveDataInteract::getInstance()->resendLastEnd()) {
    } else if (PveBattleStatistics* stats = PveBattleStatistics::getInstance()) {
        PveDataInteract* pve = PveDataInteract::getInstance();
        switch (stats->getBattleEndType()) {
        case BattleEndType::Lose:
            pve->sendPveLoseMsg(stats->getLoseOrTieStatistics());
            break;
        case BattleEndType::Tie:
            pve->sendPveTieMsg(stats->getLoseOrTieStatistics());
            break;
        case BattleEndType::Win: {
            // Only the time of each scene is sent: scenes 1 and 2 with times 30 and 45 give the
            // pairs (1, 30) and (2, 45).
            std::vector<std::pair<int, int>> times;
            for (const auto& [scene, figures] : stats->getWinStatistics()) {
                times.emplace_back(scene, figures.time);
            }
            pve->sendPveWinMsg(stats->getPickCnt(), times, stats->getBloodLeftPercent(),
                               static_cast<int>(stats->getBattleWinType()), false);
            break;
        }
        default:
            break;
        }
    }
    wait(
        DataChange::PveResultReceived, DataChange::Nothing, [this] { onSynchronousFail(); }, kResyncSeconds);
}

void ReconnectManager::onSynchronousFail() {
    // Read again because the stored state may have changed while the wait ran; resync uses the new
    // value to choose its handler.
    _userStateDuringGame = getUserStateDuringGame();
    if (_userStateDuringGame == UserStateDuringGame::PvpOver) {
        box(kTipPvpOver, {}, {});
        return;
    }
    // The retry repeats only the re-synchronising, not the login. With 6 stored, the ensure button
    // leads back to onCorrectEnemyList; with 9 the branch above has already returned.
    box(
        kTipRetry, [this] { resync(false); }, [this] { onGiveUp(); });
}
