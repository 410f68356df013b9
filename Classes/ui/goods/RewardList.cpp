/*
 * Turns a reward map into sorted display entries plus money totals, and works out picture names
 * and a scroll position for reward lists. It keeps no state between calls apart from a constant
 * table of currency pictures.
 */
#include "ui/goods/RewardList.h"

#include <algorithm>
#include <cctype>

namespace rewards {
namespace {

// Heroes sort before everything; each grade of goods shifts its entries a hundred places up.
constexpr int kHeroShift = 1100;
constexpr int kGradeShift = 100;
constexpr std::size_t kHeroPrefix = 3; // "wj_"
constexpr int kCellsPerRow = 3;
constexpr int kCellsShownUnscrolled = 6;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

// Ids with a grade skip the special names below; an empty gradeOf treats every id as ungraded.
// Zero counts are left out.
DisplayList displayListOf(const std::map<std::string, int>& goods, const GradeOf& gradeOf) {
    DisplayList list;
    int i = 0;
    for (const auto& [id, count] : goods) {
        if (count == 0) continue;
        int key = i;
        std::pair<std::string, int> entry{id, count};
        bool listed = true;
        if (const auto grade = gradeOf ? gradeOf(id) : std::nullopt) {
            // Higher grades get lower keys: grade 5 at index 1 gives -499, before grade 2 at index
            // 0 with -200, while a hero at index 2 gets -1098 and leads. The bands stay apart for
            // up to a hundred counted ids. Other grades keep the plain index.
            if (*grade >= 1 && *grade <= 6) key = i - kGradeShift * *grade;
        } else if (id == "realMoney" || id == "zjmYB") {
            list.ingots += count;
            listed = false;
        } else if (id == "gameMoney" || id == "JB") {
            list.copper += count;
            listed = false;
        } else if (id == "tili") {
            entry.first = "zjmLC";
        } else if (id == "nali") {
            entry.first = "dj_tieXueLingPai";
        } else if (id.find("wj_") != std::string::npos) {
            key = i - kHeroShift;
            // "wj_12" becomes "tx_12".
            entry.first = "tx_" + id.substr(std::min(kHeroPrefix, id.size()));
        }
        if (listed) list.entries.try_emplace(key, std::move(entry));
        ++i;
    }
    return list;
}

std::string pictureOfEntry(const std::string& id) {
    std::string name = id;
    if (id.find("xs_") != std::string::npos) {
        constexpr std::size_t kAfterKindPrefix = 4;
        // Searching from index 4 skips the underscore of the prefix itself: "xs_12_3" is cut to
        // "xs_12", while "xs_7" has no second one and stays whole.
        const std::size_t cut = id.find('_', kAfterKindPrefix);
        if (cut != std::string::npos) name = id.substr(0, cut);
    }
    return name + ".png";
}

std::string pictureOfGenericGoods(const std::string& id) {
    static const std::map<std::string, std::string> currencies = {
        {"tongbi", "djJB.png"}, {"yuanbao", "djYB.png"},      {"tili", "zjmLC.png"},
        {"naili", "ltTXL.png"}, {"exp", "zdslJingYanTu.png"},
    };
    // Only the lookup ignores case; an id not in the table keeps its own spelling.
    const auto it = currencies.find(lower(id));
    return it == currencies.end() ? id + ".png" : it->second;
}

std::optional<float> listScrollPercent(int position, float rowHeight, float innerHeight, float listHeight) {
    if (position <= kCellsShownUnscrolled || innerHeight <= listHeight) return std::nullopt;
    // Positions count from 1, so (position + 2) / 3 is the row, less the two in view. Position 7
    // is in row 3, with one row above; rows of 150, content of 600 and a list of 300 give 50
    // percent. The check above also rules out division by zero.
    const int rowsAbove = (position + 2) / kCellsPerRow - 2;
    return 100.0f * rowHeight * static_cast<float>(rowsAbove) / (innerHeight - listHeight);
}

} // namespace rewards
