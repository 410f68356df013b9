#pragma once
// One-line text input. A tap attaches the keyboard; typed text is appended up to the maximum length
// (counted in characters, not bytes), newlines are dropped, and the input method's composition shows
// after the text until it is committed. A masked field shows one '*' per character. Events to one
// listener: attach, detach, insert, delete; return runs the return hook and detaches.
//
// EditBox is the same field with a background picture and word capitals.
#include "engine/text/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Widget.h"

namespace eng {

class TextField : public Widget, public TextInputTarget {
public:
    enum class EventType {
        Attach = 0,
        Detach = 1,
        Insert = 2,
        Delete = 3,
    };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static Ptr<TextField> create();
    static Ptr<TextField> create(const std::string& placeholder, const std::string& font, float size);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    std::size_t getStringLength() const;
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setPlaceHolderColor(Color4 color);
    Color4 getPlaceHolderColor() const { return _placeholderColor; }
    void setTextColor(Color4 color);
    Color4 getTextColor() const { return _textColor; }
    void setFontName(const std::string& font);
    void setFontSize(float size);
    float getFontSize() const { return _label->getFontSize(); }
    const std::string& getFontName() const { return _label->getFont(); }
    // 0 = no limit.
    void setMaxLength(std::size_t characters);
    std::size_t getMaxLength() const { return _maxLength; }
    bool isMaxLengthEnabled() const { return _maxLength > 0; }
    void setPasswordEnabled(bool on);
    bool isPasswordEnabled() const { return _password; }
    // Capitalise the first letter of each word as it is typed.
    void setWordCapitals(bool on) { _wordCapitals = on; }
    // A fixed box (the text is clipped to one line inside it); zero = as wide as the text.
    void setTextAreaSize(Size size);

    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }
    std::function<void(TextField&)> onReturn;
    // When set, characters the field's font cannot draw (emoji, say) are refused as they are typed or
    // pasted, and this hears each one refused, as UTF-8.
    std::function<void(const std::string& refused)> onUndrawable;

    void attachWithIME();
    void detachWithIME();
    bool isAttached() const { return TextInput::attached() == this; }

    // TextInputTarget
    void insertText(const std::string& utf8) override;
    void setComposition(const std::string& utf8) override;
    void deleteBackward() override;
    void returnPressed() override;
    void keyboardDetached() override;

    void draw(Renderer& renderer, const Affine& transform, uint32_t flags) override;

    // Public for createNode; the protected destructor keeps widgets in Ptrs.
    TextField() = default;

protected:
    ~TextField() override;
    Ptr<Widget> createCloneInstance() const override;
    void copyProperties(const Widget& other) override;
    void onTouchPhase(TouchEventType type, Touch& touch) override;
    void refresh();
    void fire(EventType type);

    Ptr<Label> _label;
    std::string _text, _composition, _placeholder;
    Color4 _textColor{255, 255, 255, 255}, _placeholderColor{160, 160, 160, 255};
    std::size_t _maxLength = 0;
    bool _password = false, _wordCapitals = false;
    Size _area;
    float _padding = 0; // between the box's edges and the text
    EventCallback _eventCallback;
};

class EditBox : public TextField {
public:
    static Ptr<EditBox> create(Size size, const std::string& background);
    bool setBackground(const std::string& picture, Insets insets = {});
    void setPlaceholderFontSize(float size) { setFontSize(size); }
    void setFontColor(Color4 color) { setTextColor(color); }
    void setPlaceholderFontColor(Color4 color) { setPlaceHolderColor(color); }
    void setText(const std::string& text) { setString(text); }
    const std::string& getText() const { return getString(); }

    void draw(Renderer& renderer, const Affine& transform, uint32_t flags) override;

    // Public for createNode; the protected destructor keeps widgets in Ptrs.
    EditBox() = default;

protected:
    Ptr<Widget> createCloneInstance() const override;
    void copyProperties(const Widget& other) override;

private:
    Picture _background;
};

} // namespace eng
