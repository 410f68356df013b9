#pragma once
// The campaign's rules on the server side: what a stage begin, win, loss, sweep and reset cost and
// give, and how the player's progress moves. Pure logic over a small state record; the feature that
// owns the connection applies the outcome to the account and tells the client.

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "sandbox/features/pve/PveCatalogue.h"

namespace sandbox::pve {

struct StageRecord {
    int stars = 0;
    int fights = 0; // fights of the current day
    int resets = 0; // resets bought on the current day
};

// One account's campaign progress.
struct PveState {
    int chapter = 1; // the frontier: the next stage to clear
    int mission = 1;
    std::map<int, StageRecord> stages; // packed stage -> record
    std::optional<int> battle;         // packed stage of a begun battle not yet ended
    int day = 0;                       // the day the fight counts belong to
};

// What the player can pay with, read from the account before a request.
struct Purse {
    int stamina = 0;
    int ingots = 0;
    int sweepTickets = 0;
};

enum class Refusal {
    None,
    UnknownStage,
    Locked, // beyond the frontier, or an elite whose guarding boss lacks three stars
    NoFightsLeft,
    NoStamina,
    NotThreeStars, // a sweep needs a three-star clear
    NoSweepTicket,
    NoResetLeft,
    NoIngots,
    NoBattle, // an end without a begun battle
};

// The effect of one request. Amounts are what to take from or give to the account.
struct Outcome {
    Refusal refusal = Refusal::None;
    int chapter = 0;
    int mission = 0;
    int staminaSpent = 0;
    int ingotsSpent = 0;
    int ticketsSpent = 0;
    int copper = 0;
    int roleExp = 0;
    int heroExp = 0;
    int stars = 0;
    bool won = false;
    bool firstPass = false;
    bool threeStarPass = false;
    bool frontierMoved = false;
    std::vector<Gain> goods;

    bool ok() const { return refusal == Refusal::None; }
};

// Uniform whole number in [low, high]; the sandbox's one source of chance.
using Roll = std::function<int(int low, int high)>;

class PveRules {
public:
    PveRules(const PveCatalogue& catalogue, Roll roll) : _catalogue(catalogue), _roll(std::move(roll)) {}

    // Stars of a card battle won with that many heroes lost: 3, 2, then 1.
    static int starsForLosses(int deadHeroes);
    // Stars of a real-time battle won with that fraction of blood left (0 to 1).
    static int starsForBloodLeft(float fraction);

    // Fight counts and bought resets belong to one day; a later day starts them afresh.
    void startDay(PveState& state, int day) const;

    Outcome begin(PveState& state, const Purse& purse, int chapter, int mission) const;
    Outcome win(PveState& state, const Purse& purse, int stars) const;
    Outcome lose(PveState& state) const;
    Outcome sweep(PveState& state, const Purse& purse, int chapter, int mission) const;
    Outcome reset(PveState& state, const Purse& purse, int chapter, int mission) const;

    bool canOpen(const PveState& state, int chapter, int mission) const;

private:
    Refusal checkFight(const PveState& state, const Purse& purse, const Stage& stage) const;
    // The stage the outcome is about, which it names; null, and the outcome refused, when there is none.
    const Stage* stageOf(Outcome& out, int chapter, int mission) const;
    // What a won fight of the stage brings: copper, experience and the drops that the roll lets fall.
    void gainsOf(const Stage& stage, Outcome& out) const;

    const PveCatalogue& _catalogue;
    Roll _roll;
};

} // namespace sandbox::pve
