/*
 * Plays a list of spoken lines on two facing panels. The layout's nodes are collected by name
 * while it is visited, and init looks up those still lacking. setDlgContents shows the first line,
 * each tap on the touch panel moves the index on, and a tap after the last line quits. The side
 * and speaker of the shown line are kept, because the next line's side is worked out from them.
 */
#include "battle/hud/BattleDialogWnd.h"

#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "ui/GameTools.h"

namespace {
constexpr int kHeadShape = 1;
}

eng::Ptr<BattleDialogWnd> BattleDialogWnd::create() {
    return make<BattleDialogWnd>();
}

// Sorts the layout's nodes into the members by name. Only "0" and "Image_2" listen for taps;
// panels and heads have touch turned off so that they do not take taps meant for the touch panel.
void BattleDialogWnd::visitNode(eng::Node* node, const std::string& name, int) {
    auto* widget = dynamic_cast<eng::Widget*>(node);
    if (name == "0" || name == "Image_2") {
        if (widget) widget->setTouchEnabled(true);
        listen(node);
        (name == "0" ? _touchPanel : _skip) = node;
    } else if (name == "Panel_1" || name == "Panel_2") {
        if (widget) widget->setTouchEnabled(false);
        _panels[name == "Panel_1" ? BattleDlgDirection::Left : BattleDlgDirection::Right] = node;
    } else if (name == "Image_3" || name == "Image_4") {
        if (widget) widget->setTouchEnabled(false);
        if (auto* image = dynamic_cast<eng::ImageView*>(node))
            _heads[name == "Image_3" ? BattleDlgDirection::Left : BattleDlgDirection::Right] = image;
    } else if (name == "Label_3_1" || name == "Label_4_1") {
        if (auto* text = dynamic_cast<eng::Text*>(node))
            _texts[name == "Label_3_1" ? BattleDlgDirection::Left : BattleDlgDirection::Right] = text;
    }
}

bool BattleDialogWnd::init() {
    // Each side needs its panel, head and text; a layout without them cannot show a dialogue.
    _skip = find<eng::Widget>("Image_2");
    _touchPanel = find<eng::Widget>("0");
    // switchToNextdlg uses the panel, head and text of a side without null checks, so all six must
    // be set by the end of this loop.
    for (auto side : {BattleDlgDirection::Left, BattleDlgDirection::Right}) {
        if (!_panels[side])
            _panels[side] = find<eng::Widget>(side == BattleDlgDirection::Left ? "Panel_1" : "Panel_2");
        if (!_heads[side])
            _heads[side] = find<eng::ImageView>(side == BattleDlgDirection::Left ? "Image_3" : "Image_4");
        if (!_texts[side])
            _texts[side] = find<eng::Text>(side == BattleDlgDirection::Left ? "Label_3_1" : "Label_4_1");
    }
    // Nothing in the game offers skipping a dialogue; the button stays hidden.
    _skip->setVisible(false);
    return true;
}

// Starts from the first line, whatever was shown before. The quit callback has to be set before
// this call, since an empty list runs it at once.
void BattleDialogWnd::setDlgContents(std::vector<Line> contents) {
    _contents = std::move(contents);
    _index = 0;
    if (_contents.empty()) {
        onQuit();
        return;
    }
    switchToNextdlg(BattleDlgDirection::Left, _contents[0].first, _contents[0].second);
}

void BattleDialogWnd::switchToNextdlg(BattleDlgDirection direction, const std::string& speaker,
                                      const std::string& text) {
    for (auto& [side, panel] : _panels)
        panel->setVisible(false);
    _direction = direction;
    _speaker = speaker;
    _panels[direction]->setVisible(true);
    std::string head =
        speaker == kPlayerSpeaker ? userInfo().headIcon : GameTools::getHeroHeaderName(speaker, kHeadShape);
    // A player who never chose a head icon speaks with the head the game gives every new player, as
    // the player's own window shows it; the line would otherwise stand beside an empty space.
    if (speaker == kPlayerSpeaker && head.empty()) head = UserInfo::DefaultHeadIcon;
    // A head without a usable sprite is hidden, so that the previous speaker's picture does not
    // stay beside the new text.
    eng::ImageView* image = _heads[direction];
    if (!head.empty() && GameTools::checkSpriteName(head)) {
        image->loadTexture(head);
        image->setVisible(true);
    } else {
        image->setVisible(false);
    }
    _texts[direction]->setString(text);
}

void BattleDialogWnd::gotoNextDlg() {
    // The size is cast before the subtraction, so an empty list gives -1 and quits; unsigned
    // arithmetic would wrap around. With three lines, a tap at index 2 quits.
    if (_index >= static_cast<int>(_contents.size()) - 1) {
        onQuit();
        return;
    }
    ++_index;
    const Line& line = _contents[static_cast<std::size_t>(_index)];
    BattleDlgDirection side = _direction;
    // The side changes only with the speaker: A, A, B, A stand left, left, right, left. A third
    // speaker after B would also take the left.
    if (line.first != _speaker)
        side = _direction == BattleDlgDirection::Left ? BattleDlgDirection::Right : BattleDlgDirection::Left;
    switchToNextdlg(side, line.first, line.second);
}

void BattleDialogWnd::onQuit() {
    if (_quitting) return; // a second tap in the same frame
    _quitting = true;
    // The callback may drop the last outside reference to this window, which still has to close
    // itself afterwards.
    eng::Ptr<BattleDialogWnd> keep(this);
    if (_quit) _quit();
    close(true);
}

void BattleDialogWnd::onTouchBegan(eng::Widget*) {
    playClickSound();
}

void BattleDialogWnd::onTouchEnded(eng::Widget* widget) {
    if (_quitting) return;
    if (widget == _skip)
        onQuit();
    else if (widget == _touchPanel)
        gotoNextDlg();
}
