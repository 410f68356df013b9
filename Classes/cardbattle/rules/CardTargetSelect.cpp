// Target selection of the card rules: which heroes a target type and aim pick for an acting hero.
#include "cardbattle/core/CardElementsUidMaker.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/runtime/CardHeroInfo.h"

#include <cscommon/battle/Random.h>

using namespace cardbattle;
using TargetMap = Card_SkillDefManager::TargetMap;

namespace {

bool isFront(int position) {
    return position >= 1 && position <= 3;
}

float rankedValue(const _CARD_BATTLE_HERO_INFO* hero, CardAttributeId id) {
    return hero->getAttribute(id, true);
}

} // namespace

bool Card_SkillDefManager::checkIsStateOk(const _CARD_BATTLE_HERO_INFO* hero) {
    return hero && !hero->dead;
}

bool Card_SkillDefManager::living(int position) const {
    auto it = _candidates.find(position);
    return it != _candidates.end() && checkIsStateOk(it->second);
}

TargetMap Card_SkillDefManager::getTargetHerosByType(CardTargetType type, CardTargetAim aim,
                                                     std::pair<int, int> actor) {
    _result.clear();
    _type = type;
    _actorUid = actor.first;
    _actorPosition = actor.second;
    _actorTeam = CardElementsUidMaker::teamOfUid(actor.first);
    int recorded = 0;
    // The team derived from the uid stands unless getTeam returns true.
    if (CardElementsUidMaker::getInstance()->getTeam(actor.first, recorded)) _actorTeam = recorded;
    auto* manager = Card_BattleUserManager::getInstance();
    const bool ownSide = _actorTeam == kTeamSelf;
    if (type == kTargetFriends || type == kTargetEnemy) {
        // Friend and enemy are relative to the actor: for an actor of the other side aiming at
        // kTargetEnemy, false == false is true and the self team is chosen.
        const bool wantSelf = (type == kTargetFriends) == ownSide;
        auto* team = wantSelf ? manager->selfTeam() : manager->enemyTeam();
        _candidates = team ? team->heroes : HeroMap{};
    }
    _result = getTargetByAim(aim);
    return _result;
}

TargetMap Card_SkillDefManager::getAll(bool dead) const {
    TargetMap out;
    for (const auto& [position, hero] : _candidates)
        if (hero && hero->dead == dead) out[hero->uid] = position;
    return out;
}

TargetMap Card_SkillDefManager::getRow(bool front) const {
    TargetMap row, rest;
    for (const auto& [position, hero] : _candidates) {
        if (!checkIsStateOk(hero)) continue;
        (isFront(position) == front ? row : rest)[hero->uid] = position;
    }
    // With no living hero in the wanted row, the other row is returned, so the result is empty
    // only if nobody lives.
    return row.empty() ? rest : row;
}

TargetMap Card_SkillDefManager::pickRandom(const TargetMap& from) const {
    if (from.empty()) return {};
    // The n-th in position order.
    std::map<int, int> byPosition;
    // A TargetMap is ordered by uid, so the set is re-keyed by position before counting. With
    // positions 2, 4 and 5 and n = 2, the hero at 4 is picked.
    for (const auto& [uid, position] : from)
        byPosition[position] = uid;
    const int n = cscommon::RANDOM(1, static_cast<int>(byPosition.size()));
    auto it = byPosition.begin();
    std::advance(it, n - 1);
    return {{it->second, it->first}};
}

TargetMap Card_SkillDefManager::getBloodLowestRow(bool front) const {
    // Blood values are collected in position order and the first hero of a value keeps it, so ties go to
    // the lower position and a hero of the other row with an equal value takes no part.
    std::map<float, std::pair<int, int>> byBlood; // blood -> (uid, position)
    for (const auto& [position, hero] : _candidates)
        if (checkIsStateOk(hero)) byBlood.try_emplace(hero->hp(), hero->uid, position);
    // With 30 blood at positions 2 and 5 and 40 at 6, a search of the back row finds 30 held by
    // position 2 and picks 6.
    for (const auto& [blood, entry] : byBlood)
        if (isFront(entry.second) == front) return {{entry.first, entry.second}};
    if (byBlood.empty()) return {};
    return {{byBlood.begin()->second.first, byBlood.begin()->second.second}};
}

TargetMap Card_SkillDefManager::getBloodCurLowest() const {
    const _CARD_BATTLE_HERO_INFO* best = nullptr;
    for (const auto& [position, hero] : _candidates)
        if (checkIsStateOk(hero) && (!best || hero->hp() < best->hp())) best = hero;
    return best ? TargetMap{{best->uid, best->position}} : TargetMap{};
}

