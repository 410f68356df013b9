#pragma once
// One campaign chapter: the stages played so far and the next one, newest on top, each with its boss,
// title, stars, fights left, soul stones and capture mark; the card formation and the launch mode.
// Touching a stage opens its detail window. Created once by the chapter scene and reused.

#include <map>
#include <string>
#include <vector>

#include "features/pve/chapter/ChapterStarBoxes.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
class Widget;
} // namespace eng

class ChapterDetailWnd : public WndBase {
public:
    // A page of the chapter scene: shown and hidden in place, so it is open while it shows.
    bool isOpened() const override { return isRunning() && isVisible(); }
    static constexpr int kFormationTag = 10500;
    static constexpr int kModeTag = 45060;
    static constexpr float kListX = 18.0f;
    static constexpr float kSlideSeconds = 0.2f;

    static eng::Ptr<ChapterDetailWnd> create() { return make<ChapterDetailWnd>(); }
    ChapterDetailWnd();

    void setChapterSequence(int chapter);
    int getChapterSequence() const { return _chapter; }
    void setVisible(bool visible) override;
    void loadTollgates();
    void loadPveHeroInfo();
    const ChapterStarBoxes& starBoxes() const { return _boxes; }

    // The boss of a stage: the key enemy of its last card scene that has one, else the first enemy of
    // the last scene. Empty when the stage has no enemy.
    std::string getBossName(int mission) const;
    // Going back from mission - 1, the first boss stage met must have three stars (none met: true).
    static bool isBossMissionStarMeetMax(int chapter, int mission);

private:
    struct Item {
        eng::Button* button = nullptr;
        eng::ImageView* frame = nullptr;
        eng::ImageView* head = nullptr;
        eng::ImageView* kindTag = nullptr;
        eng::ImageView* newMark = nullptr;
        eng::Text* title = nullptr;
        eng::Text* fightsLeft = nullptr;
        std::vector<eng::ImageView*> stars;
        eng::ImageView* soulStones[2] = {nullptr, nullptr};
        eng::ImageView* capture = nullptr;
        eng::ImageView* captureHead = nullptr;
        eng::ImageView* captureMissing = nullptr; // the mark of a hero not captured yet
        eng::Text* captureAnchor = nullptr;       // where the capture mark's glow sits
        int mission = 0;
    };

    bool init() override;
    void loadChapterInfo();
    void initTollgateList(size_t stages);
    void setTollgateInfo(int mission, Item& item);
    void setSoulStoneInfo(int mission, int gqType, int stars, Item& item);
    void setCapInfo(int mission, int gqType, Item& item);
    void initSwitchPendulumTypeBtn();
    void onSwitchPendulumType();
    void onGotoTollgateDetail(const Item& item);
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchCanceled(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    std::map<int, std::string> listedStages() const;
    void dropSlideBlocker();

    int _chapter = -1;
    eng::Text* _name = nullptr;
    eng::Text* _title = nullptr;
    eng::ListView* _list = nullptr;
    eng::ListView* _formation = nullptr;
    eng::Button* _formationButton = nullptr;
    eng::Button* _modeButton = nullptr;
    eng::Text* _modeName = nullptr;
    eng::Text* _modeHint = nullptr;
    eng::ImageView* _modeHolder = nullptr;
    eng::ImageView* _background = nullptr;
    std::vector<Item> _items;
    std::vector<eng::ImageView*> _portraits;
    ChapterStarBoxes _boxes;
    eng::WeakPtr<eng::Widget> _slideBlocker; // on the parent while the stage list slides in
};
