#pragma once
// Asks whether to buy a reset of a stage's fights for ingots. The stage window checks the ingots before
// it opens this; ensure and cancel run their callbacks and close.

#include <functional>

#include "ui/WndBase.h"

namespace eng {
class Button;
class Text;
} // namespace eng

class PveResetWnd : public WndBase {
public:
    static eng::Ptr<PveResetWnd> create() { return make<PveResetWnd>(); }
    PveResetWnd();

    void setResetInfo(int cost, int resetsLeft);
    void setCallBack(std::function<void()> ensure, std::function<void()> cancel);

private:
    bool init() override;
    void updateUserMoney();
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    std::function<void()> _ensure;
    std::function<void()> _cancel;
    eng::Widget* _panel = nullptr;
    eng::Button* _ensureButton = nullptr;
    eng::Button* _cancelButton = nullptr;
    eng::Button* _closeButton = nullptr;
    eng::Button* _getCopper = nullptr;
    eng::Text* _cost = nullptr;
    eng::Text* _left = nullptr;
};
