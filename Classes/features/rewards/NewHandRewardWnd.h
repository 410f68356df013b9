#pragma once

#include <string>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
class Timeline;
} // namespace eng

// The online gift: a small chest that the main-screen frame and the chapter detail place on their
// screens, with the picture of the running gift, the seconds it still needs and, once they have run out,
// a glow that invites a tap to take it. It reads the running gift from NewHandRewardCfg every second and
// claims it through NewHandRewardDataInteract; it leaves when the server names no gift above 1000.
class NewHandRewardWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_hunShiLiBaoTanChuaung.csb";
    static constexpr int kTouchTag = 46000;
    static constexpr int kLastChainGift = 1000; // a gift id of 1000 or less: the chain is over

    // Null while no gift runs (none reported yet).
    static eng::Ptr<NewHandRewardWnd> create();
    NewHandRewardWnd() : WndBase(kLayout, Placement::ByCreator) {}
    // Shown with the screen that placed it rather than opened: open while it is up there.
    bool isOpened() const override { return isRunning() && isVisible(); }

    // The picture of a gift: its first goods (a skill book's id loses its two-digit level), else its first
    // hero's head, else the ingots' or the copper's gift picture; empty with none of them.
    static std::string giftPicture(int giftId);
    bool isClaimable() const { return _isClaimable; }

    // One second: the gift's picture when the gift changed, and the countdown.
    void timeUpdate();

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    void initArms();
    void updateBtnState(bool claimable);
    void onBtnGetReward();
    void showTip();

    eng::Button* _button = nullptr;
    eng::ImageView* _picture = nullptr;
    eng::Text* _countdown = nullptr;
    eng::ImageView* _bubble = nullptr;
    eng::Text* _tip = nullptr;
    eng::ImageView* _claimMark = nullptr;
    eng::ImageView* _touchArea = nullptr;
    eng::Node* _shine = nullptr;  // behind the chest: soft while waiting, pulsing when it may be taken
    eng::Node* _ring = nullptr;   // the gift may be taken
    eng::Node* _sparks = nullptr; // the gift is opened
    eng::Timeline* _shineTimeline = nullptr;
    eng::Timeline* _sparksTimeline = nullptr;
    int _shownGift = -1;
    std::string _tipFormat;
    bool _isClaimable = false;
    bool _isClaiming = false; // a claim waits for its answer
};
