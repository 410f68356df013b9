#pragma once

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

// A task's rewards in a popup: its description over rows of three reward cells, revealed one after
// another.
class TaskGiftWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_renWu_RenWuJiangLi.csb";
    static constexpr int kCellsPerRow = 3;

    static eng::Ptr<TaskGiftWnd> create();
    TaskGiftWnd() : WndBase(kLayout) {}

    void setTaskDesc(const std::string& text);
    // A reward list as TaskWnd::giftList gives it: key ("tili", "naili", "tongbi", "yuanBao", "exp" or a
    // goods id) to amount.
    void setGoodsInfos(const std::map<std::string, int>& gifts);
    // The picture of a reward key.
    static std::string pictureOf(const std::string& key);

    std::size_t shownCells() const { return _cells.size(); }

private:
    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;
    void setCellInfo(eng::ImageView* cell, const std::string& key, int amount);
    void revealFrom(std::size_t index);

    eng::Node* _root = nullptr;
    eng::ImageView* _panel = nullptr;
    eng::Button* _ensure = nullptr;
    eng::Text* _desc = nullptr;
    eng::ListView* _list = nullptr;
    float _rowHeight = 0;
    std::vector<eng::ImageView*> _cells;
};
