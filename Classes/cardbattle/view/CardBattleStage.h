#pragma once

#include "cardbattle/control/CardShowPacer.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <functional>
#include <memory>
#include <vector>

class CardPlayerAndBloodbar;
namespace eng {
class Node;
class Texture;
} // namespace eng

// Plays the attacks and skill shows on the battlefield with the engine's actions: the melee hop and the
// ranged flight, the strike, the skill's name over its user and its bolts or bursts on every target, and
// reports their moments to the pacer.
class CardBattleStage : public CardShowStage {
public:
    using CardLookup = std::function<CardPlayerAndBloodbar*(int uid)>;

    CardBattleStage(eng::Node* field, CardLookup cards);
    void setPacer(CardShowPacer* pacer) { _pacer = pacer; }

    void playNormalAttack(const CardAttackInfo& record) override;
    bool playSkillShow(const CardSkillDamageInfo& info) override;
    void onAttackShown(const CardAttackInfo& record) override;
    void onEnemyAttackEnded(int attackerUid, int targetUid) override;
    // Hears every enemy normal attack that ended on one of the player's heroes (the duel challenge).
    void setEnemyAttackHook(std::function<void(int attackerUid, int targetUid)> hook) {
        _enemyAttack = std::move(hook);
    }

    static constexpr float kHopSpeed = 5000;    // points a second
    static constexpr float kFlightSpeed = 3000; // points a second
    static constexpr float kStopBefore = 150;
    static constexpr float kMinMove = 0.14f; // a move stays visible however short it is
    static constexpr float kHalfSecond = 0.5f;
    static constexpr float kReturnSeconds = 0.15f; // the attacker card's way back to its place
    static constexpr float kSkillNameSeconds = 0.55f;
    static constexpr float kBetweenTargets = 0.15f;
    static constexpr float kCaptionStep = 66;   // one caption's height and a gap
    static constexpr float kCaptionHeight = 60; // a caption at full size
    static constexpr float kCaptionGap = 6;
    static constexpr float kCaptionMargin = 10;
    static constexpr const char* kAimSound = "selectAim.ogg";
    static constexpr const char* kMeleeSound = "wuligongji1.ogg";
    static constexpr const char* kMagicSound = "fashugongji1.ogg";

private:
    void burst(eng::Vec2 at, bool friendly, bool magic);
    void preload();
    eng::Node* _field;
    CardLookup _cards;
    CardShowPacer* _pacer = nullptr;
    std::function<void(int, int)> _enemyAttack;
    // Skill names still on screen: a new one rises above those it would cover.
    struct Caption {
        eng::WeakPtr<eng::Node> node;
        eng::Vec2 at;
        float width = 0;
    };
    eng::Vec2 placeCaption(float x, float y, float width);
    std::vector<Caption> _captions;
    // What the battle loaded before its first blow, held while it lasts: the pictures no node shows
    // yet would otherwise be given back at a scene change and read again in the frame of their show.
    std::vector<eng::Ptr<eng::Node>> _preloadedEffects;
    std::vector<eng::Ptr<eng::Texture>> _preloadedPictures;
};
