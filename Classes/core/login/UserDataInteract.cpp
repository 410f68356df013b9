/*
 * Sends the login, role, building and purchase requests to the game server and writes the replies
 * into the shared user record. A reply enters through the handle() overload of its message class,
 * is switched on its type, changes the data and then, in most cases, posts a DataChange for the
 * observers. The login runs as a chain: an OK reply starts the registered first requests, the
 * building states and the role record, and the role record leads on to the heroes. The registered
 * callbacks live in function statics, outside the instance, so they can be set before it exists
 * and outlast destroy().
 */
#include "core/login/UserDataInteract.h"

#include <vector>

#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/core/CardDataRecord.h"
#include "core/ChineseCfg.h"
#include "core/DataChangeNotification.h"
#include "core/GloableSchedule.h"
#include "core/MyUserDefault.h"
#include "core/Singleton.h"
#include "core/login/LoginPrompt.h"
#include "core/login/ServerConfig.h"
#include "core/login/VqMetrics.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/DataHooks.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/net/HeroDataInteract.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/social/guild/GuildManager.h"

namespace {

// In this step sendLoginMessage empties two managers first, and onRoleInfoGet goes on to the
// heroes even during play.
constexpr int kResyncReconnect = 2;
constexpr int kTextGuildJoined = 10456; // the guild that took the player in, as %s

// Built at first use, so a feature can register whatever the order in which static objects start.
std::vector<std::function<void()>>& firstRequests() {
    static std::vector<std::function<void()>> requests;
    return requests;
}
std::function<bool()>& receiveBlocked() {
    static std::function<bool()> blocked;
    return blocked;
}
std::function<int()>& reconnectType() {
    static std::function<int()> type;
    return type;
}

// Without a callback the type is 0, which counts as no re-sync.
int currentReconnectType() {
    return reconnectType() ? reconnectType()() : 0;
}

bool inGame() {
    return userInfo().getUserState() > cscommon::UserStateOffline;
}

// Any other value leaves the field unset in the message.
void setSex(LoginMsg& msg, cscommon::GameSexType sex) {
    if (sex == cscommon::SexMale) {
        msg.set_sex(LoginMsg_SexType_MAN);
    } else if (sex == cscommon::SexFemale) {
        msg.set_sex(LoginMsg_SexType_WOMAN);
    }
}

void post(DataChange id) {
    DataChangeNotification::getInstance()->notification(id);
}

bool send(cscommon::MessageType type, const google::protobuf::Message& msg) {
    return NetworkMgr::getInstance()->send(type, msg);
}

} // namespace

// Same call as getInstance(): whichever of the two comes first decides when the handler is made.
UserDataInteract* UserDataInteract::create() {
    return Singleton<UserDataInteract>::getInstance();
}

UserDataInteract* UserDataInteract::getInstance() {
    return Singleton<UserDataInteract>::getInstance();
}

// Drops the instance only; first requests and callbacks stay registered for the next one.
void UserDataInteract::destroy() {
    Singleton<UserDataInteract>::destroy();
}

// One base for each message class, tied here to its frame type. Taking a further type needs
// another base, its entry here and a handle() overload.
UserDataInteract::UserDataInteract()
    : MessageHandler<LoginMsg>(cscommon::MessageType::Login), MessageHandler<RoleMsg>(
                                                                  cscommon::MessageType::Role),
      MessageHandler<BuildOpenMsg>(cscommon::MessageType::BuildOpen), MessageHandler<BuySoulMsg>(
                                                                          cscommon::MessageType::BuySoul) {}

// An empty function is left out, because calling it in onLoginSucc would throw. Nothing is removed
// from the list, so a request runs again at each later login, and one added twice runs twice.
void UserDataInteract::addFirstRequest(std::function<void()> request) {
    if (request) {
        firstRequests().push_back(std::move(request));
    }
}

// Replaces the earlier callback; an empty function lifts the block.
void UserDataInteract::setReceiveBlocked(std::function<bool()> blocked) {
    receiveBlocked() = std::move(blocked);
}

