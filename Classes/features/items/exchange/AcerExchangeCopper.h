#pragma once

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
} // namespace eng

// Which exchange the window offers.
enum class ExchangeType : int {
    AcerToCopper = 0, // ingots for copper
    CopperToTiLi = 1, // ingots for rations (stamina)
};

// The small exchange window many screens open when the player runs short of copper or stamina: what the
// player owns, one offer, and the exchange once or ten times. The server decides whether it can be paid.
class AcerExchangeCopper : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_tongYong_DuiHuanTongBi.csb";
    static constexpr int kSceneZ = 500000;
    static constexpr int kOnceIngots = 50;
    static constexpr int kOnceRations = 10;
    static constexpr int kTimes = 10;
    static constexpr unsigned kWaitSeconds = 15;

    static bool showRechangeLayerByType(ExchangeType type);
    static eng::Ptr<AcerExchangeCopper> create(ExchangeType type);

    explicit AcerExchangeCopper(ExchangeType type) : WndBase(kLayout, Placement::ByCreator), _type(type) {}
    ExchangeType type() const { return _type; }

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    void showUIByDifferentExchangeType();
    void resetShowUI();
    void showPayingSide(int text);
    void showUIOfAcerToCopper();
    void showUIOfCopperToTiLi();
    void loadInfo();
    void loadRatioOfExhangeCopper();
    void loadRatioOfExchangeTiLi();
    void onUpdateUserMoney();
    void loadUserCopper();
    void loadUserAcer();
    void exchange(int times);
    void onWaiting();
    void onExchangeSuccess();
    void onExchangeFail();
    void judgeSwitchType();

    ExchangeType _type;
    eng::ImageView* _panel = nullptr;
    eng::ImageView* _leftIcon = nullptr;
    eng::Text* _leftAmount = nullptr;
    eng::ImageView* _rightIcon = nullptr;
    eng::Text* _rightAmount = nullptr;
    eng::Text* _desc = nullptr;
    eng::Button* _close = nullptr;
    eng::Button* _close2 = nullptr;
    eng::Button* _once = nullptr;
    eng::Button* _tenTimes = nullptr;
    eng::ImageView* _ingotIcon = nullptr;
    eng::Text* _ingots = nullptr;
    eng::Text* _ingotsUnit = nullptr;
    eng::ImageView* _copperIcon = nullptr;
    eng::Button* _toCopper = nullptr;
    eng::Text* _copper = nullptr;
    eng::Text* _copperUnit = nullptr;
};
