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

// Where the operations of a skill show live here: playBegin is playCradSkillShowBegin, playMoving
// playCardSkillShowMoving, playEnd playCradSkillShowEnd, and removeSkill removes every arm at its end
// (removeSkillShowByType with 0, the only type asked). The shows of "cjn_cangYue_client" and
// "cjn_tunShi_client" (CangYueSkillUi: every begin arm at once, then every end arm) and of
// "cjn_tianXiangZhan_client" (TianXiangZhanSkillUi: the first begin arm, the ends 0.3 s later, at once on a
// repeated use) are playTogether, chosen in onUse. The use's skill index and repetition (setSkillIndex,
// setTimeCnt, getTimeCnt) travel in the CardSkillDamageInfo; uiDef is read once into _animates (the copy
// animateDefs), and an Arm is one CardAnimationInfo: the user's card (ownerWidget) and the target's
// (targetWidget) are looked up by uid, endPlayed is isEndPlayed, and _damageSent is isDamageSent. Cards stand
// still during a show, so a flying arm goes straight to where its target stands and nothing homes on a
// moving card (isReady, lastTargetPos, isNoEnd).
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
