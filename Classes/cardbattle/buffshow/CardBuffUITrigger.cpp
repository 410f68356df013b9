// The shows of a buff acting: begin arms at the holder, arms flying to the targets (or to a place of the
// formation), end arms on the targets. Every trigger is a show of its own, cleared when it is over.
#include "cardbattle/buffshow/CardBuffUI.h"

#include "cardbattle/core/CardFormatPosCfg.h"
#include "cardbattle/view/CardPlayerAndBloodbar.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "ui/UIText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {
constexpr float kMinFlight = 0.12f; // an arm stays visible however short its way

// Buffs whose trigger carries general tokens: their moving arms leave from the holder, some in numbers.
struct TokenArms {
    const char* id;
    int arms;
};
// The count is how many arms one moving entry becomes: five for cbuff_bFengXian. Speed is decided
// by kFastIds alone, so cbuff_fengXian, listed just here, gets one arm at the ordinary speed.
constexpr TokenArms kTokenArms[] = {
    {"cbuff_shaChangDianBing", 1}, {"cbuff_fuHuoXiangYi", 1}, {"cbuff_bHuan", 1},     {"cbuff_dianJiang", 1},
    {"cbuff_fengXian", 1},         {"cbuff_bFengXian", 5},    {"cbuff_zDianBing", 2}, {"cbuff_rongYao", 2}};
// The ids whose arms fly at the token speed.
constexpr const char* kFastIds[] = {"cbuff_shaChangDianBing", "cbuff_fuHuoXiangYi", "cbuff_bHuan",
                                    "cbuff_dianJiang",        "cbuff_bFengXian",    "cbuff_zDianBing",
                                    "cbuff_rongYao"};

int tokenArmsOf(const std::string& id) {
    for (const TokenArms& entry : kTokenArms)
        if (id == entry.id) return entry.arms;
    return 0;
}

// With x passed before y the angle runs from the y axis towards the x axis: (0, 1) gives 0, (1, 0)
// gives 90 and (0, -1) gives 180.
float degreesTowards(eng::Vec2 d) {
    return std::atan2(d.x, d.y) * 180.0f / 3.14159265f;
}
} // namespace

float CardBuffUI::flyingSpeed() const {
    if (carriesTokens()) return kTokenSpeed;
    const std::string text = uitext::get(kSpeedText);
    char* end = nullptr;
    // strtof takes a leading number and leaves end at the start when there is none: "300 px" gives
    // 300, while "fast", "0" and "-5" give kDefaultSpeed.
    const float value = std::strtof(text.c_str(), &end);
    // The speed divides a distance: a text that is no positive number keeps the arms moving anyway.
    return end != text.c_str() && value > 0 ? value : kDefaultSpeed;
}

bool CardBuffUI::carriesTokens() const {
    return std::any_of(std::begin(kFastIds), std::end(kFastIds),
                       [this](const char* id) { return _buffId == id; });
}

// The arms are built at once, so a queued show keeps the targets of its own trigger even if
// _targets changes before it plays. _isPlayingTrg covers the starting of shows, not their whole
// run: a trigger raised from inside playCradBuffTrgShowBegin is queued and started by the outer
// call's loop, in order and without nesting. Shows of separate triggers can therefore run side by
// side.
void CardBuffUI::onTriggerBuff() {
    if (_removed) return;
    const int key = initBuffTrgShow();
    if (_isPlayingTrg) {
        _pendingTrgKeys.push_back(key);
        return;
    }
    _isPlayingTrg = true;
    _curTrgKey = key;
    playCradBuffTrgShowBegin(key);
    while (!_pendingTrgKeys.empty()) {
        _curTrgKey = _pendingTrgKeys.front();
        _pendingTrgKeys.pop_front();
        playCradBuffTrgShowBegin(_curTrgKey);
    }
    _isPlayingTrg = false;
}

// Keys count up and are not reused, so a late callback with an old key cannot touch a newer show.
int CardBuffUI::initBuffTrgShow() {
    const int key = _nextTrgKey++;
    CardBuffTrgArmInfos& show = _trgArmSets[key];
    show.key = key;
    int i = 0;
    auto add = [&](const CardBuffAnimateDef& def, std::pair<int, int> target) {
        addBuffTrgArm(show, i, def, target);
        // The number moves on only when addBuffTrgArm stored an arm, so the indexes run from 0
        // without gaps.
        if (show.arms.count(i)) ++i;
    };
    const int tokenArms = tokenArmsOf(_buffId);
    for (const auto& [index, def] : _trgDefs) {
        if (def.armType == kBuffArmBegin) {
            add(def, {-1, 0});
            continue;
        }
        if (def.armType == kBuffArmMoving && tokenArms > 0) {
            // These arms take the holder's own uid and position 0; _targets is not consulted for
            // them.
            for (int n = 0; n < tokenArms; ++n)
                add(def, {_uid, 0});
            continue;
        }
        if (def.armType != kBuffArmMoving && def.armType != kBuffArmEnd) continue;
        bool made = false;
        for (const auto& [uid, target] : _targets) {
            // Zero hits still give one arm. A kBuffPosSingle entry with targets of 2 and 0 hits
            // makes 2 + 1 = 3 arms, any other posType just one.
            const int hits = std::max(1, target.second);
            for (int n = 0; n < hits && !(made && def.posType != kBuffPosSingle); ++n) {
                add(def, {uid, target.first});
                made = true;
            }
            if (made && def.posType != kBuffPosSingle) break; // one arm stands for every target
        }
    }
    return key;
}

