/*
 * Plays the show of one skill use as a set of numbered arms: begin arms at the start, moving arms
 * that fly, end arms that show the impact. onUse builds them from the skill's display definition
 * and starts the first stage; an arm that arrives sets off an impact, and impacts post the apply
 * event and tell the targets over the battle's notification bus. The apply event goes out once per
 * show, guarded by flags that several paths share. An arm that is over is marked finished and
 * removeSkill is called, which ends the show when no arm is left unfinished. Delayed callbacks
 * hold the show weakly and find their arm by number, since either may be gone by then.
 */
#include "cardbattle/view/CardSkillUI.h"

#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/core/CardFormatPosCfg.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardPlayerAndBloodbar.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "ui/UIText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
constexpr float kMinFlight = 0.12f; // an arm stays visible however short its way
constexpr int kMaxBeginArms = 2;    // begin arms that play one after the other
// This skill has its own speed, its own number of flying arms and its own moment for telling
// targets.
constexpr const char* kTokenSkill = "cjn_shaChangDianBing";
// Impacts of this skill that have no target card tell nobody; its targets are told by removeSkill
// at the latest.
constexpr const char* kNoNoticeSkill = "cjn_tuCi";

// Works on a copy, so kind and target never reach the caller's record. The listeners get addresses
// of locals, valid only until this returns; whoever needs the data later must copy it.
void post(CardSkillDamageInfo info, int kind, int target) {
    info.kind = kind;
    info.targetUid = target;
    int uid = info.uid;
    CardBattleNotification::getInstance()->notificationEvent(CardBattleEventType::Skill, &uid, nullptr,
                                                             &info);
}

eng::Vec2 centreOf(const eng::Node* card) {
    return {card->getContentSize().width / 2, card->getContentSize().height / 2};
}

// The arguments of atan2 are swapped on purpose: the angle counts clockwise from straight up, so
// (0, 1) gives 0, (1, 0) gives 90 and (0, -1) gives 180.
float degreesTowards(eng::Vec2 d) {
    return std::atan2(d.x, d.y) * 180.0f / 3.14159265f;
}

// Null when the skill has no display definition. The show is put on the field but not started;
// targets, index and repetition count must be set before onUse, which builds the arms from them.
template <class T>
eng::Ptr<CardSkillUI> makeShow(eng::Node* field, CardSkillUI::CardLookup cards,
                               const CardSkillDamageInfo& info, const std::string& displayId) {
    auto show = eng::createNode<T>(field, std::move(cards));
    if (!show || !show->init(info.uid, displayId)) return nullptr;
    show->setTargets(info.targets);
    show->setSkillIndex(info.skillIndex);
    show->setTimeCnt(info.timeCnt);
    field->addChild(show);
    return show;
}
} // namespace

bool CardSkillUI::hasDisplay(const std::string& skillId) {
    return CardSkillUIDefMgr::getInstance()->getSkillDef(skillId + kDisplaySuffix) != nullptr;
}

eng::Ptr<CardSkillUI> CardSkillUI::build(eng::Node* field, CardLookup cards,
                                         const CardSkillDamageInfo& info) {
    // The lookup itself is tested before it is called, as calling an empty function would throw. A
    // user without a card gets no show here.
    if (!field || !cards || !cards(info.uid)) return nullptr;
    const std::string displayId = info.skillId + kDisplaySuffix;
    // The ids compared include the display suffix, so a change of the suffix has to be made here
    // too.
    if (displayId == "cjn_cangYue_client" || displayId == "cjn_tunShi_client")
        return makeShow<CangYueSkillUi>(field, std::move(cards), info, displayId);
    if (displayId == "cjn_tianXiangZhan_client")
        return makeShow<TianXiangZhanSkillUi>(field, std::move(cards), info, displayId);
    return createWithUniversal(field, std::move(cards), info);
}

// Asks for no card of the user: addSkillArm copes with a missing owner.
eng::Ptr<CardSkillUI> CardSkillUI::createWithUniversal(eng::Node* field, CardLookup cards,
                                                       const CardSkillDamageInfo& info) {
    if (!field || !cards) return nullptr;
    return makeShow<CardSkillUI>(field, std::move(cards), info, info.skillId + kDisplaySuffix);
}

