/*
 * Lays cards out in two columns on a slide node and scrolls that node behind a stencil the size of
 * the view. addItem and deleteItem both work from _last, the place of the last card, then
 * recompute _contentHeight and call correctLayout, which keeps the slide within its range. Touch
 * drags pass through canMove and dragBy to the same clamp. Item size, spacing and margin must be
 * set before the first addItem, since a place is worked out when its card is added and later only
 * shifted by whole places.
 */
#include "features/pvp/ranked/Clip_PWS.h"

#include <algorithm>
#include <cstdint>

#include "cscommon/Log.h"
#include "engine/input/Listeners.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"

namespace {
constexpr eng::Color4 kColour{0, 0, 255, 0};
} // namespace

eng::Ptr<Clip_PWS> Clip_PWS::create(eng::Rect view) {
    eng::Ptr<Clip_PWS> clip = eng::createNode<Clip_PWS>();
    if (!clip || !clip->initWithView(view)) return nullptr;
    return clip;
}

bool Clip_PWS::initWithView(eng::Rect view) {
    const eng::Size win = eng::Director::get().getWinSize();
    if (!eng::ColorLayer::initWithColor(kColour, win)) return false;
    _view = view;
    _slide = eng::Node::create();
    _slide->setContentSize({1, 1});
    _slide->setAnchorPoint({0, 1});
    // The slide stands on the view's top edge and the cards hang below it at negative y, so
    // raising the slide scrolls down the list.
    _slide->setPosition(0, view.origin.y + view.size.height);
    _stencil = eng::DrawNode::create();
    const float x = view.origin.x, y = view.origin.y, w = view.size.width, h = view.size.height;
    _stencil->drawPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, eng::Color4f{1, 1, 1, 1}, 0,
                          eng::Color4f{1, 1, 1, 1});
    _clip = eng::ClippingNode::create(_stencil);
    _clip->addChild(_slide);
    addChild(_clip);

    _listener = eng::TouchListener::create();
    // Touches are left unswallowed so that the buttons on the cards still get them.
    _listener->setSwallowTouches(false);
    // The callbacks hold the layer weakly, so a touch that arrives after it is gone is ignored.
    eng::WeakPtr<Clip_PWS> self(this);
    _listener->onBegan = [self](eng::Touch& t) {
        if (Clip_PWS* clip = self.get()) clip->_touchAt = t.getLocation();
        return true;
    };
    auto drag = [self](eng::Touch& t) {
        Clip_PWS* clip = self.get();
        if (!clip) return;
        const float dy = t.getLocation().y - clip->_touchAt.y;
        // A refused step keeps the old _touchAt, so a finger that ran past the limit must come
        // back over that stretch before the list moves again.
        if (!clip->canMove(dy)) return;
        clip->_touchAt = t.getLocation();
        clip->dragBy(dy);
    };
    _listener->onMoved = drag;
    _listener->onEnded = drag;
    _listener->onCancelled = drag;
    addTouchListener(_listener);
    return true;
}

int Clip_PWS::uidOf(const eng::Node* card) {
    return card ? static_cast<int>(reinterpret_cast<std::intptr_t>(card->getUserData())) : -1;
}

float Clip_PWS::half() const {
    return eng::Director::get().getWinSize().width / 2;
}

void Clip_PWS::setImgGrassVisible(eng::Node* card, bool visible) {
    if (eng::Node* decoration = card->getChildByTag(kDecorationTag)) decoration->setVisible(visible);
}

void Clip_PWS::addItem(int uid, eng::Ptr<eng::Node> card) {
    if (!card) return;
    // The uid is stored in the pointer value itself and uidOf reads it back; the pointer must not
    // be dereferenced.
    card->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(uid)));
    _slide->addChild(card);
    _items.push_back(card);
    setItemPos(card.get());
    _contentHeight = getAllItemHeight();
    correctLayout();
}

