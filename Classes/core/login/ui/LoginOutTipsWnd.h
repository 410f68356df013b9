#pragma once
// The question before leaving the game. At most one is open. It is modal: while it is open nothing
// below it hears a touch or a key, and the back key answers it as Cancel does, in every scene.

#include <functional>

#include "ui/WndBase.h"

namespace eng {
class Button;
}

class LoginOutTipsWnd : public WndBase {
public:
    using Callback = std::function<void()>;
    static constexpr int kAboveWindows = 500000;

    // Null when one is open already or the window cannot be built.
    static eng::Ptr<LoginOutTipsWnd> create();
    static LoginOutTipsWnd* getInstance();
    LoginOutTipsWnd();
    ~LoginOutTipsWnd() override;

    void setCallback(Callback ensure, Callback cancel);
    void onBtnEnsure();
    void onBtnCancel();
    // The close cross: answers as Cancel does.
    void onBtnClose();

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    Callback _ensure;
    Callback _cancel;
    eng::Button* _close = nullptr;
    eng::Button* _ok = nullptr;
    eng::Button* _no = nullptr;
    bool _answered = false;
};
