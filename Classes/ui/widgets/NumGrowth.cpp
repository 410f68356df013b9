/*
 * Counts a number up on a widget by means of a helper node placed under the widget's parent.
 * start() creates the node, whose init() works out the pace and shows the first value, then
 * attaches it and enters it in running(). A repeating timer then calls showNum() with the next
 * value until the end is passed. The timer acts only while the node is in running(), so a node
 * from create() alone stays at its first value.
 */
#include "ui/widgets/NumGrowth.h"

#include "engine/ui/Text.h"

#include <string>

namespace {
// The end is passed by this much when a count-up is stopped, so that it shows its end at once.
constexpr int kStopAt = 999999;
constexpr const char* kTickKey = "numGrowth.tick";
} // namespace

std::map<const NumGrowth*, eng::Widget*>& NumGrowth::running() {
    static std::map<const NumGrowth*, eng::Widget*> buffer;
    return buffer;
}

NumGrowth::~NumGrowth() {
    // The node can also go with its parent in the middle of a count; its entry must not outlive
    // it.
    running().erase(this);
}

bool NumGrowth::showNumGrowth(eng::Text* text, int from, int to, float interval, float duration) {
    return start(text, false, from, to, interval, duration);
}

bool NumGrowth::showNumGrowth(eng::TextAtlas* atlas, int from, int to, float interval, float duration) {
    return start(atlas, true, from, to, interval, duration);
}

bool NumGrowth::start(eng::Widget* widget, bool atlas, int from, int to, float interval, float duration) {
    if (!widget || !widget->getParent()) return false;
    eng::Ptr<NumGrowth> growth = create(widget, atlas, from, to, interval, duration);
    if (!growth) return false;
    widget->getParent()->addChild(growth);
    running()[growth.get()] = widget;
    return true;
}

void NumGrowth::removeNumGrowth(eng::Widget* widget) {
    for (auto it = running().begin(); it != running().end(); ++it) {
        if (it->second != widget) continue;
        // Holds the node while showNum() detaches it, which may drop the last other reference.
        eng::Ptr<NumGrowth> growth(const_cast<NumGrowth*>(it->first));
        running().erase(it);
        growth->showNum(kStopAt);
        return;
    }
}

bool NumGrowth::isRunning(const eng::Widget* widget) {
    for (const auto& [growth, w] : running())
        if (w == widget) return true;
    return false;
}

eng::Ptr<NumGrowth> NumGrowth::create(eng::Widget* widget, bool atlas, int from, int to, float interval,
                                      float duration) {
    eng::Ptr<NumGrowth> growth(new NumGrowth);
    if (!growth->init(widget, atlas, from, to, interval, duration)) return nullptr;
    return growth;
}

bool NumGrowth::init(eng::Widget* widget, bool atlas, int from, int to, float interval, float duration) {
    if (!eng::Node::init() || !widget || to < from) return false;
    _widget = eng::WeakPtr<eng::Widget>(widget);
    _atlas = atlas;
    _start = from;
    _end = to;
    _duration = duration;
    _step = 1;
    _interval = interval;
    // A positive duration overrides the given interval: 0 to 1000 in 2 s gives 0.002 s per unit.
    // With equal ends there is nothing to divide by, so the whole duration becomes the interval.
    if (duration > 0) _interval = to > from ? duration / static_cast<float>(to - from) : duration;
    if (!(_interval > 0)) return false;
    if (!atlas && _interval < kTextTick) {
        // Too fast for one redraw per unit, so each tick adds several. With 0.002 s per unit,
        // 0.01667 / 0.002 is 8.3, cut to 8 and raised to 9: the text shows 0, 9, 18 and so on at
        // 60 ticks per second.
        _step = static_cast<int>(kTextTick / _interval) + 1;
        _interval = kTextTick;
    } else if (atlas && _interval < kAtlasTick) {
        _step = static_cast<int>(kAtlasTick / _interval) + 1;
    }
    showNum(from);
    return true;
}

void NumGrowth::write(int n) {
    eng::Widget* widget = _widget.get();
    if (!widget) return;
    const std::string text = std::to_string(n);
    if (_atlas)
        static_cast<eng::TextAtlas*>(widget)->setString(text);
    else
        static_cast<eng::Text*>(widget)->setString(text);
}

// Shows n; a repeating timer on the count-up keeps the pace of the interval exactly.
void NumGrowth::showNum(int n) {
    // A step may jump over the end, as from 999 to 1008 with an end of 1000, so the end itself is
    // written here. The count also closes here when its widget is gone.
    if (n > _end || !_widget) {
        write(_end);
        eng::Ptr<NumGrowth> keep(this);
        running().erase(this);
        unschedule(kTickKey);
        if (getParent()) removeFromParent();
        return;
    }
    write(n);
    _current = n;
    // The first call sets up the timer; later calls come from it and must not start it again.
    if (isScheduled(kTickKey)) return;
    eng::WeakPtr<NumGrowth> self(this);
    schedule(
        [self](float) {
            NumGrowth* growth = self.get();
            if (growth && running().contains(growth)) growth->showNum(growth->_current + growth->_step);
        },
        _interval, kTickKey);
}