// The arm enters the show only at the last line: a missing holder, a missing card or an unusable
// posType returns before that. A negative uid means the holder, whatever the posType.
void CardBuffUI::addBuffTrgArm(CardBuffTrgArmInfos& show, int index, const CardBuffAnimateDef& def,
                               std::pair<int, int> target) {
    CardPlayerAndBloodbar* holder = _cards(_uid);
    if (!holder) return;
    CardBuffAnimationInfo arm = makeArm(def);
    arm.trgKey = show.key;
    arm.moveTag = show.key + kMoveTagBase;
    const auto [uid, position] = target;
    if (uid < 0) {
        attachArmNode(arm, def, holder, centreOf(holder), kTrgZ);
    } else if (def.posType == kBuffPosSingle) {
        CardPlayerAndBloodbar* card = _cards(uid);
        if (!card) return;
        arm.targetPlayer = card;
        if (def.armType == kBuffArmMoving)
            attachArmNode(arm, def, _field, _field->convertToNodeSpace(worldOf(holder)), kFlyingZ);
        else if (def.armType == kBuffArmEnd)
            attachArmNode(arm, def, card, centreOf(card), kTrgZ);
        else
            return;
    } else if (def.posType == kBuffPosNone) {
        return;
    } else {
        CardPlayerAndBloodbar* card = _cards(uid);
        if (!card) return;
        const cardbattle::CardPoint p =
            CardFormatPosCfg::getInstance()->getFormatPosOfType(card->getTeam(), def.posType, position);
        // The place is fixed now and targetPlayer stays unset, which later sends a moving arm down
        // the timed route in playCradBuffTrgShowMoving instead of the tracking one in update.
        arm.targetPos = {p.x, p.y};
        attachArmNode(arm, def, _field, arm.targetPos, kFlyingZ);
    }
    show.arms[index] = {def.armType, std::move(arm)};
}

// The flight starts when the first begin arm that does not loop ends, or at once if there is none.
// Looping arms are played without an end callback, so they cannot be waited for.
void CardBuffUI::playCradBuffTrgShowBegin(int key) {
    auto it = _trgArmSets.find(key);
    if (it == _trgArmSets.end()) return; // a key whose show has gone is passed over
    bool waits = false;
    eng::WeakPtr<CardBuffUI> self(this);
    for (auto& [index, entry] : it->second.arms) {
        if (entry.first != kBuffArmBegin) continue;
        if (entry.second.loop) {
            playArm(entry.second, {});
            continue;
        }
        waits = true;
        // The end of a begin arm moves its own show on, whichever show began last.
        playArm(entry.second, [self, key, index = index] {
            CardBuffUI* ui = self.get();
            if (!ui) return;
            auto show = ui->_trgArmSets.find(key);
            if (show == ui->_trgArmSets.end()) return;
            auto done = show->second.arms.find(index);
            if (done == show->second.arms.end()) return;
            if (eng::Node* node = done->second.second.node.get()) node->setVisible(false);
            done->second.second.isEnded = true;
            // With two such begin arms the second end finds movingStarted set and this call
            // returns early; the check after it is what lets that later end close the show.
            ui->playCradBuffTrgShowMoving(key);
            ui->checkTrgShowOver(key);
        });
    }
    if (!waits) playCradBuffTrgShowMoving(key);
}

