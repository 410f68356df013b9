#pragma once
// The defeat window of every PvE battle: a failure stamp, four pieces of advice that lead to other
// screens, continue (back to the chapter) and fight again.

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
} // namespace eng

class BattleLoseLayer : public WndBase {
public:
    static constexpr int kStampZ = 50000;
    // The kinds of window a defeat is listed as (the tutorial data names them by these numbers).
    static constexpr UIShowType kLoseAfterStage = static_cast<UIShowType>(18);
    static constexpr UIShowType kLoseAfterBloodBattle = static_cast<UIShowType>(8);
    static constexpr UIShowType kLoseAfterPvp = UIShowType::BattleLose;
    static constexpr UIShowType kLoseAfterPractice = static_cast<UIShowType>(11);

    static eng::Ptr<BattleLoseLayer> create() { return make<BattleLoseLayer>(); }
    BattleLoseLayer();

    // The kind of window a defeat is for the open-window list: by the chapter type after a PvE battle,
    // by the battle mode after a PvP one.
    static UIShowType uiShowTypeOf(bool afterPvp, int chapterType, int pvpMode);

private:
    bool init() override;
    void onArmatureFail();
    void onJudgeShowBtn();
    void centreContinue();
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void btnWithEachLayer();
    void onAgainButton();
    void onResponsePveBeginSucc();
    // A refused begin leaves the window as it is: its buttons stay.
    void onResponsePveBeginFail() {}

    eng::Button* _continue = nullptr;
    eng::Button* _again = nullptr;
    eng::ImageView* _advice[4] = {nullptr, nullptr, nullptr, nullptr};
};
