#pragma once
// Counts a number up on a text or a digit-atlas widget over time. The end value is always shown
// exactly; one tick later the count-up removes itself. Ticks after it has gone do nothing.

#include "engine/scene/Node.h"

#include <map>

namespace eng {
class Text;
class TextAtlas;
class Widget;
} // namespace eng

class NumGrowth : public eng::Node {
public:
    static constexpr float kTextTick = 1.0f / 60; // texts do not redraw faster than this
    static constexpr float kAtlasTick = 1.0f / 30;

    // From `from` to `to` every `interval` seconds, or over `duration` seconds when it is above 0.
    // False (nothing changes) when `to` is below `from` or the interval is not positive.
    static bool showNumGrowth(eng::Text* text, int from, int to, float interval, float duration);
    static bool showNumGrowth(eng::TextAtlas* atlas, int from, int to, float interval, float duration);
    // Shows the end value at once and stops the count-up of the widget.
    static void removeNumGrowth(eng::Widget* widget);
    static bool isRunning(const eng::Widget* widget);

    static eng::Ptr<NumGrowth> create(eng::Widget* widget, bool atlas, int from, int to, float interval,
                                      float duration);
    void showNum(int n);
    int step() const { return _step; }
    float interval() const { return _interval; }

    NumGrowth() = default;

protected:
    ~NumGrowth() override;

private:
    bool init(eng::Widget* widget, bool atlas, int from, int to, float interval, float duration);
    static bool start(eng::Widget* widget, bool atlas, int from, int to, float interval, float duration);
    static std::map<const NumGrowth*, eng::Widget*>& running();
    void write(int n);

    eng::WeakPtr<eng::Widget> _widget;
    bool _atlas = false;
    int _end = 0;
    int _start = 0;
    float _interval = 0;
    float _duration = 0;
    int _step = 1;
    int _current = 0;
};
