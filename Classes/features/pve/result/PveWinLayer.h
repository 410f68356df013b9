#pragma once
// The victory page of a campaign stage fought in real time: the banner and stars, the hero who fought
// with his level and experience (and, when he rose a level, his attributes before and after), the role's
// experience, the copper and the spoils; continue leads back to the chapter, again fights the stage anew.

#include "features/pve/result/BattleWinLayer.h"
#include "features/pve/result/WinStars.h"

class PveWinLayer : public BattleWinLayer {
public:
    static eng::Ptr<PveWinLayer> create(PveChapterType mode) { return make<PveWinLayer>(mode); }
    explicit PveWinLayer(PveChapterType mode) : _mode(mode) {}
    ~PveWinLayer() override;

    int starsLit() const { return _stars.lit(); }

private:
    bool init() override;
    void onShow();
    void showWinAnm();
    void loadBattleScore();
    void correctUi();
    void showGainDetail();
    void loadHeroInfo();
    void showUpGradeAnm();
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onTouchCanceled(eng::Widget*) override {}
    // The sweep result's again: the same stage swept once more, when its fights, stars, ticket and
    // stamina allow.
    void onBtnSweep();
    void sweepAgainAfterBurst();
    float raise() const;

    PveChapterType _mode;
    bool _heroLevelled = false;
    bool _leaving = false;
    float _cellHeight = 0;
    WinStars _stars;
};
