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

#include <cmath>
#include <cstdlib>

namespace {
constexpr int kArmZ = 10;
constexpr float kMinFlight = 0.12f;
// Skills whose impact arms all play at once with their begins, and the one that adds a pause between.
constexpr const char* kTogether[] = {"cjn_cangYue", "cjn_tunShi"};
constexpr const char* kPaused = "cjn_tianXiangZhan";
constexpr float kPause = 0.3f;

void post(const CardSkillDamageInfo& info, int kind, int target) {
    CardSkillDamageInfo out = info;
    out.kind = kind;
    out.targetUid = target;
    int uid = info.uid;
    CardBattleNotification::getInstance()->notificationEvent(CardBattleEventType::Skill, &uid, nullptr, &out);
}

void playSound(const std::string& file) {
    if (!file.empty() && eng::FileUtils::getInstance()->isFileExist(file))
        eng::AudioEngine::getInstance()->playEffect(file, false, 1, 0, 1);
}
} // namespace

bool CardSkillUI::hasDisplay(const std::string& skillId) {
    return CardSkillUIDefMgr::getInstance()->getSkillDef(skillId + kDisplaySuffix) != nullptr;
}

eng::Ptr<CardSkillUI> CardSkillUI::build(eng::Node* field, CardLookup cards,
                                         const CardSkillDamageInfo& info) {
    const CardSkillUIDef* def = CardSkillUIDefMgr::getInstance()->getSkillDef(info.skillId + kDisplaySuffix);
    if (!def || !field || !cards || !cards(info.uid)) return nullptr;
    auto show = eng::createNode<CardSkillUI>(std::move(cards), info, *def);
    if (!show) return nullptr;
    field->addChild(show);
    return show;
}

CardSkillUI::CardSkillUI(CardLookup cards, const CardSkillDamageInfo& info, const CardSkillUIDef& def)
    : _cards(std::move(cards)), _info(info), _animates(def.getCardAnimateDef()) {}

float CardSkillUI::speed() const {
    // The flying speed is content; a text that is no positive number keeps the arms moving anyway.
    const std::string text = uitext::get(kSpeedText);
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    return end != text.c_str() && value > 0 ? value : kDefaultSpeed;
}

eng::Vec2 CardSkillUI::placeOf(CardArmPosType kind, int targetUid) const {
    if (kind == kArmPosSingle || kind == kArmPosSingleOne || targetUid < 0) {
        const CardPlayerAndBloodbar* card = _cards(targetUid < 0 ? _info.uid : targetUid);
        return card ? card->homePosition() : eng::Vec2{};
    }
    const _CARD_BATTLE_HERO_INFO* hero = Card_BattleUserManager::getInstance()->getHeroInfo(targetUid);
    const cardbattle::CardPoint p = CardFormatPosCfg::getInstance()->getFormatPosOfType(
        hero ? hero->teamId : 0, kind, hero ? hero->position : 0);
    return {p.x, p.y};
}

void CardSkillUI::onUse() {
    if (_info.targets.empty()) return removeFromParent();
    initSkillShow();
    for (const char* id : kTogether)
        if (_info.skillId == id) return playTogether(false, 0);
    if (_info.skillId == kPaused) return playTogether(_info.timeCnt == 0, kPause);
    playBegin(0, false);
}

void CardSkillUI::initSkillShow() {
    for (const auto& [index, def] : _animates) {
        if (def.armType == kArmBegin) {
            if (_info.timeCnt == 0) addSkillArm(def, -1, 0);
            continue;
        }
        if (def.armType != kArmMoving && def.armType != kArmEnd) continue;
        for (const auto& [uid, target] : _info.targets) {
            const int hits = std::max(1, target.second);
            if (def.posType == kArmPosSingle) {
                for (int k = 0; k < hits; ++k)
                    addSkillArm(def, uid, k * kBetweenHits);
            } else if (def.posType == kArmPosSingleOne) {
                addSkillArm(def, uid, 0);
            } else {
                addSkillArm(def, uid, 0);
                break; // one arm on the first target stands for them all
            }
        }
    }
}

