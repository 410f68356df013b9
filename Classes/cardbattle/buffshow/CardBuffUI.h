#pragma once
// One buff held on the field, as the player sees it: the state icon on its holder's card with the stack
// count, the animations when it is got, the shows when it acts (from the holder to its targets) and the
// animation when it ends. It lives as a child of the battlefield from the buff's arrival until its end
// show is over; the arms it plays are children of the cards or of the battlefield and go with it.

#include "cardbattle/buffshow/CardBuffUIDef.h"
#include "cardbattle/runtime/CardAttackInfo.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>

class CardPlayerAndBloodbar;

// One running animation of a show.
struct CardBuffAnimationInfo {
    eng::WeakPtr<CardPlayerAndBloodbar> player;       // the holder's card
    eng::WeakPtr<CardPlayerAndBloodbar> targetPlayer; // the card it aims at, or none
    eng::Vec2 targetPos{};                            // a place of the formation, in field space
    eng::WeakPtr<eng::Node> node;
    std::string animationName;
    bool loop = false;
    bool isIcon = false;
    std::string soundFileName;
    int trgKey = -1;      // the trigger show it belongs to
    eng::Vec2 lastAim{};  // where a tracking arm was last sent
    int moveTag = -1;     // action tag of its move: trgKey + 100
    bool isEnded = false; // a non-looping end arm that has finished
    bool isPlayed = false;
    bool isAttrUp = false; // stands for the card's own attribute animation; has no node
};

using CardBuffArms = std::map<int, std::pair<CardBuffArmType, CardBuffAnimationInfo>>;

// One trigger of the buff, shown on its own.
struct CardBuffTrgArmInfos {
    int key = 0;
    CardBuffArms arms;
    bool movingStarted = false;
};

class CardBuffUI : public eng::Node {
public:
    using CardLookup = std::function<CardPlayerAndBloodbar*(int uid)>;
    static constexpr const char* kDisplaySuffix = "_client";
    static constexpr const char* kAttributeArmFile = "tx_shuXinFaZhen.csb";
    static constexpr float kBeginStep = 0.4f;  // seconds between the begin arms of a get show
    static constexpr float kFlightStep = 0.2f; // seconds between arms that leave for the same place
    static constexpr float kTokenSpeed = 2000; // points a second of the arms that carry tokens
    static constexpr float kDefaultSpeed = 1500;
    static constexpr int kSpeedText = 10200; // the UI text with the flying speed of the other arms
    static constexpr int kGetZ = 101;
    static constexpr int kTrgZ = 102;
    static constexpr int kFlyingZ = 10011;
    static constexpr int kMoveTagBase = 100;

    // The display of a buff held by `uid`; null when the id is empty or has no display definition.
    static eng::Ptr<CardBuffUI> build(eng::Node* field, CardLookup cards, int uid,
                                      const std::string& displayId);
    static eng::Ptr<CardBuffUI> createWithUniversal(eng::Node* field, CardLookup cards, int uid,
                                                    const std::string& displayId);

    CardBuffUI(eng::Node* field, CardLookup cards) : _field(field), _cards(std::move(cards)) {}
    ~CardBuffUI() override;

    using eng::Node::init;
    // Fails when the display id has no definition.
    virtual bool init(int uid, const std::string& displayId);
    virtual void setFormUid(int fromUid) { _fromUid = fromUid; }
    virtual void setTargets(const CardTargetMap& targets) { _targets = targets; }
    // A stance held the whole battle: its shows play, but it puts no icon on the card.
    void setHeldAllBattle(bool held) { _heldAllBattle = held; }
    virtual void onGetBuff();
    virtual void onTriggerBuff();
    virtual void onOverLapBuff(int stackTimes);
    virtual void initBuffGetShow();
    virtual void addBuffGetArm(int index, const CardBuffAnimateDef& def);
    virtual int initBuffTrgShow();
    virtual void addBuffTrgArm(CardBuffTrgArmInfos& show, int index, const CardBuffAnimateDef& def,
                               std::pair<int, int> target);
    virtual void initBuffRemoveShow();
    virtual void addBuffRemoveArm(int index, const CardBuffAnimateDef& def);
    virtual int getUid() const { return _uid; }
    virtual const std::string& getId() const { return _clientId; }
    void update(float dt) override;

    void playCardBuffGetShowBegin();
    // Ends the buff on screen: its icon and arms go, and its remove show plays when it has one and
    // `withShow` is set; the node leaves the field when that is over (at once without one).
    void removeBuff(bool withShow = true);

    const std::string& buffId() const { return _buffId; }
    int fromUid() const { return _fromUid; }
    const CardBuffArms& getArms() const { return _getArms; }
    const std::map<int, CardBuffTrgArmInfos>& trgArmSets() const { return _trgArmSets; }
    const CardBuffArms& removeArms() const { return _removeArms; }

private:
    CardBuffAnimationInfo makeArm(const CardBuffAnimateDef& def) const;
    // Loads the arm's animation, hidden, into `parent` at `at`; false (the arm keeps no node) when the file
    // cannot be loaded.
    bool attachArmNode(CardBuffAnimationInfo& arm, const CardBuffAnimateDef& def, eng::Node* parent,
                       eng::Vec2 at, int z);
    static eng::Vec2 centreOf(const eng::Node* card);
    // Shows the arm's node and plays its clip and sound; `onEnd` runs when a non-looping clip ends (at the
    // next frame when the file has no such clip, so that no show waits for ever).
    void playArm(CardBuffAnimationInfo& arm, std::function<void()> onEnd);
    void playCardBuffGetShowEnd();
    void addBuffStatePic();
    void startGetBeginArm(int index, bool last);
    void playCradBuffTrgShowBegin(int key);
    void playCradBuffTrgShowMoving(int key);
    void updateArmMovingShow();
    void armMovingShow(CardBuffTrgArmInfos& show, CardBuffAnimationInfo& arm);
    void armArrived(int key, int index);
    void playCradBuffTrgShowEnd(int key, int index);
    void checkTrgShowOver(int key);
    void clearTrgBuffByKey(int key);
    void playCardBuffRemoveShow();
    void clearArms(CardBuffArms& arms);
    void leaveField();
    float flyingSpeed() const;
    bool carriesTokens() const;
    eng::Vec2 worldOf(const CardPlayerAndBloodbar* card) const;

    eng::Node* _field;
    CardLookup _cards;
    int _fromUid = -1;
    int _uid = -1;
    std::string _clientId;
    std::string _buffId;
    const CardBuffUIDef* _uiDef = nullptr;
    CardBuffAnimates _getDefs, _trgDefs, _removeDefs;
    CardTargetMap _targets;
    CardBuffArms _getArms;
    std::map<int, CardBuffTrgArmInfos> _trgArmSets;
    CardBuffArms _removeArms;
    std::deque<int> _pendingTrgKeys;
    int _curTrgKey = -1;
    int _nextTrgKey = 0;
    bool _isPlayingTrg = false;
    bool _iconShown = false;
    bool _heldAllBattle = false;
    bool _removed = false;
};
