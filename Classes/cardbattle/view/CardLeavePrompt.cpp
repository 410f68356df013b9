#include "cardbattle/view/CardLeavePrompt.h"

#include "cardbattle/view/CardBattleLook.h"
#include "engine/input/Listeners.h"

using namespace cardlook;

namespace {
constexpr eng::Vec2 kBox{560, 360};
constexpr eng::Vec2 kButton{200, 80};
constexpr int kButtonZ = 2; // over the question's panel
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
    auto box = eng::DrawNode::create();
    panel(*box, kBox, kPaper, kGold, 5);
    box->setPosition(origin);
    addChild(box);
    if (auto text = label("Leave the battle? Your heroes keep nothing of it.", 30, kInk, kBox.x - 60)) {
        text->setPosition(origin.x + kBox.x / 2, origin.y + 250);
        addChild(text);
    }
    struct Choice {
        const char* text;
        float x;
        eng::Color4 fill;
        bool leaves;
    };
    for (const Choice& c : {Choice{"Stay", origin.x + 50, kJade, false},
                            Choice{"Leave", origin.x + kBox.x - 250, kRed, true}}) {
        auto button = eng::DrawNode::create();
        panel(*button, kButton, c.fill, kGold, 3);
        button->setPosition(c.x, origin.y + 40);
        button->setContentSize({kButton.x, kButton.y});
        button->setName(c.leaves ? "btnLeave" : "btnStay");
        if (auto text = label(c.text, 30, kPaper)) {
            text->setPosition(kButton.x / 2, kButton.y / 2);
            button->addChild(text);
        }
        auto touch = eng::TouchListener::create();
        eng::Node* raw = button.get();
        touch->onBegan = [raw](eng::Touch& t) {
            const eng::Vec2 local = raw->convertToNodeSpace(t.getLocation());
            return local.x >= 0 && local.y >= 0 && local.x <= kButton.x && local.y <= kButton.y;
        };
        const bool leaves = c.leaves;
        touch->onEnded = [this, leaves](eng::Touch&) { leaves ? leave() : stay(); };
        button->addTouchListener(touch);
        addChild(button, kButtonZ);
    }
    // Touches elsewhere go nowhere while the question is open.
    auto block = eng::TouchListener::create();
    block->onBegan = [](eng::Touch&) { return true; };
    face->addTouchListener(block);
    return true;
}

void CardLeavePrompt::leave() {
    auto onLeave = _onLeave;
    removeFromParent();
    if (onLeave) onLeave();
}

void CardLeavePrompt::stay() {
    auto onStay = _onStay;
    removeFromParent();
    if (onStay) onStay();
}
