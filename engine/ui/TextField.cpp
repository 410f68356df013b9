/*
 * Edits a line of UTF-8 text and shows it through a Label that the field owns. A touch that ends
 * on the field attaches it to TextInput; insertText, setComposition and deleteBackward then change
 * the committed text or the pending composition. Each change goes through refresh, which rebuilds
 * the label and the content size, and edits and keyboard changes are reported through fire after
 * that state is settled. EditBox adds a background picture, padding and a fixed area to the same
 * machinery.
 */
#include "engine/ui/TextField.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/text/Drawable.h"

#include <algorithm>
#include <cctype>

namespace eng {
namespace {

constexpr float DefaultFontSize = 24;
constexpr const char* MaskCharacter = "*";
constexpr float CaretWidth = 2;
constexpr float EditBoxPadding = 12;      // text keeps off the edges of the box's picture
constexpr uint64_t CaretBlinkFrames = 20; // half a second at 40 frames a second

// In UTF-8 each byte of a character after its first has the form 10xxxxxx, so counting the other
// bytes counts characters.
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

std::size_t characterCount(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if (!isContinuation(c)) ++n;
    return n;
}

// Splits UTF-8 text into whole characters; broken bytes are dropped.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: E2 begins with 1110, so E2 82 AC is taken as
        // three bytes. A stray continuation byte gives 0 and is skipped.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        bool whole = true;
        for (std::size_t k = 1; k < len; ++k)
            whole = whole && isContinuation(static_cast<unsigned char>(s[i + k]));
        if (whole) out.push_back(s.substr(i, len));
        // After a broken sequence only one byte is skipped, so good text behind it survives: E2 41
        // 42 loses E2 and keeps "A" and "B".
        i += whole ? len : 1;
    }
    return out;
}

} // namespace

Ptr<TextField> TextField::create() {
    return createNode<TextField>();
}

Ptr<TextField> TextField::create(const std::string& placeholder, const std::string& font, float size) {
    auto field = create();
    field->setFontName(font);
    field->setFontSize(size);
    field->setPlaceHolder(placeholder);
    return field;
}

bool TextField::init() {
    if (!Widget::init()) return false;
    _label = Label::create("", "", DefaultFontSize);
    if (!_label) return false;
    _label->setAnchorPoint({0, 0});
    setTouchEnabled(true);
    refresh();
    return true;
}

TextField::~TextField() {
    // TextInput was given a bare pointer to this field. detachWithIME would not do here: it fires
    // an event, and fire takes a Ptr to an object already being destroyed.
    TextInput::detach(this);
}

std::size_t TextField::getStringLength() const {
    return characterCount(_text);
}

// Unlike insertText, this fires no event and applies neither the word capitals nor the drawable
// check.
void TextField::setString(const std::string& text) {
    _text.clear();
    for (const auto& ch : characters(text)) {
        if (ch == "\n" || ch == "\r") continue;
        // The limit counts characters, not bytes, and 0 means no limit.
        if (_maxLength > 0 && characterCount(_text) >= _maxLength) break;
        _text += ch;
    }
    refresh();
}

void TextField::setPlaceHolder(const std::string& text) {
    _placeholder = text;
    refresh();
}

void TextField::setPlaceHolderColor(Color4 color) {
    _placeholderColor = color;
    refresh();
}

void TextField::setTextColor(Color4 color) {
    _textColor = color;
    refresh();
}

void TextField::setFontName(const std::string& font) {
    _label->setFont(font);
    refresh();
}

void TextField::setFontSize(float size) {
    _label->setFontSize(size);
    refresh();
}

void TextField::setMaxLength(std::size_t characters) {
    _maxLength = characters;
    if (_maxLength > 0 && characterCount(_text) > _maxLength) setString(_text);
}

void TextField::setPasswordEnabled(bool on) {
    _password = on;
    refresh();
}

void TextField::setTextAreaSize(Size size) {
    _area = size;
    refresh();
}

