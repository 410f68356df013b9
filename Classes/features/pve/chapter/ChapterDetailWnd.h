#pragma once
// One campaign chapter: the stages played so far and the next one, newest on top, each with its boss,
// title, stars, fights left, soul stones and capture mark; the card formation and the launch mode.
// Touching a stage opens its detail window. The chapter's first elite stage also carries the chapter's
// exploration building: its picture, prosperity, upgrade countdown and the training trip's mark; touching it
// opens the chapter's training trips, or confirms an upgrade that is done. Created once by the chapter
// scene and reused.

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

struct WuJiangInfo;

// The exploration widgets of one stage row; they show only on the chapter's first elite stage.
struct DiscoveryUICtrl {
    eng::ImageView* button = nullptr;    // "Image_19"
    eng::ImageView* people = nullptr;    // "Image_21": the little people at work
    eng::ImageView* picture = nullptr;   // "Image_20": the building
    eng::Text* anchor = nullptr;         // "Text_20_1": under the picture; confirms a finished upgrade
    eng::Text* minutes = nullptr;        // "Label_20_3": minutes left of the upgrade
    eng::ImageView* namePlate = nullptr; // "Image_20_2"
    eng::Text* name = nullptr;           // "Text_20_2_1"
    eng::Text* value = nullptr;          // "Label_22": prosperity
};

// The star boxes' answers are ChapterStarBoxes's: the box opened (`onHandleOpenBoxSucc`) is its onOpened,
// the common failure (`onHandleOpenBoxFail`) its enableTouches. The window's empty reactions
// (`onShowModelImg`, `onHandleEnsureFail`, `onHandleAskDiscoveryHeroInfosFail`,
// `onHandleAskDiscoveringInfoFail`) are not written: their failures leave the window as it is.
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
    // Every row's exploration building again (the state of an exploration or an investment changed).
    void updateDiscoveryInfo();
    // Back from the exploration windows: the chapter music again and the buildings refreshed.
    void updateInfo_backFromDiscovery();
    // Scrolls the stage list to its top.
    void correctListItemsPos();
    void switchToNextChapter();
    void switchToPreChapter();
    // The mission the player is to finish next when his progress lies in this chapter, else 1.
    int getTollgateToBeFinished() const;
    // The owned heroes that do not guard the home.
    std::vector<WuJiangInfo*> getHeroInfosForPve() const;
    void onSendChangePveHero(int uid);
    void onHandleAskDiscoveryHeroInfosSucc();
    void onHandleAskDiscoveringInfoSucc();
    // The picture of an exploration state (0 to 4) on the image; another state leaves it.
    static void setDiscoveryTag(eng::ImageView* image, int state);
    // A boss id from a text that carries one more character at its end.
    static std::string getBossId(const std::string& text);
    void update(float dt) override;
    const ChapterStarBoxes& starBoxes() const { return _boxes; }

    // The boss of a stage: the key enemy of its last card scene that has one, else the first enemy of
    // the last scene. Empty when the stage has no enemy.
    std::string getBossName(int mission) const;
    // The training trip's word over a row's building, 30 points above its name: "Away" while the trip
    // runs (trip > 0), "Trip done" once it has ended (0); a trip < 0 takes it away.
    static void updateLiLianState(eng::ImageView* image, eng::Text* text, int trip);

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
        DiscoveryUICtrl discovery;
        int mission = 0;
    };

    bool init() override;
    void loadChapterInfo();
    void initTollgateList(size_t stages);
    void setTollgateInfo(int mission, Item& item);
    void setSoulStoneInfo(int mission, int gqType, int stars, Item& item);
    void setCapInfo(int mission, int gqType, Item& item);
    void correctImgByType(int mission, int gqType, Item& item);
    void setDiscoveryInfo(int mission, Item& item);
    void setDisBuildDetail(const DiscoveryUICtrl& ctrl, int mission);
    void setDiscoveryStateAnm(const DiscoveryUICtrl& ctrl, int rest, int state, int trip);
    void timerCnt();
    void onBtnDiscovery(int mission);
    void onEnsureUpgradeFinished(int mission);
    void initArrow();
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
    eng::Node* _arrow = nullptr;             // the arrow that points at the next stage
};
