#pragma once
// The popup that invests copper in an exploration building, for DiscoveryMgr's current building. The share
// of the copper still needed for the next level is chosen in steps of 5 percent; the player cannot choose
// more than he holds.

#include <functional>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
class Widget;
} // namespace eng

class DisInvestmentWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_tanSuo_TouZi.csb";
    static constexpr int kShowType = 28;
    static constexpr int kConfirmTag = 36201;
    static constexpr int kStep = 5;

    static eng::Ptr<DisInvestmentWnd> create() { return make<DisInvestmentWnd>(); }
    DisInvestmentWnd() : WndBase(kLayout) {}

    void setCallFunc(std::function<void()> callback) { _callback = std::move(callback); }
    // The building's level (for its build time) and the copper still needed for the next one.
    void setInvestmentInfo(int level, int needMoney);

    // The largest multiple of the step, up to 100, whose share of `need` the player can pay.
    static int affordablePercent(int own, int need);
    int percent() const { return _percent; }
    int toInvest() const;

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void showAmounts();
    void initInvestmentInfo();
    void updateInvestmentInfo();
    void showForm();
    void onPlus();
    void onMinus();
    void onConfirm();

    int _needMoney = 0;
    int _ownMoney = 0;
    int _percent = 0;
    std::function<void()> _callback;

    eng::Widget* _popup = nullptr;
    eng::Button* _close = nullptr;
    eng::Button* _confirm = nullptr;
    eng::Button* _cancel = nullptr;
    eng::Button* _plus = nullptr;
    eng::Button* _minus = nullptr;
    eng::Button* _exchange = nullptr;
    eng::Text* _ingots = nullptr;
    eng::Text* _copper = nullptr;
    eng::Text* _need = nullptr;
    eng::Text* _buildTime = nullptr;
    eng::Text* _invest = nullptr;
    eng::Text* _share = nullptr;
    eng::ImageView* _ingotIcon = nullptr;
    eng::ImageView* _copperIcon = nullptr;
    eng::ImageView* _formIcon = nullptr;
};
