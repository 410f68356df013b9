#pragma once
// The base of the victory pages of the real-time modes: it binds the widgets of the shared victory
// layout, lists the goods gained with a pop-in one cell after the other, and lights the ingot and
// general-soul-stone marks. `createByType` picks the page of a PvE mode.

#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "features/pve/PveBattleGain.h"
#include "ui/WndBase.h"

enum class PveChapterType : int;

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
} // namespace eng

class BattleWinLayer : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_tongYong_WinLayer.csb";
    static constexpr int kZOrder = 10002;

    // The window of the mode, placed on the running scene; null for the card battle's page (which this
    // shows too, as the sweep's result) and for any other type.
    static WndBase* createByType(PveChapterType type);
    static void showSweepLevelUp();

protected:
    BattleWinLayer();

    bool init() override { return true; }
    bool bindWidgets();

    void loadGoodsInfos();
    void initGoodsList(int rowsToAdd, int rowsToRemove);
    void setGoodsCell(int index, const std::string& goodsId, int count);
    void showGoodsItem(int index);
    void correctListPos(int index);
    void correctGoodsPos(float offset);
    bool isHeroUpGrade();
    void showUIForJF_HRD();
    // After showUIForJF_HRD: what stays stands closer under the paper's top edge, and the paper ends a
    // margin below continue.
    void fitPaperWithoutExp();
    void addArmatureWithGetHS(const std::string& goodsId, int count);
    // The backpack uid of a goods cell touched, 0 for anything else.
    int goodsUidOf(const eng::Widget* widget) const;

    // One attribute row of the hero's level-up panel: the value before and its growth.
    struct HeroInfoOnlyForUp {
        eng::ImageView* image = nullptr;
        eng::Text* label = nullptr;
        eng::Text* text = nullptr;
    };
    static constexpr int kAttrRows = 6;

    bool _heroUpGrade = false;
    PveBattleGain _gain;
    eng::Node* _root = nullptr;
    eng::ImageView* _heroPanel = nullptr;
    eng::ImageView* _heroLevelBox = nullptr;
    eng::Text* _levelBefore = nullptr;
    eng::Text* _levelAfter = nullptr;
    eng::ImageView* _heroPicture = nullptr;
    std::map<int, HeroInfoOnlyForUp> _attrRows;
    std::map<int, eng::ImageView*> _arrows;
    eng::Widget* _paper = nullptr;
    eng::Widget* _expBlock = nullptr;
    eng::Text* _heroLevel = nullptr;
    eng::Widget* _expBar = nullptr;
    eng::Text* _heroExp = nullptr;
    eng::Widget* _roleExpBlock = nullptr;
    eng::Text* _roleExp = nullptr;
    eng::Widget* _copperBlock = nullptr;
    eng::Text* _copper = nullptr;
    eng::ListView* _list = nullptr;
    eng::Widget* _rowModel = nullptr;
    eng::Widget* _spoilsCaption = nullptr;
    eng::Button* _continue = nullptr;
    eng::Button* _again = nullptr;
    eng::Text* _againLabel = nullptr;
    eng::Widget* _divider = nullptr;
    eng::ImageView* _mark1 = nullptr;
    eng::ImageView* _mark2 = nullptr;
    eng::ImageView* _ingotMark = nullptr;
    eng::Text* _ingotCount = nullptr;
    std::map<const eng::Node*, eng::Vec2> _saved;

private:
    eng::Vec2 savedOf(const eng::Node* node) const;
    void save(eng::Node* node);

    std::map<int, eng::ImageView*> _cells;
    std::map<int, eng::ImageView*> _cellImages;
    std::map<int, eng::Text*> _cellCounts;
    std::map<int, eng::Vec2> _cellImagePos;
    std::map<int, int> _cellUids;
    int _shownGoods = 0;
};
