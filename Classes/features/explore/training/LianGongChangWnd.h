#pragma once
// The training ground: six positions as small frames and as a carousel of large cards, the hero training
// in the selected position with his projected level, experience bar and countdown, and the player's
// stamina, copper and ingots. From here a position is unlocked for copper, a hero sent to a free one
// (through the pick window), a training stopped early, a finished one collected, or finished at once for
// ingots; the last two confirm in the small popup LiangGongChangRefresh (LiangGongChangRefresh.h).

#include <functional>
#include <map>

#include "ui/WndBase.h"

namespace eng {
class Armature;
class Button;
class ImageView;
class LoadingBar;
class Text;
class Widget;
} // namespace eng

class ItemRotatePanel;
class LGCDataManager;
class UserInfo;
class WuJiangInfo;

class LianGongChangWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_lianGongChang_GuaJi.csb";
    static constexpr int kShowType = 35;
    static constexpr int kPositions = 6;
    static constexpr int kTrainingBuilding = 5;
    static constexpr int kFirstFrameTag = 40000;
    static constexpr int kFinishOnceTag = 40100;
    static constexpr const char* kFastingOnce = "fastingOnce";
    static constexpr int kFastingJustDone = 10;
    static constexpr int kFastingShown = 1;

    // Null when the training building is closed (its message is shown) or the window cannot be built.
    static eng::Ptr<LianGongChangWnd> create();
    LianGongChangWnd() : WndBase(kLayout) {}
    ~LianGongChangWnd() override;

    void setCallFunc(std::function<void()> callback) { _quitCallback = std::move(callback); }
    int getLastOpenPos() const;
    int getPracticeHeroNum() const;
    void onFail() {}
    static bool ifListen(const eng::Widget* widget, const std::string& name, int tag);
    // The mark of a finish at once kept in the settings (kFastingJustDone while one waits for its show).
    static void setFastingOnce(int value);
    // A money row: large amounts in tens of thousands beside their unit.
    static void showMoney(int amount, eng::Text* value, eng::Text* unit);

    // The ingots a finish at once costs now: free before the first one of the tutorial, then by the
    // server's count of them.
    static int getAcerCostByFinishOnce(int resetTimes, bool tutorialFree);
    int getAcerCostByFinishOnce() const;
    // The experience the hero of the selected position gains in t seconds of training.
    int getTotallExp(int seconds) const;

    int curPos() const { return _curPos; }
    int shownLevel() const { return _shownLevel; }
    ItemRotatePanel* carousel() const { return _carousel; }
    void onUpdateHeroesInPos();

private:
    // The widgets of one small position frame.
    struct PracticeHeroInfo {
        eng::ImageView* frame = nullptr;
        eng::ImageView* head = nullptr;
        eng::Widget* emptyMark = nullptr;
        eng::Widget* unlockMark = nullptr;
        eng::Widget* lockText = nullptr;
    };

    bool init() override;
    void onExit() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    void onShowUserInfo();
    void onBtnRootImg();
    void onBtnFrame(eng::Widget* widget);
    bool judgeSelectPosLocked(int pos);
    void onPosNotMeetHero();
    void onGotoHeroSelect(int pos);
    void onOpen();
    void onBtnCancel();
    void onBtnSure();
    void onBtnFinishOnce();
    void onShowAcerCostByFinishOnce();
    void judgeShowArmatureByFinishOnce();
    void resetCurPosShowInfo();
    void onShowCurPosShowInfo();
    void onShowByHeroInPos();
    void onShowCurHeroExpInfo();
    void onShowCurHeroPracitceTimeAtSwitch();
    void onShowCurHeroExpAndLev();
    void showUpgradeArm();
    void timerCnt();
    void resetHeroInfoOfPos();
    void onShowHeroesInfoOfPos();
    void buildPanelNode();
    void setRotateItem(eng::Widget* card);
    void onCarouselItem(eng::ImageView* front);
    void onHeroSelectSymbol();
    void resetHeroSelectSymbol();
    void showArm_lianGong();
    void fillCard(eng::Widget* card, const WuJiangInfo& hero);
    void turnGlow(eng::Widget* card, bool on);
    eng::Widget* cardOf(int pos) const;
    WuJiangInfo* heroOf(int pos) const;

    UserInfo* _userInfo = nullptr;
    LGCDataManager* _store = nullptr;
    WuJiangInfo* _curHero = nullptr;
    int _curPos = 1;
    int _prevPos = -3;
    int _shownLevel = 0;
    int _lastUpgradeLevel = 0;
    eng::Vec2 _touchBeganPos;
    std::function<void()> _quitCallback;
    eng::Armature* _selectArmature = nullptr;
    std::map<int, PracticeHeroInfo> _frames;
    ItemRotatePanel* _carousel = nullptr;

    eng::Widget* _root = nullptr;
    eng::Widget* _heroPanel = nullptr;
    eng::Text* _level = nullptr;
    eng::Text* _nextLevel = nullptr;
    eng::Text* _countdown = nullptr;
    eng::Widget* _countdownIcon = nullptr;
    eng::LoadingBar* _expBar = nullptr;
    eng::Text* _expNow = nullptr;
    eng::Text* _expNeed = nullptr;
    eng::Widget* _startMarker = nullptr;
    eng::Widget* _progressMarker = nullptr;
    eng::Widget* _panelNode = nullptr;
    eng::ImageView* _cardTemplate = nullptr;
    eng::Widget* _finishedMark = nullptr;
    eng::Button* _stop = nullptr;
    eng::Button* _collect = nullptr;
    eng::Button* _finishOnce = nullptr;
    eng::Widget* _priceGroup = nullptr;
    eng::Text* _price = nullptr;
    eng::ImageView* _priceIcon = nullptr;
    eng::Button* _close = nullptr;
    eng::Text* _stamina = nullptr;
    eng::Text* _staminaMax = nullptr;
    eng::ImageView* _staminaIcon = nullptr;
    eng::Button* _buyStamina = nullptr;
    eng::Text* _copper = nullptr;
    eng::Text* _copperUnit = nullptr;
    eng::ImageView* _copperIcon = nullptr;
    eng::Button* _buyCopper = nullptr;
    eng::Text* _ingots = nullptr;
    eng::Text* _ingotUnit = nullptr;
    eng::ImageView* _ingotIcon = nullptr;
};