// The arms' nodes hang on cards and on the field, not on the show, so they would stay behind if
// they were not removed here.
CardSkillUI::~CardSkillUI() {
    for (auto& [n, entry] : _arms)
        if (eng::Node* node = entry.second.node.get()) node->removeFromParent();
}

bool CardSkillUI::init(int uid, const std::string& displayId) {
    _uiDef = CardSkillUIDefMgr::getInstance()->getSkillDef(displayId);
    if (!_uiDef) return false;
    _uid = uid;
    _id = displayId;
    const size_t suffix = std::char_traits<char>::length(kDisplaySuffix);
    // The events carry the plain skill id, so the suffix is cut off again; an id no longer than
    // the suffix leaves an empty one.
    _skillId = displayId.size() > suffix ? displayId.substr(0, displayId.size() - suffix) : std::string();
    _animateDefs = _uiDef->getCardAnimateDef();
    return true;
}

// In field units per second: the flights divide their distance by it, so it must never be zero.
float CardSkillUI::speed() const {
    if (_skillId == kTokenSkill) return kTokenSpeed;
    // The flying speed is content; a text that is no positive number keeps the arms moving anyway.
    const std::string text = uitext::get(kSpeedText);
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // Leading digits are enough: "300 px" gives 300, while "fast", "0" and "-5" fall back to the
    // default.
    return end != text.c_str() && value > 0 ? value : kDefaultSpeed;
}

eng::Vec2 CardSkillUI::worldOf(const CardPlayerAndBloodbar* card) const {
    if (!card) return {};
    const eng::Node* parent = card->getParent();
    // The card's own getPosition returns its formation number and hides the node's, so the base
    // class has to be named to get coordinates.
    return parent ? parent->convertToWorldSpace(card->eng::Node::getPosition())
                  : card->eng::Node::getPosition();
}

eng::Vec2 CardSkillUI::inField(eng::Vec2 world) const {
    return _field ? _field->convertToNodeSpace(world) : world;
}

// The team comes from the target's card or, when it has none, from the runtime hero, so a target
// without a card still has a place. Team 0 is used when neither is found.
eng::Vec2 CardSkillUI::formationPlace(CardArmPosType kind, int targetUid, int targetPosition) const {
    int team = 0;
    if (const CardPlayerAndBloodbar* card = _cards(targetUid))
        team = card->getTeam();
    else if (const auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(targetUid))
        team = hero->teamId;
    const cardbattle::CardPoint p =
        CardFormatPosCfg::getInstance()->getFormatPosOfType(team, kind, targetPosition);
    return {p.x, p.y};
}

void CardSkillUI::playSound(const std::string& file) const {
    if (!file.empty() && eng::FileUtils::getInstance()->isFileExist(file))
        eng::AudioEngine::getInstance()->playEffect(file, false, 1, 0, 1);
}

// Counts finished arms too: it tells whether the show has flying arms at all, where
// anyMovingUnfinished tells whether one is still under way.
bool CardSkillUI::hasMovingArm() const {
    return std::any_of(_arms.begin(), _arms.end(),
                       [](const auto& entry) { return entry.second.first == kArmMoving; });
}

bool CardSkillUI::anyMovingUnfinished() const {
    return std::any_of(_arms.begin(), _arms.end(), [](const auto& entry) {
        return entry.second.first == kArmMoving && !entry.second.second.isFinished;
    });
}

// ---- building ----

void CardSkillUI::onUse() {
    // With no targets the show leaves before an arm is built.
    if (_targets.empty()) return removeFromParent();
    initSkillShow();
    playCradSkillShowBegin(false, false);
}

