/*
 * Moves one icon per hero along the time bar and posts RoundBegin for the hero whose icon reaches
 * the end. The bar then stands still until the round end comes back over the bus, where onRoundEnd
 * ends the battle, hands over to a duel, grants an extra round or resumes the bar. Deaths,
 * revivals, speed changes and position resets arrive as events and change the same icons that
 * tick() advances.
 */
#include "cardbattle/control/CardTimeBarModel.h"

#include "cardbattle/control/CardGuildFight.h"
#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/core/CardElementsUidMaker.h"
#include "cardbattle/runtime/CardHeroInfo.h"

#include <algorithm>

namespace {
CardBattleNotification* bus() {
    return CardBattleNotification::getInstance();
}
// A null payload becomes -1.
int uidOf(void* pointer) {
    return pointer ? *static_cast<int*>(pointer) : -1;
}
} // namespace

CardTimeBarModel::CardTimeBarModel() {
    auto* b = bus();
    b->registeEvent(CardBattleEventType::RoundEndToTimeBar, this,
                    [this](void*, void*, void*) { onRoundEnd(); });
    b->registeEvent(CardBattleEventType::DieBegin, this,
                    [this](void*, void* uid, void*) { onDieBegin(uidOf(uid)); });
    b->registeEvent(CardBattleEventType::DieEnd, this,
                    [this](void*, void* uid, void*) { onDieEnd(uidOf(uid)); });
    b->registeEvent(CardBattleEventType::ReliveEnd, this,
                    [this](void*, void* uid, void*) { heroRelive(uidOf(uid)); });
    // Here the uid comes in the first argument, while the death, revival and speed events carry it
    // in the second.
    b->registeEvent(CardBattleEventType::ResetTimeBar, this, [this](void* uid, void*, void* percent) {
        if (percent) resetTimeBar(uidOf(uid), *static_cast<int*>(percent));
    });
    b->registeEvent(CardBattleEventType::SpeedChanged, this, [this](void*, void* uid, void* speed) {
        if (speed) changeHeroSpeed(uidOf(uid), *static_cast<float*>(speed));
    });
    b->registe(CardBattleNotificationType::JudgeEnd, this, [this] { judgeIsEnd(); });
    b->registe(CardBattleNotificationType::GuidePause, this, [this] { GuidePause(); });
}

CardTimeBarModel::~CardTimeBarModel() {
    if (auto* b = CardBattleNotification::existing()) b->unregisteAll(this);
}

void CardTimeBarModel::setPlayerDef(const std::vector<CardBattlePlayerDef*>& heroes) {
    auto* uids = CardElementsUidMaker::getInstance();
    for (const auto* def : heroes) {
        int uid = -1;
        // A hero without a uid gets no icon and so never takes a turn from the bar. For a uid
        // already present, try_emplace below keeps the existing icon.
        if (!uids->getElemUid(def->team, def->hero.heroId, def->position, uid)) continue;
        CardBarInfo icon;
        icon.step = def->hero.stats.speed.value * kStepPerSpeed;
        icon.dead = def->blood() <= 0;
        _icons.try_emplace(uid, icon);
    }
}

void CardTimeBarModel::initTimeBarInfo() {
    for (auto& [uid, icon] : _icons)
        icon.x = kStart;
}

void CardTimeBarModel::resumeAction() {
    _paused = false;
    _running = true;
    _pausedByGuide = false;
}

// Called during a round, the flag outlives it: onRoundEnd uses it up and leaves the bar paused
// until resumeAction is called.
void CardTimeBarModel::GuidePause() {
    _pausedByGuide = true;
    pauseAction();
}

void CardTimeBarModel::tick() {
    if (!running()) return;
    for (int pass = 0; pass < kPassesPerTick; ++pass) {
        for (auto& [uid, icon] : _icons) {
            if (icon.dead) continue;
            const float next = icon.x + icon.step;
            if (next >= kEnd) {
                // If two icons arrive in the same pass, the first in map order acts and the other
                // waits at kEnd. After the resume its next step reaches the end again and starts
                // its round.
                icon.x = kEnd;
                if (!_paused) {
                    // The pause comes before the post, so a resume made by a handler during the
                    // post is not undone.
                    pauseAction();
                    _current = uid;
                    int acting = uid;
                    bus()->notificationEvent(CardBattleEventType::RoundBegin, &acting);
                }
            } else {
                icon.x = next;
            }
        }
        if (_paused) break;
    }
}

