#pragma once
// Starting a training in an open, empty position: the player picks one of his free heroes and sets how
// many short, middle and long training orders to spend; the window shows the time in minutes and the
// level the hero will reach, refuses heroes of level 50 and up and orders that would take the hero past
// level 49, and sends the start request.

#include <map>
#include <string>
#include <vector>

#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
class Widget;
} // namespace eng

class LGCDataManager;
class UserInfo;
class WuJiangInfo;

class LianGongChangSelectWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_lianGongChang_XuanZeGuaJiDan.csb";
    static constexpr int kShowType = 36;
    static constexpr int kTopLevel = 50; // heroes at this level train no more
    static constexpr int kCellsPerRow = 4;
    static constexpr int kFirstCellTag = 40001;
    static constexpr int kMediumPlusTag = 40002;
    static constexpr int kStartTag = 40003;

    // Null when one is open already or the window cannot be built.
    static eng::Ptr<LianGongChangSelectWnd> create();
    LianGongChangSelectWnd() : WndBase(kLayout) {}
    ~LianGongChangSelectWnd() override;

    void onBtnCancel() { close(true); }
    int getTotalTime() const;
    int getTotalExp() const;
    bool isExpOverFlow() const;
    static std::vector<WuJiangInfo*> getHeroInfosInLGC();
    static void sortHeroList(std::vector<WuJiangInfo*>& heroes);
    static int getInitHeroUidOfSelect();
    static void judgeHeroOrder(int grade, eng::ImageView* image);
    // The list's rows for h free heroes.
    static int rowsFor(int heroes) {
        return heroes <= kCellsPerRow ? 1 : (heroes + kCellsPerRow) / kCellsPerRow;
    }

    int selectedUid() const { return _selectedUid; }
    int countOf(int row) const { return _pillRows.at(row).count; }

private:
    struct LianGongMuInfo {
        int goodsUid = -1;
        int count = 0;
        int maxCount = 0;
        std::string goodsId;
        eng::Widget* rowNode = nullptr;
        eng::Text* countText = nullptr;
        eng::Text* ownedText = nullptr;
        eng::Button* plusBtn = nullptr;
        eng::Button* minusBtn = nullptr;
    };
    struct HeroListSelect {
        eng::ImageView* cell = nullptr;
        eng::ImageView* headImage = nullptr;
        eng::Text* levelText = nullptr;
        eng::Text* nameText = nullptr;
        eng::Widget* selectMark = nullptr;
        int uid = -1;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void resetHeroInfo();
    void loadHeroList();
    void loadPropInfo();
    void onHeaderCellTouch(HeroListSelect& cell);
    void loadCurSelectHeroInfo();
    void selectSymbol(eng::Vec2) {}
    void onPlusProp(int row);
    void onSubProp(int row);
    void onUpdateGainAndCost();
    void onBtnSure();
    const WuJiangInfo* pickedHero() const;

    UserInfo* _userInfo = nullptr;
    LGCDataManager* _store = nullptr;
    int _rowCount = 1;
    int _selectedUid = -3;
    int _markedUid = -3;
    std::map<int, LianGongMuInfo> _pillRows;
    std::map<int, HeroListSelect> _heroCells;
    eng::Widget* _panel = nullptr;
    eng::Button* _close = nullptr;
    eng::Button* _start = nullptr;
    eng::Button* _exchange = nullptr;
    eng::ListView* _list = nullptr;
    eng::Text* _targetLevel = nullptr;
    eng::Text* _minutes = nullptr;
};
