#pragma once
// The ranked rooms' lobby: the open rooms as cards in the scrolling two-column list, each with its kind,
// its fighters and watchers and the buttons to fight in it (after choosing a hero) or to watch it, and the
// button that opens a new room. The room list's change events are only recorded; the frame update applies
// one kind of change a frame, additions first.

#include <vector>

#include "battle/net/PWSHomeManager.h"
#include "engine/base/Ref.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class Node;
class ImageView;
class Text;
class Widget;
} // namespace eng

class Clip_PWS;
class HeroSelectWnd;

// One room's card and the nodes the lobby changes on it.
struct PWS_HOME_UI {
    eng::ImageView* card = nullptr;
    eng::Widget* join = nullptr;       // "Button_19"
    eng::Widget* joinButton = nullptr; // "Button_2_1"
    eng::ImageView* joinLabel = nullptr;
    eng::Widget* watch = nullptr;       // "Button_20"
    eng::Widget* watchButton = nullptr; // "Button_2_2"
    eng::ImageView* watchLabel = nullptr;
    eng::ImageView* title = nullptr;
    eng::Text* fighters = nullptr;
    eng::Text* watchers = nullptr;
    std::vector<eng::ImageView*> figures; // "Image_2_2" to "Image_2_7"
    int uid = 0;
    bool elite = false;
};

class JJCPaiWeiHome : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_paiweisai_chuangjian1.csb";
    static constexpr float kViewX = 0, kViewY = 120, kViewW = 720, kViewH = 953;
    static constexpr float kCardW = 311, kCardH = 195;
    static constexpr float kSpacingRL = 20, kSpacingUD = 75, kMarginLeft = 39;
    static constexpr int kListZ = 10;
    static constexpr int kPickerZ = 100;
    static constexpr int kSeats = 6;
    static constexpr int kTextNoTokens = 10489;
    static constexpr int kTextNotFighting = 10490;
    static constexpr int kTextNoEliteHero = 10493;
    static constexpr int kTextNoNormalHero = 10482;

    static eng::Ptr<JJCPaiWeiHome> create() { return make<JJCPaiWeiHome>(); }
    JJCPaiWeiHome() : WndBase(kLayout) {}
    ~JJCPaiWeiHome() override;

    void update(float dt) override;

    // For tests: the cards in the order they were added, and the list.
    const std::vector<PWS_HOME_UI>& cards() const { return _cards; }
    Clip_PWS* list() const { return _list; }
    HeroSelectWnd* picker() const { return _picker.get(); }

    // The hero choice for joining a room, and its confirmation.
    void btnSelectHero(int roomUid, bool elite);
    void onHeroEnsured(int heroUid, int roomUid);

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void addNewHome();
    void changeHomeInfo();
    void deleteHome();
    void addHome(const PWS_HomeInfo& room);
    void initItemUI(PWS_HOME_UI& ui);
    void initItemInfo(PWS_HOME_UI& ui, const PWS_HomeInfo& room);
    void showFigures(PWS_HOME_UI& ui, int count);
    const PWS_HOME_UI* cardOf(eng::Widget* widget) const;
    void onCreate();
    void onJoin(const PWS_HOME_UI& card);
    void onWatch(const PWS_HOME_UI& card);
    void closePicker();
    static bool holdsToken();

    eng::Button* _create = nullptr;
    eng::ImageView* _template = nullptr;
    eng::Node* _none = nullptr; // the word that no room is open
    Clip_PWS* _list = nullptr;
    eng::WeakPtr<HeroSelectWnd> _picker; // on the scene, over its top menu
    std::vector<PWS_HOME_UI> _cards;
    std::vector<PWS_HomeInfo> _added, _changed;
    std::vector<int> _deleted;
};