// Searches the given column in front, the rest of the front row, then the same column behind and
// the rest of the back. For position 5 the order is 2, 1, 3, 5, 4, 6.
TargetMap Card_SkillDefManager::getStandard(int position) const {
    const int column = position > 3 ? position - 3 : position;
    // at throws for a missing slot, so living must have accepted it first.
    auto one = [this](int slot) { return TargetMap{{_candidates.at(slot)->uid, slot}}; };
    if (living(column)) return one(column);
    for (int slot : {1, 2, 3})
        if (living(slot)) return one(slot);
    if (living(column + 3)) return one(column + 3);
    for (int slot : {4, 5, 6})
        if (living(slot)) return one(slot);
    return {};
}

// If back slot 5 has no living hero, getStandard(5) restarts at slot 2, in front, instead of
// staying in the back row.
TargetMap Card_SkillDefManager::getFaceHero(int slot, int searchFrom) const {
    if (living(slot)) return {{_candidates.at(slot)->uid, slot}};
    return getStandard(searchFrom);
}

TargetMap Card_SkillDefManager::getRanking(CardTargetAim aim) const {
    static const CardAttributeId kRanked[] = {kAttrWuGong, kAttrFaGong, kAttrWuFang, kAttrFaFang, kAttrSpeed,
                                              kAttrParry,  kAttrDodge,  kAttrAgile,  kAttrBlood};
    // For aim 1013 the index is 13: not below 9, so lowest, and 13 % 9 = 4 selects kAttrSpeed.
    const int index = aim - kAimRankFirst;
    const bool highest = index < 9;
    const CardAttributeId id = kRanked[index % 9];
    std::map<float, const _CARD_BATTLE_HERO_INFO*> byValue;
    for (const auto& [position, hero] : _candidates) {
        if (!checkIsStateOk(hero)) continue;
        // Heroes with zero in the ranked attribute take no part; otherwise they could win the
        // lowest ranking. If that leaves nobody, the result is empty.
        if (id == kAttrWuGong && hero->getAttribute(kAttrWuGong, false) == 0) continue;
        if (id == kAttrFaGong && hero->getAttribute(kAttrFaGong, false) == 0) continue;
        // Among equal values the first, at the lower position, stays, for both highest and lowest.
        byValue.try_emplace(rankedValue(hero, id), hero);
    }
    if (byValue.empty()) return {};
    const auto* hero = highest ? byValue.rbegin()->second : byValue.begin()->second;
    return {{hero->uid, hero->position}};
}

// Uses the actor and candidates stored by getTargetHerosByType, so a direct call works on those of
// the last selection.
TargetMap Card_SkillDefManager::getTargetByAim(CardTargetAim aim) {
    // The slot in the same column of the other row: 2 becomes 5 and 5 becomes 2.
    const int mirrored = _actorPosition > 3 ? _actorPosition - 3 : _actorPosition + 3;
    switch (aim) {
    case kAimAll:
        return getAll(false);
    case kAimFront:
        return getRow(true);
    case kAimBack:
        return getRow(false);
    case kAimAllDie:
        return getAll(true);
    case kAimRandomDie:
        return pickRandom(getAll(true));
    case kAimRandomFront:
        return pickRandom(getRow(true));
    case kAimRandomBack:
        return pickRandom(getRow(false));
    case kAimRandomAll:
        // The row is drawn first and the hero second, so with an even draw a lone front hero is
        // picked as often as three back heroes together. If one row has no living hero, getRow
        // makes both draws lead to the other.
        return cscommon::RANDOM(1, 2) == 1 ? pickRandom(getRow(false)) : pickRandom(getRow(true));
    case kAimBloodLowestFront:
        return getBloodLowestRow(true);
    case kAimBloodLowestBack:
        return getBloodLowestRow(false);
    case kAimBloodCurLowest:
        return getBloodCurLowest();
    case kAimOtherHeroList:
        return getFaceHero(mirrored, mirrored);
    case kAimStandard:
        return getStandard(_actorPosition);
    case kAimFaceFront: {
        const int slot = _actorPosition > 3 ? _actorPosition - 3 : _actorPosition;
        return getFaceHero(slot, slot);
    }
    case kAimFaceBack: {
        const int slot = _actorPosition <= 3 ? _actorPosition + 3 : _actorPosition;
        return getFaceHero(slot, slot);
    }
    case kAimSelf:
        // Needs no candidates: the actor is returned whatever the target type and whether or not
        // it lives.
        return {{_actorUid, _actorPosition}};
    default:
        // The range check keeps the index in getRanking between 0 and 17.
        if (aim >= kAimRankFirst && aim <= kAimRankLast) return getRanking(aim);
        return {};
    }
}
