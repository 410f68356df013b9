#pragma once
// One backpack item at length: its picture in its grade's frame, name, grade, count and description;
// for equipment its strengthening, attributes, suit and sale price. Its buttons sell the item (unlocked
// equipment only) and use it, which means something of its own for each goods kind: props are used up
// with a chosen count or lead to the window they serve, soul stones lead to their hero or make him.
// It lives in the backpack group, or alone for a single item; it follows the backpack and quits when
// its item is gone. The dialog is as tall as what the item shows: a prop with nothing to do here is a
// short sheet, equipment with its rows, suit and buttons a long one.

#include "ui/WndBase.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace eng {
class Button;
class ImageView;
class Node;
class Text;
class Timeline;
class Widget;
} // namespace eng

class GoodsInfo;
class WuJiangInfo;
class ZhuangBeiInfo;

class GoodsDetailWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_beiBao_xiangXi.csb";
    static constexpr const char* kUseEffect = "tx_daojuShiYong.csb";
    static constexpr int kUseButtonTag = 44001;
    static constexpr float kButtonSpread = 150;

    static eng::Ptr<GoodsDetailWnd> create() { return make<GoodsDetailWnd>(); }
    GoodsDetailWnd();

    void setQuitCallBack(std::function<void()> callback) { _quit = std::move(callback); }
    void setGoodsUid(int uid);
    int goodsUid() const { return _uid; }
    void setVisible(bool visible) override;
    // Shown and hidden inside its group rather than opened and closed.
    bool isOpened() const override { return _shown; }
    // Inside its group closing it (the back key) goes back to the backpack; alone it is removed.
    void close(bool remove = true) override;
    void onQuit();

    void loadGoodsInfo();
    void onBtnPlus();
    void onBtnReduce();
    void onBtnSelectMax();
    void onBtnUse();
    void onBtnSale();
    void onHandleSaleSucc(int uid, int count);
    int selectedCount() const { return _selected; }
    bool isSelectorShown() const;
    // The dialog's height as fitted to the item shown.
    float dialogHeight() const;
    // The heroes, by uid, that can wear the piece: nothing in its slot, its hero type, its grade as star.
    static std::map<int, WuJiangInfo*> getHerosCanUseEquip(const ZhuangBeiInfo& equipment);

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;
    void loadEquipDetail(const ZhuangBeiInfo& equipment);
    void setEquipSuitShow(const ZhuangBeiInfo& equipment);
    void updateBtnState();
    void judgeIsCanSynthesis(int count, int grade);
    void showGoodsBaseInfo(bool show);
    void showEquipDetailInfo(bool show);
    void showSelectInfo(bool show);
    void loadSelectInfo();
    void fitToContents();
    float fitDescription();
    bool preForUse();
    void playUseEffect();
    void handleGoodsUse();
    void handleEquipUse();
    void handlePropUse();
    void handleSoulStoneUse();
    void openStable();
    void onBtnSynthesis();
    void openTrainingGround();

    int _uid = -1;
    int _max = 0;
    int _selected = 0;
    GoodsInfo* _goods = nullptr;
    std::function<void()> _quit;
    bool _deferredHide = false;
    bool _heroStone = false;
    bool _enoughStones = false;

    eng::Widget* _background = nullptr;
    eng::Widget* _panel = nullptr;
    eng::Widget* _close = nullptr;
    eng::Widget* _descInset = nullptr;
    eng::Widget* _board = nullptr;
    // The nodes of the dialog's head (picture, name, grade, count, ribbon, close), each with its depth
    // below the dialog's top edge in the layout: they keep it whatever the height.
    std::vector<std::pair<eng::Node*, float>> _head;
    float _descTop = 0;     // the description inset's top edge below the dialog's
    eng::Size _descArea;    // the description's area in the layout: its width, and its greatest height
    float _descPadding = 0; // the inset's height beyond its text
    float _boardBottom = 0, _boardTop = 0; // the board's edges above the dialog's bottom edge, in full
    eng::Node* _attrPanel = nullptr;
    std::pair<eng::Text*, eng::Text*> _mainAttr{};
    std::vector<std::pair<eng::Text*, eng::Text*>> _attrRows;
    eng::Node* _suitPanel = nullptr;
    eng::Text* _suitTexts[2] = {};
    eng::Node* _selector = nullptr;
    eng::Text* _selectedText = nullptr;
    eng::Button* _plus = nullptr;
    eng::Button* _minus = nullptr;
    eng::Button* _maxButton = nullptr;
    eng::Node* _pricePanel = nullptr;
    eng::Text* _price = nullptr;
    eng::Text* _priceUnit = nullptr;
    eng::ImageView* _copperIcon = nullptr;
    eng::Button* _sell = nullptr;
    eng::Button* _use = nullptr;
    eng::Text* _useLabel = nullptr;
    eng::Button* _synthesise = nullptr; // shown when the item has a recipe
    eng::ImageView* _frame = nullptr;
    eng::Text* _power = nullptr;
    eng::ImageView* _badge = nullptr;
    eng::ImageView* _icon = nullptr;
    eng::Text* _name = nullptr;
    eng::Text* _count = nullptr;
    eng::Text* _desc = nullptr;
    eng::Text* _gradeText = nullptr;
    eng::ImageView* _effectFrame = nullptr;
    eng::ImageView* _effectIcon = nullptr;
    eng::Timeline* _effectTimeline = nullptr;
    bool _shown = false;
};