void UserDataInteract::setReconnectType(std::function<int()> type) {
    reconnectType() = std::move(type);
}

// Frames are wanted when no callback is set. The callback is asked anew each time, so a change in
// its answer needs no call here.
bool UserDataInteract::wantsFrames() const {
    return !(receiveBlocked() && receiveBlocked()());
}

// The result tells only how the send went. Whether the role exists comes later, in
// onHandleCheckIsExsit.
bool UserDataInteract::checkIsExsit(const std::string& loginSign, const std::string& serverSign,
                                    const std::string& ip) {
    LoginMsg msg;
    msg.set_type(LoginMsg_Type_CHECK_EXIST);
    msg.set_uuid(loginSign);
    msg.set_guid(serverSign);
    msg.set_ip(ip);
    return send(cscommon::MessageType::Login, msg);
}

bool UserDataInteract::sendLoginMessage(const std::string& loginSign, const std::string& serverSign,
                                        const std::string& ip) {
    // The two managers are emptied before the request leaves, so the data sent anew does not meet
    // the old entries. While the user counts as in game they keep their content, even in the
    // re-sync step.
    if (!inGame() && currentReconnectType() == kResyncReconnect) {
        userInfo().getBackPackManagerHandle().cleanup();
        userInfo().getWuJiangManagerHandle().cleanup();
    }
    LoginMsg msg;
    msg.set_type(LoginMsg_Type_LOGIN);
    msg.set_uuid(loginSign);
    msg.set_guid(serverSign);
    msg.set_ip(ip);
    msg.set_platform(VqMetrics::getInstance()->getDeviceName());
    return send(cscommon::MessageType::Login, msg);
}

// The suggested name arrives through onHandleAskName, which stores it for suggestedName().
bool UserDataInteract::sendAskName(cscommon::GameSexType sex) {
    LoginMsg msg;
    msg.set_type(LoginMsg_Type_CREATE_NAME);
    setSex(msg, sex);
    return send(cscommon::MessageType::Login, msg);
}

// Carries the chosen name and sex where sendLoginMessage carries the login sign and the ip. An OK
// reply to either takes the same way through onLoginSucc.
bool UserDataInteract::sendLoginWithRealName(const std::string& name, const std::string& serverSign,
                                             cscommon::GameSexType sex) {
    LoginMsg msg;
    msg.set_type(LoginMsg_Type_REAL_NAME_LOGIN);
    msg.set_name(name);
    msg.set_guid(serverSign);
    setSex(msg, sex);
    msg.set_platform(VqMetrics::getInstance()->getDeviceName());
    return send(cscommon::MessageType::Login, msg);
}

// The message goes out with its type unset. onLoginSucc sends it last, after the features'
// requests.
bool UserDataInteract::sendGetUserInfo() {
    return send(cscommon::MessageType::Role, RoleMsg());
}

// A TILI_INFO message coming back updates only tiliInfo and posts StaminaInfoChanged.
bool UserDataInteract::sendGetManual() {
    RoleMsg msg;
    msg.set_type(RoleMsg_Type_TILI_INFO);
    return send(cscommon::MessageType::Role, msg);
}

bool UserDataInteract::sendChangeHeader(const std::string& picture) {
    RoleMsg msg;
    msg.set_type(RoleMsg_Type_HEADICON);
    msg.set_headicon(picture);
    return send(cscommon::MessageType::Role, msg);
}

bool UserDataInteract::sendGetBuildOpenState() {
    return send(cscommon::MessageType::BuildOpen, BuildOpenMsg());
}

bool UserDataInteract::sendGetGoodsBuySuccInfo(const std::string& heroId) {
    BuySoulMsg msg;
    msg.set_type(BuySoulMsg_Type_INFO);
    msg.set_heroid(heroId);
    return send(cscommon::MessageType::BuySoul, msg);
}

// Exchange is not among the four types registered in the constructor, so a reply of that type does
// not come to this class.
bool UserDataInteract::sendExchangeCopperWithNum(int amount) {
    ExchangeMsg msg;
    msg.set_type(ExchangeMsg_Type_Exchange_GameMoney);
    msg.set_exvalue(amount);
    send(cscommon::MessageType::Exchange, msg);
    return true;
}

