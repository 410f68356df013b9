/*
 * Puts a label into a clipped container and moves that container when the player drags. Both
 * factories end in build, which measures the wrapped text once; touchMoved limits the offset by
 * that height. touchBegan records the finger and the offset, and each move is worked out from
 * those two and not from the move before. The stored offset and the container's position change
 * together in setLabelContentOffset.
 */
#include "ui/widgets/TextView.h"

#include "engine/input/Listeners.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"

#include <algorithm>

namespace {
constexpr int kViewZ = 10000;
constexpr float kFirstLabelHeight = 100;
// White text; a font file also gets a grey shadow and outline.
constexpr eng::Color4 kTextColour{255, 255, 255, 255};
constexpr eng::Color4 kShadowColour{110, 110, 110, 255};
constexpr eng::Color4 kOutlineColour{77, 77, 77, 255};
} // namespace

eng::Ptr<TextView> TextView::createWithSystemFont(eng::Size size, const std::string& text,
                                                  const std::string& font, float fontSize) {
    eng::Ptr<TextView> view(new TextView);
    if (!view->initWithSystemFont(size, text, font, fontSize)) return nullptr;
    return view;
}

eng::Ptr<TextView> TextView::createWithTTFFont(eng::Size size, const std::string& text,
                                               const std::string& fontFile, float fontSize) {
    eng::Ptr<TextView> view(new TextView);
    if (!view->initWithTTFFont(size, text, fontFile, fontSize)) return nullptr;
    return view;
}

int TextView::getEnterNum(const std::string& text) {
    // Counts breaks, not lines: a text of two lines gives 1, an empty text 0.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

bool TextView::initWithSystemFont(eng::Size size, const std::string& text, const std::string& font,
                                  float fontSize) {
    return build(size, text, font, fontSize, false);
}

bool TextView::initWithTTFFont(eng::Size size, const std::string& text, const std::string& fontFile,
                               float fontSize) {
    return build(size, text, fontFile, fontSize, true);
}

bool TextView::build(eng::Size size, const std::string& text, const std::string& font, float fontSize,
                     bool ttf) {
    if (!eng::Layer::init()) return false;
    auto listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    // The callbacks hold the view weakly, so they don't keep it alive; once it is gone, a new
    // touch is declined.
    eng::WeakPtr<TextView> self(this);
    listener->onBegan = [self](eng::Touch& t) { return self ? self.get()->touchBegan(t) : false; };
    listener->onMoved = [self](eng::Touch& t) {
        if (TextView* view = self.get()) view->touchMoved(t);
    };
    addTouchListener(listener);

    _viewSize = size;
    _label = eng::Label::create(text, font, fontSize, {}, eng::HAlign::Left, eng::VAlign::Top);
    if (!_label) return false;
    if (ttf) {
        _label->enableShadow(kShadowColour, {-2, 2}, 0);
        _label->enableOutline(kOutlineColour, 1);
    }
    _label->setTextColor(kTextColour);
    _label->setDimensions(size.width, kFirstLabelHeight);
    // Pinned by its top left corner to the top of the view, so further lines run out below and a
    // positive offset brings them up.
    _label->setAnchorPoint({0, 1});
    _label->setPosition(0, size.height);
    // The whole text's height, so that dragging reaches its last line.
    _label->setDimensions(size.width, 0);
    // Twelve wrapped lines of 30 make 360; in a view 200 high the offset can then run from 0 to
    // 160.
    _textHeight = ttf ? static_cast<float>(_label->getStringNumLines()) * _label->getLineHeight()
                      : _label->getTextSize().height;
    _label->setDimensions(size.width, _textHeight);

    _container = eng::Node::create();
    _container->setContentSize({size.width, _textHeight});
    _container->addChild(_label);
    // The stencil isn't part of the container, so the visible area keeps its place while the text
    // moves.
    auto stencil = eng::DrawNode::create();
    stencil->drawSolidRect({0, 0}, {size.width, size.height}, eng::Color4f{1, 1, 1, 1});
    _clip = eng::ClippingNode::create(stencil);
    _clip->addChild(_container);
    addChild(_clip, kViewZ);
    setContentSize(size);
    return true;
}

void TextView::setLabelContentOffset(eng::Vec2 offset) {
    // The offset is taken as given; the range is applied in touchMoved.
    _offset = offset;
    _container->setPosition(offset);
}

bool TextView::touchBegan(eng::Touch& touch) {
    const eng::Vec2 at = convertToNodeSpace(touch.getLocation());
    // Declining leaves the touch to other listeners, although this one swallows what it accepts.
    if (!isVisible() || !eng::Rect(0, 0, _viewSize.width, _viewSize.height).contains(at)) return false;
    _touchStart = at;
    _offsetAtTouch = _offset;
    return true;
}

// A text shorter than the view stays where it is.
void TextView::touchMoved(eng::Touch& touch) {
    const eng::Vec2 at = convertToNodeSpace(touch.getLocation());
    float y = _offsetAtTouch.y + (at.y - _touchStart.y);
    // The upper limit comes first so that 0 wins for a short text: 80 of text in a view of 200
    // gives at most -120, which the next line raises to 0.
    y = std::min(y, _textHeight - _viewSize.height);
    y = std::max(y, 0.0f);
    const eng::Vec2 next{_offsetAtTouch.x, y};
    if (next == _offset) return;
    setLabelContentOffset(next);
}
