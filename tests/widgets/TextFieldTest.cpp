/*
 * Drives text fields through the static TextInput entry points, which pass typed text to whichever
 * field is attached, and then through SDL events that end up in the same place. A tap or
 * attachWithIME attaches a field; pressing return or destroying the field detaches it. The
 * attachment is state shared by all tests here, so each one ends with nothing attached.
 */
#include "WidgetFixture.h"

#include "engine/ui/TextField.h"

using namespace eng;

namespace {

class TextFieldTest : public widgettest::WidgetTest {};

TEST_F(TextFieldTest, TypingHonoursCharacterLimitMaskCompositionAndReturn) {
    auto field = TextField::create("Your name", "", 24);
    field->setAnchorPoint({0, 0});
    field->setTextAreaSize({300, 40});
    field->setMaxLength(5);
    scene->addChild(field);
    std::vector<int> events;
    field->addEventListener([&](Ref*, TextField::EventType t) { events.push_back(int(t)); });
    int returns = 0;
    // A wrong text adds 100, so the single expected count of 1 proves both that return was
    // reported once and what the field held at that moment.
    field->onReturn = [&](TextField& f) { returns += f.getString() == "关羽ab" ? 1 : 100; };

    bool keyboardShown = false;
    TextInput::setHostSwitch([&](bool on, Rect) { keyboardShown = on; });
    tap({10, 10});
    EXPECT_TRUE(field->isAttached());
    EXPECT_TRUE(keyboardShown);

    TextInput::setComposition("guan");
    EXPECT_EQ(field->getString(), "") << "composition is not text yet";
    TextInput::insertText("关羽");
    // Two of the five places are taken, so a, b and c still fit once the newline is dropped, and
    // d, e and f are lost.
    TextInput::insertText("a\nbcdef");
    EXPECT_EQ(field->getString(), "关羽abc") << "five characters, not bytes; newlines dropped";
    EXPECT_EQ(field->getStringLength(), 5u);
    TextInput::deleteBackward();
    EXPECT_EQ(field->getString(), "关羽ab");
    field->setPasswordEnabled(true);
    EXPECT_EQ(field->getString(), "关羽ab");

    TextInput::returnPressed();
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(field->isAttached());
    EXPECT_FALSE(keyboardShown);
    // In order: attached, two inserts, one deletion, detached. The composition and the switch to
    // password mode add no event.
    EXPECT_EQ(events, (std::vector<int>{0, 2, 2, 3, 1}));
    TextInput::insertText("x"); // nobody attached: nothing happens
    EXPECT_EQ(field->getString(), "关羽ab");
    // The switch refers to the local keyboardShown, so it must not stay installed after the test
    // returns.
    TextInput::setHostSwitch({});
}

TEST_F(TextFieldTest, EditBoxCapitalisesWordsAndADestroyedFieldLetsGo) {
    auto box = EditBox::create({300, 50}, "");
    scene->addChild(box);
    box->attachWithIME();
    TextInput::insertText("zhao yun");
    EXPECT_EQ(box->getText(), "Zhao Yun");
    box->removeFromParent();
    // The scene let go one line above; this drops the test's own reference, the other one it knows
    // of.
    box.reset();
    frames(2);
    EXPECT_EQ(TextInput::attached(), nullptr);
    TextInput::insertText("safe");
}

} // namespace

#include "desktop/textinput/SdlTextInput.h"

#include <cstring>

namespace {

// The event starts zeroed and at most size - 1 bytes are copied, so the text stays terminated even
// when it is cut. Typed and composed text live in different union members, hence the branch on
// type.
SDL_Event textEvent(Uint32 type, const char* text) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_TEXTINPUT)
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    else
        std::strncpy(e.edit.text, text, sizeof e.edit.text - 1);
    return e;
}

SDL_Event keyEvent(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

TEST_F(TextFieldTest, SdlEventsReachTheAttachedFieldOnly) {
    auto field = TextField::create("", "", 24);
    scene->addChild(field);
    int returns = 0;
    field->onReturn = [&](TextField&) { ++returns; };
    EXPECT_FALSE(desktop::handleTextInputEvent(textEvent(SDL_TEXTINPUT, "x"))) << "no field attached";
    field->attachWithIME();
    EXPECT_TRUE(desktop::handleTextInputEvent(textEvent(SDL_TEXTEDITING, "zhao")));
    EXPECT_TRUE(desktop::handleTextInputEvent(textEvent(SDL_TEXTINPUT, "赵云")));
    EXPECT_TRUE(desktop::handleTextInputEvent(keyEvent(SDLK_BACKSPACE)));
    EXPECT_FALSE(desktop::handleTextInputEvent(keyEvent(SDLK_ESCAPE))) << "other keys stay the host's";
    // Backspace took the whole of 云, which is three bytes in UTF-8, and the composed "zhao" never
    // became text.
    EXPECT_EQ(field->getString(), "赵");
    EXPECT_TRUE(desktop::handleTextInputEvent(keyEvent(SDLK_RETURN)));
    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(field->isAttached());
}

} // namespace
