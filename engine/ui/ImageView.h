#pragma once
// A picture widget. With adapt-to-texture on (the default) its content size becomes the picture's natural
// size as soon as one loads; with it off the set size stays and the picture stretches to it. A name that
// does not load leaves the image blank but alive. Touches are off until enabled; then it blocks what lies
// below it.
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace eng {

class ImageView : public Widget {
public:
    static Ptr<ImageView> create();
    static Ptr<ImageView> create(const std::string& picture);

    // False (and a blank image) when the picture cannot be loaded.
    bool loadTexture(const std::string& picture);
    const std::string& getTextureName() const { return _picture.name(); }
    Size getTextureSize() const { return _picture.naturalSize(); }

    void ignoreContentAdaptWithSize(bool adapt);
    bool isIgnoreContentAdaptWithSize() const { return _adapt; }

    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return _scale9; }
    void setCapInsets(Insets insets);

    void setFlippedX(bool on);
    void setFlippedY(bool on);
    // Grey look of this widget's own picture (kept across later loads).
    void setGrey(bool on);
    bool isGrey() const { return _grey; }

    void draw(Renderer& renderer, const Affine& transform, uint32_t flags) override;

    // Public for createNode; the protected destructor keeps widgets in Ptrs.
    ImageView() = default;

protected:
    Ptr<Widget> createCloneInstance() const override;
    void copyProperties(const Widget& other) override;

private:
    Picture _picture;
    Insets _insets;
    bool _adapt = true, _scale9 = false, _grey = false, _flipX = false, _flipY = false;
};

} // namespace eng
