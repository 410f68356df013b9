#pragma once
// The campaign map: chapters as forts on pages that the player drags sideways or turns with the page
// buttons. A fort is in colour when its chapter may be opened and grey otherwise, and shows the stars
// gained before it over the stars it needs; the arrows between forts light up as chapters open.

#include <map>
#include <vector>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
} // namespace eng

class ChapterWnd : public WndBase {
public:
    // A page of the chapter scene: shown and hidden in place, so it is open while it shows.
    bool isOpened() const override { return isRunning() && isVisible(); }
    static constexpr int kFirstSlotTag = 44480; // the tutorial's target: chapter 1's fort
    static constexpr int kMaxSlots = 19;
    static constexpr int kFirstArrow = 500;
    static constexpr int kLastArrow = 519;
    static constexpr float kTapDistance = 20.0f;
    static constexpr float kPageTurnSeconds = 0.3f;
    static constexpr float kSnapSeconds = 0.2f;

    static eng::Ptr<ChapterWnd> create() { return make<ChapterWnd>(); }
    ChapterWnd();

    void setVisible(bool visible) override;
    void loadChaptersInfos();
    bool isChapterCanOpen(int chapter) const;
    int getGroupIdxByChapterSequence(int chapter) const;

    // The way to the selected chapter's detail through its running explorations: each one still under way
    // has its timeline asked for first; the detail opens once every exploration has answered.
    void onHandleGetDiscoveringInfoSucc();
    void onGotoChapterDetail();
    void setSelectedChapter(int chapter) { _selectedChapter = chapter; }

private:
    struct Page {
        eng::ImageView* image = nullptr;
        eng::Button* previous = nullptr;
        eng::Button* next = nullptr;
        std::map<int, eng::ImageView*> slots; // chapter -> fort
        std::map<int, eng::Text*> starLabels; // chapter -> stars gained / needed
        std::map<int, eng::Node*> starPanels;
        std::vector<eng::ImageView*> arrows;
    };

    bool init() override;
    void bindPage(int index, eng::ImageView* image);
    void loadChaptersInfo(int page);
    // The fort in colour or grey, and its star label (loadChapterScoreInfo).
    void updateChapterState(int chapter);
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchMoved(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onBtnChapter(int chapter);
    // The tutorial's first battle (event GuideFirstBattle): stage 1-1 once the server allows it.
    void onGoToBattle();
    void onHandleBattleSucc();
    // The page buttons: -1 the previous page (onBtnPre), 1 the next (onBtnNext).
    void turnPage(int step);
    float clampedX(float x) const;
    int chapterCount() const;
    // The chapter of a fort, counted from 1 in the chapter table's order (0 past the last), and back.
    int chapterAt(int position) const;
    int positionOf(int chapter) const;
    static void nameFort(eng::Node& fort, int chapter);

    int _pageSize = 0;
    int _curPage = 0;
    int _selectedChapter = -1;
    int _explorationAnswers = 0;
    eng::Vec2 _baseLoc;
    eng::Size _pageSize2;
    eng::Size _winSize;
    eng::Vec2 _lastTouch;
    eng::Vec2 _beganTouch;
    std::map<int, Page> _pages;
};
