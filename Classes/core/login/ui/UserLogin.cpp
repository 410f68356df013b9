/*
 * Drives the login from the first frame to the message that enters the game. update() waits for
 * the platform, then the update window runs and calls continueAfterUpdate, which starts the
 * account SDK; its id and password go into a web request whose reply fills ServerConfig. Web
 * replies do not call the next step directly: they are posted as DataChange events, which the open
 * WaitingFor turns into callbacks. webRequestType links a request to its reply, so requests must
 * not overlap. After the server list, the enter button checks for a role, creates one if needed,
 * and sends the login.
 */
#include "core/login/ui/UserLogin.h"

#include <vector>

#include "core/DataChangeNotification.h"
#include "core/KVGame.h"
#include "core/KorvaneApp.h"
#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "core/login/LoginRoad.h"
#include "core/login/LoginTables.h"
#include "core/login/SavedFilesNotice.h"
#include "core/login/ServerConfig.h"
#include "core/login/UserDataInteract.h"
#include "core/login/WebLoginReply.h"
#include "core/login/ui/RoleCreateWnd.h"
#include "core/login/ui/ServerSelect.h"
#include "core/login/ui/Upgrade.h"
#include "core/login/ui/UserRegisteAndLogin.h"
#include "core/sdk/AccountSdkInterface.h"
#include "cscommon/Log.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/TimelineData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Listeners.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"

namespace {

constexpr int kPlatformReportsNeeded = 3;
constexpr unsigned kWebSeconds = 100;
constexpr int kAccountWindowZ = 60;
constexpr int kServerListZ = 50;
constexpr int kDialogZ = 100; // the update and the role creation, above the server list
constexpr int kLoginMusic = 6;
constexpr const char* kLoginAnimation = "tx_dengLuJieMianAB.csb";
constexpr const char* kOpeningClip = "animation_dengLuJieMianA";
constexpr const char* kLoopClip = "animation_dengLuJieMianB";
constexpr float kAnimationDrop = 50; // below the middle of its host
constexpr int kAnimationZ = 5;

const char* kindName(WebRequestType kind) {
    // There is no default case; a value outside the enum falls through to the empty string.
    switch (kind) {
    case WebRequestType::Register:
        return "register";
    case WebRequestType::Sign:
        return "sign";
    case WebRequestType::Login:
        return "login";
    case WebRequestType::Channel:
        return "channel";
    }
    return "";
}

} // namespace

UserLogin::UserLogin() : WndBase("ccsRes/ui_dengLu_DengLuJieMian.csb", Placement::ByCreator) {}

// When the window cannot be made, the caller still gets a scene, only an empty one.
eng::Ptr<eng::Scene> UserLogin::createScene() {
    auto scene = eng::Scene::create();
    if (auto login = create()) {
        scene->addChild(login);
        login->open();
    }
    return scene;
}

bool UserLogin::init() {
    _servers = find<eng::Button>("Button_2");
    _enter = find<eng::Button>("Button_3");
    _serverName = find<eng::Text>("Label_1");
    _closedMark = find<eng::Text>("Image_2_1");
    _closedMark->setVisible(false);
    // The account button stays hidden: the login goes through the platform's account.
    _account = find<eng::Button>("Button_4");
    _account->setVisible(false);
    listen(_account);
    find<eng::Button>("Button_5")->setVisible(false);
    listen(_servers);
    listen(_enter);
    _animationHost = find<eng::Node>("Image_8");
    gameBeginArmature();
    preInit();
    // The enter button stays dead until refreshDefaultServer finds a default server that is not
    // closed. Enabling it earlier would let the player enter before the web login has brought the
    // servers.
    _enter->setTouchEnabled(false);
    return true;
}

