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

    static eng::Ptr<BattleLoseLayer> create() { return make<BattleLoseLayer>(); }
    BattleLoseLayer();

private:
    bool init() override;
    void onArmatureFail();
    void onJudgeShowBtn();
    void centreContinue();
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void btnWithEachLayer();
    void onAgainButton();

    eng::Button* _continue = nullptr;
    eng::Button* _again = nullptr;
    eng::ImageView* _advice[4] = {nullptr, nullptr, nullptr, nullptr};
};
