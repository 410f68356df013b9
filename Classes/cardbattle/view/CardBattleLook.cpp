/*
 * Supplies the battle's colours by grade, its centred text and its boxes. A box comes either from
 * a stretched picture or, when that cannot be made, from panel drawing two plain rectangles.
 */
#include "cardbattle/view/CardBattleLook.h"

namespace cardlook {

// Grades run from 1 to 6 and index the table one lower, so grade 4 takes entry 3; a grade outside
// the range, such as 0 or 7, gets the colour of grade 1.
eng::Color4 gradeColor(int grade) {
    static constexpr eng::Color4 kGrades[] = {{0xc9, 0xc4, 0xb8}, {0x4f, 0x9d, 0x55}, {0x3d, 0x7f, 0xc4},
                                              {0x8a, 0x52, 0xb8}, {0xe0, 0x8a, 0x2b}, {0xd0, 0x34, 0x2c}};
    return grade >= 1 && grade <= 6 ? kGrades[grade - 1] : kGrades[0];
}

eng::Ptr<eng::Label> label(const std::string& text, float size, eng::Color4 color, float width) {
    auto text_ = eng::Label::create(text, kFont, size, {width, 0}, eng::HAlign::Center, eng::VAlign::Center);
    if (!text_) return nullptr;
    text_->setTextColor(color);
    // Light text over the battlefield needs an ink edge; ink text stands on paper, where an ink edge
    // would only thicken it into a blot.
    if (color != kInk) text_->enableOutline(kInk, 2);
    text_->setAnchorPoint({0.5f, 0.5f});
    return text_;
}

void panel(eng::DrawNode& draw, eng::Vec2 size, eng::Color4 fill, eng::Color4 edge, float edgeWidth) {
    // The edge is a full rectangle that the smaller fill covers, so the order matters.
    draw.drawSolidRect({0, 0}, size, eng::Color4f(edge));
    draw.drawSolidRect({edgeWidth, edgeWidth}, {size.x - edgeWidth, size.y - edgeWidth}, eng::Color4f(fill));
}

eng::Ptr<eng::Node> themedPanel(const char* picture, eng::Insets insets, eng::Vec2 size, eng::Color4 fill) {
    if (auto slice = eng::NineSlice::create(picture, insets)) {
        slice->setAnchorPoint({0, 0});
        slice->setPreferredSize({size.x, size.y});
        return slice;
    }
    auto box = eng::DrawNode::create();
    panel(*box, size, fill, kGold, 3);
    box->setContentSize({size.x, size.y});
    return box;
}

} // namespace cardlook
