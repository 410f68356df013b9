#pragma once
// The page after a won blood-battle gate: the banner, the blood the hero carries on, the copper and the
// goods of the server's answer, and continue, which leads to the next gate, or home once every gate of the
// chapter is passed. Pressing a goods icon shows what it is while held.

#include <array>

#include "features/pve/result/ResultGoodsSlot.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
} // namespace eng

class HRDWinLayer : public WndBase {
public:
    static constexpr int kZOrder = 10002;
    static constexpr int kGoodsSlots = 4;

    static eng::Ptr<HRDWinLayer> create() { return make<HRDWinLayer>(); }
    HRDWinLayer();

    int filledSlots() const { return _filled; }

private:
    bool init() override;
    void show();
    void showBanner();
    void loadBlood();
    void loadGoodsInfos();
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onTouchCanceled(eng::Widget* widget) override;

    std::array<ResultGoodsSlot, kGoodsSlots> _slots{};
    int _filled = 0;
    bool _leaving = false;
    eng::ImageView* _panel = nullptr;
    eng::Button* _continue = nullptr;
    eng::Text* _money = nullptr;
    eng::Text* _none = nullptr;
};
