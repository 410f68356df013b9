/*
 * Shows one of three pictures according to the enabled and highlighted state, with an optional
 * title on top. The title is a Label held by the button and not added as a child, so the button
 * itself positions, fades and draws it. Nine-slice insets are stored apart from the pictures and
 * handed to them on loading and when the setting changes.
 */
#include "engine/ui/Button.h"

namespace eng {
namespace {
constexpr float DefaultTitleSize = 24;
} // namespace

Ptr<Button> Button::create() {
    return createNode<Button>();
}

Ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                           const std::string& disabled) {
    auto button = create();
    button->loadTextures(normal, pressed, disabled);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Button::adaptSize() {
    // The button takes the normal picture's size only while adapting is on and nine-slice is off;
    // a stretched picture must keep the size it was given.
    if (_adapt && !_scale9 && !_normal.empty()) setContentSize(_normal.naturalSize());
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& name) {
    markChanged();
    _normal.load(name);
    // Insets are set on each load according to the current mode, so a picture loaded later matches
    // the others.
    _normal.setInsets(_scale9 ? _insets : Insets{});
    adaptSize();
}

void Button::loadTexturePressed(const std::string& name) {
    markChanged();
    _pressed.load(name);
    _pressed.setInsets(_scale9 ? _insets : Insets{});
}

void Button::loadTextureDisabled(const std::string& name) {
    markChanged();
    _disabled.load(name);
    _disabled.setInsets(_scale9 ? _insets : Insets{});
}

void Button::ignoreContentAdaptWithSize(bool adapt) {
    _adapt = adapt;
    adaptSize();
}

void Button::setScale9Enabled(bool on) {
    markChanged();
    _scale9 = on;
    for (Picture* p : {&_normal, &_pressed, &_disabled})
        p->setInsets(on ? _insets : Insets{});
}

void Button::setCapInsets(Insets insets) {
    markChanged();
    _insets = insets;
    // Calling this again passes the new insets to all three pictures. With nine-slice off they are
    // only stored, and take effect once it is switched on.
    if (_scale9) setScale9Enabled(true);
}

Label* Button::getTitleRenderer() {
    if (!_title) {
        _title = Label::create("", "", DefaultTitleSize, {}, HAlign::Center, VAlign::Center);
        _title->setAnchorPoint({0.5f, 0.5f});
        const Size& s = getContentSize();
        _title->setPosition(s.width / 2, s.height / 2);
    }
    return _title.get();
}

void Button::setContentSize(Size s) {
    Widget::setContentSize(s);
    if (_title) _title->setPosition(s.width / 2, s.height / 2);
}

void Button::setTitleText(const std::string& text) {
    getTitleRenderer()->setString(text);
}
std::string Button::getTitleText() const {
    return _title ? _title->getString() : std::string();
}
void Button::setTitleFontName(const std::string& font) {
    getTitleRenderer()->setFont(font);
}
void Button::setTitleFontSize(float size) {
    getTitleRenderer()->setFontSize(size);
}
float Button::getTitleFontSize() const {
    // Before the label exists this reports the size it would be created with.
    return _title ? _title->getFontSize() : DefaultTitleSize;
}

void Button::setTitleColor(Color3 color) {
    markChanged();
    getTitleRenderer()->setTextColor(Color4{color.r, color.g, color.b, 255});
}

void Button::draw(Renderer& renderer, const Affine& transform, uint32_t flags) {
    // A disabled button without a disabled picture falls back to the normal one, never to the
    // pressed one.
    Picture* picture = &_normal;
    if (!isEnabled() && !_disabled.empty())
        picture = &_disabled;
    else if (isEnabled() && isHighlighted() && !_pressed.empty())
        picture = &_pressed;
    // Applied to the chosen picture on each draw, which is why setGrey only has to store a flag.
    picture->setGrey(_grey);
    picture->draw(renderer, transform, flags, getContentSize(), getDisplayedOpacity(), getDisplayedColor());
    if (_title && !_title->getString().empty()) {
        const Size& s = getContentSize();
        _title->setPosition(s.width / 2, s.height / 2);
        // The button's opacity replaces whatever was set on the title label itself.
        _title->setOpacity(getDisplayedOpacity());
        _title->visit(renderer, transform, flags);
    }
}

Ptr<Widget> Button::createCloneInstance() const {
    return Button::create();
}

// The other widget must be a Button, since the cast is unchecked. Nine-slice mode and insets are
// copied before loading, because the loaders read them.
void Button::copyProperties(const Widget& other) {
    Widget::copyProperties(other);
    auto& o = static_cast<const Button&>(other);
    _insets = o._insets;
    _scale9 = o._scale9;
    _grey = o._grey;
    // Adapting is off during the load so that the picture's natural size is not applied; the
    // source's size is set afterwards.
    _adapt = false;
    loadTextures(o._normal.name(), o._pressed.name(), o._disabled.name());
    _adapt = o._adapt;
    setContentSize(o.getContentSize());
    // The title is copied only if there is one, as getTitleRenderer would otherwise create an
    // empty label.
    if (o._title) {
        Label* t = getTitleRenderer();
        t->setString(o._title->getString());
        t->setFont(o._title->getFont());
        t->setFontSize(o._title->getFontSize());
        t->setTextColor(o._title->getTextColor());
    }
}

} // namespace eng