void TextField::refresh() {
    std::string shown;
    if (_password) {
        for (std::size_t i = 0, n = characterCount(_text); i < n; ++i)
            shown += MaskCharacter;
    } else {
        shown = _text;
    }
    shown += _composition;
    // A composition counts as shown text, so the placeholder gives way before anything is
    // committed.
    bool placeholder = shown.empty();
    _label->setString(placeholder ? _placeholder : shown);
    _label->setTextColor(placeholder ? _placeholderColor : _textColor);
    Size natural = _label->getContentSize();
    if (_area.width > 0)
        setContentSize({_area.width, _area.height > 0 ? _area.height : natural.height});
    else
        setContentSize({natural.width, std::max(natural.height, _label->getFontSize())});
}

// The callback may release the last outside reference to the field or replace the callback itself,
// so both are held by local copies while it runs.
void TextField::fire(EventType type) {
    if (!_eventCallback) return;
    Ptr<TextField> self(this);
    EventCallback callback = _eventCallback;
    callback(this, type);
}

void TextField::attachWithIME() {
    if (isAttached()) return;
    Rect area{convertToWorldSpace({0, 0}), getContentSize()};
    TextInput::attach(this, area);
    fire(EventType::Attach);
}

void TextField::detachWithIME() {
    if (!isAttached()) return;
    TextInput::detach(this);
    keyboardDetached();
}

// A pending composition is thrown away, not committed. The refresh comes before the event, so the
// callback finds the field without it.
void TextField::keyboardDetached() {
    _composition.clear();
    refresh();
    fire(EventType::Detach);
}

void TextField::onTouchPhase(TouchEventType type, Touch& touch) {
    if (type == TouchEventType::Ended) attachWithIME();
}

// Committed text takes the place of the composition. A refused character is passed over and the
// rest still goes in, while reaching the limit ends the loop. However many characters were added,
// Insert fires once, and not at all if none were.
void TextField::insertText(const std::string& utf8) {
    _composition.clear();
    bool inserted = false;
    for (const auto& ch : characters(utf8)) {
        if (ch == "\n" || ch == "\r") continue;
        if (onUndrawable && !text::firstUndrawable(ch, _label->getFont()).empty()) {
            // Called through a copy, since the handler may replace onUndrawable while it runs.
            auto refused = onUndrawable;
            refused(ch);
            continue;
        }
        if (_maxLength > 0 && characterCount(_text) >= _maxLength) break;
        std::string add = ch;
        // _text grows inside the loop, so each character is judged by the one just added: "new
        // york" becomes "New York". Characters of more than one byte are left as they are.
        bool wordStart = _text.empty() || _text.back() == ' ';
        if (_wordCapitals && wordStart && add.size() == 1)
            add[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(add[0])));
        _text += add;
        inserted = true;
    }
    refresh();
    if (inserted) fire(EventType::Insert);
}

// Replaces the whole composition on each call. The length limit is not applied here, only when the
// text arrives through insertText.
void TextField::setComposition(const std::string& utf8) {
    _composition.clear();
    for (const auto& ch : characters(utf8))
        if (ch != "\n" && ch != "\r") _composition += ch;
    refresh();
}

void TextField::deleteBackward() {
    if (_text.empty()) return;
    // Walks back to the last character's first byte: for "a€" (61 E2 82 AC) end goes from 3 to 1,
    // and the erase leaves "a".
    std::size_t end = _text.size() - 1;
    while (end > 0 && isContinuation(static_cast<unsigned char>(_text[end])))
        --end;
    _text.erase(end);
    refresh();
    fire(EventType::Delete);
}

void TextField::returnPressed() {
    // onReturn may drop the last reference to the field, which must still live for the detach that
    // follows.
    Ptr<TextField> self(this);
    if (onReturn) onReturn(*this);
    detachWithIME();
}

