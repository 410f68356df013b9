#pragma once
// One use of a skill on the battlefield, played from its display definition: the begin arms at the user,
// the arms flying to each target and the impact arms on them. It posts the apply event once the impact
// is reached and an arrival notice for every target, so the round always goes on, and removes itself
// when its last arm is over.

#include "cardbattle/runtime/CardAttackInfo.h"
#include "cardbattle/view/CardSkillUIDef.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <set>
#include <utility>

class CardPlayerAndBloodbar;
namespace eng {
class Timeline;
}

// One arm of a show: an animation at the user, flying to a target or bursting on it.
struct CardAnimationInfo {
    eng::WeakPtr<CardPlayerAndBloodbar> ownerWidget;  // the user's card
    eng::WeakPtr<CardPlayerAndBloodbar> targetWidget; // the card it aims at, or none
    eng::Vec2 position{};                             // where a fixed arm stands or flies to, field space
    eng::WeakPtr<eng::Node> node;
    eng::Timeline* timeline = nullptr;
    std::string animationName;
    bool loop = false;
    std::string soundFileName;
    float delay = 0;
    bool isReady = true;
    eng::Vec2 lastTargetPos{}; // where the target card stood when the arm was last sent, world space
    bool isNoEnd = false;      // a moving arm that must not start the impact
    bool isEndPlayed = false;
    bool isFinished = false;
};

using CardSkillArms = std::map<int, std::pair<CardArmType, CardAnimationInfo>>;

// The plain show: the begin arms one after another, then the moving arms (homing on cards that move),
// then the impacts. The apply event goes out once, from the first impact; the targets are told one by
// one as their impacts play.
class CardSkillUI : public eng::Node {
public:
    using CardLookup = std::function<CardPlayerAndBloodbar*(int uid)>;
    static constexpr const char* kDisplaySuffix = "_client";
    static constexpr float kBetweenHits = 0.3f;
    static constexpr float kDefaultSpeed = 1500; // points a second, when the text table gives none
    static constexpr float kTokenSpeed = 2000;   // the arms that carry general tokens
    static constexpr int kSpeedText = 10200;
    static constexpr int kOnCardZ = 102;
    static constexpr int kOnGroundZ = 10011;
    static constexpr int kMoveTag = 105;
    static constexpr int kTokenArms = 3;

    // The show of one skill use on the field (the targets, number and repetition come with the event);
    // null when the skill has no display or its user no card.
    static eng::Ptr<CardSkillUI> build(eng::Node* field, CardLookup cards, const CardSkillDamageInfo& info);
    static eng::Ptr<CardSkillUI> createWithUniversal(eng::Node* field, CardLookup cards,
                                                     const CardSkillDamageInfo& info);
    static bool hasDisplay(const std::string& skillId);

    CardSkillUI(eng::Node* field, CardLookup cards) : _field(field), _cards(std::move(cards)) {}
    ~CardSkillUI() override;

    using eng::Node::init;
    // Fails when the display id has no definition.
    virtual bool init(int uid, const std::string& displayId);
    virtual void setTargets(const CardTargetMap& targets) { _targets = targets; }
    virtual void setSkillIndex(int index) { _skillIndex = index; }
    virtual void setTimeCnt(int timeCnt) { _timeCnt = timeCnt; }
    virtual void onUse();
    virtual void initSkillShow();
    virtual void addSkillArm(int n, const CardAnimateDef& def, std::pair<int, int> target, float delay);
    virtual int getUid() const { return _uid; }
    virtual const std::string& getId() const { return _id; }
    virtual int getTimeCnt() const { return _timeCnt; }
    void update(float dt) override;

    const CardSkillArms& arms() const { return _arms; }
    const std::string& skillId() const { return _skillId; }

protected:
    void playCradSkillShowBegin(bool beginOnly, bool allBegins);
    void playCardSkillShowMoving(bool noEnd);
    void armMovingShow(int n);
    void updateArmMovingShow();
    void playCradSkillShowEnd(int n, int targetUid);
    void removeSkillShowByType(CardArmType type);
    void removeSkill();
    // The impacts of the shows that play every impact at once: each tells its target as it starts, and
    // the first to end applies the skill.
    void playEndsTogether();
    // Arms a show never flies count as over, so that the show still leaves.
    void finishMovingArms();

    CardTargetMap _targets;

private:
    // Plays the begin arm n and, when it ends, whatever follows it.
    void startBeginArm(int n, bool beginOnly, bool allBegins);
    void beginArmOver(int n, bool beginOnly, bool allBegins);
    void flyToPosition(int n);
    void arrived(int n);
    // An impact's clip ended: it hides and is over; the first impact of a show that strikes at once applies.
    void impactOver(int n, bool applies);
    int endArmOf(const CardPlayerAndBloodbar* target) const;
    // The apply event is due (at once, or a moment later for a repetition without flying arms)...
    void postApply();
    // ...and goes out once.
    void sendApply();
    CardSkillDamageInfo record() const;
    void notice(int targetUid);
    void playSound(const std::string& file) const;
    void attachNode(CardAnimationInfo& arm, const CardAnimateDef& def, eng::Node* parent, eng::Vec2 at,
                    int z);
    eng::Vec2 formationPlace(CardArmPosType kind, int targetUid, int targetPosition) const;
    eng::Vec2 worldOf(const CardPlayerAndBloodbar* card) const;
    eng::Vec2 inField(eng::Vec2 world) const;
    float speed() const;
    bool hasMovingArm() const;
    bool anyMovingUnfinished() const;

    eng::Node* _field;
    CardLookup _cards;
    int _skillIndex = 0;
    int _timeCnt = 0;
    int _uid = -1;
    std::string _id;
    std::string _skillId;
    const CardSkillUIDef* _uiDef = nullptr;
    std::map<int, CardAnimateDef> _animateDefs;
    CardSkillArms _arms;
    bool _isDamageSent = false; // the apply event is due
    bool _applied = false;      // and went out
    std::set<int> _noticed;
    int _beginsPlayed = 0;
    bool _over = false;
};

// "cjn_cangYue_client" and "cjn_tunShi_client": every begin arm at once and every impact with them; no arm
// flies.
class CangYueSkillUi : public CardSkillUI {
public:
    using CardSkillUI::CardSkillUI;
    void onUse() override;
};

// "cjn_tianXiangZhan_client": the first begin arm and the impacts 0.3 s later; a repeated use strikes at
// once.
class TianXiangZhanSkillUi : public CardSkillUI {
public:
    using CardSkillUI::CardSkillUI;
    void onUse() override;
};
