#pragma once
// Role creation: pick a sex (woman at start), take the server's random name or type one, create.
// Cancel drops the connection to the game server; the next check connects again.

#include "cscommon/GameTypes.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class EditBox;
class ImageView;
} // namespace eng

class RoleCreateWnd : public WndBase {
public:
    static constexpr int kTipNoSex = 26;
    static constexpr int kTipNoName = 27;
    static constexpr int kTipUndrawable = 31; // a character the game's font cannot draw
    static constexpr unsigned kWaitSeconds = 100;
    static constexpr const char* kChosenMark = "quan.png";
    static constexpr const char* kIdleMark = "jiaofeibj2.png";

    static eng::Ptr<RoleCreateWnd> create() { return make<RoleCreateWnd>(); }
    RoleCreateWnd();

    void onSelectMale();
    void onSelectFemale();
    void onBtnSwitchName();
    void onHandleSwitchNameSucc();
    void onBtnEnsure();
    void onBtnCancel();
    cscommon::GameSexType sex() const { return _sex; }
    std::string name() const;

private:
    static void tellUndrawable();
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    cscommon::GameSexType _sex = cscommon::SexUnknown;
    eng::Button* _random = nullptr;
    eng::Button* _create = nullptr;
    eng::Button* _cancel = nullptr;
    eng::Button* _close = nullptr;
    eng::ImageView* _male = nullptr;
    eng::ImageView* _female = nullptr;
    eng::ImageView* _maleMark = nullptr;
    eng::ImageView* _femaleMark = nullptr;
    eng::EditBox* _name = nullptr;
};