// Turns the definitions into arms. A per-hit definition for two targets with 2 and 1 hits gives
// three arms, delayed by 0, kBetweenHits and 0. addSkillArm may store nothing for a number, so the
// numbers in _arms can have gaps.
void CardSkillUI::initSkillShow() {
    int n = 0;
    for (const auto& [index, def] : _animateDefs) {
        if (def.armType == kArmBegin) {
            // Only the first strike has begin arms; repetitions go straight on. The target -1
            // tells addSkillArm that the arm belongs to no target.
            if (_timeCnt == 0) addSkillArm(n++, def, {-1, 0}, 0);
            continue;
        }
        // These arms are given the user's own uid, so neither the number of targets nor their hits
        // change how many fly.
        if (def.armType == kArmMoving && _skillId == kTokenSkill) {
            // The tokens leave the user one after another.
            for (int k = 0; k < kTokenArms; ++k)
                addSkillArm(n++, def, {_uid, 0}, static_cast<float>(k) * kBetweenHits);
            continue;
        }
        if (def.armType != kArmMoving && def.armType != kArmEnd) continue;
        for (const auto& [uid, target] : _targets) {
            // A target recorded with zero hits still gets one arm.
            const int hits = std::max(1, target.second);
            if (def.posType == kArmPosSingle) {
                for (int k = 0; k < hits; ++k)
                    addSkillArm(n++, def, {uid, target.first}, static_cast<float>(k) * kBetweenHits);
            } else if (def.posType == kArmPosSingleOne) {
                addSkillArm(n++, def, {uid, target.first}, 0);
            } else {
                addSkillArm(n++, def, {uid, target.first}, 0);
                break; // one arm on the first target stands for them all
            }
        }
    }
}

// An arm whose file is empty or does not load keeps a null node; the later stages read that as
// nothing to see and still count the arm. The node starts hidden and is shown by its stage.
void CardSkillUI::attachNode(CardAnimationInfo& arm, const CardAnimateDef& def, eng::Node* parent,
                             eng::Vec2 at, int z) {
    if (!parent || def.filename.empty()) return;
    eng::Ptr<eng::Node> node = eng::EffectLoader::load(def.filename);
    if (!node) return;
    node->setVisible(false);
    node->setPosition(at);
    parent->addChild(node, z);
    arm.node = node;
    arm.timeline = eng::EffectLoader::timelineOf(node.get());
}

void CardSkillUI::addSkillArm(int n, const CardAnimateDef& def, std::pair<int, int> target, float delay) {
    const auto [targetUid, targetPosition] = target;
    CardAnimationInfo arm;
    arm.ownerWidget = _cards(_uid);
    arm.animationName = def.animationName;
    arm.loop = def.loop;
    arm.soundFileName = def.soundFileName;
    arm.delay = delay;
    CardPlayerAndBloodbar* owner = arm.ownerWidget.get();
    const bool onCard = def.posType == kArmPosSingle || def.posType == kArmPosSingleOne;
    if (targetUid < 0) {
        // A begin arm: on the user's card, or at the place of the first target's formation.
        if (def.posType == kArmPosSingle) {
            if (owner) attachNode(arm, def, owner, centreOf(owner), kOnCardZ);
        } else if (!_targets.empty()) {
            const auto& [firstUid, first] = *_targets.begin();
            arm.position = formationPlace(def.posType, firstUid, first.first);
            attachNode(arm, def, _field, arm.position, kOnGroundZ);
        }
    } else if (def.posType == kArmPosNone) {
        // Returns before the arm is stored, so the show does not wait for it.
        return;
    } else if (onCard) {
        CardPlayerAndBloodbar* card = _cards(targetUid);
        // Without its card the arm is not stored either; the target is then told by an impact
        // without a card or, at the end, by removeSkill.
        if (!card || def.armType == kArmBegin) return;
        arm.targetWidget = card;
        // A flying arm hangs on the field because it travels between cards, while an impact hangs
        // on its target's card and moves with it.
        if (def.armType == kArmMoving)
            attachNode(arm, def, _field, inField(worldOf(owner)), kOnGroundZ); // placed when it flies
        else
            attachNode(arm, def, card, centreOf(card), kOnCardZ);
    } else {
        arm.position = formationPlace(def.posType, targetUid, targetPosition);
        attachNode(arm, def, _field, arm.position, kOnGroundZ);
    }
    _arms[n] = {def.armType, std::move(arm)};
}

