/*
 * Draws a picture cut to a percentage of its width. Setters keep the bar's own state and hand the
 * result to the Picture: updatePart turns percent and direction into a horizontal part, while the
 * cap insets reach it only with nine-slicing on. draw then passes size, opacity and colour along.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

namespace eng {

Ptr<LoadingBar> LoadingBar::create() {
    return createNode<LoadingBar>();
}

Ptr<LoadingBar> LoadingBar::create(const std::string& picture, float percent) {
    auto bar = create();
    bar->loadTexture(picture);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::loadTexture(const std::string& picture) {
    markChanged();
    bool ok = _picture.load(picture);
    _picture.setInsets(_scale9 ? _insets : Insets{});
    // A failed load leaves the size as it was.
    if (ok && _adapt && !_scale9) setContentSize(_picture.naturalSize());
    updatePart();
    return ok;
}

void LoadingBar::setPercent(float percent) {
    markChanged();
    // The finite test comes first because std::clamp would let a NaN through; NaN and infinities
    // become 0.
    _percent = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
    updatePart();
}

void LoadingBar::setDirection(Direction d) {
    markChanged();
    _direction = d;
    updatePart();
}

void LoadingBar::setScale9Enabled(bool on) {
    markChanged();
    _scale9 = on;
    _picture.setInsets(on ? _insets : Insets{});
    updatePart();
}

void LoadingBar::setCapInsets(Insets insets) {
    markChanged();
    _insets = insets;
    if (_scale9) setScale9Enabled(true);
}

void LoadingBar::ignoreContentAdaptWithSize(bool adapt) {
    _adapt = adapt;
    if (adapt && !_scale9 && !_picture.empty()) setContentSize(_picture.naturalSize());
}

// At 30 percent, Left shows the part 0 to 0.3 and Right shows 0.7 to 1.
void LoadingBar::updatePart() {
    float f = _percent / 100.0f;
    if (_direction == Direction::Left)
        _picture.setHorizontalPart(0, f);
    else
        _picture.setHorizontalPart(1 - f, 1);
}

void LoadingBar::draw(Renderer& renderer, const Affine& transform, uint32_t flags) {
    if (_percent <= 0) return;
    _picture.draw(renderer, transform, flags, getContentSize(), getDisplayedOpacity(), getDisplayedColor());
}

Ptr<Widget> LoadingBar::createCloneInstance() const {
    return LoadingBar::create();
}

void LoadingBar::copyProperties(const Widget& other) {
    Widget::copyProperties(other);
    auto& o = static_cast<const LoadingBar&>(other);
    _insets = o._insets;
    _scale9 = o._scale9;
    _direction = o._direction;
    // Held off during the load so that the copy does not take the picture's natural size. The
    // insets and the nine-slice flag are set earlier because loadTexture reads them.
    _adapt = false;
    loadTexture(o._picture.name());
    _adapt = o._adapt;
    setContentSize(o.getContentSize());
    setPercent(o._percent);
}

} // namespace eng