// Runs once for a show: movingStarted turns away later calls, and also opens the show to
// checkTrgShowOver and to tracking. Without moving arms the end arms play directly, and a show
// with no arms, as when the holder has no card, is cleared here.
void CardBuffUI::playCradBuffTrgShowMoving(int key) {
    auto it = _trgArmSets.find(key);
    if (it == _trgArmSets.end() || it->second.movingStarted) return;
    CardBuffTrgArmInfos& show = it->second;
    show.movingStarted = true;
    std::vector<int> ends, moving;
    for (const auto& [index, entry] : show.arms)
        (entry.first == kBuffArmMoving ? moving : ends).push_back(index);
    if (moving.empty()) {
        for (const auto& [index, entry] : show.arms)
            if (entry.first == kBuffArmEnd) playCradBuffTrgShowEnd(key, index);
        return checkTrgShowOver(key);
    }
    const CardPlayerAndBloodbar* holder = _cards(_uid);
    const eng::Vec2 from = holder ? _field->convertToNodeSpace(worldOf(holder)) : eng::Vec2{};
    bool tracking = false;
    int n = 0;
    eng::WeakPtr<CardBuffUI> self(this);
    for (int index : moving) {
        CardBuffAnimationInfo& arm = show.arms[index].second;
        eng::Node* node = arm.node.get();
        if (!node) {
            // Nothing to see: it arrives when it would have left.
            runAction(eng::Sequence::create({eng::Delay::create(static_cast<float>(n++) * kFlightStep),
                                             eng::Call::create([self, key, index] {
                                                 if (CardBuffUI* ui = self.get()) ui->armArrived(key, index);
                                             })}));
            continue;
        }
        // An arm that tracks a card gets no move here and takes no launch slot in n; armMovingShow
        // sends it off from the scheduled update.
        if (arm.targetPlayer.get()) {
            playArm(arm, {});
            tracking = true;
            continue;
        }
        playArm(arm, {});
        const eng::Vec2 d = arm.targetPos - from;
        // Arms leave one step apart: the third waits 2 * kFlightStep. A waiting arm is hidden
        // until its Show action, or it would stand at the holder meanwhile.
        const float delay = static_cast<float>(n++) * kFlightStep;
        node->setPosition(from);
        node->setRotation(degreesTowards(d));
        if (delay > 0) node->setVisible(false);
        // At speed 1000 a way of 600 lasts 0.6, while one of 60 lasts 0.12 instead of 0.06.
        auto move = eng::Sequence::create(
            {eng::Delay::create(delay), eng::Show::create(),
             eng::MoveTo::create(std::max(kMinFlight, d.length() / flyingSpeed()), arm.targetPos),
             eng::Call::create([self, key, index] {
                 if (CardBuffUI* ui = self.get()) ui->armArrived(key, index);
             })});
        move->setTag(arm.moveTag);
        node->runAction(move);
    }
    if (tracking) scheduleUpdate();
}

void CardBuffUI::update(float) {
    updateArmMovingShow();
}

void CardBuffUI::updateArmMovingShow() {
    bool flying = false;
    // Lost arms are only noted in the loop, because armArrived can erase a show from the map being
    // walked.
    std::vector<std::pair<int, int>> lost;
    for (auto& [key, show] : _trgArmSets) {
        if (!show.movingStarted) continue;
        for (auto& [index, entry] : show.arms) {
            CardBuffAnimationInfo& arm = entry.second;
            if (entry.first != kBuffArmMoving || arm.isEnded || !arm.targetPlayer.get()) continue;
            eng::Node* node = arm.node.get();
            if (!node || !node->isVisible()) continue;
            const CardPlayerAndBloodbar* target = arm.targetPlayer.get();
            if (!node->isRunning() || !target->isRunning()) {
                node->setVisible(false);
                lost.emplace_back(key, index);
                continue;
            }
            flying = true;
            // A new move is made only when the card's world position has changed; otherwise the
            // running one goes on.
            if (worldOf(target) != arm.lastAim) armMovingShow(show, arm);
        }
    }
    // An arm whose card or node left the scene counts as arrived, so that its show still ends.
    for (const auto& [key, index] : lost)
        armArrived(key, index);
    if (!flying) unscheduleUpdate();
}

void CardBuffUI::armMovingShow(CardBuffTrgArmInfos& show, CardBuffAnimationInfo& arm) {
    eng::Node* node = arm.node.get();
    const CardPlayerAndBloodbar* target = arm.targetPlayer.get();
    const CardPlayerAndBloodbar* holder = _cards(_uid);
    if (!node || !target) return;
    // Sent again while flying: from where it is now, towards where the card went.
    eng::Vec2 from = node->getPosition();
    // A zero lastAim marks an arm not sent yet, which starts from the holder. For one already
    // flying the old move must be stopped first, or it would go on pulling the node to the old
    // place and report an arrival there.
    if (arm.lastAim == eng::Vec2{}) {
        if (holder) from = _field->convertToNodeSpace(worldOf(holder));
    } else {
        node->stopActionByTag(arm.moveTag);
    }
    const eng::Vec2 aim = worldOf(target);
    const eng::Vec2 to = _field->convertToNodeSpace(aim);
    const eng::Vec2 d = to - from;
    node->setPosition(from);
    node->setRotation(degreesTowards(d));
    arm.lastAim = aim;
    // The callback gets an index rather than a reference, since the show may be erased before the
    // move ends.
    int index = -1;
    for (const auto& [i, entry] : show.arms)
        if (&entry.second == &arm) index = i;
    eng::WeakPtr<CardBuffUI> self(this);
    const int key = show.key;
    auto move =
        eng::Sequence::create({eng::MoveTo::create(std::max(kMinFlight, d.length() / flyingSpeed()), to),
                               eng::Call::create([self, key, index] {
                                   if (CardBuffUI* ui = self.get()) ui->armArrived(key, index);
                               })});
    move->setTag(arm.moveTag);
    node->runAction(move);
}

