#pragma once
// The exploration buildings of a lord, one a campaign chapter on its first elite stage, kept under
// "building": "<chapter>.group" (prosperity), "<chapter>.level" and "<chapter>.ready" (the server time at
// which a running upgrade is done; none when absent). A building stands once its stage has been won. Its
// concubine is the lady whose uid is the chapter number: without her in the harem it cannot be raised.
// The training trips report the same buildings.

#include <cstdint>
#include <optional>
#include <string>

namespace sandbox {
struct Account;
class Context;
class World;
} // namespace sandbox

namespace sandbox::explore {

struct Building {
    int chapter = 0;
    int mission = 0; // the chapter's first elite stage
    bool hasConcubine = false;
    int level = 1;
    int prosperity = 0;
    int cap = 0;       // the prosperity this level holds: where the next level begins (the top: its own)
    int costTime = -1; // seconds left of the running upgrade, -1 when none runs
};

// The chapter's first elite stage, or nothing for a chapter without one.
std::optional<int> buildingStage(const World& world, int chapter);
// The building of the chapter as it stands now; nothing before its stage has been won.
std::optional<Building> buildingOf(const World& world, const Account& account, int chapter);

// Copper into the building: each prosperity point costs the level's price, the points stop at the level's
// cap, and reaching it starts the upgrade. The player's words when it cannot be done; empty on success,
// with the copper to take from the player in `paid` (the caller takes it).
std::string invest(World& world, Account& account, int chapter, int copper, int& paid);
// Prosperity won for the building without copper (a visit to its lady won): up to the level's cap, and
// reaching the cap starts the upgrade as an investment does. The points added; `atCap` tells whether the
// building now holds all it can. Nothing for a building that does not stand or is going up.
int addProsperity(World& world, Account& account, int chapter, int points, bool& atCap);
// Ends an upgrade whose time is up: the building takes its next level.
std::string finishUpgrade(World& world, Account& account, int chapter);

} // namespace sandbox::explore
