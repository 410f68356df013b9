#pragma once
// What a ranked-room spectator can do: join the fight with one of his heroes, or stop watching.

#include "battle/hud/HudParts.h"
#include "ui/WndBase.h"

#include <vector>

namespace eng {
class Button;
}
struct WuJiangInfo;

class PWSWatchLayer : public WndBase, public HudPartView {
public:
    static constexpr const char* kLayout = "ccsRes/ui_paiweisai_zhanchang.csb";
    static constexpr int kRoomFull = 6; // fighters a room holds
    static constexpr int kEliteLevel = 30;
    static constexpr int kTextFull = 10488, kTextNoTokens = 10489, kTextNoEliteHero = 10493,
                         kTextNoNormalHero = 10482, kTextStopAsk = 10491;
    static constexpr int kPickerZ = 20;
    static constexpr unsigned kAnswerSeconds = 20;
    // The hero last sent into a room of each kind.
    static constexpr const char* kEliteHeroKey = "pwsElite";
    static constexpr const char* kNormalHeroKey = "pwsNormal";

    static eng::Ptr<PWSWatchLayer> create() { return make<PWSWatchLayer>(); }
    PWSWatchLayer() : WndBase(kLayout, Placement::ByCreator) {}

    void startAction() override { setVisible(true); }
    void stopAction() override { setVisible(false); }
    void onClose();
    // The player's heroes for a room kind: level 30 and above for elite rooms, below 30 otherwise.
    static std::vector<WuJiangInfo*> getAllHeroByType(bool elite);
    void joinFight();
    void stopWatching();

private:
    bool init() override;
    void onTouchBegan(eng::Widget*) override { playClickSound(); }
    void onTouchEnded(eng::Widget* widget) override;

    eng::Button* _join = nullptr;
    eng::Button* _stop = nullptr;
};
