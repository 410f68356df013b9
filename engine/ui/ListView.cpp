#include "engine/ui/ListView.h"

#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"

#include <algorithm>
#include <typeinfo>

namespace eng {

Ptr<ListView> ListView::create() {
    return createNode<ListView>();
}

void ListView::setItemModel(Widget* model) {
    _model = Ptr<Widget>(model);
}

// Appending passes an index past the end (no pruning pass: that would make filling a list quadratic).
void ListView::pushBackDefaultItem() {
    insertDefaultItem(_items.size());
}

void ListView::insertDefaultItem(std::size_t index) {
    if (!_model) return;
    insertCustomItem(_model->clone(), index);
}

void ListView::pushBackCustomItem(Ptr<Widget> item) {
    insertCustomItem(std::move(item), _items.size());
}

void ListView::insertCustomItem(Ptr<Widget> item, std::size_t index) {
    if (!item) return;
    if (item->getParent() == this) return;
    // Appending needs no pruning: items taken out of the list elsewhere stay behind the new one until
    // the next prune. Inserting before an item counts only the items still in the list.
    if (index < _items.size()) prune();
    if (item->getParent()) item->removeFromParent(false);
    index = std::min(index, _items.size());
    addChild(item);
    _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    markLayoutDue();
}

void ListView::removeItem(std::size_t index) {
    prune();
    if (index >= _items.size()) return;
    Ptr<Widget> item = _items[index];
    _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
    item->removeFromParent();
    markLayoutDue();
}

void ListView::removeLastItem() {
    prune();
    if (!_items.empty()) removeItem(_items.size() - 1);
}

void ListView::removeAllItems() {
    prune();
    auto items = std::move(_items);
    _items.clear();
    for (auto& item : items)
        item->removeFromParent();
    markLayoutDue();
}

void ListView::prune(bool always) const {
    // Items are children of the list: while the counts agree nobody took one out.
    if (!always && getChildrenCount() == _items.size() + _others) return;
    if (std::erase_if(_items, [this](const Ptr<Widget>& item) { return item->getParent() != this; }) > 0)
        _spansValid = false;
    _others = getChildrenCount() - _items.size();
}

const std::vector<Ptr<Widget>>& ListView::getItems() const {
    prune();
    return _items;
}

Widget* ListView::getItem(std::size_t index) const {
    prune();
    // An item taken out while another child came in leaves the counts agreeing: the item itself tells.
    if (index < _items.size() && _items[index]->getParent() != this) prune(true);
    return index < _items.size() ? _items[index].get() : nullptr;
}

long ListView::getIndex(const Widget* item) const {
    const auto& items = getItems();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == item) return static_cast<long>(i);
    return -1;
}

void ListView::setItemsMargin(float margin) {
    _margin = margin;
    markLayoutDue();
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    markLayoutDue();
}

void ListView::setDirection(Direction d) {
    ScrollView::setDirection(d == Direction::Horizontal ? Direction::Horizontal : Direction::Vertical);
    markLayoutDue();
}

void ListView::markLayoutDue() {
    _layoutDue = true;
    _spansValid = false;
    if (_placingPosted) return;
    // Whatever reads places between frames (game code, a test driver on a frame that is not drawn)
    // finds the list placed once the frame's update is over.
    _placingPosted = true;
    WeakPtr<ListView> self(this);
    Director::get().getScheduler().runOnMainThread([self] {
        if (ListView* list = self.get()) {
            list->_placingPosted = false;
            list->layoutIfNeeded();
        }
    });
}

void ListView::layoutIfNeeded() {
    if (_layoutDue) doLayout();
}

