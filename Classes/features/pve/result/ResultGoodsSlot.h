#pragma once
// A goods cell of a result page, and what the pages do alike with one: fill it from a backpack item, find
// the filled cell a touch landed on, and show the goods popup while it is held.

#include <span>
#include <string>

namespace eng {
class ImageView;
class Node;
class Text;
class Widget;
} // namespace eng

struct ResultGoodsSlot {
    eng::ImageView* frame = nullptr;
    eng::ImageView* picture = nullptr;
    eng::Text* count = nullptr;
    int uid = 0; // the backpack item shown, 0 while the cell is empty
};

namespace resultgoods {

inline constexpr float kGoodsSide = 90;

// Frames the cell by the goods' grade and kind, loads its picture (the fallback when missing), writes the
// count text and shows the cell. Sizing the picture is the caller's: soul stones fill their cell.
void fill(ResultGoodsSlot& slot, const std::string& goodsId, const std::string& countText, int uid);
// The filled cell that widget is the frame of, or null.
const ResultGoodsSlot* slotOf(std::span<const ResultGoodsSlot> slots, const eng::Widget* widget);
// The goods popup of a backpack uid, over the node, its lower edge at height top.
void showIntro(eng::Node* over, int uid, float top);
void hideIntro();

} // namespace resultgoods
