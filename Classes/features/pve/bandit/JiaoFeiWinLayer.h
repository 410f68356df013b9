#pragma once
// The page after a bandit camp is taken: the banner, the copper and the goods of the server's answer on
// the shared victory paper, and continue, which leads back to the camps. Pressing a goods icon shows
// what it is while held.

#include "engine/base/Geometry.h"
#include "features/pve/result/BattleWinLayer.h"

class JiaoFeiWinLayer : public BattleWinLayer {
public:
    static constexpr int kBannerZ = 50000;
    static constexpr float kBannerHeight = 0.797f;

    static eng::Ptr<JiaoFeiWinLayer> create() { return make<JiaoFeiWinLayer>(); }
    JiaoFeiWinLayer() = default;

private:
    bool init() override;
    void correctUI();
    void showWinAnm();
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onTouchCanceled(eng::Widget* widget) override;

    eng::Size _winSize;
    float _cellHeight = 0;
    bool _leaving = false;
};
