/*
 * Finds a frame by name and draws it stretched or in nine parts. load, setInsets and
 * setHorizontalPart store their input and call rebuild, which makes a Sprite or a NineSlice from
 * the frame. draw then sizes, places and tints that node anew for each call, so size, grey and
 * flips need no rebuild.
 */
#include "engine/ui/Picture.h"

#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace eng {

// The name is kept even when nothing is found, so name() still tells what was asked for.
bool Picture::load(const std::string& name) {
    Director::markChanged();
    _name = name;
    _frame = nullptr;
    if (!name.empty()) {
        if (SpriteFrame* cached = SpriteFrameCache::get().getFrame(name)) {
            _frame = Ptr<SpriteFrame>(cached);
        } else if (Ptr<Texture> texture = TextureCache::get().load(name)) {
            _frame = SpriteFrame::createWhole(texture);
        }
    }
    rebuild();
    return _frame != nullptr;
}

void Picture::clear() {
    Director::markChanged();
    _name.clear();
    _frame = nullptr;
    rebuild();
}

void Picture::setInsets(Insets insets) {
    Director::markChanged();
    _insets = insets;
    rebuild();
}

void Picture::setHorizontalPart(float from, float to) {
    Director::markChanged();
    _partFrom = std::clamp(from, 0.0f, 1.0f);
    // Clamped from _partFrom up, so the width cannot be negative: 0.7 to 0.3 becomes 0.7 to 0.7,
    // which draws nothing.
    _partTo = std::clamp(to, _partFrom, 1.0f);
    rebuild();
}

void Picture::rebuild() {
    _sprite = nullptr;
    _slice = nullptr;
    if (!_frame) return;
    if (isNineSliced()) {
        _slice = NineSlice::createWithSpriteFrame(_frame, _insets);
        if (_slice) _slice->setAnchorPoint({0, 0});
        return;
    }
    _sprite = Sprite::createWithSpriteFrame(_frame);
    if (!_sprite) return;
    _sprite->setAnchorPoint({0, 0});
    // A frame rectangle at x 10, 200 wide, with the part 0.25 to 0.75 is cut to x 60, 100 wide.
    // Nine-sliced pictures returned above: for them the part just narrows the drawn width.
    if (_partFrom > 0 || _partTo < 1) {
        Rect r = _frame->getRect();
        _sprite->setTextureRect(Rect{{r.origin.x + r.size.width * _partFrom, r.origin.y},
                                     {r.size.width * (_partTo - _partFrom), r.size.height}});
    }
}

void Picture::draw(Renderer& renderer, const Affine& transform, uint32_t flags, Size size, uint8_t opacity,
                   Color3 color) {
    if (size.width <= 0 || size.height <= 0) return;
    float width = size.width * (_partTo - _partFrom), x = size.width * _partFrom;
    if (width <= 0) return;
    Node* node = nullptr;
    if (_slice) {
        _slice->setContentSize({width, size.height});
        _slice->setState(_grey ? NineSlice::State::Grey : NineSlice::State::Normal);
        _slice->setPosition(x, 0);
        _slice->setScale(_flipX ? -1.0f : 1.0f, _flipY ? -1.0f : 1.0f);
        // A negative scale mirrors about the corner anchor, so the node is moved by its width to
        // land in the same place; the vertical flip gets the like shift by height below.
        if (_flipX) _slice->setPosition(x + width, 0);
        node = _slice.get();
    } else if (_sprite) {
        Size own = _sprite->getContentSize();
        // Guards the divisions below against an empty sprite.
        if (own.width <= 0 || own.height <= 0) return;
        _sprite->setScale(width / own.width, size.height / own.height);
        _sprite->setPosition(x, 0);
        _sprite->setFlippedX(_flipX);
        _sprite->setFlippedY(_flipY);
        _sprite->setGrey(_grey);
        node = _sprite.get();
    }
    if (!node) return;
    if (_slice && _flipY) _slice->setPositionY(size.height);
    node->setOpacity(opacity);
    node->setColor(color);
    node->visit(renderer, transform, flags);
}

} // namespace eng
