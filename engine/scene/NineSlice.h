#pragma once
// A picture cut into nine parts by cap insets: the corners keep their size, the edges stretch along
// one axis and the middle along both, so a panel or button picture fits any size. The content size
// is the preferred size.
#include "engine/scene/Sprite.h"

namespace eng {

// Widths of the fixed borders in picture pixels.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class NineSlice : public Node {
public:
    // Null when the picture cannot be loaded. Zero insets: a third of each side.
    static Ptr<NineSlice> create(std::string_view file, Insets insets = {});
    static Ptr<NineSlice> createWithSpriteFrame(Ptr<SpriteFrame> frame, Insets insets = {});
    bool initWithSpriteFrame(Ptr<SpriteFrame> frame, Insets insets);

    bool setPicture(std::string_view file);
    void setSpriteFrame(Ptr<SpriteFrame> frame);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    void setInsets(Insets insets) {
        _insets = insets;
        markChanged();
    }
    Insets getInsets() const { return _insets; }
    void setPreferredSize(Size s) { setContentSize(s); }
    Size getPreferredSize() const { return getContentSize(); }
    // Size of the picture itself.
    Size getOriginalSize() const { return _frame ? _frame->getOriginalSize() : Size{}; }

    enum class State {
        Normal,
        Grey,
    };
    void setState(State s) {
        _state = s;
        markChanged();
    }
    State getState() const { return _state; }

    void draw(Renderer& renderer, const Affine& transform, uint32_t flags) override;

private:
    Ptr<SpriteFrame> _frame;
    Insets _insets;
    State _state = State::Normal;
};

} // namespace eng
