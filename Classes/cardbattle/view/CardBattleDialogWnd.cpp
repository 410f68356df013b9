/*
 * Plays a scene's conversation line by line over a dimmed screen. The two speech panels are built
 * hidden, the first line is shown as soon as the lines are set, and a touch on the dimming layer
 * moves on until the last line closes the window. The skip button reaches the same end at once.
 * The quit callback has to be set before the lines, because an empty list quits straight away and
 * would find none to call.
 */
#include "cardbattle/view/CardBattleDialogWnd.h"

#include "cardbattle/view/CardBattleLook.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/files/FileUtils.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

using namespace cardlook;

namespace {
constexpr eng::Vec2 kPanel{660, 210};
// Above the token panel at the foot of the screen, and between the two rows of cards, so that neither
// the tokens nor any blood bar is covered while the story runs.
constexpr float kPanelY[2] = {160, 552};
constexpr float kPortrait = 132;
constexpr float kPortraitInset = 46; // clear of the paper's lacquer edge
constexpr eng::Vec2 kSkip{150, 72};
constexpr int kSkipZ = 2; // over the speakers' panels
} // namespace

bool CardBattleDialogWnd::init() {
    if (!Layer::init()) return false;
    setName("CardBattleDialogWnd");
    auto dim = eng::DrawNode::create();
    dim->drawSolidRect({0, 0}, kScreen, eng::Color4f(0, 0, 0, 0.35f));
    addChild(dim);
    for (int side = 0; side < 2; ++side) {
        auto panelNode = eng::Node::create();
        panelNode->setPosition(30, kPanelY[side]);
        panelNode->addChild(themedPanel(kPaperPicture, kPaperInsets, kPanel, kPaper));
        auto slot = eng::Node::create();
        // Side 0 speaks from the left, side 1 from the right.
        slot->setPosition(side == 0 ? kPortraitInset + kPortrait / 2
                                    : kPanel.x - kPortraitInset - kPortrait / 2,
                          kPanel.y / 2);
        panelNode->addChild(slot);
        // The text keeps clear of the portrait on either side: on the left it starts at 46 + 132 +
        // 24 = 202, on the right at 54. With a width of 660 - 132 - 92 - 40 = 396 it ends at 598
        // or 450, and the right portrait begins at 482.
        const float textX = side == 0 ? kPortraitInset + kPortrait + 24 : kPortraitInset + 8;
        auto text = label("", 28, kInk, kPanel.x - kPortrait - 2 * kPortraitInset - 40);
        text->setAlignment(eng::HAlign::Left, eng::VAlign::Center);
        text->setAnchorPoint({0, 0.5f});
        text->setPosition(textX, kPanel.y / 2);
        panelNode->addChild(text);
        panelNode->setVisible(false);
        addChild(panelNode);
        _panels[side] = panelNode.get();
        _portraitSlots[side] = slot.get();
        _texts[side] = text.get();
    }
    auto skip = themedPanel(kInkButton, kButtonInsets, kSkip, kLacquer);
    skip->setPosition(kScreen.x - kSkip.x - 20, kScreen.y - kSkip.y - 110);
    skip->setName("Image_2");
    if (auto text = label("Skip", 28, kPaper)) {
        text->setPosition(kSkip.x / 2, kSkip.y / 2);
        skip->addChild(text);
    }
    addChild(skip, kSkipZ);
    auto skipTouch = eng::TouchListener::create();
    eng::Node* skipNode = skip.get();
    // Claims the touch only inside the button's own box, edges included, so a touch elsewhere is
    // left to the listener on the dimming layer.
    skipTouch->onBegan = [skipNode](eng::Touch& t) {
        const eng::Vec2 local = skipNode->convertToNodeSpace(t.getLocation());
        return local.x >= 0 && local.y >= 0 && local.x <= kSkip.x && local.y <= kSkip.y;
    };
    skipTouch->onEnded = [this](eng::Touch&) { onQuit(); };
    skip->addTouchListener(skipTouch);
    auto next = eng::TouchListener::create();
    next->onBegan = [](eng::Touch&) { return true; };
    next->onEnded = [this](eng::Touch&) { gotoNextDlg(); };
    dim->addTouchListener(next);
    return true;
}

void CardBattleDialogWnd::setDlgContents(const CardBattleSceneDef::Dialogue& lines) {
    _lines = lines;
    _index = 0;
    if (_lines.empty()) {
        onQuit();
        return;
    }
    switchToNextdlg(kDlgLeft, _lines[0].first, _lines[0].second);
}

// Both panels are hidden first, so one line shows at a time whichever side spoke last. The side
// and speaker are stored for gotoNextDlg, which compares the next line against them.
void CardBattleDialogWnd::switchToNextdlg(CardBattleDlgDirection side, const std::string& speaker,
                                          const std::string& text) {
    for (auto* p : _panels)
        p->setVisible(false);
    _side = side;
    _speaker = speaker;
    _panels[side]->setVisible(true);
    _portraitSlots[side]->removeAllChildren();
    // The player speaks with his own head icon, a hero with the head picture of its id; a speaker without
    // a picture speaks without a face.
    std::string face = speaker == kPlayer ? userInfo().headIcon : "tx_" + speaker + ".png";
    if (face.empty() || !eng::FileUtils::getInstance()->isFileExist(face)) face.clear();
    _faces[side] = face;
    if (!face.empty())
        if (auto portrait = eng::Sprite::create(face)) {
            const auto size = portrait->getContentSize();
            // The smaller ratio fits the whole picture into the square without distortion: 264 by
            // 200 gives min(0.5, 0.66) = 0.5, shown as 132 by 100.
            portrait->setScale(std::min(kPortrait / size.width, kPortrait / size.height));
            _portraitSlots[side]->addChild(portrait);
        }
    _texts[side]->setString(text);
}

void CardBattleDialogWnd::gotoNextDlg() {
    // The size is cast to int before subtracting, so an empty list gives -1 and quits instead of
    // wrapping round to a huge number.
    if (_index >= static_cast<int>(_lines.size()) - 1) {
        onQuit();
        return;
    }
    ++_index;
    const auto& [speaker, text] = _lines[static_cast<size_t>(_index)];
    const CardBattleDlgDirection other = _side == kDlgLeft ? kDlgRight : kDlgLeft;
    // A speaker with several lines in a row keeps his side; a change of speaker switches panels.
    // With three speakers A, B, C the sides run left, right, left.
    switchToNextdlg(speaker == _speaker ? _side : other, speaker, text);
}

void CardBattleDialogWnd::onQuit() {
    if (_quit) return;
    _quit = true;
    // The callback is copied out because removeFromParent may release the last reference to this
    // window; after that no member may be touched. The flag above keeps a second call from running
    // the callback again.
    auto callback = _onQuit;
    removeFromParent();
    if (callback) callback();
}