// ---- begin ----

void CardSkillUI::playCradSkillShowBegin(bool beginOnly, bool allBegins) {
    // Starts the next begin arm, or with allBegins each one that has a picture. The limit counts
    // arms already started: with three drawn arms played in turn, the third meets 2 >= 2 and is
    // marked finished unseen.
    bool started = false;
    if (_timeCnt < 1) {
        for (auto& [n, entry] : _arms) {
            if (entry.first != kArmBegin || entry.second.isFinished) continue;
            CardAnimationInfo& arm = entry.second;
            if (!arm.node.get()) {
                // Nothing to see: its sound plays and it is over.
                playSound(arm.soundFileName);
                arm.isFinished = true;
                continue;
            }
            if (!allBegins && _beginsPlayed >= kMaxBeginArms) {
                arm.isFinished = true;
                continue;
            }
            startBeginArm(n, beginOnly, allBegins);
            started = true;
            // One at a time: beginArmOver calls back in for the next.
            if (!allBegins) break;
        }
    }
    // Reached at once on a repetition, or when no begin arm had anything to draw.
    if (!started && !beginOnly) playCardSkillShowMoving(false);
}

void CardSkillUI::startBeginArm(int n, bool beginOnly, bool allBegins) {
    CardAnimationInfo& arm = _arms[n].second;
    ++_beginsPlayed;
    eng::Node* node = arm.node.get();
    node->setVisible(true);
    playSound(arm.soundFileName);
    const bool playing = arm.timeline && arm.timeline->play(arm.animationName, arm.loop);
    if (playing && arm.loop) return;
    // The clip runs on a node outside the show, so its end may be reported after the show has
    // gone.
    eng::WeakPtr<CardSkillUI> self(this);
    auto over = [self, n, beginOnly, allBegins] {
        if (CardSkillUI* show = self.get()) show->beginArmOver(n, beginOnly, allBegins);
    };
    if (playing)
        arm.timeline->setAnimationEndCallback(arm.animationName, over);
    else
        runAction(eng::Call::create(over)); // no such clip: over at the next frame
}

void CardSkillUI::beginArmOver(int n, bool beginOnly, bool allBegins) {
    auto it = _arms.find(n);
    // A second report for the same arm, or one for an arm already removed, does nothing.
    if (it == _arms.end() || it->second.second.isFinished) return;
    if (eng::Node* node = it->second.second.node.get()) node->setVisible(false);
    it->second.second.isFinished = true;
    if (!allBegins) {
        // The next begin arm follows; one after the other, two at most.
        playCradSkillShowBegin(true, false);
        for (const auto& [k, entry] : _arms)
            if (entry.first == kArmBegin && !entry.second.isFinished) return;
        if (!beginOnly) playCardSkillShowMoving(false);
    }
    removeSkill();
}

// ---- moving ----

void CardSkillUI::playCardSkillShowMoving(bool noEnd) {
    // Sends off the arms still to fly. When there are none, the impacts start directly, each after
    // its own delay, and a show without impacts goes to playCradSkillShowEnd with -1, which only
    // posts the events. With noEnd, arrivals set off no impact.
    std::vector<int> moving;
    for (const auto& [n, entry] : _arms)
        if (entry.first == kArmMoving && !entry.second.isFinished) moving.push_back(n);
    if (moving.empty()) {
        if (noEnd) return;
        std::vector<int> ends;
        for (const auto& [n, entry] : _arms)
            if (entry.first == kArmEnd) ends.push_back(n);
        if (ends.empty()) return playCradSkillShowEnd(-1, -1);
        eng::WeakPtr<CardSkillUI> self(this);
        for (int n : ends)
            runAction(eng::Sequence::create(
                {eng::Delay::create(_arms[n].second.delay), eng::Call::create([self, n] {
                     if (CardSkillUI* show = self.get()) show->playCradSkillShowEnd(n, -1);
                 })}));
        return;
    }
    bool homing = false;
    eng::WeakPtr<CardSkillUI> self(this);
    for (int n : moving) {
        // The number was just read from the map, so the index operator finds the arm and does not
        // insert an empty one.
        CardAnimationInfo& arm = _arms[n].second;
        arm.isNoEnd = noEnd;
        playSound(arm.soundFileName);
        if (!arm.node.get()) {
            // Nothing to see: it arrives when it would have left.
            runAction(eng::Sequence::create({eng::Delay::create(arm.delay), eng::Call::create([self, n] {
                                                 if (CardSkillUI* show = self.get()) show->arrived(n);
                                             })}));
            continue;
        }
        if (arm.timeline) arm.timeline->play(arm.animationName, arm.loop);
        if (arm.targetWidget.get()) {
            homing = true; // sent by the per-frame update, which follows the card
            continue;
        }
        flyToPosition(n);
    }
    // The per-frame update is needed only for arms that follow a card; updateArmMovingShow
    // switches it off again when none is left.
    if (homing) scheduleUpdate();
}