// The animation is decoration: if its file or timeline cannot be had, the method returns and the
// login goes on without it.
void UserLogin::gameBeginArmature() {
    eng::Ptr<eng::Node> animation = eng::EffectLoader::load(kLoginAnimation);
    eng::Timeline* timeline = animation ? eng::EffectLoader::timelineOf(animation.get()) : nullptr;
    if (!timeline) {
        return;
    }
    const eng::Size host = _animationHost->getContentSize();
    // Centred on the host and lowered by 50: a host of 640 by 960 gives x 320 and y 430.
    animation->setPosition({host.width / 2, host.height / 2 - kAnimationDrop});
    _animationHost->addChild(animation, kAnimationZ);
    // The hand-over to the loop is set before the opening clip starts, so its end cannot be
    // missed.
    timeline->setAnimationEndCallback(kOpeningClip, [timeline] { timeline->play(kLoopClip, true); });
    eng::TimelineCache::get().remove(kLoginAnimation);
    timeline->play(kOpeningClip, false);
}

void UserLogin::preInit() {
    scheduleUpdate();
}

// Polls once per frame until enough platform reports are in and the scene has no action running.
// If either condition fails it simply tries again on the next frame. The counter is atomic, so it
// can be raised from another thread.
void UserLogin::update(float) {
    if (_upgradeStarted || KorvaneApp::platformState_load.load() < kPlatformReportsNeeded) {
        return;
    }
    // The update's question comes once the scene has finished its opening motion, so that its buttons
    // stand still under the player's finger.
    if (getNumberOfRunningActions() > 0) {
        return;
    }
    // The flag is set before anything is started and is shared with startWithoutUpdate, so
    // whichever of the two comes first shuts the other out.
    _upgradeStarted = true;
    unscheduleUpdate();
    init2Upgrade();
}

// Takes the place of the per-frame wait: it ends the polling and goes straight to the login,
// without creating an update window or waiting for platform reports.
void UserLogin::startWithoutUpdate() {
    if (_upgradeStarted) {
        return;
    }
    _upgradeStarted = true;
    unscheduleUpdate();
    listenToBackKey();
    continueAfterUpdate();
}

void UserLogin::init2Upgrade() {
    listenToBackKey();
    if (auto upgrade = Upgrade::create()) {
        // The window must be attached before start(), because it finds this scene through
        // getParent() when it ends, and the check may end quickly with nothing to update.
        addChild(upgrade, kDialogZ);
        upgrade->start();
    } else {
        // Without an update window nobody would call back, so the login is continued from here.
        continueAfterUpdate();
    }
}

void UserLogin::listenToBackKey() {
    auto keys = eng::KeyListener::create();
    // Reacts to the release of the key, not the press. The callback captures nothing and looks the
    // game up when it runs, so it does not depend on this scene or on a game existing.
    keys->onReleased = [](eng::KeyCode code) {
        if (code == eng::KeyCode::Back) {
            if (KVGame* game = KVGame::getInstance()) {
                game->onPlatformExitGame();
            }
        }
    };
    addKeyListener(keys);
}

// A failed login must give the enter button back, as onEnterGame has turned it off. A false result
// stops continueAfterUpdate before the account login begins.
bool UserLogin::registeFunc() {
    return listenTo(DataChange::LoginFailed, [this] { onHandleLoginFail(); });
}

void UserLogin::continueAfterUpdate() {
    if (!registeFunc()) {
        return;
    }
    login::tellOfSetAsideFiles();
    onPlatformLogin();
    auto* audio = eng::AudioEngine::getInstance();
    // The volumes are set before playMusic below, so a player who has turned music off does not
    // hear it start. The track is started in either case, only at volume zero.
    if (MyUserDefault::getInstance()->getBoolForKey("IsCloseMusic")) {
        audio->setMusicVolume(0);
    }
    if (MyUserDefault::getInstance()->getBoolForKey("IsClosEffect")) {
        audio->setEffectsVolume(0);
    }
    UICommonInterface::playMusic(kLoginMusic);
}

// Both callbacks hold the scene weakly, since the SDK's login can outlast it: the first reports
// whether the scene still exists, the second carries on only if it does.
void UserLogin::onPlatformLogin() {
    eng::WeakPtr<UserLogin> self(this);
    AccountSdkInterface::getInstance()->Sdk_CallLogin([self] { return !self.expired(); },
                                                      [self] {
                                                          if (auto login = self.lock()) {
                                                              login->onPlatfromLoginCallBack();
                                                          }
                                                      });
}

