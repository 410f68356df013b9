#pragma once
// Fills a long list a cell at a time: the first cells at once, so that the top of the list shows in the
// frame it opens, then one cell a frame, so that a hundred heroes or five hundred goods never stall a
// frame. The filling is driven by the owner node's timers: it pauses while the owner is out of the scene
// and ends with it. Starting again (a page change, a refresh) drops the filling under way.
//
//     _fill.start(*this, page.size(), [this](int n) { return showCell(n); });

#include "engine/base/Ref.h"

#include <functional>
#include <string>

namespace eng {
class Node;
}

class ProgressiveFill {
public:
    static constexpr int kAtOnce = 10; // cells 0 to 9 are filled in the frame the fill starts

    // Fills one cell; false stops the filling there (the cell could not be shown).
    using FillCell = std::function<bool(int index)>;

    explicit ProgressiveFill(std::string key = "progressiveFill") : _key(std::move(key)) {}
    ~ProgressiveFill();
    ProgressiveFill(const ProgressiveFill&) = delete;
    ProgressiveFill& operator=(const ProgressiveFill&) = delete;

    // Fills cells 0 .. count-1 in order: up to atOnce of them now, then one a frame from the owner's
    // timers. A fill under way is dropped first.
    void start(eng::Node& owner, int count, FillCell fill, int atOnce = kAtOnce);
    // Drops the filling under way; what is filled stays.
    void stop();
    bool running() const { return _next < _count; }
    // Cells filled so far by the current fill.
    int filled() const { return _next; }

private:
    bool fillNext();

    std::string _key;
    eng::WeakPtr<eng::Node> _owner;
    FillCell _fill;
    int _next = 0;
    int _count = 0;
};
