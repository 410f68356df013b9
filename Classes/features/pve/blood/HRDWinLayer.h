#pragma once
// The page after a won blood-battle gate, on the shared victory paper: the banner, the copper and the
// goods of the server's answer, and continue, which leads to the next gate, or home once every gate of the
// chapter is passed. Pressing a goods icon shows what it is while held.

#include "engine/base/Geometry.h"
#include "features/pve/result/BattleWinLayer.h"

class HRDWinLayer : public BattleWinLayer {
public:
    static constexpr int kBannerZ = 50;
    static constexpr float kBannerHeight = 0.797f;

    static eng::Ptr<HRDWinLayer> create() { return make<HRDWinLayer>(); }
    HRDWinLayer() = default;

private:
    bool init() override;
    void show();
    void showWinAnm();
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onTouchCanceled(eng::Widget* widget) override;

    eng::Size _winSize;
    float _cellHeight = 0;
    bool _leaving = false;
};
