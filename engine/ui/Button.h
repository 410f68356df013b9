#pragma once
// A button: a normal, a pressed and a disabled picture (an empty name means none: the normal picture
// stands in), an optional title, touches on. Grey set on a button stays through picture changes and
// state changes until it is switched off.
#include "engine/text/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace eng {

class Button : public Widget {
public:
    static Ptr<Button> create();
    static Ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "");
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& name);
    void loadTexturePressed(const std::string& name);
    void loadTextureDisabled(const std::string& name);
    const std::string& getNormalTextureName() const { return _normal.name(); }
    Size getNormalTextureSize() const { return _normal.naturalSize(); }

    void ignoreContentAdaptWithSize(bool adapt);
    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return _scale9; }
    void setCapInsets(Insets insets);

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(Color3 color);
    // The title's label, made on first use (for outline, shadow and the like).
    Label* getTitleRenderer();

    void setGrey(bool on) { _grey = on; }
    bool isGrey() const { return _grey; }

    void draw(Renderer& renderer, const Affine& transform, uint32_t flags) override;
    // The title stays centred on the button, drawn or not (what reads the screen finds it there).
    void setContentSize(Size s) override;

    // Public for createNode; the protected destructor keeps widgets in Ptrs.
    Button() = default;

protected:
    Ptr<Widget> createCloneInstance() const override;
    void copyProperties(const Widget& other) override;

private:
    void adaptSize();

    Picture _normal, _pressed, _disabled;
    Insets _insets;
    bool _scale9 = false, _adapt = true, _grey = false;
    Ptr<Label> _title;
};

} // namespace eng
