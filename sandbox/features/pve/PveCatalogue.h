#pragma once
// The campaign's rules data as the server sees it: chapters and their stages, what a stage costs and
// gives, the stars that open a chapter and the ingots a reset costs. Read once from the same tables
// the client reads.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cscommon {
class ContentFiles;
}

namespace sandbox::pve {

// Kinds of stage; they choose the fight limit and the reset prices.
enum class StageKind : int {
    Normal = 0,
    Elite = 1,
    Boss = 2,
};

// A stage travels packed as chapter x 100 + mission.
inline constexpr int kStagePack = 100;
constexpr int packStage(int chapter, int mission) {
    return chapter * kStagePack + mission;
}

struct Gain {
    std::string goodsId;
    int count = 1;
    int chance = 100; // percent
};

struct Stage {
    int chapter = 0;
    int mission = 0;
    StageKind kind = StageKind::Normal;
    int fightLimit = 0; // fights a day before a reset is needed
    int stamina = 0;
    int copper = 0;
    int roleExp = 0;
    int heroExp = 0;
    std::vector<Gain> drops;
    std::vector<Gain> firstPass;
};

class PveCatalogue {
public:
    // Reads chapter/chapters.xml and the stage files of the campaign chapters (1 to 99), the open
    // conditions and the reset prices. False, with a log line naming the table, when one is unusable.
    bool load(const cscommon::ContentFiles& files);

    const Stage* stage(int chapter, int mission) const;
    // The stage after this one on the campaign road, or nothing after the last stage.
    std::optional<std::pair<int, int>> nextStage(int chapter, int mission) const;
    bool hasChapter(int chapter) const { return _stages.count(chapter) > 0; }
    int missionCount(int chapter) const;
    // Stars needed, over all earlier chapters, to enter a chapter; 100 for an unlisted one.
    int starsToOpen(int chapter) const;
    // Ingots of the n-th reset (from 1) of a stage kind; nothing beyond the last priced reset.
    std::optional<int> resetCost(StageKind kind, int n) const;

    // Blood-battle tollgates of a chapter (100 to 199), in order.
    const std::vector<Stage>* bloodChapter(int chapter) const;
    // A level of the card bandit suppression (chapters 200 to 299); the mission is the difficulty + 1.
    const Stage* cardBanditStage(int chapter, int mission) const;

private:
    std::map<int, std::map<int, Stage>> _stages;      // chapter -> mission -> stage
    std::map<int, std::vector<Stage>> _bloodChapters; // chapter -> tollgates
    std::map<int, std::map<int, Stage>> _cardBandit;  // chapter -> difficulty + 1 -> stage
    std::map<int, int> _starsToOpen;
    std::map<int, std::vector<int>> _resetCosts; // stage kind -> cost of reset 1, 2, ...
};

} // namespace sandbox::pve