void UserLogin::onPlatfromLoginCallBack() {
    auto* sdk = AccountSdkInterface::getInstance();
    onPlatfromWebLogin(sdk->getRolePlatfromId(), sdk->getRolePlatfromPasssword());
}

// With an empty id or password nothing is sent and no wait is opened; the false result is the only
// sign of it.
bool UserLogin::onPlatfromWebLogin(const std::string& id, const std::string& password) {
    if (id.empty() || password.empty()) {
        return false;
    }
    // From here on the reply handler shows no box for an HTTP error status. Lost connections,
    // unreadable answers and refusals of a channel login are still told.
    showErrorBox = false;
    // The "null" sign is a filler: the channel form does not include the sign.
    requestHttpFor(id, password, "null", WebRequestType::Channel);
    WaitingFor::show({.owner = this,
                      .success = DataChange::WebLoginAccepted,
                      .onSuccess = [this] { onPlatfromWebLoginSucc(); },
                      .failure = DataChange::WebLoginRefused,
                      .onFailure = [this] { onPlatfromWebLoginFailed(); },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kWebSeconds});
    return true;
}

// Builds the POST body for one kind of request. A login for user "ann" with password "x&y" becomes
// "user=ann&password=x%26y&reType=login&channel=yisdk"; unencoded, the "&" would end the password
// early and start a new field.
std::string UserLogin::webForm(const std::string& user, const std::string& password, const std::string& sign,
                               WebRequestType kind) {
    using Sdk = AccountSdkInterface;
    switch (kind) {
    case WebRequestType::Sign:
        return "reType=sign&userLoginSign=" + Sdk::urlencode(sign) + "&channel=yisdk";
    case WebRequestType::Register:
    case WebRequestType::Login:
        return "user=" + Sdk::urlencode(user) + "&password=" + Sdk::urlencode(password) +
               "&reType=" + kindName(kind) + "&channel=yisdk";
    case WebRequestType::Channel:
        // The account SDK's login has url-encoded the platform id and password already.
        return "user=" + user + "&password=" + password + "&reType=channel&channel=yisdk";
    }
    return {};
}

void UserLogin::requestHttpFor(const std::string& user, const std::string& password, const std::string& sign,
                               WebRequestType kind) {
    // The reply carries no kind of its own, so the handler reads it from here. A second request
    // sent before the first is answered would make the first reply be treated as the second's
    // kind.
    webRequestType = kind;
    eng::HttpRequest request;
    request.method = eng::HttpMethod::Post;
    request.url = ServerConfig::getInstance()->webLoginUrl();
    request.headers = {"Content-Type: application/x-www-form-urlencoded; charset=utf-8"};
    request.tag = "PUT Binary use Login identify";
    request.body = webForm(user, password, sign, kind);
    eng::WeakPtr<UserLogin> self(this);
    request.onResponse = [self](const eng::HttpResponse& response) {
        // A response that arrives after the scene has gone is dropped.
        if (auto login = self.lock()) {
            // Three outcomes become two flags: NoReply gives false and false, Body gives true and
            // true, and anything else means the server was reached but sent no usable answer.
            login->onHttpRequestCompleted(response.outcome != eng::HttpOutcome::NoReply,
                                          response.outcome == eng::HttpOutcome::Body, response.body);
        }
    };
    // Only the address is logged; the body holds the account's password or sign and must stay out
    // of the log.
    cscommon::logf("login: web request to {}", request.url);
    eng::HttpClient::getInstance()->send(std::move(request));
}

