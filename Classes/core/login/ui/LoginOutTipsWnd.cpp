/*
 * Asks whether to leave the game and runs one of two callbacks with the answer. create() records
 * the window in a static pointer, which blocks a second one until the destructor clears it. The
 * buttons and the back key all end in onBtnEnsure or onBtnCancel, which share the _answered flag,
 * so one window gives at most one answer.
 */
#include "core/login/ui/LoginOutTipsWnd.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace {
// The pointer does not own the window: whoever holds the result of create() keeps it alive.
LoginOutTipsWnd*& openInstance() {
    static LoginOutTipsWnd* instance = nullptr;
    return instance;
}
} // namespace

eng::Ptr<LoginOutTipsWnd> LoginOutTipsWnd::create() {
    if (openInstance()) {
        return nullptr;
    }
    auto wnd = make<LoginOutTipsWnd>();
    if (wnd) {
        openInstance() = wnd.get();
    }
    return wnd;
}

LoginOutTipsWnd* LoginOutTipsWnd::getInstance() {
    return openInstance();
}

LoginOutTipsWnd::LoginOutTipsWnd() : WndBase("ccsRes/ui_tongYong_TuiChuYouXi.csb") {}

LoginOutTipsWnd::~LoginOutTipsWnd() {
    // A window that failed to build was never recorded, so its end must not clear the pointer.
    if (openInstance() == this) {
        openInstance() = nullptr;
    }
}

bool LoginOutTipsWnd::init() {
    setLocalZOrder(WndBase::_zOrder + kAboveWindows);
    // The panel and the paper take touches but have no branch in onTouchEnded, so a tap beside the
    // buttons answers nothing.
    auto* panel = find<eng::Widget>("0");
    panel->setTouchEnabled(true);
    listen(panel);
    auto* paper = find<eng::Widget>("Image_1");
    paper->setTouchEnabled(true);
    listen(paper);
    _close = find<eng::Button>("Button_1_4");
    _ok = find<eng::Button>("Button_1_5");
    _no = find<eng::Button>("Button_1_6");
    listen(_close);
    listen(_ok);
    listen(_no);
    // The question is modal: the scene below hears neither touches nor keys, and the back key
    // answers it as Cancel does, in whichever scene it was asked.
    eng::Director::get().getEventDispatcher().setModal(this, true);
    auto keys = eng::KeyListener::create();
    keys->onReleased = [this](eng::KeyCode code) {
        if (code == eng::KeyCode::Back && isOpened()) onBtnCancel();
    };
    addKeyListener(keys);
    return true;
}

void LoginOutTipsWnd::setCallback(Callback ensure, Callback cancel) {
    _ensure = std::move(ensure);
    _cancel = std::move(cancel);
}

void LoginOutTipsWnd::onBtnEnsure() {
    if (_answered) {
        return;
    }
    // Set before the callback runs, so a callback that leads back to either answer finds the
    // question settled. Either callback may be empty; the window then just closes.
    _answered = true;
    if (_ensure) {
        _ensure();
    }
    close(true);
}

void LoginOutTipsWnd::onBtnCancel() {
    if (_answered) {
        return;
    }
    _answered = true;
    if (_cancel) {
        _cancel();
    }
    close(true);
}

void LoginOutTipsWnd::onBtnClose() {
    onBtnCancel();
}

void LoginOutTipsWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _close || widget == _ok || widget == _no) {
        playClickSound();
    }
}

void LoginOutTipsWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _ok) {
        onBtnEnsure();
    } else if (widget == _close) {
        onBtnClose();
    } else if (widget == _no) {
        onBtnCancel();
    }
}
