#pragma once
// A hero's full-body picture on a page of the hero detail window, set on the anchor his look asks for.
// The first showing keeps the picture's laid-out place and lets it appear a moment later, once its
// anchor is set, so that it never flashes at the layout's anchor; later showings move it at once.

#include "engine/base/Geometry.h"

namespace eng {
class ImageView;
}

class WuJiangInfo;

class HeroFigure {
public:
    static constexpr float kFirstDelay = 0.1f;

    void bind(eng::ImageView* image) { _image = image; }
    eng::ImageView* image() const { return _image; }
    // The hero's look (his first when none is chosen), its anchor and his expression.
    void show(const WuJiangInfo& hero);

private:
    eng::ImageView* _image = nullptr;
    bool _placed = false;
    eng::Vec2 _at;
};