void ListView::doLayout() {
    _layoutDue = false;
    ++_layouts;
    prune();
    const Size view = getContentSize();
    const bool vertical = getDirection() != Direction::Horizontal;
    float total = 0;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        Rect box = _items[i]->getBoundingBox();
        total += vertical ? box.size.height : box.size.width;
        if (i > 0) total += _margin;
    }
    Size inner = vertical ? Size{view.width, std::max(total, view.height)}
                          : Size{std::max(total, view.width), view.height};
    setInnerContainerSize(inner);
    Vec2 origin = getInnerContainerPosition();
    float cursor = vertical ? origin.y + inner.height : origin.x;
    _spans.clear();
    _spans.reserve(_items.size());
    for (auto& item : _items) {
        Rect box = item->getBoundingBox();
        // Where the item's position lies inside its own box.
        Vec2 offset = item->getPosition() - box.origin;
        Vec2 corner;
        if (vertical) {
            cursor -= box.size.height;
            float x = origin.x;
            if (_gravity == Gravity::Right)
                x = origin.x + inner.width - box.size.width;
            else if (_gravity == Gravity::CenterHorizontal)
                x = origin.x + (inner.width - box.size.width) / 2;
            corner = {x, cursor};
            cursor -= _margin;
        } else {
            float y = origin.y + inner.height - box.size.height;
            if (_gravity == Gravity::Bottom)
                y = origin.y;
            else if (_gravity == Gravity::CenterVertical)
                y = origin.y + (inner.height - box.size.height) / 2;
            corner = {cursor, y};
            cursor += box.size.width + _margin;
        }
        item->setPosition(corner + offset);
        const Vec2 inInner = corner - origin;
        _spans.push_back(vertical ? Span{inInner.y, inInner.y + box.size.height}
                                  : Span{inInner.x, inInner.x + box.size.width});
    }
    _spansValid = true;
}

void ListView::childrenInView(std::vector<Node*>& out) const {
    // The quick way needs the items placed by the list, in child order, and no other child.
    const auto& children = getChildren();
    if (!_spansValid || !isClippingEnabled() || children.size() != _items.size() || _items.empty() ||
        children.front() != _items.front() || children.back() != _items.back()) {
        ScrollView::childrenInView(out);
        return;
    }
    const bool vertical = getDirection() != Direction::Horizontal;
    const Rect window = visitWindow();
    const Vec2 inner = getInnerContainerPosition();
    const float low = vertical ? window.minY() - inner.y : window.minX() - inner.x;
    const float high = vertical ? window.maxY() - inner.y : window.maxX() - inner.x;
    // A column falls from the top, a row rises from the left: find the first and last span that meet
    // the window.
    auto first = vertical ? std::partition_point(_spans.begin(), _spans.end(),
                                                 [high](const Span& s) { return s.low > high; })
                          : std::partition_point(_spans.begin(), _spans.end(),
                                                 [low](const Span& s) { return s.high < low; });
    auto last =
        vertical ? std::partition_point(first, _spans.end(), [low](const Span& s) { return s.high >= low; })
                 : std::partition_point(first, _spans.end(), [high](const Span& s) { return s.low <= high; });
    for (auto it = first; it != last; ++it) {
        const Widget* item = _items[std::size_t(it - _spans.begin())].get();
        if (item->getParent() == this && visitsChild(*item)) out.push_back(const_cast<Widget*>(item));
    }
}

void ListView::childTouch(TouchEventType type, Widget* sender, Touch& touch) {
    if (type == TouchEventType::Began) {
        _selected = -1;
        for (Node* n = sender; n && n != this; n = n->getParent())
            if (long i = getIndex(dynamic_cast<Widget*>(n)); i >= 0) _selected = i;
    }
    ScrollView::childTouch(type, sender, touch);
}

void ListView::adoptClonedChildren(const Widget& original) {
    // Children were copied in order, skipping the ones that are not copied: match them up by name and kind.
    auto& o = static_cast<const ListView&>(original);
    const auto& children = getChildren();
    std::size_t next = 0;
    for (const auto& item : o.getItems()) {
        for (; next < children.size(); ++next) {
            auto* w = dynamic_cast<Widget*>(children[next].get());
            if (w && w->getName() == item->getName() && typeid(*w) == typeid(*item)) {
                _items.push_back(Ptr<Widget>(w));
                ++next;
                break;
            }
        }
    }
    markLayoutDue();
}

Ptr<Widget> ListView::createCloneInstance() const {
    return ListView::create();
}

void ListView::copyProperties(const Widget& other) {
    ScrollView::copyProperties(other);
    auto& o = static_cast<const ListView&>(other);
    _margin = o._margin;
    _gravity = o._gravity;
    _model = o._model ? o._model->clone() : nullptr;
}

} // namespace eng