void CardTimeBarModel::endBattle(int kind) {
    _ended = true;
    _paused = true;
    if (onBattleEnd) onBattleEnd(kind);
}

// Answers true only for the call that ends the battle. Once _ended is set, here or in endBattle,
// onBattleEnd is not called from here again.
bool CardTimeBarModel::judgeIsEnd() {
    const int kind = Card_HeroControlMgr::getInstance()->isWin();
    if (kind == kCardBattleGoesOn || _ended) return false;
    _ended = true;
    pauseAction();
    if (onBattleEnd) onBattleEnd(kind);
    return true;
}

void CardTimeBarModel::onRoundEnd() {
    if (Card_HeroControlMgr::getInstance()->isWin() != kCardBattleGoesOn) {
        judgeIsEnd();
        return;
    }
    // When a duel takes over, the bar stays paused and the icon stays where it is.
    if (enterPendingDuel && enterPendingDuel()) return;
    auto it = _icons.find(_current);
    // An icon that resetTimeBar moved during the round is no longer at kEnd and keeps its new
    // place.
    if (it != _icons.end() && it->second.x >= kEnd) it->second.x = kStart;
    if (auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(_current)) {
        const int extra = static_cast<int>(hero->getAttribute(kAttrRoundTimes, true));
        // With a value of 2, 1 is written back and the same hero begins another round without the
        // bar moving. _extraRounds limits how many follow in a row and starts over when a round
        // closes normally.
        if (extra >= 1 && !hero->dead && _extraRounds < kMaxExtraRounds) {
            ++_extraRounds;
            hero->setAttribute(kAttrRoundTimes, static_cast<float>(extra - 1), false);
            int acting = _current;
            bus()->notificationEvent(CardBattleEventType::RoundBegin, &acting);
            return;
        }
    }
    _extraRounds = 0;
    cardguild::syncBlood();
    if (_pausedByGuide) {
        _pausedByGuide = false;
        return;
    }
    resumeAction();
}

void CardTimeBarModel::resetTimeBar(int uid, int percent) {
    auto it = _icons.find(uid);
    if (it == _icons.end()) return;
    float& x = it->second.x;
    // A negative percent is a push back from the current place: -30 takes off 30% of kLength, but
    // not past kStart. Other values set the place itself, so 50 means half of kLength. 100 stops
    // at kAlmostEnd, which leaves the start of the round to tick().
    if (percent < 0)
        x = std::max(kStart, x - (-percent) * kLength / 100.0f);
    else if (percent == 100)
        x = kAlmostEnd;
    else
        x = percent * kLength / 100.0f;
}

// Only the step changes; the icon keeps the distance it has covered.
void CardTimeBarModel::changeHeroSpeed(int uid, float speed) {
    auto it = _icons.find(uid);
    if (it != _icons.end()) it->second.step = speed * kStepPerSpeed;
}

void CardTimeBarModel::onDieBegin(int uid) {
    auto it = _icons.find(uid);
    if (it == _icons.end()) return;
    // The icon is out of the running before the hero's own death handling is called, so tick()
    // already skips it.
    it->second.dead = true;
    it->second.x = kStart;
    if (auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(uid)) {
        hero->onOtherHeroDied_Begin(uid);
        hero->onDieBegin();
    }
}

void CardTimeBarModel::onDieEnd(int uid) {
    if (!_icons.count(uid)) return;
    if (auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(uid)) hero->onDieEnd();
}

void CardTimeBarModel::heroRelive(int uid) {
    auto it = _icons.find(uid);
    if (it == _icons.end()) return;
    // The icon goes on from where it stands, which is kStart after onDieBegin unless a reset has
    // moved it since.
    it->second.dead = false;
    bus()->notification(CardBattleNotificationType::AutoHeroInfo);
}