// Judges the answer in order: transport, readability, refusal, acceptance. Each path ends in
// exactly one onRequestSucc or onRequestFail, which is what ends the caller's wait; an early
// return without either would leave the player waiting until the time-out.
void UserLogin::onHttpRequestCompleted(bool reached, bool httpOk, const std::string& body) {
    if (!reached || !httpOk) {
        if (!reached || showErrorBox) {
            MessageBoxKv::show(kTipWebFailed);
        }
        onRequestFail();
        return;
    }
    WebLoginReply reply = WebLoginReply::parse(body);
    if (reply.shape == WebLoginReply::Broken || reply.shape == WebLoginReply::NoCode) {
        // An answer that is no reply of the login service: said at once, not left to the wait's time-out.
        cscommon::logf("login: the web-login answer is not understood ({} bytes)", body.size());
        MessageBoxKv::show(kTipWebNotUnderstood);
        onRequestFail();
        return;
    }
    if (reply.shape == WebLoginReply::Refused) {
        // The platform's own login shows no box of its own, so its refusal is told here too.
        const bool tell = showErrorBox || webRequestType == WebRequestType::Channel;
        // A refused sign login gets no box here because onRequestWebFail asks its own question. A
        // refusal without a text ends silently as well.
        if (webRequestType != WebRequestType::Sign && tell && !reply.error.empty()) {
            MessageBoxKv::show(reply.error, BtnType::Ensure);
        }
        onRequestFail();
        return;
    }
    ServerConfig* store = ServerConfig::getInstance();
    // The sign and the server list are each optional in a reply; a part that is absent leaves the
    // stored one untouched.
    if (reply.loginSign) {
        store->saveLoginSign(*reply.loginSign);
    }
    if (reply.servers) {
        store->saveServerInfos(*reply.servers);
    }
    // The order matters: the new data is stored, then the default server is read from it, and only
    // then is the event posted, so that listeners find the scene already up to date.
    refreshDefaultServer();
    onRequestSucc();
}

// Registration has its own event; sign, login and channel requests share WebLoginAccepted. A
// window waiting for a registration is thus not woken by a login.
void UserLogin::onRequestSucc() {
    DataChangeNotification::getInstance()->notification(webRequestType == WebRequestType::Register
                                                            ? DataChange::WebRegisterAccepted
                                                            : DataChange::WebLoginAccepted);
}

void UserLogin::onRequestFail() {
    auto* bus = DataChangeNotification::getInstance();
    if (webRequestType == WebRequestType::Register) {
        bus->notification(DataChange::WebRegisterRefused);
    } else {
        // The channel login's wait ends on it too: the player has been told and has his buttons back.
        bus->notification(DataChange::WebLoginRefused);
    }
}

// Matches the name, the closed mark and the enter button to the default server. With no default
// server the three keep their last state, which after init means a dead enter button.
void UserLogin::refreshDefaultServer() {
    const ServerInfo* server = getDefaultServerInfo();
    if (!server) {
        return;
    }
    _serverName->setString(server->name);
    _closedMark->setVisible(server->state == ServerInfo::Closed);
    _enter->setTouchEnabled(server->state != ServerInfo::Closed);
}

// The server list opens from the box's button, so the player has to confirm the announcement
// first.
void UserLogin::showAnnouncementTip() {
    eng::WeakPtr<UserLogin> self(this);
    MessageBoxKv::show({.text = AnnouncementTip::getInstance()->getShowStr(),
                        .buttons = BtnType::Ensure,
                        .owner = this,
                        .onEnsure = [self] {
                            if (auto login = self.lock()) {
                                login->onSelectServer();
                            }
                        }});
}

void UserLogin::onSelectServer() {
    auto select = ServerSelect::create(eng::WeakPtr<UserLogin>(this));
    if (!select) {
        return;
    }
    PveScoreRecord::getInstance()->delateAllChilds();
    addChild(select, kServerListZ);
    select->open();
}

// The enter button's action. Without a default server the player is sent to the server list;
// otherwise the server is asked whether a role exists, and the answer is awaited for up to 100
// seconds.
void UserLogin::cheskExsit() {
    ServerInfo* server = getDefaultServerInfo();
    if (!server) {
        eng::WeakPtr<UserLogin> self(this);
        MessageBoxKv::show({.tip = kTipPickServer, .owner = this, .onEnsure = [self] {
                                if (auto login = self.lock()) {
                                    login->onSelectServer();
                                }
                            }});
        return;
    }
    LoginRoad::checkExist(*server);
    LoginRoad::waitForCheckExist(
        this, [this](bool exists) { onHandleCheckExsit(exists); }, kWebSeconds);
}

