#pragma once
// One use of a skill on the battlefield, played from its display definition: the begin arms at the user,
// the arms flying to each target and the impact arms on them. It posts the apply event once the first
// impact is reached and an arrival notice for every target, so the round always goes on, and removes
// itself when its last arm is over.

#include "cardbattle/runtime/CardAttackInfo.h"
#include "cardbattle/view/CardSkillUIDef.h"
#include "engine/scene/Node.h"

#include <functional>
#include <set>
#include <vector>

class CardPlayerAndBloodbar;
namespace eng {
class Timeline;
}

class CardSkillUI : public eng::Node {
public:
    using CardLookup = std::function<CardPlayerAndBloodbar*(int uid)>;
    static constexpr const char* kDisplaySuffix = "_client";
    static constexpr float kBetweenHits = 0.3f;
    static constexpr float kDefaultSpeed = 1500; // points a second, when the text table gives none
    static constexpr int kSpeedText = 10200;
    static constexpr int kMaxBeginArms = 2;

    // The show of one skill use on the field; null when the skill has no display or its user no card.
    static eng::Ptr<CardSkillUI> build(eng::Node* field, CardLookup cards, const CardSkillDamageInfo& info);
    static bool hasDisplay(const std::string& skillId);

    CardSkillUI(CardLookup cards, const CardSkillDamageInfo& info, const CardSkillUIDef& def);
    void onUse();

private:
    struct Arm {
        CardAnimateDef def;
        int targetUid = -1;
        eng::Vec2 at{};
        float delay = 0;
        eng::Node* node = nullptr;
        eng::Timeline* timeline = nullptr;
        bool finished = false;
        bool endPlayed = false;
    };

    void initSkillShow();
    void addSkillArm(const CardAnimateDef& def, int targetUid, float delay);
    void playBegin(std::size_t from, bool beginOnly);
    void playMoving();
    void fly(Arm& arm);
    void playEnd(Arm* arm);
    void playArm(Arm& arm, bool removeWhenOver);
    void finish(Arm& arm);
    void postApply();
    void notice(int targetUid);
    void removeSkill();
    void playTogether(bool endAtOnceAfterBegin, float endDelay);
    Arm* nextEndOf(int targetUid);
    eng::Vec2 placeOf(CardArmPosType kind, int targetUid) const;
    float speed() const;

    CardLookup _cards;
    CardSkillDamageInfo _info;
    std::map<int, CardAnimateDef> _animates;
    std::vector<Arm> _arms;
    std::set<int> _noticed;
    bool _damageSent = false;
    int _beginsPlayed = 0;
    bool _over = false;
};