bool UserDataInteract::sendExchangeTiLiWithNum(int amount) {
    ExchangeMsg msg;
    msg.set_type(ExchangeMsg_Type_Exchange_Tili);
    msg.set_exvalue(amount);
    send(cscommon::MessageType::Exchange, msg);
    return true;
}

// Looks for a living hero handler first and creates one only when there is none.
void UserDataInteract::sendGetHeroInfo() {
    HeroDataInteract* heroes = Singleton<HeroDataInteract>::peekInstance();
    if (!heroes) {
        heroes = HeroDataInteract::create();
    }
    if (heroes) {
        heroes->sendGetHeroInfo();
    }
}

void UserDataInteract::handle(const LoginMsg& msg) {
    onHandleLoginMsg(msg.type(), msg);
}

// Types not listed are dropped without a notice. The four refusals share onLoginFail, which tells
// them apart again for the tip.
void UserDataInteract::onHandleLoginMsg(LoginMsg_Type type, const LoginMsg& msg) {
    switch (type) {
    case LoginMsg_Type_OK:
        onLoginSucc();
        break;
    case LoginMsg_Type_HAS_LOGINED:
    case LoginMsg_Type_GUID_ERR:
    case LoginMsg_Type_BUSY:
    case LoginMsg_Type_LOGIN_ERROR:
        onLoginFail(type, msg);
        break;
    case LoginMsg_Type_CHECK_EXIST:
        onHandleCheckIsExsit(msg);
        break;
    case LoginMsg_Type_CREATE_NAME:
        onHandleAskName(msg);
        break;
    default:
        break;
    }
}

// The sign goes into the current server before the notice, so an observer that continues with the
// login finds the new one there.
void UserDataInteract::onHandleCheckIsExsit(const LoginMsg& msg) {
    ServerConfig::getInstance()->current().sign = msg.guid();
    post(msg.role_exist() ? DataChange::LoginRoleExists : DataChange::LoginNoRole);
}

// Kept twice: in the user record and for suggestedName(). Both are set before the notice.
void UserDataInteract::onHandleAskName(const LoginMsg& msg) {
    _suggestedName = msg.name();
    userInfo().name = msg.name();
    post(DataChange::LoginNameSuggested);
}

void UserDataInteract::onUpCradHeroInfo(const RoleMsg& msg) {
    // The card battle's formation, position -> hero id; empty heroes are left out, a repeated position keeps
    // its first hero.
    CardDataRecord::Formation formation;
    // Cards (1, "a"), (2, ""), (1, "b") leave just 1 -> "a": the second has no hero, and
    // try_emplace does not overwrite position 1.
    for (const auto& card : msg.cardmsg()) {
        if (!card.heroid().empty()) formation.try_emplace(card.sequence(), card.heroid());
    }
    CardDataRecord::getInstance()->setFromatInfo(formation);
}

// The features' requests go out in the order they were added, ahead of the two requests made here.
// No LoginFailed counterpart is posted; the role record that follows announces itself with
// RoleInfoChanged.
void UserDataInteract::onLoginSucc() {
    for (const auto& request : firstRequests()) {
        request();
    }
    sendGetBuildOpenState();
    sendGetUserInfo();
}

// Each refusal shows its own message, and LOGIN_ERROR shows the text the server sent. LoginFailed
// is posted after the message, whatever the reason.
void UserDataInteract::onLoginFail(LoginMsg_Type type, const LoginMsg& msg) {
    switch (type) {
    case LoginMsg_Type_HAS_LOGINED:
        showLoginTip(kTipHasLogined);
        break;
    case LoginMsg_Type_GUID_ERR:
        // The guid saved under this key is blanked, so a later read does not bring it back.
        MyUserDefault::getInstance()->setStringForKey("userInfo.guid", "");
        showLoginTip(kTipGuidError);
        break;
    case LoginMsg_Type_BUSY:
        showLoginTip(kTipBusy);
        break;
    case LoginMsg_Type_LOGIN_ERROR:
        showLoginText(msg.errormsg());
        break;
    default:
        break;
    }
    post(DataChange::LoginFailed);
}

