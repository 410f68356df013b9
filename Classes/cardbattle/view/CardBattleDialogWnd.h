#pragma once

#include "battle/hud/BattleDialogWnd.h"
#include "cardbattle/core/CardBattleSceneDef.h"

#include <string>

// The side of the window a line is spoken from.
enum CardBattleDlgDirection : int {
    kDlgLeft = 0,
    kDlgRight = 1,
};

// The conversation of a card scene, in the battles' dialogue window: one line at a time, in one of two
// speech panels that alternate when the speaker changes; a touch shows the next line, and after the last
// the quit callback runs and the window closes. The flow adds it to the battle's scene when it is due.
class CardBattleDialogWnd : public BattleDialogWnd {
public:
    static eng::Ptr<CardBattleDialogWnd> create() { return make<CardBattleDialogWnd>(); }
    CardBattleDialogWnd() : BattleDialogWnd(Placement::ByCreator) {}

    void setDlgContents(const CardBattleSceneDef::Dialogue& lines) { BattleDialogWnd::setDlgContents(lines); }
    CardBattleDlgDirection side() const { return static_cast<CardBattleDlgDirection>(getDirection()); }
    int index() const { return getIndex(); }
    // The picture of the speaker shown on a side, empty when that side shows no face.
    std::string face(int side) const { return headShown(static_cast<BattleDlgDirection>(side & 1)); }

    static constexpr const char* kPlayer = kPlayerSpeaker;
    static constexpr const char* kName = "CardBattleDialogWnd";

private:
    bool init() override;
};
