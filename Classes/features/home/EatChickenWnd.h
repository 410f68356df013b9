#pragma once

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
class Timeline;
} // namespace eng

class UserInfo;

// The animation of the meal window.
enum class EatChickenState : int {
    None = 0,
    BeforeEating = 1, // waiting to be eaten, looped
    Eating = 2,       // played once
    AfterEating = 3,  // looped
    AtRest = 4,       // looped
};

// The free meal: the next meal time with a countdown, or during a meal time the button that takes its
// stamina once. Stamina, copper and ingots show at the top with their exchange buttons.
class EatChickenWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_tongYong_ChiShaoJi.csb";
    static constexpr const char* kAnimation = "tx_chiShaoJi.csb";
    static constexpr int kTextNoMeal = 85;
    static constexpr int kTextNextMeal = 86;
    static constexpr int kBehaviorEat = 503;
    static constexpr int kTipNoAnswer = 13;
    static constexpr unsigned kWaitSeconds = 20;
    static constexpr float kAnimationRaise = 30;
    static constexpr int kAnimationZ = 500;

    static eng::Ptr<EatChickenWnd> create();
    EatChickenWnd() : WndBase(kLayout) {}

    int mealIndex() const { return _mealIndex; }
    bool isInMealTime() const { return _isInMealTime; }
    EatChickenState animState() const { return _animState; }

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    void update(float dt) override;
    void updateState();
    void updateAnmActState(EatChickenState state);
    bool checkManualRecoverState(int mealIndex) const;
    void loadUserInfo();
    void onBtnEat();
    void onManualRecoverSucc();
    void onManualRecoverFail();
    void onBtnQuit();
    void onBtnLiantCao(); // copper for stamina
    void onBtnCopper();   // ingots for copper
    void greyEatButton();

    UserInfo* _userInfo = nullptr;
    bool _isInMealTime = false;
    int _mealIndex = -1;
    long long _mealBegin = 0;
    long long _mealEnd = 0;
    eng::Timeline* _mealTimeline = nullptr;
    EatChickenState _animState = EatChickenState::None;
    bool _eatGrey = false;

    eng::Widget* _rootNode = nullptr;
    eng::Button* _close = nullptr;
    eng::Button* _copperToStamina = nullptr;
    eng::Button* _ingotsToCopper = nullptr;
    eng::Text* _stamina = nullptr;
    eng::Text* _staminaMax = nullptr;
    eng::Text* _copper = nullptr;
    eng::Text* _copperUnit = nullptr;
    eng::Text* _ingots = nullptr;
    eng::Text* _ingotsUnit = nullptr;
    eng::Button* _eat = nullptr;
    eng::ImageView* _countdownGroup = nullptr;
    eng::Text* _countdown = nullptr;
    eng::Text* _status = nullptr;
};