// An arm arrives once: isEnded turns away a second call, whether it comes from a move or from the
// lost list.
void CardBuffUI::armArrived(int key, int index) {
    auto it = _trgArmSets.find(key);
    if (it == _trgArmSets.end()) return;
    CardBuffTrgArmInfos& show = it->second;
    auto found = show.arms.find(index);
    if (found == show.arms.end() || found->second.second.isEnded) return;
    CardBuffAnimationInfo& arm = found->second.second;
    arm.isEnded = true;
    if (eng::Node* node = arm.node.get()) node->setVisible(false);
    // A tracking arm strikes with the next end arm on its own card: two blows on one card play two.
    if (const CardPlayerAndBloodbar* target = arm.targetPlayer.get())
        for (auto& [i, entry] : show.arms)
            if (entry.first == kBuffArmEnd && !entry.second.isPlayed &&
                entry.second.targetPlayer.get() == target) {
                // Say one card takes two blows, with moving arms 0 and 1 and end arms 2 and 3. Arm
                // 0 plays 2; arm 1 finds 2 already played and plays 3. Without the break the first
                // arrival would play both.
                playCradBuffTrgShowEnd(key, i);
                break;
            }
    bool flying = false;
    for (const auto& [i, entry] : show.arms)
        flying = flying || (entry.first == kBuffArmMoving && !entry.second.isEnded);
    // The last arm to arrive plays the end arms none flew to.
    if (!flying) {
        std::vector<int> rest;
        for (const auto& [i, entry] : show.arms)
            if (entry.first == kBuffArmEnd && !entry.second.isPlayed) rest.push_back(i);
        for (int i : rest)
            playCradBuffTrgShowEnd(key, i);
    }
    checkTrgShowOver(key);
}

void CardBuffUI::playCradBuffTrgShowEnd(int key, int index) {
    auto it = _trgArmSets.find(key);
    if (it == _trgArmSets.end()) return;
    auto found = it->second.arms.find(index);
    if (found == it->second.arms.end() || found->second.second.isPlayed) return;
    CardBuffAnimationInfo& arm = found->second.second;
    // Set before the clip starts, so that an end arm reached both through its card and as one of
    // the rest plays once.
    arm.isPlayed = true;
    if (arm.loop) return playArm(arm, {});
    eng::WeakPtr<CardBuffUI> self(this);
    playArm(arm, [self, key, index] {
        CardBuffUI* ui = self.get();
        if (!ui) return;
        auto show = ui->_trgArmSets.find(key);
        if (show == ui->_trgArmSets.end()) return;
        auto done = show->second.arms.find(index);
        if (done == show->second.arms.end()) return;
        if (eng::Node* node = done->second.second.node.get()) node->setVisible(false);
        done->second.second.isEnded = true;
        ui->checkTrgShowOver(key);
    });
}

// A show is over when every arm that ends has ended and every flying arm has arrived; one with a looping
// end arm stays until the buff goes.
void CardBuffUI::checkTrgShowOver(int key) {
    auto it = _trgArmSets.find(key);
    // Before movingStarted the show may still be waiting for its begin arms and must not be
    // cleared.
    if (it == _trgArmSets.end() || !it->second.movingStarted) return;
    for (const auto& [index, entry] : it->second.arms) {
        const CardBuffAnimationInfo& arm = entry.second;
        if (entry.first == kBuffArmEnd && arm.loop) return;
        // A moving arm has to arrive even if its clip loops, while a looping begin arm is ignored.
        // A looping begin arm, an arrived moving arm and a finished end arm thus let the show go.
        if (entry.first == kBuffArmMoving ? !arm.isEnded : (!arm.loop && !arm.isEnded)) return;
    }
    clearTrgBuffByKey(key);
}

void CardBuffUI::clearTrgBuffByKey(int key) {
    auto it = _trgArmSets.find(key);
    if (it == _trgArmSets.end()) return;
    // Comes before the erase because clearArms works on the show's own map. Callbacks that still
    // carry this key find no show afterwards and return.
    clearArms(it->second.arms);
    _trgArmSets.erase(it);
}