// For arms aimed at a fixed place. The node stays hidden until its delay is over, then needs
// distance divided by speed, but at least kMinFlight: at speed 1000, 500 units take 0.5 s and 50
// units take 0.12 s instead of 0.05.
void CardSkillUI::flyToPosition(int n) {
    CardAnimationInfo& arm = _arms[n].second;
    eng::Node* node = arm.node.get();
    const eng::Vec2 from = inField(worldOf(arm.ownerWidget.get()));
    const eng::Vec2 d = arm.position - from;
    node->setPosition(from);
    node->setRotation(degreesTowards(d));
    eng::WeakPtr<CardSkillUI> self(this);
    auto move =
        eng::Sequence::create({eng::Delay::create(arm.delay), eng::Show::create(),
                               eng::MoveTo::create(std::max(kMinFlight, d.length() / speed()), arm.position),
                               eng::Call::create([self, n] {
                                   if (CardSkillUI* show = self.get()) show->arrived(n);
                               })});
    move->setTag(kMoveTag);
    node->runAction(move);
}

void CardSkillUI::update(float) {
    updateArmMovingShow();
}

void CardSkillUI::updateArmMovingShow() {
    // The numbers are collected first because armMovingShow can end the show through removeSkill,
    // which empties _arms; for the same reason each arm is looked up again below.
    std::vector<int> homing;
    for (const auto& [n, entry] : _arms) {
        const CardAnimationInfo& arm = entry.second;
        if (entry.first == kArmMoving && !arm.isFinished && arm.node.get() && arm.targetWidget.get())
            homing.push_back(n);
    }
    if (homing.empty()) return unscheduleUpdate();
    for (int n : homing) {
        auto it = _arms.find(n);
        if (it == _arms.end() || it->second.second.isFinished) continue;
        const CardAnimationInfo& arm = it->second.second;
        const CardPlayerAndBloodbar* target = arm.targetWidget.get();
        // An arm is sent again only when its target has moved since the last aim, so a card
        // standing still lets the running flight finish.
        if (!target || worldOf(target) != arm.lastTargetPos) armMovingShow(n);
    }
}

