#pragma once
// The player's heroes, one page per grade and a page of all grades, in rows of two cells: head in its
// grade frame, unit type, stars, level, worn equipment, formation mark and red point. A tap opens the
// hero's detail. The heroes of a page are sorted: those in the card formation first, then by grade, star
// and level, each higher first. Rows are reused across pages and the cells fill progressively, so a page
// of a hundred heroes opens in one frame.

#include "ui/WndBase.h"
#include "ui/group/ProgressiveFill.h"

#include <array>
#include <map>
#include <vector>

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
class Widget;
} // namespace eng

class WuJiangInfo;

class HeroListWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_wuJiang_lieBiao.csb";
    static constexpr int kAllGrades = 10; // the page of all grades
    static constexpr int kCellsPerRow = 2;
    static constexpr int kNoHero = -1;
    static constexpr int kStars = 5;
    static constexpr int kGuideCellTag = 32000;
    static constexpr int kAdvanceGuideCellTag = 38000;

    static eng::Ptr<HeroListWnd> create() { return make<HeroListWnd>(); }
    HeroListWnd();
    ~HeroListWnd() override;

    // The hero ordering of the list and of the detail's head list: true when a comes before b.
    static bool sortHeroInfos(const WuJiangInfo* a, const WuJiangInfo* b);

    // Opens the detail of the hero with the current page's heroes; nothing for -1.
    void gotoHeroDetail(int uid);
    // Rebuilds every page from the owned heroes and shows the current one.
    void loadHeroInfos();
    // Shows one page (a grade 1 to 6, or kAllGrades).
    void loadHeroInfos(int page);
    int currentPage() const { return _page; }
    // The page's heroes by display position.
    const std::map<int, WuJiangInfo*>& pageHeroes(int page) const;

    void setVisible(bool visible) override;
    bool isOpened() const override { return _shown; }
    // The back key leaves the group.
    void close(bool remove = true) override;

    // Cells showing a hero now (the journeys count the progressive fill with it).
    int cellsShown() const;
    int rows() const;

private:
    struct Cell {
        eng::Button* button = nullptr;
        eng::ImageView* frame = nullptr;
        eng::ImageView* head = nullptr;
        eng::ImageView* unitType = nullptr;
        eng::ImageView* formation = nullptr;
        eng::ImageView* typeBadge = nullptr;
        eng::Text* name = nullptr;
        eng::Text* level = nullptr;
        eng::ImageView* redPoint = nullptr;
        std::array<eng::ImageView*, kStars> stars{};
        std::map<int, eng::ImageView*> equipment; // by slot: 0, 1, 3, 4
    };

    bool init() override;
    void visitNode(eng::Node* node, const std::string& name, int tag) override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void resetList();
    bool loadHeroInfo(int position);
    void getListItemInfo(int row);
    void setHeroCellInfo(Cell& cell, const WuJiangInfo& hero);
    void onHeroSelect(eng::Button* button);
    void onBtnPageSelect(eng::Button* button);
    const Cell* cellOf(const eng::Widget* widget) const;
    void showFormationButton(bool on);

    int _page = kAllGrades;
    std::map<int, std::map<int, WuJiangInfo*>> _pages; // by page, then display position
    std::map<int, eng::Button*> _pageButtons;          // by grade
    std::map<int, eng::ImageView*> _pageRedPoints;
    eng::ListView* _list = nullptr;
    eng::Ptr<eng::Widget> _rowTemplate;
    std::vector<Cell> _cells; // bound cells in display order, two a row
    ProgressiveFill _fill{"heroListFill"};
    bool _shown = false;
    bool _registered = false;
};