void UserDataInteract::handle(const RoleMsg& msg) {
    onHandleRoleMsg(msg.type(), msg);
}

// The record is applied first, so the test below sees the user state as it is afterwards. Offline
// with type 0 goes on to the heroes, in game with type 2 does too, and in game with type 0 stops
// here.
void UserDataInteract::onRoleInfoGet(const RoleMsg& msg) {
    userInfo() << msg;
    // The login chain goes on to the heroes, unless this record came during play outside the re-sync.
    if (!inGame() || currentReconnectType() == kResyncReconnect) {
        sendGetHeroInfo();
    }
}

// A partial update touches only the fields of its type. Values are stored before the notice, so
// observers read the new ones; an unknown type changes nothing.
void UserDataInteract::onHandleRoleMsg(RoleMsg_Type type, const RoleMsg& msg) {
    UserInfo& info = userInfo();
    switch (type) {
    // The notice comes last, when the record, the card formation and the server time are all in
    // place.
    case RoleMsg_Type_BASE_INFO:
        onRoleInfoGet(msg);
        onUpCradHeroInfo(msg);
        GloableSchedule::getInstance()->updateTimeStampOfServer(msg.severtime());
        post(DataChange::RoleInfoChanged);
        break;
    case RoleMsg_Type_LEVEL: {
        // The level-up window tells the level the lord rose from. A battle records it as it starts; a
        // level reached before any battle of this run (a scroll of experience in the storehouse) records
        // it here, or the window would guess one level below the new one.
        PveBattleStatistics* stats = PveBattleStatistics::getInstance();
        // Must stand before updateLevel, while info.level still holds the old level. Going from 9
        // to 10 with nothing recorded stores 9; a recorded level of 1 or more is kept, and a
        // message that does not raise the level records nothing.
        if (stats->getPreRoleLev() < 1 && msg.level() > info.level) stats->initPreRoleLev(info.level);
        info.updateLevel(msg.level());
        post(DataChange::RoleInfoChanged);
        break;
    }
    case RoleMsg_Type_GOLD:
        // Both currencies post two notices: the general one for the role and a narrower one for
        // money.
        info.realMoney = msg.realmoney();
        post(DataChange::RoleInfoChanged);
        post(DataChange::RoleMoneyChanged);
        break;
    case RoleMsg_Type_MONEY:
        info.gameMoney = msg.gamemoney();
        // Either hook may be unset, and the guide runs only while tutorialOver exists and answers
        // false. The new amount is already stored when it is called.
        if (dataHooks().tutorialOver && !dataHooks().tutorialOver() && dataHooks().heroAdvanceGuide) {
            dataHooks().heroAdvanceGuide();
        }
        post(DataChange::RoleInfoChanged);
        post(DataChange::RoleMoneyChanged);
        break;
    case RoleMsg_Type_EXP:
        info.updateExp(msg.exp());
        post(DataChange::RoleInfoChanged);
        break;
    case RoleMsg_Type_VIP:
        info.updateVip(msg.vip());
        post(DataChange::RoleInfoChanged);
        break;
    case RoleMsg_Type_PVE_TILI:
        // Brings the stamina value together with its details, whereas TILI_INFO below brings the
        // details alone and has a notice of its own.
        info.tiLi = msg.tili();
        info.tiliInfo = msg.tiliinfo();
        post(DataChange::RoleInfoChanged);
        break;
    case RoleMsg_Type_PVE_PROGRESS:
        // Posts no DataChange from here, so a view that shows the progress is not told by this
        // handler.
        info.updatePVERecord(msg.pvechapter0(), msg.pvemission0());
        break;
    case RoleMsg_Type_SHOP_REFRESH_TIMES:
        info.setRefreshTimes(msg.shoprefreshtimes());
        post(DataChange::ShopRefreshTimesChanged);
        break;
    case RoleMsg_Type_HEADICON:
        info.headIcon = msg.headicon();
        post(DataChange::RoleInfoChanged);
        break;
    case RoleMsg_Type_TIEXUELING:
        info.tieXueLing = msg.tiexueling();
        post(DataChange::RoleInfoChanged);
        break;
    case RoleMsg_Type_TILI_INFO:
        info.tiliInfo = msg.tiliinfo();
        post(DataChange::StaminaInfoChanged);
        break;
    case RoleMsg_Type_HaremTili:
        info.updateHaremTili(msg);
        post(DataChange::HaremStaminaChanged);
        break;
    case RoleMsg_Type_GUILD_INFO:
        // The three fields are replaced even when the guild id is empty; only the clearing of
        // applications and the joining notice depend on it.
        info.guildUid = msg.guilduid();
        info.guildIdStr = msg.guildidstr();
        info.guildOffice = msg.guildoffice();
        if (!info.guildIdStr.empty()) {
            // Accepted by a guild: the other applications are void.
            GuildManager::getInstance()->removeGuildInfo_applyed();
            std::string text = ChineseCfg::getInstance()->getChinese(kTextGuildJoined);
            // Only the first placeholder is replaced, with 2 being the length of "%s". "Joined %s"
            // and the guild "Wei" give "Joined Wei"; a text without a placeholder is shown
            // unchanged.
            if (const size_t at = text.find("%s"); at != std::string::npos)
                text.replace(at, 2, info.guildIdStr);
            showLoginNotice(text);
        }
        break;
    default:
        break;
    }
}

