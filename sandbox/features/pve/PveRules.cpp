/*
 * Turns each campaign request into an Outcome and, when the request is granted, updates the
 * PveState passed in. The Purse is only read, so the caller still has to take the spent amounts
 * from the account. A begin stores the packed stage in state.battle; win and lose read and clear
 * it, and refuse when it is empty. Fights and resets are counted per stage record, so startDay has
 * to run before the first request of a new day, or the old counts still apply.
 */
#include "sandbox/features/pve/PveRules.h"

#include <algorithm>

namespace sandbox::pve {
namespace {

constexpr int kMaxStars = 3;
constexpr int kFullChance = 100;
constexpr float kThreeStarBlood = 0.7f;
constexpr float kTwoStarBlood = 0.4f;

} // namespace

// No losses give 3 stars, one gives 2, two or more give 1. The floor of 1 matters because win
// reads 0 recorded stars as "not yet cleared".
int PveRules::starsForLosses(int deadHeroes) {
    return std::clamp(kMaxStars - std::max(deadHeroes, 0), 1, kMaxStars);
}

int PveRules::starsForBloodLeft(float fraction) {
    if (fraction >= kThreeStarBlood) return 3;
    if (fraction >= kTwoStarBlood) return 2;
    return 1;
}

void PveRules::startDay(PveState& state, int day) const {
    // A repeated call for the same day changes nothing. Stars and a begun battle survive the
    // change of day.
    if (day == state.day) return;
    state.day = day;
    for (auto& [stage, record] : state.stages) {
        record.fights = 0;
        record.resets = 0;
    }
}

bool PveRules::canOpen(const PveState& state, int chapter, int mission) const {
    // With the frontier at 3-5, stages 2-9 and 3-5 pass, while 3-6 and 4-1 are locked.
    if (chapter > state.chapter || (chapter == state.chapter && mission > state.mission)) return false;
    int starsBefore = 0;
    for (const auto& [packed, record] : state.stages)
        if (packed / kStagePack < chapter) starsBefore += record.stars;
    if (chapter > 1 && starsBefore < _catalogue.starsToOpen(chapter)) return false;
    const Stage* stage = _catalogue.stage(chapter, mission);
    // An unknown stage counts as open here; begin has already refused it through stageOf.
    if (!stage || stage->kind != StageKind::Elite) return true;
    // An elite stage is guarded by the nearest boss stage before it, which needs three stars.
    for (int m = mission - 1; m >= 1; --m) {
        const Stage* before = _catalogue.stage(chapter, m);
        // A gap in the mission numbers ends the search and leaves the elite open.
        if (!before) return true;
        if (before->kind != StageKind::Boss) continue;
        auto it = state.stages.find(packStage(chapter, m));
        return it != state.stages.end() && it->second.stars >= kMaxStars;
    }
    return true;
}

Refusal PveRules::checkFight(const PveState& state, const Purse& purse, const Stage& stage) const {
    auto it = state.stages.find(packStage(stage.chapter, stage.mission));
    const int fights = it == state.stages.end() ? 0 : it->second.fights;
    // With a limit of 3, counts 0 to 2 pass and 3 is refused. This is tested before stamina, so a
    // player short of both hears NoFightsLeft.
    if (fights >= stage.fightLimit) return Refusal::NoFightsLeft;
    if (purse.stamina < stage.stamina) return Refusal::NoStamina;
    return Refusal::None;
}

const Stage* PveRules::stageOf(Outcome& out, int chapter, int mission) const {
    out.chapter = chapter;
    out.mission = mission;
    const Stage* stage = _catalogue.stage(chapter, mission);
    if (!stage) out.refusal = Refusal::UnknownStage;
    return stage;
}

Outcome PveRules::begin(PveState& state, const Purse& purse, int chapter, int mission) const {
    Outcome out;
    const Stage* stage = stageOf(out, chapter, mission);
    if (!stage) return out;
    out.refusal = canOpen(state, chapter, mission) ? checkFight(state, purse, *stage) : Refusal::Locked;
    // Beginning costs nothing yet: the fight and the stamina are charged in win. A new begin
    // replaces a battle still open.
    if (out.ok()) state.battle = packStage(chapter, mission);
    return out;
}

void PveRules::gainsOf(const Stage& stage, Outcome& out) const {
    out.copper = stage.copper;
    out.roleExp = stage.roleExp;
    out.heroExp = stage.heroExp;
    // A chance of 25 falls on rolls 1 to 25; 100 or more falls without using a roll.
    for (const Gain& drop : stage.drops)
        if (drop.chance >= kFullChance || _roll(1, kFullChance) <= drop.chance) out.goods.push_back(drop);
}

Outcome PveRules::win(PveState& state, const Purse& purse, int stars) const {
    Outcome out;
    if (!state.battle) {
        out.refusal = Refusal::NoBattle;
        return out;
    }
    const int packed = *state.battle;
    // Cleared before the stage lookup, so one begin pays at most one win, even if the stage is no
    // longer known.
    state.battle.reset();
    const Stage* stage = stageOf(out, packed / kStagePack, packed % kStagePack);
    if (!stage) return out;
    StageRecord& record = state.stages[packed];
    out.won = true;
    out.stars = std::clamp(stars, 1, kMaxStars);
    // Both pass flags compare with the old record, so they must be set before the best stars are
    // raised. Going from 2 stars to 3 gives threeStarPass only; from 0 to 3 gives both.
    out.firstPass = record.stars == 0;
    out.threeStarPass = out.stars == kMaxStars && record.stars < kMaxStars;
    record.stars = std::max(record.stars, out.stars);
    ++record.fights;
    // The begin made sure the stamina was there; nothing else spends it during a battle.
    out.staminaSpent = std::min(stage->stamina, purse.stamina);
    gainsOf(*stage, out);
    if (out.firstPass) out.goods.insert(out.goods.end(), stage->firstPass.begin(), stage->firstPass.end());
    // Replaying an earlier stage leaves the frontier where it is.
    if (out.chapter == state.chapter && out.mission == state.mission) {
        out.frontierMoved = true;
        if (auto next = _catalogue.nextStage(out.chapter, out.mission)) {
            state.chapter = next->first;
            state.mission = next->second;
        } else {
            ++state.mission; // past the last stage: everything is finished
        }
    }
    return out;
}

Outcome PveRules::lose(PveState& state) const {
    Outcome out;
    if (!state.battle) {
        out.refusal = Refusal::NoBattle;
        return out;
    }
    out.chapter = *state.battle / kStagePack;
    out.mission = *state.battle % kStagePack;
    // A loss counts no fight and spends no stamina; the outcome is ok() with won false.
    state.battle.reset();
    return out;
}

Outcome PveRules::sweep(PveState& state, const Purse& purse, int chapter, int mission) const {
    Outcome out;
    const Stage* stage = stageOf(out, chapter, mission);
    if (!stage) return out;
    StageRecord& record = state.stages[packStage(chapter, mission)];
    // The three stars can only come from an earlier win, so canOpen is not asked again.
    if (record.stars < kMaxStars) {
        out.refusal = Refusal::NotThreeStars;
    } else if (purse.sweepTickets < 1) {
        out.refusal = Refusal::NoSweepTicket;
    } else {
        out.refusal = checkFight(state, purse, *stage);
    }
    if (!out.ok()) return out;
    ++record.fights;
    out.won = true;
    out.stars = record.stars;
    out.ticketsSpent = 1;
    out.staminaSpent = stage->stamina;
    gainsOf(*stage, out);
    return out;
}

Outcome PveRules::reset(PveState& state, const Purse& purse, int chapter, int mission) const {
    Outcome out;
    const Stage* stage = stageOf(out, chapter, mission);
    if (!stage) return out;
    StageRecord& record = state.stages[packStage(chapter, mission)];
    // Resets are priced by their number within the day: after two, this asks for the cost of the
    // third. No value means no more are sold.
    const std::optional<int> cost = _catalogue.resetCost(stage->kind, record.resets + 1);
    if (!cost) {
        out.refusal = Refusal::NoResetLeft;
    } else if (purse.ingots < *cost) {
        out.refusal = Refusal::NoIngots;
    } else {
        out.ingotsSpent = *cost;
        record.fights = 0;
        ++record.resets;
    }
    return out;
}

} // namespace sandbox::pve
