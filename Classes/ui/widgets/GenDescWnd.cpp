/*
 * Builds a bubble from a stretched background, an optional centred picture and a text label, and
 * turns it to face either way. init() adds the three as separate children of the layer, so show()
 * can flip the background alone and the text stays readable. The new text and the visibility are
 * set only when the flip is over.
 */
#include "ui/widgets/GenDescWnd.h"

#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"

namespace {
constexpr float kTextMargin = 15;
constexpr float kFontSize = 20;
constexpr int kBubbleZ = 500000;
constexpr const char* kFont = "Verdana-Bold";

// Stretches each axis on its own, without keeping proportions: a 200 x 100 sprite fitted to 300 x
// 50 gets the scales 1.5 and 0.5. A sprite with an empty side keeps its scale, which avoids a
// division by zero.
void fit(eng::Sprite& sprite, eng::Size size) {
    const eng::Size natural = sprite.getContentSize();
    if (natural.width > 0 && natural.height > 0)
        sprite.setScale(size.width / natural.width, size.height / natural.height);
}
} // namespace

eng::Ptr<GenDescWnd> GenDescWnd::create(const std::string& background, eng::Size size,
                                        const std::string& picture, eng::Size pictureSize) {
    eng::Ptr<GenDescWnd> bubble(new GenDescWnd);
    if (!bubble->init(background, size, picture, pictureSize)) return nullptr;
    return bubble;
}

bool GenDescWnd::init(const std::string& background, eng::Size size, const std::string& picture,
                      eng::Size pictureSize) {
    if (!eng::Layer::init()) return false;
    setAnchorPoint({0, 0});
    _background = eng::Sprite::create(background);
    if (!_background) return false;
    _background->setAnchorPoint({0, 0});
    _background->setPosition(0, 0);
    fit(*_background, size);
    addChild(_background);
    _picture = eng::Sprite::create(picture);
    // The bubble works without its picture, but not without background or label.
    if (_picture) {
        _picture->setAnchorPoint({0, 0});
        _picture->setPosition((size.width - pictureSize.width) / 2, (size.height - pictureSize.height) / 2);
        fit(*_picture, pictureSize);
        addChild(_picture);
    }
    _label = eng::Label::create("", kFont, kFontSize,
                                {size.width - 2 * kTextMargin, size.height - 2 * kTextMargin},
                                eng::HAlign::Left, eng::VAlign::Top);
    if (!_label) return false;
    // Anchored at its top left corner: in a 300 x 200 bubble the text box is 270 x 170 and hangs
    // from (15, 185).
    _label->setAnchorPoint({0, 1});
    _label->setPosition(kTextMargin, size.height - kTextMargin);
    addChild(_label);
    setContentSize(size);
    setLocalZOrder(kBubbleZ);
    return true;
}

void GenDescWnd::show(GenDescDirection direction, const std::string& text) {
    const bool asDrawn = direction == GenDescDirection::AsDrawn;
    // The background turns about its left edge, so at 180 degrees it reaches to the left of its
    // position. Moving it right by its scaled width puts the mirrored picture over the same area.
    _background->setPosition(asDrawn ? 0 : getDescBgSize().width, 0);
    eng::WeakPtr<GenDescWnd> self(this);
    _background->runAction(eng::Sequence::create(
        {eng::TurnYTo::create(kFlipSeconds, asDrawn ? 360.0f : 180.0f), eng::Call::create([self, text] {
             if (GenDescWnd* bubble = self.get()) {
                 bubble->_label->setString(text);
                 bubble->setVisible(true);
             }
         })}));
    // Set at once, so direction() already gives the new side while the flip is still running.
    _direction = direction;
}

eng::Size GenDescWnd::getDescBgSize() const {
    const eng::Size s = _background->getContentSize();
    return {s.width * _background->getScaleX(), s.height * _background->getScaleY()};
}
