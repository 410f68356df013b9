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

// The battlefield: its ground, on which the hero cards stand in their formation slots, the turn flag that
// opens every round and the pause that closes it, and the stage on which attacks and skills are shown.
class CardBattleGround : public eng::Layer, public CardControlView {
public:
    explicit CardBattleGround(const CardBattleSceneDef& def);
    ~CardBattleGround() override;
    bool init() override;
    // The battlefield of the card battle being fought, or null.
    static CardBattleGround* current();

    // The cards, which the players' manager keeps.
    CardPlayerAndBloodbar* getPlayerByUid(int uid) const;
    const std::map<int, eng::Ptr<CardPlayerAndBloodbar>>& cards() const;
    CardBattleStage& stage() { return *_stage; }
    void setSelectAimVisible(int uid, bool visible) override;
    void hideAllAims();
    // The duel windows of the scene, which live as long as this layer.
    void setDuelWindows(CardBattleFight* fight, CardBattleActiveJiaoZhen* active);
    bool hasPendingDuel() const override;
    bool startPendingDuel() override;
    bool startActiveDuel(int attackerUid, int targetUid) override;

    static eng::Vec2 slotPosition(int team, int position);
    static constexpr float kTurnFlagSeconds = 0.45f;
    static constexpr float kRoundEndSeconds = 0.25f;

private:
    void onRoundBegin(int uid);
    void onRoundEnd(int uid);
    void drawGround();

    const CardBattleSceneDef& _def;
    std::unique_ptr<CardBattleStage> _stage;
    int _acting = -1;
    CardBattleFight* _fight = nullptr;
    CardBattleActiveJiaoZhen* _active = nullptr;
    std::unique_ptr<CardBuffUiCrtl> _buffShow; // the buffs' icons and shows on the cards
};