void CardSkillUI::addSkillArm(const CardAnimateDef& def, int targetUid, float delay) {
    if (def.posType == kArmPosNone && targetUid >= 0) return;
    if ((def.posType == kArmPosSingle || def.posType == kArmPosSingleOne) && targetUid >= 0 &&
        !_cards(targetUid))
        return;
    Arm arm;
    arm.def = def;
    arm.targetUid = targetUid;
    arm.delay = delay;
    arm.at = placeOf(def.posType, targetUid);
    if (!def.filename.empty()) {
        eng::Ptr<eng::Node> node = eng::EffectLoader::load(def.filename);
        if (node) {
            node->setVisible(false);
            node->setPosition(def.armType == kArmMoving ? placeOf(kArmPosSingle, -1) : arm.at);
            addChild(node, kArmZ);
            arm.node = node.get();
            arm.timeline = eng::EffectLoader::timelineOf(node.get());
        }
    }
    _arms.push_back(std::move(arm));
}

// Plays one arm's animation; a non-looping arm finishes at its end, a looping one when it is moved off.
void CardSkillUI::playArm(Arm& arm, bool removeWhenOver) {
    playSound(arm.def.soundFileName);
    if (!arm.node) return finish(arm);
    arm.node->setVisible(true);
    const std::size_t index = static_cast<std::size_t>(&arm - _arms.data());
    const bool playing = arm.timeline && arm.timeline->play(arm.def.animationName, arm.def.loop);
    if (arm.def.loop && playing) return;
    auto over = [this, index, removeWhenOver] {
        Arm& a = _arms[index];
        if (a.node) a.node->setVisible(false);
        finish(a);
        if (removeWhenOver) removeSkill();
    };
    if (playing)
        arm.timeline->setAnimationEndCallback(arm.def.animationName, over);
    else
        runAction(eng::Call::create(over)); // no such clip: over at the next frame
}

void CardSkillUI::playBegin(std::size_t from, bool beginOnly) {
    for (std::size_t i = from; i < _arms.size(); ++i) {
        Arm& arm = _arms[i];
        if (arm.def.armType != kArmBegin || arm.finished) continue;
        if (!arm.node || _beginsPlayed >= kMaxBeginArms) {
            if (!arm.node) playSound(arm.def.soundFileName);
            finish(arm);
            continue;
        }
        ++_beginsPlayed;
        playSound(arm.def.soundFileName);
        arm.node->setVisible(true);
        const bool playing = arm.timeline && arm.timeline->play(arm.def.animationName, false);
        auto next = [this, i, beginOnly] {
            Arm& a = _arms[i];
            a.node->setVisible(false);
            finish(a);
            playBegin(i + 1, beginOnly);
            if (beginOnly) removeSkill();
        };
        if (playing)
            arm.timeline->setAnimationEndCallback(arm.def.animationName, next);
        else
            runAction(eng::Call::create(next));
        return;
    }
    if (!beginOnly) playMoving();
}

void CardSkillUI::playMoving() {
    bool moving = false;
    for (Arm& arm : _arms)
        if (arm.def.armType == kArmMoving && !arm.finished) {
            moving = true;
            fly(arm);
        }
    if (moving) return;
    bool anyEnd = false;
    for (std::size_t i = 0; i < _arms.size(); ++i) {
        if (_arms[i].def.armType != kArmEnd) continue;
        anyEnd = true;
        runAction(eng::Sequence::create(
            {eng::Delay::create(_arms[i].delay), eng::Call::create([this, i] { playEnd(&_arms[i]); })}));
    }
    if (!anyEnd) playEnd(nullptr);
}

void CardSkillUI::fly(Arm& arm) {
    const std::size_t index = static_cast<std::size_t>(&arm - _arms.data());
    auto arrive = [this, index] {
        Arm& a = _arms[index];
        if (a.node) a.node->setVisible(false);
        finish(a);
        playEnd(nextEndOf(a.targetUid));
        // The last arm to arrive plays the impacts no arm flew to.
        bool flying = false;
        for (const Arm& other : _arms)
            flying = flying || (other.def.armType == kArmMoving && !other.finished);
        if (!flying)
            while (Arm* rest = nextEndOf(-2))
                playEnd(rest);
        removeSkill();
    };
    if (!arm.node) {
        runAction(eng::Sequence::create({eng::Delay::create(arm.delay), eng::Call::create(arrive)}));
        return;
    }
    const eng::Vec2 from = placeOf(kArmPosSingle, -1);
    const eng::Vec2 to = arm.targetUid >= 0 ? placeOf(kArmPosSingle, arm.targetUid) : arm.at;
    const eng::Vec2 d = to - from;
    arm.node->setPosition(from);
    arm.node->setRotation(std::atan2(d.x, d.y) * 180.0f / 3.14159265f);
    if (arm.timeline) arm.timeline->play(arm.def.animationName, true);
    playSound(arm.def.soundFileName);
    arm.node->runAction(eng::Sequence::create(
        {eng::Delay::create(arm.delay), eng::Show::create(),
         eng::MoveTo::create(std::max(kMinFlight, d.length() / speed()), to), eng::Call::create(arrive)}));
}

