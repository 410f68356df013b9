#pragma once

#include <map>
#include <string>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class Label;
class LoadingBar;
class Text;
} // namespace eng

class UserInfo;

// The feature buttons of the main-screen frame: 1-5 along the bottom, 6-13 down the side.
enum class UserWndPageType : int {
    None = 0,
    Campaign = 1,
    Heroes = 2,
    Backpack = 3,
    Tasks = 4,
    Friends = 5,
    Mailbox = 6,
    HeroCollection = 7,
    FreeStamina = 8,
    Welfare = 9,
    DailySign = 10,
    NoviceSign = 11,
    LevelUpTasks = 12,
    TestGift = 13,
};

// The frame over the town: the player's picture, level, experience, stamina and money, and the feature
// buttons with their red points. Buttons show only once their building is open, packed into the first
// slots of their row so that no gap shows. A tap on a page button (onBtnPageSelect) is taken in
// onTouchEnded and goes on to switchToPage; the event and condition registrations (registeFunc) are made
// in init and end with the frame.
class UserWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_zhuJieMian_TongYongKuang.csb";
    static constexpr const char* kNodeName = "userWnd";
    // Set once the player's own guild has been fetched on the way into it; cleared before asking.
    static inline bool _isEnterGuild = false;
    // The meal window took the meal: the notice goes before the next second's check.
    void hideMealNotice();

    static eng::Ptr<UserWnd> create();
    UserWnd() : WndBase(kLayout, Placement::ByCreator) {}
    ~UserWnd() override;

    // The sign-in state was fetched once this run.
    static inline bool _isRequestSign = false;
    // The chat channel was joined once this run.
    static inline bool _isChatJoin = false;
    // The growth gift entry and its mark on the frame in the running scene; the growth gift's answers show
    // and hide them through the entry view the frame installs on entering.
    static inline eng::WeakPtr<eng::Button> _bthLvupTask;
    static inline eng::WeakPtr<eng::ImageView> _imgLvupTask;

    // Shown with its scene rather than opened: open while it is up in the running scene.
    bool isOpened() const override { return isRunning() && isVisible(); }
    void loadUserInfo();
    // The detail of the iron-blood tokens, alone over the town; tip 37 when the player has none.
    void showTokenDetail();
    void onShowGeneralMenu();
    // The online gift chest on the frame, or null when no gift runs.
    const eng::Node* onlineGift() const { return _onlineGift.get(); }
    void switchToPage(UserWndPageType page);
    // onBtnGuild: no widget of the frame opens the guild; the town's guild hall does, in
    // HomeLayer::onGotoGuild, which logs its steps.

private:
    eng::ImageView* _noticeStrip = nullptr;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void update(float dt) override;

    void bindPages();
    void initRedArm();
    void initGroableTimeLable();
    void addArmToButtonFB();
    void useTestGift();
    void onGotoMailbox();
    void initKVScollLabel();
    bool onGetBuildMeg(const std::string& name) const;
    void insertBtnToTemps(bool flag, UserWndPageType page, std::map<UserWndPageType, eng::Button*>& group);
    void onGetGeneralMenu();
    void updateRedPoints();
    void initSignState();
    void showNoviceSign();
    void registeTimerListener();
    void unregisteTimerListener();
    void onTimeForManualRecover(int mealIndex, long long begin, long long end);
    void enableManualRecover(int mealIndex, bool show);
    void loadUserMeg();
    void loadUserLiangCao();
    void loadUserMoney();
    void loadUserExp();
    void loadTips();
    void initLvUpgrade();
    void updateSignRedPoints();
    bool checkManualRecoverState(int mealIndex) const;

    UserInfo* _userInfo = nullptr;
    UserWndPageType _curPage = UserWndPageType::None;
    std::map<UserWndPageType, eng::Button*> _pageBtns;
    std::map<UserWndPageType, eng::ImageView*> _pageRedPoints; // null for pages without one
    std::map<UserWndPageType, eng::Vec2> _slotPositions;
    std::map<UserWndPageType, eng::Button*> _bottomBtns;
    std::map<UserWndPageType, eng::Button*> _sideBtns;

    eng::ImageView* _imgHead = nullptr;
    eng::Text* _txtName = nullptr;
    eng::Text* _txtLevel = nullptr;
    eng::LoadingBar* _barExp = nullptr;
    eng::Text* _txtExp = nullptr;
    eng::Text* _txtStamina = nullptr;
    eng::Text* _txtStaminaMax = nullptr;
    eng::Text* _txtIngots = nullptr;
    eng::Text* _txtIngotsUnit = nullptr;
    eng::Text* _txtCopper = nullptr;
    eng::Text* _txtCopperUnit = nullptr;
    eng::Text* _txtTokens = nullptr;
    eng::Button* _btnTokens = nullptr;
    eng::Button* _btnHeader = nullptr;
    eng::Button* _btnBuyStamina = nullptr;
    eng::Button* _btnBuyCopper = nullptr;
    eng::Button* _btnIntro = nullptr;
    eng::ImageView* _noticeOfchiken = nullptr; // the meal button's notice
    eng::Label* _clockLabel = nullptr;
    eng::WeakPtr<eng::Node> _onlineGift;
};
