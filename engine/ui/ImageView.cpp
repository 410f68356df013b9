/*
 * Shows a single picture stretched to the widget's content size. Insets, grey and flips are kept
 * as fields here and passed on to the picture, so they survive a change of picture.
 */
#include "engine/ui/ImageView.h"

namespace eng {

Ptr<ImageView> ImageView::create() {
    return createNode<ImageView>();
}

Ptr<ImageView> ImageView::create(const std::string& picture) {
    auto image = create();
    image->loadTexture(picture);
    return image;
}

bool ImageView::loadTexture(const std::string& picture) {
    markChanged();
    bool loaded = _picture.load(picture);
    // The stored look is applied again after each load, whether it succeeded or not. A failed load
    // leaves the content size as it was.
    _picture.setInsets(_scale9 ? _insets : Insets{});
    _picture.setGrey(_grey);
    _picture.setFlipped(_flipX, _flipY);
    if (loaded && _adapt) setContentSize(_picture.naturalSize());
    return loaded;
}

void ImageView::ignoreContentAdaptWithSize(bool adapt) {
    _adapt = adapt;
    if (_adapt && !_picture.empty()) setContentSize(_picture.naturalSize());
}

void ImageView::setScale9Enabled(bool on) {
    markChanged();
    // Switching nine-slice off again does not bring size adapting back; that takes a call to
    // ignoreContentAdaptWithSize.
    _scale9 = on;
    _picture.setInsets(on ? _insets : Insets{});
    // A nine-sliced picture exists to be stretched: it keeps the set size.
    if (on) _adapt = false;
}

void ImageView::setCapInsets(Insets insets) {
    markChanged();
    _insets = insets;
    if (_scale9) _picture.setInsets(insets);
}

void ImageView::setFlippedX(bool on) {
    markChanged();
    _flipX = on;
    _picture.setFlipped(_flipX, _flipY);
}

void ImageView::setFlippedY(bool on) {
    markChanged();
    _flipY = on;
    _picture.setFlipped(_flipX, _flipY);
}

void ImageView::setGrey(bool on) {
    markChanged();
    _grey = on;
    _picture.setGrey(on);
}

void ImageView::draw(Renderer& renderer, const Affine& transform, uint32_t flags) {
    _picture.draw(renderer, transform, flags, getContentSize(), getDisplayedOpacity(), getDisplayedColor());
}

Ptr<Widget> ImageView::createCloneInstance() const {
    return ImageView::create();
}

void ImageView::copyProperties(const Widget& other) {
    Widget::copyProperties(other);
    auto& o = static_cast<const ImageView&>(other);
    // These fields must be set before loadTexture, which passes them to the new picture. The cast
    // above is unchecked, so the source has to be an ImageView.
    _insets = o._insets;
    _scale9 = o._scale9;
    _grey = o._grey;
    _flipX = o._flipX;
    _flipY = o._flipY;
    _adapt = false; // the copy keeps the original's size
    loadTexture(o._picture.name());
    _adapt = o._adapt;
    setContentSize(o.getContentSize());
}

} // namespace eng