// Sends one arm towards its target's card, first from the user and later, when the card has moved,
// from wherever the arm is. The update may call it frame after frame while the arm waits for its
// delay.
void CardSkillUI::armMovingShow(int n) {
    auto it = _arms.find(n);
    if (it == _arms.end()) return;
    CardAnimationInfo& arm = it->second.second;
    eng::Node* node = arm.node.get();
    const CardPlayerAndBloodbar* target = arm.targetWidget.get();
    if (!node || !target || !node->isRunning() || !target->isRunning()) {
        // Its card left the field: it is over without an impact, so that the show still ends.
        if (node) node->setVisible(false);
        arm.isFinished = true;
        return removeSkill();
    }
    eng::WeakPtr<CardSkillUI> self(this);
    // The delay is turned into one timer: setting it to 0 keeps the next frame from starting a
    // second one, and isReady holds the arm back until the timer calls in.
    if (arm.delay > 0 && !node->isVisible()) {
        const float wait = arm.delay;
        arm.delay = 0;
        arm.isReady = false;
        runAction(eng::Sequence::create({eng::Delay::create(wait), eng::Call::create([self, n] {
                                             CardSkillUI* show = self.get();
                                             if (!show) return;
                                             // Looked up anew, since the arm may have been removed
                                             // during the wait.
                                             auto found = show->_arms.find(n);
                                             if (found == show->_arms.end()) return;
                                             found->second.second.isReady = true;
                                             show->armMovingShow(n);
                                         })}));
        return;
    }
    if (!arm.isReady) return;
    node->setVisible(true);
    // Sent again while flying: from where it is now, towards where the card went.
    eng::Vec2 from = node->getPosition();
    // A recorded aim means the arm is already flying, so its old move must stop or two moves would
    // pull at the node; otherwise it starts at the user's card.
    if (arm.lastTargetPos != eng::Vec2{})
        node->stopActionByTag(kMoveTag);
    else
        from = inField(worldOf(arm.ownerWidget.get()));
    // The aim is kept in world space because the update compares it with worldOf, while the move
    // itself needs field coordinates.
    const eng::Vec2 aim = worldOf(target);
    const eng::Vec2 to = inField(aim);
    const eng::Vec2 d = to - from;
    node->setPosition(from);
    node->setRotation(degreesTowards(d));
    auto move = eng::Sequence::create(
        {eng::MoveTo::create(std::max(kMinFlight, d.length() / speed()), to), eng::Call::create([self, n] {
             if (CardSkillUI* show = self.get()) show->arrived(n);
         })});
    // The tag is how the next correction finds this move to stop it.
    move->setTag(kMoveTag);
    node->runAction(move);
    arm.lastTargetPos = aim;
}

// Played impacts are passed over, so with several hits on one card each arrival gets the next one.
// When they have run out the result is -1, and the arrival only posts events.
int CardSkillUI::endArmOf(const CardPlayerAndBloodbar* target) const {
    for (const auto& [n, entry] : _arms)
        if (entry.first == kArmEnd && !entry.second.isEndPlayed && entry.second.targetWidget.get() == target)
            return n;
    return -1;
}

// Ends a flight and sets off its impact: one on the same card when the arm followed a card,
// otherwise the first not yet played. The arm is marked finished before that, so that
// anyMovingUnfinished no longer counts it.
void CardSkillUI::arrived(int n) {
    auto it = _arms.find(n);
    if (it == _arms.end() || it->second.second.isFinished) return;
    CardAnimationInfo& arm = it->second.second;
    if (eng::Node* node = arm.node.get()) node->setVisible(false);
    arm.isFinished = true;
    if (!arm.isNoEnd) {
        if (const CardPlayerAndBloodbar* target = arm.targetWidget.get()) {
            playCradSkillShowEnd(endArmOf(target), -1);
        } else {
            int first = -1;
            for (const auto& [k, entry] : _arms)
                if (entry.first == kArmEnd && !entry.second.isEndPlayed) {
                    first = k;
                    break;
                }
            playCradSkillShowEnd(first, -1);
        }
        // The last arm to arrive plays the impacts no arm flew to.
        if (!anyMovingUnfinished()) {
            // Collected before playing, because an impact without a picture is over at once and
            // may lead to removeSkill, which erases from the map being walked.
            std::vector<int> rest;
            for (const auto& [k, entry] : _arms)
                if (entry.first == kArmEnd && !entry.second.isEndPlayed) rest.push_back(k);
            for (int k : rest)
                playCradSkillShowEnd(k, -1);
        }
    }
    removeSkill();
}

// ---- end ----

