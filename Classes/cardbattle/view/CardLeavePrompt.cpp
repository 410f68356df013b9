#include "cardbattle/view/CardLeavePrompt.h"

#include "cardbattle/view/CardBattleLook.h"
#include "engine/input/Listeners.h"
#include "engine/scene/NineSlice.h"

using namespace cardlook;

namespace {
constexpr eng::Vec2 kBox{580, 380};
constexpr eng::Vec2 kButton{210, 84};
constexpr int kButtonZ = 2; // over the question's panel
// The theme's paper panel and buttons, as every other question of the game shows them; their borders in
// picture pixels.
constexpr const char* kPaperPicture = "ui/panel_paper.png";
constexpr eng::Insets kPaperInsets{56, 56, 56, 56};
constexpr eng::Insets kButtonInsets{30, 30, 30, 30};
constexpr float kTextSize = 30;

// A themed picture stretched over a box whose origin is its bottom-left corner; a solid panel when the
// picture is missing, so that the question still reads.
eng::Ptr<eng::Node> themed(const char* picture, eng::Insets insets, eng::Vec2 size, eng::Color4 fill) {
    if (auto slice = eng::NineSlice::create(picture, insets)) {
        slice->setAnchorPoint({0, 0});
        slice->setPreferredSize({size.x, size.y});
        return slice;
    }
    auto box = eng::DrawNode::create();
    panel(*box, size, fill, kGold, 3);
    box->setContentSize({size.x, size.y});
    return box;
}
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
    auto box = themed(kPaperPicture, kPaperInsets, kBox, kPaper);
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
    for (const Choice& c :
         {Choice{"Stay", origin.x + 60, "ui/btn_jade_n.png", kJade, false},
          Choice{"Leave", origin.x + kBox.x - 60 - kButton.x, "ui/btn_red_n.png", kRed, true}}) {
        auto button = themed(c.picture, kButtonInsets, kButton, c.fill);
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
