/*
 * Puts a question with two buttons over the battle and answers with one of the two callbacks given
 * at construction. init draws the dimming sheet, the panel, the text and the buttons, gives the
 * buttons their touch listeners and makes the layer modal last. A tap leads to leave or stay,
 * which both take the layer away before they run the callback.
 */
#include "cardbattle/view/CardLeavePrompt.h"

#include "cardbattle/view/CardBattleLook.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"

using namespace cardlook;

namespace {
constexpr eng::Vec2 kBox{580, 380};
constexpr eng::Vec2 kButton{210, 84};
constexpr int kButtonZ = 2; // over the question's panel
constexpr float kTextSize = 30;
} // namespace

CardLeavePrompt::CardLeavePrompt(std::function<void()> onLeave, std::function<void()> onStay)
    : _onLeave(std::move(onLeave)), _onStay(std::move(onStay)) {}

bool CardLeavePrompt::init() {
    if (!Layer::init()) return false;
    setName("CardLeavePrompt");
    auto face = eng::DrawNode::create();
    face->drawSolidRect({0, 0}, kScreen, eng::Color4f(0, 0, 0, 0.55f));
    const eng::Vec2 origin{(kScreen.x - kBox.x) / 2, 520};
    face->setPosition(0, 0);
    addChild(face);
    auto box = themedPanel(kPaperPicture, kPaperInsets, kBox, kPaper);
    box->setPosition(origin);
    addChild(box);
    if (auto text =
            label("Leave the battle? Your heroes keep nothing of it.", kTextSize, kInk, kBox.x - 100)) {
        text->setPosition(origin.x + kBox.x / 2, origin.y + 240);
        addChild(text);
    }
    struct Choice {
        const char* text;
        float x;
        const char* picture;
        eng::Color4 fill;
        bool leaves;
    };
    // The 580 wide box leaves a gap of 40 between the buttons: Stay covers 60 to 270 and Leave 310
    // to 520, measured from the box's left side.
    for (const Choice& c : {Choice{"Stay", origin.x + 60, kJadeButton, kJade, false},
                            Choice{"Leave", origin.x + kBox.x - 60 - kButton.x, kRedButton, kRed, true}}) {
        auto button = themedPanel(c.picture, kButtonInsets, kButton, c.fill);
        button->setPosition(c.x, origin.y + 60);
        button->setName(c.leaves ? "btnLeave" : "btnStay");
        if (auto text = label(c.text, kTextSize, kPaper)) {
            text->setPosition(kButton.x / 2, kButton.y / 2);
            button->addChild(text);
        }
        auto touch = eng::TouchListener::create();
        eng::Node* raw = button.get();
        touch->onBegan = [raw](eng::Touch& t) {
            const eng::Vec2 local = raw->convertToNodeSpace(t.getLocation());
            return local.x >= 0 && local.y >= 0 && local.x <= kButton.x && local.y <= kButton.y;
        };
        // Copied out of c, because the list of choices is gone by the time a touch ends.
        const bool leaves = c.leaves;
        touch->onEnded = [this, leaves](eng::Touch&) { leaves ? leave() : stay(); };
        button->addTouchListener(touch);
        addChild(button, kButtonZ);
    }
    // Touches and keys elsewhere go nowhere while the question is open.
    eng::Director::get().getEventDispatcher().setModal(this, true);
    return true;
}

void CardLeavePrompt::leave() {
    // The callback is copied first, since removing the layer may destroy it together with its
    // members. Nothing after removeFromParent may use a member; stay keeps the same order.
    auto onLeave = _onLeave;
    removeFromParent();
    if (onLeave) onLeave();
}

void CardLeavePrompt::stay() {
    auto onStay = _onStay;
    removeFromParent();
    if (onStay) onStay();
}
