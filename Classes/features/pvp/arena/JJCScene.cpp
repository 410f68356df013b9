/*
 * Runs the arena scene as a small state machine over three windows: the lobby is built with the
 * scene, while the match wait and the hero picker are built on first request and then kept hidden.
 * show() drops the remembered scene, builds a new one, hands it to the director and then sets its
 * mode, which onEnter reads for the menu title and the lobby's buttons. _state decides where a
 * step back leads, so whoever opens the wait or the picker must set it to match.
 */
#include "features/pvp/arena/JJCScene.h"

#include "battle/net/PvpDataInteract.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "features/heroes/select/HeroSelectWnd.h"
#include "features/home/HomeLayer.h"
#include "features/pvp/arena/JJCMatchWaitWnd.h"
#include "features/pvp/arena/JJCMatchWnd.h"
#include "ui/UIShowMgr.h"
#include "ui/menu/GeneralMenuWnd.h"

namespace {
constexpr auto kRankedRoomsTitle = static_cast<GenWndTitleType>(2);

// Holds the one remembered scene as a plain pointer that owns nothing. It is returned by reference
// so that the functions below can assign through it.
JJCScene*& current() {
    static JJCScene* scene = nullptr;
    return scene;
}
} // namespace

JJCScene* JJCScene::getInstance() {
    if (!current()) {
        eng::Ptr<JJCScene> scene = eng::createNode<JJCScene>();
        if (!scene) return nullptr;
        // The director holds the scene once it runs; until then the frame keeps it alive.
        eng::Director::get().keepUntilFrameEnd(scene);
        // Stored only once creation has succeeded: after a failed init the pointer is still null,
        // and the next call tries again.
        current() = scene.get();
    }
    return current();
}

// Only forgets the scene; the node itself lives on for as long as something else holds it.
void JJCScene::destroy() {
    current() = nullptr;
}

JJCScene* JJCScene::show(int mode) {
    // A scene still running from before is left behind; the new one starts in the lobby.
    destroy();
    UIShowMgr::getInstance()->clearUIList();
    JJCScene* scene = getInstance();
    if (!scene) return nullptr;
    // The swap takes effect at the next frame, so the mode set on the following line is in place
    // before onEnter reads it.
    eng::Director::get().replaceScene(eng::Ptr<eng::Scene>(scene));
    scene->setMode(mode);
    PvpBattleStatistics::getInstance()->pvpMode = mode;
    return scene;
}

JJCScene::~JJCScene() {
    // After show() the pointer may already name the new scene while the old one is still dying, so
    // only the remembered scene may clear it.
    if (current() == this) current() = nullptr;
}

bool JJCScene::init() {
    if (!eng::Scene::init()) return false;
    setName(kSceneName);
    PvpDataInteract::getInstance()->sendGetTXLRefreshTime();
    eng::Ptr<JJCMatchWnd> lobby = JJCMatchWnd::create();
    if (!lobby) return false;
    _lobby = lobby.get();
    addChild(lobby, kLobbyZ);
    auto keys = eng::KeyListener::create();
    keys->onReleased = [this](eng::KeyCode code) {
        if (code == eng::KeyCode::Back) onQuit();
    };
    addKeyListener(keys);
    // Showing the lobby again makes it the current window, which runs the tutorial check.
    runAction(eng::Sequence::create({eng::Delay::create(kFirstShowDelay), eng::Call::create([this] {
                                         // Within the 0.2 seconds of delay the player may have
                                         // moved on to the wait or the picker; the lobby must not
                                         // come up over them then.
                                         if (_state == Lobby) _lobby->setVisible(true);
                                     })}));
    return true;
}

// The menu title and the lobby's buttons are set here and not in init, because init runs inside
// getInstance, before show() has set the mode. On a later entry the existing menu ends the method
// early.
void JJCScene::onEnter() {
    eng::Scene::onEnter();
    if (_menu) return;
    eng::Ptr<GeneralMenuWnd> menu = GeneralMenuWnd::create();
    if (menu) {
        _menu = menu.get();
        addChild(menu, kMenuZ);
        _menu->setQuitCallBack([this] { onQuit(); });
        // The title names the scene's mode: "Arena" or "Ranked Rooms".
        _menu->setTitleType(_mode == RankedRooms ? kRankedRoomsTitle : GenWndTitleType::Arena);
    }
    _lobby->showBtnsAs(_mode);
}

JJCMatchWaitWnd* JJCScene::getJJCMatchWaitWnd() {
    if (!_wait) {
        // Written before the window is created, so that its construction already finds this
        // scene's mode in the statistics.
        PvpBattleStatistics::getInstance()->pvpMode = _mode;
        eng::Ptr<JJCMatchWaitWnd> wait = JJCMatchWaitWnd::create();
        if (!wait) return nullptr;
        _wait = wait.get();
        addChild(wait, kWaitZ);
        _wait->setVisible(false);
        _wait->setCancelCallback([this] { onQuitJJCMatchWait(); });
    }
    return _wait;
}

// Like the wait window, the picker comes back hidden on its first request; showing it and setting
// _state are left to the caller.
HeroSelectWnd* JJCScene::getHeroSelectWnd() {
    if (!_picker) {
        eng::Ptr<HeroSelectWnd> picker = HeroSelectWnd::create();
        if (!picker) return nullptr;
        _picker = picker.get();
        addChild(picker, kPickerZ);
        _picker->setVisible(false);
    }
    return _picker;
}

void JJCScene::onQuit() {
    switch (_state) {
    case MatchWait:
        onQuitJJCMatchWait();
        break;
    case HeroPicker:
        onQuitHeroSelect();
        break;
    // The lobby, and any state value without a case of its own, leads home.
    default:
        onQuitJJCMatch();
        break;
    }
}

// Also the wait window's own cancel callback, so it can run without passing through onQuit. The
// timer is stopped explicitly because the window is only hidden and stays a child of the scene.
void JJCScene::onQuitJJCMatchWait() {
    PvpDataInteract::getInstance()->sendCancel();
    if (_wait) {
        _wait->stopTimer();
        _wait->setVisible(false);
    }
    _lobby->setVisible(true);
    _state = Lobby;
}

void JJCScene::onQuitHeroSelect() {
    if (_picker) _picker->setVisible(false);
    _lobby->setVisible(true);
    _state = Lobby;
}

void JJCScene::onQuitJJCMatch() {
    HomeLayer::showHomeScene();
}