void CardSkillUI::playCradSkillShowEnd(int n, int) {
    // Plays impact n, at most once. A number without an arm, such as -1, shows nothing but still
    // goes on to the apply event and the notices below.
    CardAnimationInfo* arm = nullptr;
    if (auto it = _arms.find(n); it != _arms.end()) {
        if (it->second.second.isEndPlayed) return;
        arm = &it->second.second;
    }
    if (arm) {
        arm->isEndPlayed = true;
        if (eng::Node* node = arm->node.get()) {
            node->setVisible(true);
            playSound(arm->soundFileName);
            const bool playing = arm->timeline && arm->timeline->play(arm->animationName, arm->loop);
            if (!playing || !arm->loop) {
                eng::WeakPtr<CardSkillUI> self(this);
                auto over = [self, n] {
                    // Passes false because the apply event is handled below, when the impact
                    // starts; the end of the clip only hides and finishes the arm.
                    if (CardSkillUI* show = self.get()) show->impactOver(n, false);
                };
                if (playing)
                    arm->timeline->setAnimationEndCallback(arm->animationName, over);
                else
                    runAction(eng::Call::create(over));
            }
        } else {
            // An impact without a picture is over at once; its skill still applies and its target is told.
            playSound(arm->soundFileName);
            arm->isFinished = true;
        }
    }
    // Called for each impact, but only the first call has an effect.
    postApply();
    // An impact on a card tells that card's hero alone; one on the ground, or none at all, stands
    // for all the targets.
    if (arm && arm->targetWidget.get()) {
        notice(arm->targetWidget.get()->getUid());
    } else if (_skillId != kNoNoticeSkill) {
        for (const auto& [uid, target] : _targets) {
            // Each arriving token comes through here; the targets are told only when no token is
            // still under way.
            if (_skillId == kTokenSkill && anyMovingUnfinished()) break;
            notice(uid);
        }
    }
    // True only for an impact without a picture; a drawn one is finished later by impactOver.
    if (arm && arm->isFinished) removeSkill();
}

// With applies set, the skill applies when the clip ends. Several impacts may end one after the
// other; sendApply lets only the first through.
void CardSkillUI::impactOver(int n, bool applies) {
    if (applies) {
        _isDamageSent = true;
        sendApply();
    }
    auto found = _arms.find(n);
    if (found == _arms.end()) return;
    if (eng::Node* shown = found->second.second.node.get()) shown->setVisible(false);
    found->second.second.isFinished = true;
    removeSkill();
}

// Two flags are needed: _isDamageSent says that the apply event is taken care of, perhaps by a
// timer still running, and _applied that it has been posted. If the show ends during the wait,
// removeSkill posts the event and the timer then finds nothing to do.
void CardSkillUI::postApply() {
    if (_isDamageSent) return;
    _isDamageSent = true;
    if (_timeCnt < 1 || hasMovingArm()) return sendApply();
    // A repetition without flying arms strikes a moment after its impact begins.
    eng::WeakPtr<CardSkillUI> self(this);
    runAction(eng::Sequence::create({eng::Delay::create(kBetweenHits), eng::Call::create([self] {
                                         if (CardSkillUI* show = self.get()) show->sendApply();
                                     })}));
}

void CardSkillUI::sendApply() {
    if (_applied) return;
    _applied = true;
    post(record(), CardSkillDamageInfo::kApply, -1);
}

// Leaves kind and target to post, which fills them in for each event.
CardSkillDamageInfo CardSkillUI::record() const {
    CardSkillDamageInfo info;
    info.skillIndex = _skillIndex;
    info.uid = _uid;
    info.skillId = _skillId;
    info.timeCnt = _timeCnt;
    info.targets = _targets;
    return info;
}

// Does not hold back repeats: a target hit by several arms is told each time. The set only lets
// removeSkill see who has not been told yet.
void CardSkillUI::notice(int targetUid) {
    _noticed.insert(targetUid);
    post(record(), CardSkillDamageInfo::kArmReached, targetUid);
}