void Clip_PWS::setItemPos(eng::Node* card) {
    float x = _last.x, y = _last.y;
    // A _last of (0, 0) stands for an empty list. In a window 640 wide, with items 300 by 200,
    // margin 10 and both spacings 20, the places run (160, -130), (480, -130), (160, -350).
    if (x == 0 && y == 0) {
        x = _marginLeft + _itemSize.width / 2;
        y = -_itemSize.height / 2 - kFirstRowGap;
    } else if (x > half()) {
        y = y - _spacingUD - _itemSize.height;
        x = x - _spacingRL - _itemSize.width;
    } else {
        x = x + _spacingRL + _itemSize.width;
    }
    setImgGrassVisible(card, x < half());
    card->setPosition(x, y);
    _last = {x, y};
}

float Clip_PWS::getAllItemHeight() const {
    // An odd card still takes a whole row: 5 cards give 6 / 2 = 3 rows, so three heights and two
    // gaps.
    const int rows = static_cast<int>((_items.size() + 1) / 2);
    if (rows == 0) return 0;
    return static_cast<float>(rows) * _itemSize.height + static_cast<float>(rows - 1) * _spacingUD;
}

eng::Node* Clip_PWS::getItemByuId(int uid) const {
    for (const auto& card : _items)
        if (uidOf(card.get()) == uid) return card.get();
    return nullptr;
}

void Clip_PWS::deleteItem(int uid) {
    auto found = std::find_if(_items.begin(), _items.end(),
                              [uid](const eng::Ptr<eng::Node>& card) { return uidOf(card.get()) == uid; });
    if (found == _items.end()) return;
    (*found)->setVisible(false);
    // The last place steps one slot back.
    if (_items.size() % 2 == 1) {
        // An odd count means the last card sits alone on the left, so the place before it is on
        // the right of the row above.
        _last.x += _spacingRL + _itemSize.width;
        _last.y += _spacingUD + _itemSize.height;
    } else {
        _last.x -= _spacingRL + _itemSize.width;
    }
    // Every card after the deleted one in the list moves one slot back, whatever its uid.
    for (auto later = found + 1; later != _items.end(); ++later) {
        eng::Node* card = later->get();
        if (later - _items.begin() < 2) cscommon::logf("delete home uId is lower than 2");
        eng::Vec2 at = card->getPosition();
        if (at.x < half()) {
            at.x += _spacingRL + _itemSize.width;
            at.y += _spacingUD + _itemSize.height;
            setImgGrassVisible(card, false);
        } else {
            at.x -= _spacingRL + _itemSize.width;
            setImgGrassVisible(card, true);
        }
        card->setPosition(at);
    }
    if (_slide->getPositionY() - _view.origin.y > _contentHeight)
        _slide->setPositionY(_view.origin.y + _contentHeight);
    // This reference keeps the card alive past the erase, until it has left the slide.
    eng::Ptr<eng::Node> card = *found;
    _items.erase(found);
    card->removeFromParent();
    // The step back above leaves a non-zero place even with no cards, so the empty mark is
    // restored for the next addItem.
    if (_items.empty()) _last = {0, 0};
    _contentHeight = getAllItemHeight();
    correctLayout();
}

bool Clip_PWS::canMove(float dy) const {
    if (_view.size.height >= _contentHeight) return false;
    const float y = _slide->getPositionY();
    // At either end only the outward direction is refused; a step that overshoots is cut by
    // correctLayout.
    if (dy > 0 && y - _view.origin.y >= _contentHeight) return false;
    if (dy < 0 && y <= _view.origin.y + _view.size.height) return false;
    return true;
}

void Clip_PWS::dragBy(float dy) {
    _slide->setPositionY(_slide->getPositionY() + dy);
    correctLayout();
}

void Clip_PWS::correctLayout() {
    const float top = _view.origin.y + _view.size.height;
    if (_view.size.height >= _contentHeight) {
        _slide->setPositionY(top);
        return;
    }
    // The early return guarantees that the lower bound is below the upper. For a view at y 0, 400
    // high, with 1000 of content, the slide runs from 400 to 1000.
    _slide->setPositionY(std::clamp(_slide->getPositionY(), top, _view.origin.y + _contentHeight));
}
