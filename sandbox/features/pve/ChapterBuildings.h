#pragma once
// The chapter buildings as the server keeps them: every campaign chapter has one, on its first elite
// stage, in use once stage 1-5 is won. Copper invested raises its prosperity up to what the next level
// asks; reaching it starts the building of that level, which the lord confirms once its time has passed.
// Training trips and explorations set out from the same building.
//
// Kept in the account's "buildings" section: "<chapter>" = "level|prosperity|upgrade end".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {
struct Account;
class World;
} // namespace sandbox

namespace sandbox::buildings {

inline constexpr int kTopLevel = 11;

// One level of the building table (config/explore/buildInfo.xml).
struct LevelInfo {
    int level = 0;
    std::string title;
    int prosperity = 0; // where the level begins
    int buildSeconds = 0;
    int copperPerPoint = 0;
};

struct Building {
    int chapter = 0;
    int mission = 0;
    int level = 1;
    int prosperity = 0;
    std::int64_t upgradeEnd = 0; // 0: no level being built
};

// The wire form's numbers for a building at a moment.
struct Shown {
    int level = 0;
    int prosperity = 0;
    int cap = 0;       // prosperity the current level can hold: where the next level begins
    int restTime = -1; // seconds left of the level being built, 0 once done, -1 none
    bool hasLady = false;
    std::string title;
};

std::vector<LevelInfo> levelsOf(const World& world);
// Whether the buildings stand: once stage 1-5 is won. Before, they are known but take no request.
bool standing(const Account& account);
// The chapter's building, or nothing for a chapter without one.
std::optional<Building> buildingOf(const Account& account, const World& world, int chapter);
std::vector<Building> allOf(const Account& account, const World& world);
void save(Account& account, const Building& building);
Shown show(const Account& account, const World& world, const Building& building);
// Whether the lady whose uid is the chapter is at the lord's court.
bool hasLady(const Account& account, int chapter);

// The outcome of investing: the copper taken, or a refusal in words.
struct Invested {
    int copper = 0;
    std::string refusal;
};
// Takes at most `copper` in whole prosperity points, never beyond the level's cap, and starts the next
// level's building when the cap is reached. The caller takes the copper and saves the account.
Invested invest(Account& account, const World& world, Building& building, int copper);
// Finishes a level whose building time is over; the refusal in words otherwise.
std::string finishUpgrade(const World& world, Building& building);

} // namespace sandbox::buildings
