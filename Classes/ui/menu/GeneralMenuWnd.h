#pragma once
// The menu bar of full-screen feature windows: title, back button, stamina and money with their
// exchange shortcuts, the formation button and the page buttons (home, heroes, pack, tasks, relations)
// with their red points. Only the pages whose building is open show, packed to the left.
// init binds the layout's nodes by name (the visitNode step) and then subscribes and fills the bar.

#include "ui/WndBase.h"
#include "ui/menu/GeneralMenuMgr.h"

#include <functional>
#include <map>

namespace eng {
class Button;
class ImageView;
class Text;
} // namespace eng

// The title shown is UI text 61 + the value; values from 13 up show none.
enum class GenWndTitleType : int {
    None = 0,
    Arena = 1,
    BloodBattle = 4,
    Tavern = 5,
    Heroes = 6,
    Backpack = 7,
    Handbook = 8,
    Merchant = 9,
    Rankings = 10,
    Relations = 11,
    Mail = 12,
};

class GeneralMenuWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_tongYong_TongYongCaiDan.csb";
    static constexpr float kShowPagesDelay = 0.1f;

    static eng::Ptr<GeneralMenuWnd> create() { return make<GeneralMenuWnd>(); }
    GeneralMenuWnd();

    void setTitleType(GenWndTitleType type);
    // An empty callback keeps the previous one.
    void setQuitCallBack(std::function<void()> callback);
    void loadUserInfo();
    void loadUserLiangCao();
    void loadUserMoney();
    void playAnimate();
    void updateRedPoints();
    void onShowGeneralMenu();
    void switchToPage(GenMenuPageType page);
    bool isPageShown(GenMenuPageType page) const;
    bool isRedPointShown(GenMenuPageType page) const;

    void onEnter() override;

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void updateTitlePng();
    // The home and backpack pages never show a red point.
    void updateHomeRedPoint();
    void updatePackRedPoint();
    void updateHeroRedPoint();
    void updateTaskRedPoint();
    void updateRelationRedPoint();
    void onGetGeneralMenu();
    void onBtnPageSelect(eng::Button* button);
    void onGotoHome();
    void onGotoHero();
    void onGotoPack();
    void onGotoTask();
    void onGotoRelation();
    void onGotoMission();
    // The menu's subscriptions (role data, heroes, tasks, friends, building states), all owned by the
    // menu; unregisteFunc ends them, as the destructor does.
    bool registeFunc();
    void unregisteFunc();
    void showRedPoint(GenMenuPageType page, bool on);

    GenWndTitleType _title = GenWndTitleType::None;
    std::function<void()> _quit;
    eng::Button* _back = nullptr;
    eng::Button* _copperExchange = nullptr;
    eng::Button* _staminaExchange = nullptr;
    eng::Button* _formation = nullptr;
    eng::ImageView* _staminaIcon = nullptr;
    eng::ImageView* _copperIcon = nullptr;
    eng::ImageView* _ingotIcon = nullptr;
    eng::Text* _stamina = nullptr;
    eng::Text* _staminaMax = nullptr;
    eng::Text* _ingots = nullptr;
    eng::Text* _ingotUnit = nullptr;
    eng::Text* _copper = nullptr;
    eng::Text* _copperUnit = nullptr;
    eng::Text* _titleText = nullptr;
    eng::Vec2 _ingotsAt;
    eng::Vec2 _copperAt;
    std::map<GenMenuPageType, eng::Button*> _pageButtons;
    std::map<GenMenuPageType, eng::ImageView*> _redPoints;
    std::map<GenMenuPageType, eng::Button*> _shownPages;
    std::map<GenMenuPageType, eng::Vec2> _pagePositions;
};
