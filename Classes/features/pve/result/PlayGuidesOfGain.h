#pragma once
// The short result of a tutorial battle: the hero who fought it, a word of praise, the victory banner
// and three stars that always light. Closing it tells the tutorial that the battle is behind it.

#include "features/pve/result/WinStars.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
} // namespace eng

class PlayGuidesOfGain : public WndBase {
public:
    // The tutorial battles the window can close: the launch lesson's and the guided first stage's.
    static constexpr int kLaunchLesson = 5;
    static constexpr int kGuidedBattle = 6;
    static constexpr const char* kLayout = "ccsRes/ui_tongYong_playGuide.csb";

    static eng::Ptr<PlayGuidesOfGain> create(int chapterType) { return make<PlayGuidesOfGain>(chapterType); }
    explicit PlayGuidesOfGain(int chapterType);

    int starsLit() const { return _stars.lit(); }

private:
    bool init() override;
    void showWinAnm();
    void onTouchEnded(eng::Widget* widget) override;

    int _chapterType;
    eng::Button* _close = nullptr;
    eng::ImageView* _hero = nullptr;
    eng::Text* _caption = nullptr;
    WinStars _stars;
};
