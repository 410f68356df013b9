#pragma once
// The generic reward list: the goods of an opened chest pop in one cell after another, then a row of
// amounts follows.

#include "ui/WndBase.h"

#include <map>
#include <string>

namespace eng {
class ImageView;
class ListView;
class Text;
class Widget;
} // namespace eng

class GenGoodsShowWnd : public WndBase {
public:
    static constexpr const char* kLayout = "page/wndRes/sweepResult.json";
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kScrollSeconds = 0.1f;

    static eng::Ptr<GenGoodsShowWnd> create() { return make<GenGoodsShowWnd>(); }
    GenGoodsShowWnd();

    // Shows "Image_0_1" and its label only for a non-empty title (the label keeps its own text).
    void setTitleName(const std::string& title);
    void setGiftTitle(const std::string&) {}
    // Replaces the goods and the four amounts and pops them in.
    void setGoodsInfos(const std::map<std::string, int>& goods, int first, int second, int third, int fourth);
    size_t cellCount() const { return _frames.size(); }
    size_t rowCount() const;
    bool hasAmountRow() const { return _amountRowShown; }

private:
    struct Cell {
        eng::ImageView* frame = nullptr;
        eng::ImageView* picture = nullptr;
        eng::Text* count = nullptr;
        eng::Vec2 at;
    };
    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;
    void onBtnEnsure();
    void buildCells();
    void setCellInfo(Cell& cell, const std::string& goodsId, int count);
    void showGoodsCell(size_t n);
    void showAmountRow();
    void correctListPos(int position);

    int _amounts[4] = {};
    std::map<std::string, int> _goods;
    std::map<int, Cell> _frames;
    float _rowHeight = 0;
    eng::Size _cellSize;
    bool _amountRowShown = false;
    eng::ImageView* _panel = nullptr;
    eng::ImageView* _titleHolder = nullptr;
    eng::Text* _title = nullptr;
    eng::ListView* _list = nullptr;
    eng::Widget* _close = nullptr;
    eng::Ptr<eng::Widget> _amountRow;
};
