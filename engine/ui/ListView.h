#pragma once
// A scroll view whose children are items laid out in a column (or a row) from the top (left), with a
// margin between them; the inner area grows with them. An item model (any widget, often the first row of
// the layout) is copied for default items; the list keeps the model alive even when the model itself is
// removed from the list. The layout's own children are the list's first items.
#include "engine/ui/ScrollView.h"

#include <vector>

namespace eng {

class ListView : public ScrollView {
public:
    enum class Gravity {
        Left,
        Right,
        CenterHorizontal,
        Top,
        Bottom,
        CenterVertical,
    };

    static Ptr<ListView> create();

    void setItemModel(Widget* model);
    Widget* getItemModel() const { return _model.get(); }
    // Appends (inserts) a copy of the item model; nothing without a model.
    void pushBackDefaultItem();
    void insertDefaultItem(std::size_t index);
    void pushBackCustomItem(Ptr<Widget> item);
    void insertCustomItem(Ptr<Widget> item, std::size_t index);
    void removeItem(std::size_t index);
    void removeLastItem();
    void removeAllItems();

    Widget* getItem(std::size_t index) const;
    const std::vector<Ptr<Widget>>& getItems() const;
    std::size_t getItemCount() const { return getItems().size(); }
    // Index of the item, or -1.
    long getIndex(const Widget* item) const;
    // The item in which the last touch inside the list began, or -1.
    long getCurSelectedIndex() const { return _selected; }

    void setItemsMargin(float margin);
    float getItemsMargin() const { return _margin; }
    void setGravity(Gravity gravity);
    // Places the items now (after items changed their size). Adding and removing items only marks the
    // placing as due: it runs once, at the end of the frame's update, or before that when the list is
    // drawn, measured, scrolled or touched.
    void refreshView() { doLayout(); }
    void doLayout();
    // Times the items were placed; a list built item by item is placed once.
    std::size_t getLayoutCount() const { return _layouts; }

    void setDirection(Direction d);

    // Public for createNode; the protected destructor keeps widgets in Ptrs.
    ListView() = default;

protected:
    Ptr<Widget> createCloneInstance() const override;
    void copyProperties(const Widget& other) override;
    void childTouch(TouchEventType type, Widget* sender, Touch& touch) override;
    void adoptClonedChildren(const Widget& original) override;
    void layoutIfNeeded() override;
    void childrenInView(std::vector<Node*>& out) const override;

private:
    // Drops the items that left the list behind its back (removed by their parent); a pass over the items
    // only when the children no longer add up (or `always`).
    void prune(bool always = false) const;
    // Puts the placing off to the end of the frame's update (or an earlier reader).
    void markLayoutDue();

    mutable std::vector<Ptr<Widget>> _items;
    Ptr<Widget> _model;
    float _margin = 0;
    Gravity _gravity = Gravity::Left;
    long _selected = -1;
    bool _layoutDue = false, _placingPosted = false;
    std::size_t _layouts = 0;
    // Children that are not items, as counted by the last prune.
    mutable std::size_t _others = 0;
    // Where each item lay along the scroll direction when last placed, in the inner area's space (the
    // view's space less the inner position): falling for a column, rising for a row. Scrolling moves
    // the items and the inner area together, so these hold until the items are placed again.
    struct Span {
        float low, high;
    };
    std::vector<Span> _spans;
    mutable bool _spansValid = false;
};

} // namespace eng
