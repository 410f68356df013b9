#pragma once
// The detail of one hero inside the hero group: four pages (attributes and skills, equipment, stars,
// fetters) behind four page buttons, and a scrolling list of every owned hero's head; a tap on a head
// makes that hero current on the page that shows. Made on first use by the group, then shown and hidden,
// never closed. Each showing opens on the equipment page; callers that want another call showPage after.
//
// The pages are HeroDetailPage classes (see HeroDetailPage.h for how one plugs in), made on first need by
// makePage: HeroInfoPage and HeroEquipPage (features/heroes/wnd), HeroStarPage
// (features/heroes/star/HeroStarPage.h) and FettersWnd (features/heroes/fetters/FettersWnd.h).

#include "features/heroes/wnd/HeroDetailPage.h"
#include "ui/WndBase.h"
#include "ui/group/ProgressiveFill.h"

#include <array>
#include <map>

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
class Widget;
} // namespace eng

class WuJiangInfo;

class HeroDetailWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_wuJiang_erJiTongYong.csb";
    static constexpr int kPages = 4;
    static constexpr int kHeadsAtOnce = 7; // heads 1 to 7 fill in the frame the list loads
    static constexpr int kInfoTag = 32001;
    static constexpr int kStarTag = 38001;
    static constexpr int kNoHero = -1;

    static eng::Ptr<HeroDetailWnd> create() { return make<HeroDetailWnd>(); }
    HeroDetailWnd();
    ~HeroDetailWnd() override;

    // The page class of a type, freshly made; null when it cannot be built (or is not part of the game).
    static eng::Ptr<HeroDetailPage> makePage(HeroDetailPageType type);

    // The current hero: uid, or -1 when the player does not own it. The pages are not told.
    void setHeroUid(int uid);
    int heroUid() const { return _heroUid; }
    // The heroes the arrows and swipes walk through, in key order: a map of the hero list's page, or all
    // owned heroes. A hero outside the map is replaced by its first; an empty map changes nothing.
    void updateHeros(const std::map<int, WuJiangInfo*>& heroes);
    // Brings the page to the front for the current hero.
    void showPage(HeroDetailPageType type);
    HeroDetailPageType curPage() const { return _curPage; }
    // Makes uid current on the page that shows, and redraws the red points.
    void updateCurPageInfo(int uid);

    HeroDetailPage* getInfoPage() { return getPage(HeroDetailPageType::Info); }
    HeroDetailPage* getEquipPage() { return getPage(HeroDetailPageType::Equip); }
    HeroDetailPage* getStarPage() { return getPage(HeroDetailPageType::Star); }
    HeroDetailPage* getFettersPage() { return getPage(HeroDetailPageType::Fetters); }
    // The page of that type, made on first use; null when it cannot be made.
    HeroDetailPage* getPage(HeroDetailPageType type);
    // The page of that type when it has been made.
    HeroDetailPage* peekPage(HeroDetailPageType type) const;

    // Called by the pages; the hero walk of the arrows and swipes is turned off, so the current hero stays.
    void switchToPreHero() {}
    void switchToNextHero() {}
    // Hides a page's previous or next arrow; needs nothing of the window, so pages call it in their init.
    static void setNextJianTouArm(eng::Widget* arrow);

    void setVisible(bool visible) override;
    bool isOpened() const override { return _shown; }
    // The back key: the group goes back to the list (or out of the group).
    void close(bool remove = true) override;

    // For tests and journeys: heads filled so far, and the positions of the walk.
    int headsFilled() const { return static_cast<int>(_heads.size()); }
    const std::map<int, int>& walkPositions() const { return _positions; }
    int walkPosition() const { return _curPosition; }

private:
    struct Head {
        eng::Widget* item = nullptr;
        eng::ImageView* frame = nullptr;
        eng::ImageView* picture = nullptr;
        eng::ImageView* unitType = nullptr;
        eng::ImageView* formation = nullptr;
        eng::Text* level = nullptr;
        int position = -1;
        int uid = kNoHero;
    };

    bool init() override;
    void visitNode(eng::Node* node, const std::string& name, int tag) override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void updateRedPoint();
    void getHeroInfos();
    void loadHeroHeadInfos();
    bool loadHeroInfo(int position);
    void setHeroCellInfo(Head& head, const WuJiangInfo& hero);
    void updateHeroHeadInfos();
    void updateBtnState();
    int pageOfButton(const eng::Widget* widget) const;

    int _heroUid = kNoHero;
    std::map<int, int> _positions; // the walk: position -> uid
    int _curPosition = 0;
    HeroDetailPageType _curPage = HeroDetailPageType::Equip;
    std::array<HeroDetailPage*, kPages> _pages{}; // children, owned through the scene graph
    std::array<eng::Button*, kPages> _pageButtons{};
    std::array<eng::ImageView*, kPages> _redPoints{};
    eng::ListView* _headList = nullptr;
    eng::Widget* _headTemplate = nullptr;
    std::map<int, int> _headUids; // display position (from 1) -> uid
    std::map<int, Head> _heads;   // display position -> bound head
    ProgressiveFill _fill{"heroHeadFill"};
    bool _shown = false;
    bool _registered = false;
};
