#pragma once

#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/view/CardBattleStage.h"
#include "engine/scene/Scene.h"

#include <map>
#include <memory>

class CardBattleSceneDef;
class CardPlayerAndBloodbar;
class CardBattleFight;
class CardBattleActiveJiaoZhen;
class CardBuffUiCrtl;
class CardEnergyControl;
namespace eng {
class Sprite;
class Timeline;
} // namespace eng

// The battlefield: its ground with its animations, on which the hero cards stand on their pedestals in
// their formation slots; the pennant and the rings that mark the hero whose round it is, whose card, with
// its pedestal, rises at its round and sinks back at its end; and the stage on which attacks and skills are
// shown. On top of it all lies the skill panel, which the battlefield makes and keeps (a battlefield
// without its panel is not built).
class CardBattleGround : public eng::Layer, public CardControlView {
public:
    explicit CardBattleGround(const CardBattleSceneDef& def);
    ~CardBattleGround() override;
    bool init() override;
    // The battlefield of the card battle being fought (_instence), or null.
    static CardBattleGround* current();
    static CardBattleGround* _instence;

    // The cards, which the players' manager keeps.
    CardPlayerAndBloodbar* getPlayerByUid(int uid) const;
    const std::map<int, eng::Ptr<CardPlayerAndBloodbar>>& cards() const;
    CardBattleStage& stage() { return *_stage; }
    CardEnergyControl* getEnergyControl() const { return _energy; }
    // Shows or hides the skill panel.
    void startAction();
    void stopAction();
    void setSelectAimVisible(int uid, bool visible) override;
    void hideAllAims();
    // Hides the acting hero's rings.
    void hideCurHeroAim() override;
    // The acting hero's round-begin (true) or round-end effect: its card, pedestal, rings and pennant rise
    // (then the round goes on, event 2) or sink back (then the time bar hears the round's end, event 7).
    void playHeroShow(bool begin);
    // The pedestal under the hero's card, or null when its slot has no screen point.
    eng::Node* getPedestal(int uid) const;
    eng::Node* getTurnFlag() const { return _flag.get(); }
    bool aimRingsShown() const;
    // The duel windows of the scene, which live as long as this layer.
    void setDuelWindows(CardBattleFight* fight, CardBattleActiveJiaoZhen* active);
    bool hasPendingDuel() const override;
    bool startPendingDuel() override;
    bool startActiveDuel(int attackerUid, int targetUid) override;

    static eng::Vec2 slotPosition(int team, int position);
    static constexpr float kPedestalBelow = 70;
    static constexpr eng::Vec2 kFlagOffset{56, -45}; // from the card's home position
    static constexpr float kRise = 25;               // the acting hero stands this much higher
    static constexpr int kEnergyZ = 12000;           // the skill panel, over the cards and their effects

private:
    void onRoundBegin(int uid);
    void onRoundEnd(int uid);
    void drawGround();
    void initPedestals();
    void initArm(const std::string& background);
    void initBgAnimate(const std::string& background);

    const CardBattleSceneDef& _def;
    std::unique_ptr<CardBattleStage> _stage;
    int _acting = -1;
    CardBattleFight* _fight = nullptr;
    CardBattleActiveJiaoZhen* _active = nullptr;
    CardEnergyControl* _energy = nullptr;
    std::unique_ptr<CardBuffUiCrtl> _buffShow; // the buffs' icons and shows on the cards
    std::map<int, eng::Sprite*> _pedestals;    // by hero uid
    eng::Ptr<eng::Node> _ringLow, _ringHigh, _flag;
    eng::Timeline* _ringLowTimeline = nullptr;
    eng::Timeline* _ringHighTimeline = nullptr;
    eng::Timeline* _flagTimeline = nullptr;
};
