#pragma once

#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "features/home/IsBuildOpen.h"
#include "features/social/chat/Chat.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Text;
class Scene;
} // namespace eng

class Chat;
class UserInfo;

// The home town: a wide picture the player drags sideways, with eleven buildings that lead to features.
// Closed buildings carry a lock and answer a tap with their not-open text. The same class builds the home
// scene (town, main-screen frame and chat), which is the way home from every other screen.
class HomeLayer : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_zhuJieMian_ChangJing.csb";
    static constexpr const char* kSceneName = "homelayerScene";
    static constexpr float kDragLimit = 280; // the town moves between -280 and 280
    static constexpr float kTapSlop = 5;     // a touch that moves no farther is a tap
    static constexpr float kPressedScale = 1.15f;

    // What each building is: its picture, plate and lock widgets.
    struct BuildImgUI {
        eng::Button* btnBuild = nullptr;
        eng::ImageView* imgRedPoint = nullptr;
        eng::ImageView* imgNamePlate = nullptr;
        eng::Text* txtName = nullptr;
        eng::ImageView* imgBuild = nullptr;
    };
    struct BuildLoadLockAndMarkUI {
        eng::ImageView* imgLock = nullptr;
        eng::Text* txtLock = nullptr;
        eng::ImageView* imgLockMark = nullptr;
    };

    static eng::Ptr<HomeLayer> create();
    // Builds the home scene and makes it the running one; null (and nothing replaced) on failure.
    static eng::Scene* showHomeScene();

    HomeLayer() : WndBase(kLayout, Placement::ByCreator) {}
    ~HomeLayer() override;

    // Shown with its scene rather than opened: open while it is up in the running scene.
    bool isOpened() const override { return isRunning() && isVisible(); }
    void open() override;
    void close(bool remove = true) override;
    void judgeOpenBuild();

    // The tutorial switches dragging off and forces the next touch end on a building to count as a tap.
    void setCanDrag(bool on) { _isCanDrag = on; }
    void setGuideTap(bool on) { _isGuideTap = on; }
    float townOffset() const { return getPositionX(); }
    // The scene's chat panel, which folds away whenever the town is touched.
    void setChat(Chat* chat) { _chat = chat; }
    // The scene that holds the town, set when the home scene is built.
    void setHomeScene(eng::Scene* scene) { _homeScene = scene; }
    // The campaign-entry overlay: for building id 0, a dimmed town with a finger over the campaign entry;
    // a touch near the finger opens the campaign. Other ids show nothing.
    void addClipping(IsBuildOpen id);
    // What lights the red points of the trips and homage buildings.
    static bool isTripWaiting();
    static bool isHomageReady();

private:
    bool init() override;
    void onEnter() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchMoved(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void onTouchCanceled(eng::Widget* widget) override;

    void bindBuilding(eng::Node* container, const std::string& suffix);
    void refreshLocks();
    void onUpdateRedPoint();
    void updateGuildPoint();
    void onHandleWithOpen(eng::Button* button);
    void goTo(const std::string& button);
    void scaleBuilding(eng::Widget* widget, float factor);

    // The feature behind each building.
    void onGotoHRD();
    void onGotoJiaoFei();
    void onGotoGuild();
    void onGotoPvpPk(bool practice);
    void onGotoShop();
    void onGotoRaffle();
    void onGotoLiLian();
    void onGotoRankingList();
    void onGotoCanBai();
    void onGotoHarem();
    // The go-to operations that no building leads to; the tutorial and other screens may use them.
public:
    void onGotoFB();
    void onGotoBag();
    void onGotoHero();
    void onGotoMaJiu();
    void onGotoLGC();
    void onGotoPvpPractice() { onGotoPvpPk(true); }
    // Lists the game has no screen for; they answer with their tip.
    void onGotoEnemyList();
    void onGotoHunterList();

private:
    void clippingBattle();
    // The building and lock effects leave the animation cache with the town.
    void onReleaseArmature();
    eng::WeakPtr<Chat> _chat;
    eng::Vec2 _lastTouch;
    eng::Vec2 _beganTouch;
    bool _isMoved = false; // the drag sound has not played yet during this touch
    std::map<std::string, BuildImgUI> _buildImgUIs;
    std::map<std::string, BuildLoadLockAndMarkUI> _buildLockUIs;
    eng::Scene* _homeScene = nullptr;
    eng::Node* _buildContainer = nullptr; // "Image_2", which holds the buildings
    eng::ImageView* _imgBackground = nullptr;
    eng::ImageView* _imgFigure = nullptr;
    UserInfo* _userInfo = nullptr;
    bool _isShown = false;
    bool _isCanDrag = true;
    bool _isGuideTap = false;
    bool _isBusy = false; // the tavern is being opened
};
