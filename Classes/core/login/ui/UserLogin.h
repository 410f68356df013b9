#pragma once
// The first scene and the hub of the login road: waits for the platform, lets the hot update run,
// starts the account SDK's login, turns it into the web login (servers and login sign), shows the
// announcement and the server list, and enters the game on the default server.
//
// The window's own init binds the layout (the walk over its nodes); the hook that the hot-update screen
// calls when it is done is continueAfterUpdate. The web reply handler takes the reply's outcome, status
// and body (the HTTP client's response, cut apart).

#include <string>

#include "core/login/ServerInfo.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class Text;
class Scene;
} // namespace eng

enum class WebRequestType : int {
    Register = 0,
    Sign = 1,
    Login = 2,
    Channel = 3
};

class UserLogin : public WndBase {
public:
    static constexpr int kTipWebFailed = 9;
    static constexpr int kTipPickServer = 24;
    static constexpr int kTipWebNotUnderstood = 38;
    static constexpr int kTipSignRefused = 25;

    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<UserLogin> create() { return make<UserLogin>(); }
    UserLogin();

    // The hot update has ended: the login goes on.
    void continueAfterUpdate();
    // After an account change the update has run in this process already: the login starts at once.
    void startWithoutUpdate();
    void onPlatformLogin();
    void onPlatfromLoginCallBack();
    bool onPlatfromWebLogin(const std::string& id, const std::string& password);
    // The channel web login's wait: success shows the announcement; a failure shows nothing more (the
    // reply handler has told the player).
    void onPlatfromWebLoginSucc() { showAnnouncementTip(); }
    void onPlatfromWebLoginFailed() {}
    // One web-login request; its outcome is posted as an event (and kept for the tests).
    void requestHttpFor(const std::string& user, const std::string& password, const std::string& sign,
                        WebRequestType kind);
    // The reply handler: body empty and reached false when nothing came back.
    void onHttpRequestCompleted(bool reached, bool httpOk, const std::string& body);
    void showAnnouncementTip();
    void onSelectServer();
    void cheskExsit();
    void onHandleCheckExsit(bool exists);
    void onEnterGame();
    void onHandleLoginFail();
    void refreshDefaultServer();
    ServerInfo* getDefaultServerInfo();
    bool isUserExsit() const;
    // The entry for a device that already holds a login sign: logs in again with it, or opens the
    // account login when there is none.
    void initUserInfo();
    void onRequestWeb();
    void onRequestWebSucc();
    void onRequestWebFail();
    // Opens the built-in account login over this scene.
    void onBtnBackToRegiste();

    // The web-login form of a request kind; values are url-encoded so that none can add a field (those of the
    // channel login come encoded from the account SDK).
    static std::string webForm(const std::string& user, const std::string& password, const std::string& sign,
                               WebRequestType kind);

private:
    bool init() override;
    void update(float dt) override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    // The login animation on "Image_8": its opening once, then its loop.
    void gameBeginArmature();
    // The per-frame wait for the platform's reports.
    void preInit();
    void init2Upgrade();
    bool registeFunc();
    void listenToBackKey();
    void onRequestSucc();
    void onRequestFail();

    WebRequestType webRequestType = WebRequestType::Channel;
    // Gates the reply handler's boxes; the first channel login turns it off for the scene's life.
    bool showErrorBox = true;
    ServerInfo* defaultServer = nullptr; // ServerConfig's, not owned; set by getDefaultServerInfo
    bool _upgradeStarted = false;
    eng::Button* _enter = nullptr;
    eng::Button* _servers = nullptr;
    eng::Button* _account = nullptr;
    eng::Text* _serverName = nullptr;
    eng::Text* _closedMark = nullptr;
    eng::Node* _animationHost = nullptr;
};