// Starts all impacts in the same frame, whatever their delays, and tells their targets at once.
// The apply event waits for the first of these clips to end, or goes out immediately when no
// impact has a picture.
void CardSkillUI::playEndsTogether() {
    bool played = false;
    std::vector<int> ends;
    for (const auto& [n, entry] : _arms)
        if (entry.first == kArmEnd) ends.push_back(n);
    eng::WeakPtr<CardSkillUI> self(this);
    for (int n : ends) {
        // Marked as played so that no other path starts this impact again.
        CardAnimationInfo& arm = _arms[n].second;
        arm.isEndPlayed = true;
        eng::Node* node = arm.node.get();
        if (const CardPlayerAndBloodbar* target = arm.targetWidget.get()) notice(target->getUid());
        if (!node) {
            arm.isFinished = true; // an impact without a picture is over at once
            continue;
        }
        played = true;
        node->setVisible(true);
        const bool playing = arm.timeline && arm.timeline->play(arm.animationName, arm.loop);
        if (playing && arm.loop) continue;
        auto over = [self, n] {
            if (CardSkillUI* show = self.get()) show->impactOver(n, true);
        };
        if (playing)
            arm.timeline->setAnimationEndCallback(arm.animationName, over);
        else
            runAction(eng::Call::create(over));
    }
    // Without an impact to wait for, the skill applies at once.
    if (!played) playCradSkillShowEnd(-1, -1);
    // Takes care of impacts that were finished in the loop above; while a clip still runs, it does
    // nothing.
    removeSkill();
}

// For shows that have no flight: the arms were built, but marked finished they are neither sent
// off nor waited for. Without this removeSkill would never see the show as over.
void CardSkillUI::finishMovingArms() {
    for (auto& [n, entry] : _arms)
        if (entry.first == kArmMoving) entry.second.isFinished = true;
}

// ---- clean-up ----

void CardSkillUI::removeSkillShowByType(CardArmType type) {
    // kArmNone stands for all types. Erasing returns the next entry, so the loop steps forward
    // itself only for arms it keeps.
    for (auto it = _arms.begin(); it != _arms.end();) {
        if (type != kArmNone && it->second.first != type) {
            ++it;
            continue;
        }
        if (eng::Node* node = it->second.second.node.get()) node->removeFromParent();
        it = _arms.erase(it);
    }
}

// Once every arm is over the show goes; before that, any target no impact told and the apply event are
// posted, so that no round waits on a target without a card or on an impact that was never drawn.
void CardSkillUI::removeSkill() {
    // Called after each arm that ends, and effective once. The flag is set before the events are
    // posted, so a call that comes back in from a listener returns here.
    if (_over) return;
    for (const auto& [n, entry] : _arms)
        if (!entry.second.isFinished) return;
    _over = true;
    // Keeps a late postApply from starting another timer. The apply event then goes out ahead of
    // the remaining notices.
    _isDamageSent = true;
    sendApply();
    for (const auto& [uid, target] : _targets)
        if (!_noticed.count(uid)) notice(uid);
    removeSkillShowByType(kArmNone);
    unscheduleUpdate();
    // The show leaves through an action, not directly, because the methods that called this are
    // still running on it.
    runAction(eng::RemoveSelf::create());
}

// ---- the shows that strike at once ----

void CangYueSkillUi::onUse() {
    // The flights are marked finished before anything plays; then all begin arms and all impacts
    // start together. The first argument true keeps the begin stage from going on to the flights.
    if (_targets.empty()) return removeFromParent();
    initSkillShow();
    finishMovingArms();
    playCradSkillShowBegin(true, true);
    playEndsTogether();
}

// A repetition strikes at once. The first strike starts its begin arm and brings the impacts after
// kBetweenHits, whether or not that clip has ended.
void TianXiangZhanSkillUi::onUse() {
    if (_targets.empty()) return removeFromParent();
    initSkillShow();
    finishMovingArms();
    if (getTimeCnt() != 0) return playEndsTogether();
    playCradSkillShowBegin(true, false);
    eng::WeakPtr<CardSkillUI> self(this);
    // The weak pointer is of the base type, but it was made from this object, so the cast back
    // names its real class.
    runAction(eng::Sequence::create({eng::Delay::create(kBetweenHits), eng::Call::create([self] {
                                         if (CardSkillUI* show = self.get())
                                             static_cast<TianXiangZhanSkillUi*>(show)->playEndsTogether();
                                     })}));
}