void TextField::draw(Renderer& renderer, const Affine& transform, uint32_t flags) {
    const Size& s = getContentSize();
    Size text = _label->getContentSize();
    _label->setOpacity(getDisplayedOpacity());
    _label->setColor(getDisplayedColor());
    float inner = std::max(0.0f, s.width - 2 * _padding);
    float y = (s.height - text.height) / 2;
    // Longer than the box: show the end, where typing happens, clipped to the box.
    bool overflowing = _area.width > 0 && text.width > inner;
    // With width 200 and padding 12, inner is 176; a text 300 wide starts at 12 + 176 - 300 =
    // -112, so its end lies at 188, just inside the right padding.
    float x = _padding + (overflowing ? inner - text.width : 0);
    _label->setPosition(x, y);
    if (overflowing) {
        renderer.beginStencil(false, 1);
        // This quad is the clip shape: it leaves out the side padding, so long text cannot run
        // into it. The stencil must be ended under the same condition that began it.
        renderer.drawQuad(nullptr, transform, Rect{_padding, 0, inner, s.height}, {0, 0}, {1, 1},
                          Color4{255, 255, 255, 255});
        renderer.beginClippedContent();
    }
    _label->visit(renderer, transform, flags);
    if (overflowing) renderer.endStencil();
    // The caret blinks at the end of the text while the keyboard is attached.
    bool caretOn = (Director::get().getFrameCount() / CaretBlinkFrames) % 2 == 0;
    // While it blinks every frame is walked: the frames' comparison draws the caret's turns alone.
    if (isAttached()) markChanged();
    if (!isAttached() || !caretOn) return;
    bool placeholder = _text.empty() && _composition.empty();
    // Beside a placeholder the caret stands at the start, as nothing is typed yet. Otherwise it
    // follows the text by 1, held at the inner edge: in the case above 189 becomes 188.
    float caretX = std::min(_padding + inner, placeholder ? _padding : x + text.width + 1);
    float caretH = _label->getFontSize();
    Color4 c = _textColor;
    // The caret fades with the widget: alpha 200 at opacity 128 gives 100.
    c.a = static_cast<uint8_t>(c.a * getDisplayedOpacity() / 255);
    renderer.drawQuad(nullptr, transform, Rect{caretX, (s.height - caretH) / 2, CaretWidth, caretH}, {0, 0},
                      {1, 1}, c);
}

Ptr<Widget> TextField::createCloneInstance() const {
    return TextField::create();
}

// The members are set directly and one refresh at the end shows them all. The composition,
// onReturn and onUndrawable are not copied.
void TextField::copyProperties(const Widget& other) {
    Widget::copyProperties(other);
    auto& o = static_cast<const TextField&>(other);
    _label->setFont(o._label->getFont());
    _label->setFontSize(o._label->getFontSize());
    _placeholder = o._placeholder;
    _placeholderColor = o._placeholderColor;
    _textColor = o._textColor;
    _maxLength = o._maxLength;
    _password = o._password;
    _wordCapitals = o._wordCapitals;
    _area = o._area;
    _padding = o._padding;
    _text = o._text;
    refresh();
}

Ptr<EditBox> EditBox::create(Size size, const std::string& background) {
    auto box = createNode<EditBox>();
    box->setWordCapitals(true);
    box->_padding = EditBoxPadding;
    box->setTextAreaSize(size);
    if (!background.empty()) box->setBackground(background);
    return box;
}

// The insets are set even when the picture fails to load; the result reports the load alone.
bool EditBox::setBackground(const std::string& picture, Insets insets) {
    bool ok = _background.load(picture);
    _background.setInsets(insets);
    return ok;
}

void EditBox::draw(Renderer& renderer, const Affine& transform, uint32_t flags) {
    // Drawn first, so that the text and caret lie on top of the picture.
    _background.draw(renderer, transform, flags, getContentSize(), getDisplayedOpacity(),
                     getDisplayedColor());
    TextField::draw(renderer, transform, flags);
}

Ptr<Widget> EditBox::createCloneInstance() const {
    // Needs no size or picture: copyProperties brings the area, padding, word capitals and
    // background.
    return createNode<EditBox>();
}

void EditBox::copyProperties(const Widget& other) {
    TextField::copyProperties(other);
    auto& o = static_cast<const EditBox&>(other);
    _background = o._background;
}

} // namespace eng