// The answer goes to LoginRoad first, before either branch opens the next step.
void UserLogin::onHandleCheckExsit(bool exists) {
    LoginRoad::onCheckExistAnswered(exists);
    if (exists) {
        onEnterGame();
    } else if (auto create = RoleCreateWnd::create()) {
        addChild(create, kDialogZ);
        create->open();
    }
}

void UserLogin::onEnterGame() {
    // Turned off against a second tap while the login is under way; onHandleLoginFail turns it on
    // again.
    _enter->setTouchEnabled(false);
    if (userInfo().getUserState() >= cscommon::UserStateInGame) {
        return;
    }
    // The wait is set up before the message is sent, so that a quick failure finds its handler.
    LoginRoad::waitForLogin(this, [this] { onHandleLoginFail(); });
    ServerConfig* store = ServerConfig::getInstance();
    // Held as a separate object, so saving the default server cannot change the sign and address
    // that are sent afterwards.
    const ServerInfo current = store->current();
    store->saveDefaultServer(current);
    UserDataInteract::getInstance()->sendLoginMessage(store->loginSign(), current.sign, current.ip);
}

// Can be reached both from the LoginFailed event and from the wait in onEnterGame; running twice
// does no harm.
void UserLogin::onHandleLoginFail() {
    _enter->setTouchEnabled(true);
}

void UserLogin::onTouchBegan(eng::Widget*) {
    playClickSound();
}

void UserLogin::onTouchEnded(eng::Widget* widget) {
    if (widget == _servers) {
        onSelectServer();
    } else if (widget == _enter) {
        cheskExsit();
    } else if (widget == _account) {
        onBtnBackToRegiste();
    }
}

// Asks ServerConfig anew each time instead of reusing the stored pointer. The result can be null,
// and callers have to check it.
ServerInfo* UserLogin::getDefaultServerInfo() {
    defaultServer = ServerConfig::getInstance()->getDefaultServer();
    return defaultServer;
}

// Says only that a sign is stored, not that the service still accepts it; that shows in the reply
// to onRequestWeb.
bool UserLogin::isUserExsit() const {
    return !ServerConfig::getInstance()->loginSign().empty();
}

void UserLogin::initUserInfo() {
    _serverName->setString("");
    if (!isUserExsit()) {
        onBtnBackToRegiste();
        return;
    }
    // Shows the remembered server's name while the sign is being checked. The enter button is left
    // alone here, as the reply decides on it.
    if (const ServerInfo* server = getDefaultServerInfo()) {
        _serverName->setString(server->name);
    }
    onRequestWeb();
}

void UserLogin::onRequestWeb() {
    // A sign request sends only the sign; the two placeholders stand in for the account and password.
    requestHttpFor("a", "a", ServerConfig::getInstance()->loginSign(), WebRequestType::Sign);
    WaitingFor::show({.owner = this,
                      .success = DataChange::WebLoginAccepted,
                      .onSuccess = [this] { onRequestWebSucc(); },
                      .failure = DataChange::WebLoginRefused,
                      .onFailure = [this] { onRequestWebFail(); },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kWebSeconds,
                      .parent = this});
}

void UserLogin::onRequestWebSucc() {
    refreshDefaultServer();
}

// Without an accepted sign the game cannot be entered, so the button goes off and the player
// chooses: confirm opens the account login, cancel logs the game out.
void UserLogin::onRequestWebFail() {
    _enter->setTouchEnabled(false);
    eng::WeakPtr<UserLogin> self(this);
    MessageBoxKv::show({.tip = kTipSignRefused,
                        .buttons = BtnType::EnsureCancel,
                        .owner = this,
                        .onEnsure =
                            [self] {
                                if (auto login = self.lock()) {
                                    login->onBtnBackToRegiste();
                                }
                            },
                        .onCancel =
                            [] {
                                if (KVGame* game = KVGame::getInstance()) {
                                    game->logout();
                                }
                            }});
}

void UserLogin::onBtnBackToRegiste() {
    auto accountLogin = UserRegisteAndLogin::create();
    if (!accountLogin) {
        return;
    }
    addChild(accountLogin, kAccountWindowZ);
    // The account window gets its link to this scene before it opens, so the link is there when
    // the player first touches it.
    accountLogin->setLoginScene(this);
    accountLogin->open();
}
