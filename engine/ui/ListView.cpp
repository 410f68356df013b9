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
    _movedFor.insert(_movedFor.begin() + static_cast<std::ptrdiff_t>(index), innerPosition());
    markLayoutDue();
}

void ListView::removeItem(std::size_t index) {
    prune();
    if (index >= _items.size()) return;
    Ptr<Widget> item = _items[index];
    _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
    _movedFor.erase(_movedFor.begin() + static_cast<std::ptrdiff_t>(index));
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
    _movedFor.clear();
    _lagging = false;
    for (auto& item : items)
        item->removeFromParent();
    markLayoutDue();
}

void ListView::prune(bool always) const {
    // Items are children of the list: while the counts agree nobody took one out.
    if (!always && getChildrenCount() == _items.size() + _others) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (_items[i]->getParent() != this) continue;
        if (kept != i) {
            _items[kept] = std::move(_items[i]);
            _movedFor[kept] = _movedFor[i];
        }
        ++kept;
    }
    if (kept < _items.size()) {
        _items.resize(kept);
        _movedFor.resize(kept);
        _spansValid = false;
    }
    _others = getChildrenCount() - _items.size();
}

const std::vector<Ptr<Widget>>& ListView::getItems() const {
    prune();
    // The caller may read where any of them lies.
    const_cast<ListView*>(this)->catchUpChildren();
    return _items;
}

std::size_t ListView::getItemCount() const {
    prune();
    return _items.size();
}

Widget* ListView::getItem(std::size_t index) const {
    prune();
    // An item taken out while another child came in leaves the counts agreeing: the item itself tells.
    if (index < _items.size() && _items[index]->getParent() != this) prune(true);
    if (index >= _items.size()) return nullptr;
    const_cast<ListView*>(this)->follow(index);
    return _items[index].get();
}

long ListView::getIndex(const Widget* item) const {
    prune();
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (_items[i].get() == item) return static_cast<long>(i);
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
    _movedFor.assign(_items.size(), origin);
    _lagging = false;
}

bool ListView::itemsArePlaced() const {
    const auto& children = getChildren();
    return _spansValid && isClippingEnabled() && children.size() == _items.size() && !_items.empty() &&
           children.front() == _items.front() && children.back() == _items.back() &&
           _spans.size() == _items.size() && _movedFor.size() == _items.size();
}

std::pair<std::size_t, std::size_t> ListView::itemsInWindow() const {
    const bool vertical = getDirection() != Direction::Horizontal;
    const Rect window = visitWindow();
    const Vec2 inner = innerPosition();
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
    return {std::size_t(first - _spans.begin()), std::size_t(last - _spans.begin())};
}

void ListView::follow(std::size_t i) {
    const Vec2 inner = innerPosition();
    if (i >= _movedFor.size() || _movedFor[i] == inner) return;
    Widget* item = _items[i].get();
    // One taken out of the list behind its back is no longer the list's to move.
    if (item->getParent() == this) item->setPosition(item->getPosition() + (inner - _movedFor[i]));
    _movedFor[i] = inner;
}

void ListView::catchUpChildren() {
    if (!_lagging) return;
    _lagging = false;
    for (std::size_t i = 0; i < _items.size(); ++i)
        follow(i);
}

void ListView::onInnerMoved(Vec2 delta) {
    if (!itemsArePlaced()) {
        // Where the items lie is not known: every child moves, as in any scroll view, the ones left
        // behind first brought to where the view was.
        const Vec2 now = innerPosition();
        if (_lagging) {
            for (std::size_t i = 0; i < _items.size() && i < _movedFor.size(); ++i)
                if (_items[i]->getParent() == this && _movedFor[i] != now - delta)
                    _items[i]->setPosition(_items[i]->getPosition() + (now - delta - _movedFor[i]));
            _lagging = false;
        }
        ScrollView::onInnerMoved(delta);
        std::fill(_movedFor.begin(), _movedFor.end(), now);
        return;
    }
    // While it scrolls, the items in the window move; the others, out of sight, follow when the view
    // comes to rest or someone asks for them.
    const auto [first, last] = itemsInWindow();
    for (std::size_t i = first; i < last; ++i)
        follow(i);
    if (first > 0 || last < _items.size()) _lagging = true;
    if (!isScrolling()) catchUpChildren();
}

void ListView::childrenInView(std::vector<Node*>& out) const {
    auto* self = const_cast<ListView*>(this);
    // The quick way needs the items placed by the list, in child order, and no other child.
    if (!itemsArePlaced()) {
        self->catchUpChildren();
        ScrollView::childrenInView(out);
        return;
    }
    const auto [first, last] = itemsInWindow();
    for (std::size_t i = first; i < last; ++i) {
        self->follow(i); // the window may have grown with the view since the last scroll
        Widget* item = _items[i].get();
        if (item->getParent() == this && visitsChild(*item)) out.push_back(item);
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
                _movedFor.push_back(innerPosition());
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
    auto& o = static_cast<const ListView&>(other);
    // Its children are copied where they lie.
    const_cast<ListView&>(o).catchUpChildren();
    ScrollView::copyProperties(other);
    _margin = o._margin;
    _gravity = o._gravity;
    _model = o._model ? o._model->clone() : nullptr;
}

} // namespace eng
