#pragma once
// Refining a horse re-rolls its strength and steering bonuses. The window shows one horse with its two
// bonuses as signed bars, the change of the refine not yet kept or cancelled, the last roll, the next
// refine's price and the player's money; refine in the idle state, keep or cancel while a change is
// pending. It opens only after the server has opened a refine for the horse.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class LoadingBar;
class Text;
class Widget;
} // namespace eng

class UserInfo;

class HorseRefineWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_maJiu_XiLian.csb";
    static constexpr int kSteeringArrowTag = 99999;
    static constexpr int kStrengthValueTag = 99997;
    static constexpr int kSteeringValueTag = 99998;
    static constexpr float kNegativeShift = 152; // value texts move left by this for a negative value

    static eng::Ptr<HorseRefineWnd> create() { return make<HorseRefineWnd>(); }
    HorseRefineWnd() : WndBase(kLayout, Placement::ByCreator) {}
    ~HorseRefineWnd() override;

    void setHorseId(int uid);
    int horseId() const { return _horseUid; }
    bool isPending() const { return _pending; }
    // Sums of the changes rolled since the last keep or cancel.
    float pendingStrength() const;
    float pendingSteering() const;

    void onHandleRefineSucc();
    void onHandleEnsureRefineSucc();
    void onHandleCancelRefineSucc();

private:
    // One of the two bonuses with everything that shows it.
    struct Bonus {
        eng::LoadingBar* negative = nullptr;
        eng::LoadingBar* positive = nullptr;
        eng::ImageView* arrow = nullptr;
        eng::Text* value = nullptr;
        eng::Text* change = nullptr;
        eng::Vec2 valueAt, changeAt;
        eng::ImageView* lastArrow = nullptr;
        eng::Text* lastRoll = nullptr;
        eng::Widget* lastPercent = nullptr;
        std::vector<float> pending;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void switchUICtrlsState(bool pending);
    void loadHorseInfo();
    void loadPowerBonusInfo();
    void loadSteeringBonusInfo();
    void loadBonusInfo(Bonus& bonus, float current, int low, int high, bool hasBounds);
    void loadBonusDeltaInfo();
    void loadCostInfo();
    void updateUserMoney();
    void setArrow(eng::ImageView* arrow, float value);
    void request(bool (*send)(int), DataChange success, void (HorseRefineWnd::*onSuccess)());

    UserInfo* _user = nullptr;
    int _horseUid = -1;
    bool _pending = false;
    float _baseRotation = 0;
    Bonus _strength, _steering;
    std::vector<eng::ImageView*> _stars;
    eng::Widget* _background = nullptr;
    eng::Widget* _body = nullptr;
    eng::Button* _refine = nullptr;
    eng::Button* _keep = nullptr;
    eng::Button* _cancel = nullptr;
    eng::Button* _closeButton = nullptr;
    eng::Button* _exchange = nullptr;
    eng::ImageView* _picture = nullptr;
    eng::Text* _name = nullptr;
    eng::Text* _starNumber = nullptr;
    eng::Widget* _costRow = nullptr;
    eng::ImageView* _costIcon = nullptr;
    eng::Text* _cost = nullptr;
    eng::Text* _ingots = nullptr;
    eng::Text* _ingotUnit = nullptr;
    eng::Text* _copper = nullptr;
    eng::Text* _copperUnit = nullptr;
};
