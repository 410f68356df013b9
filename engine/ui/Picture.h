#pragma once
// The picture a widget draws (an image, a button state, a panel background, a bar): a frame of a sheet
// or a picture file, drawn stretched to a size, or in nine parts when cap insets are set. It is not a
// child node: the widget draws it as its own look, so that layouts and clones see only real children.
#include "engine/render/SpriteFrame.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace eng {

class Picture {
public:
    // Loads from the sprite-frame cache, else the file. An empty name or a missing picture leaves the
    // picture empty (it draws nothing) and returns false.
    bool load(const std::string& name);
    void clear();
    bool empty() const { return !_frame; }
    const std::string& name() const { return _name; }
    Size naturalSize() const { return _frame ? _frame->getOriginalSize() : Size{}; }
    SpriteFrame* frame() const { return _frame.get(); }

    // Cap insets in picture pixels; all zero = plain stretching.
    void setInsets(Insets insets);
    Insets insets() const { return _insets; }
    bool isNineSliced() const { return _insets.left + _insets.top + _insets.right + _insets.bottom > 0; }

    // Part of the picture, as fractions of its width (0..1), for bars that fill from one side.
    void setHorizontalPart(float from, float to);

    void setGrey(bool on) { _grey = on; }
    void setFlipped(bool x, bool y) { _flipX = x, _flipY = y; }

    // Draws into the rectangle (0, 0, size) of the owner's space under `transform`.
    void draw(Renderer& renderer, const Affine& transform, uint32_t flags, Size size, uint8_t opacity,
              Color3 color);

private:
    void rebuild();

    std::string _name;
    Ptr<SpriteFrame> _frame;
    Insets _insets;
    float _partFrom = 0, _partTo = 1;
    bool _grey = false, _flipX = false, _flipY = false;
    Ptr<Sprite> _sprite;
    Ptr<NineSlice> _slice;
};

} // namespace eng