CardSkillUI::Arm* CardSkillUI::nextEndOf(int targetUid) {
    for (Arm& arm : _arms)
        if (arm.def.armType == kArmEnd && !arm.endPlayed && arm.targetUid == targetUid) return &arm;
    for (Arm& arm : _arms)
        if (arm.def.armType == kArmEnd && !arm.endPlayed) return &arm;
    return nullptr;
}

void CardSkillUI::playEnd(Arm* arm) {
    if (arm && !arm->endPlayed) {
        arm->endPlayed = true;
        playArm(*arm, true);
    }
    postApply();
    if (arm && arm->targetUid >= 0) return notice(arm->targetUid);
    if (_info.skillId == "cjn_tuCi") return;
    for (const auto& [uid, target] : _info.targets)
        notice(uid);
}

void CardSkillUI::postApply() {
    if (_damageSent) return;
    _damageSent = true;
    bool moving = false;
    for (const Arm& arm : _arms)
        moving = moving || arm.def.armType == kArmMoving;
    if (_info.timeCnt < 1 || moving) return post(_info, CardSkillDamageInfo::kApply, -1);
    const CardSkillDamageInfo info = _info;
    runAction(eng::Sequence::create({eng::Delay::create(kBetweenHits), eng::Call::create([info] {
                                         post(info, CardSkillDamageInfo::kApply, -1);
                                     })}));
}

void CardSkillUI::notice(int targetUid) {
    if (!_noticed.insert(targetUid).second) return;
    post(_info, CardSkillDamageInfo::kArmReached, targetUid);
}

// The begins and every impact at once (or the impacts a pause after the first begin): each impact tells
// its target at once, and the skill applies when the first impact ends.
void CardSkillUI::playTogether(bool endAfterBegin, float endDelay) {
    if (endAfterBegin)
        playBegin(0, true);
    else
        for (Arm& arm : _arms)
            if (arm.def.armType == kArmBegin) playArm(arm, true);
    auto ends = [this] {
        bool any = false;
        for (Arm& arm : _arms) {
            if (arm.def.armType != kArmEnd) continue;
            any = true;
            arm.endPlayed = true;
            if (arm.targetUid >= 0) notice(arm.targetUid);
            const std::size_t index = static_cast<std::size_t>(&arm - _arms.data());
            if (!arm.node) {
                finish(arm);
                continue;
            }
            arm.node->setVisible(true);
            const bool playing = arm.timeline && arm.timeline->play(arm.def.animationName, false);
            auto over = [this, index] {
                if (!_damageSent) {
                    _damageSent = true;
                    post(_info, CardSkillDamageInfo::kApply, -1);
                }
                Arm& a = _arms[index];
                a.node->setVisible(false);
                finish(a);
                removeSkill();
            };
            if (playing)
                arm.timeline->setAnimationEndCallback(arm.def.animationName, over);
            else
                runAction(eng::Call::create(over));
        }
        if (!any) playEnd(nullptr);
        removeSkill();
    };
    if (endAfterBegin && endDelay > 0)
        runAction(eng::Sequence::create({eng::Delay::create(endDelay), eng::Call::create(ends)}));
    else
        ends();
}

void CardSkillUI::finish(Arm& arm) {
    arm.finished = true;
}

// Once every arm is over the show goes; before that, any target no arm reached and the apply event are
// posted, so that no round waits on a target without a card or on an impact that was never drawn.
void CardSkillUI::removeSkill() {
    if (_over) return;
    for (const Arm& arm : _arms)
        if (!arm.finished) return;
    _over = true;
    if (!_damageSent) {
        _damageSent = true;
        post(_info, CardSkillDamageInfo::kApply, -1);
    }
    for (const auto& [uid, target] : _info.targets)
        notice(uid);
    runAction(eng::RemoveSelf::create());
}