void UserDataInteract::handle(const BuildOpenMsg& msg) {
    onHandleBuildOpenMsg(msg.type(), msg);
}

// Both types end in storeBuildStates, so an answer and a notice from the server have the same
// effect. Other types are ignored.
void UserDataInteract::onHandleBuildOpenMsg(BuildOpenMsg_Type type, const BuildOpenMsg& msg) {
    if (type == BuildOpenMsg_Type_REQUEST_OPEN_BUILD) {
        onHandleBuildRequest(msg);
    } else if (type == BuildOpenMsg_Type_NOTICE_OPEN_BUILD) {
        onHandleBuildNotice(msg);
    }
}

namespace {
// The opening level is handed over as decimal text, 12 as "12". One notice follows the whole list,
// so observers are not called for each building, and an empty list still posts it.
void storeBuildStates(const BuildOpenMsg& msg) {
    auto* builds = HomeLayerOpenStateMgr::getInstance();
    for (const auto& build : msg.buildname()) {
        builds->addBuidInfo(build.buildname(), build.builddesc(), std::to_string(build.openlevel()),
                            build.isopen());
    }
    post(DataChange::BuildOpenChanged);
}
} // namespace

void UserDataInteract::onHandleBuildRequest(const BuildOpenMsg& msg) {
    storeBuildStates(msg);
}

void UserDataInteract::onHandleBuildNotice(const BuildOpenMsg& msg) {
    storeBuildStates(msg);
}

void UserDataInteract::handle(const BuySoulMsg& msg) {
    onHandleGoodsBuySuccMsg(msg.type(), msg);
}

// Only INFO, the type that sendGetGoodsBuySuccInfo asks with, is taken; others are dropped.
void UserDataInteract::onHandleGoodsBuySuccMsg(BuySoulMsg_Type type, const BuySoulMsg& msg) {
    if (type == BuySoulMsg_Type_INFO) {
        onHandleGetGoodsBuySuccInfo(msg);
    }
}

// Both counters belong to the hero named in the message: gmtime counts for copper, rmtime for
// ingots. They are updated together before the single notice, so an observer does not see one new
// and one old.
void UserDataInteract::onHandleGetGoodsBuySuccInfo(const BuySoulMsg& msg) {
    userInfo().updateGoodsBuySuccNumOfCopper(msg.heroid(), msg.gmtime());
    userInfo().updateGoodsBuySuccNumOfIngot(msg.heroid(), msg.rmtime());
    post(DataChange::BuySoulTimesChanged);
}
