#pragma once
// How the reward popups order and name what the player received: a reward map (goods key -> count)
// becomes a display list, heroes first, then goods from the highest grade down, then the rest.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace rewards {

struct DisplayList {
    // sort key -> (picture id, count)
    std::map<int, std::pair<std::string, int>> entries;
    int ingots = 0;
    int copper = 0;
};

// Grade of a goods id known to the goods tables, or nothing when the id is not goods.
using GradeOf = std::function<std::optional<int>(const std::string& goodsId)>;

DisplayList displayListOf(const std::map<std::string, int>& goods, const GradeOf& gradeOf);

// Picture of a display entry: ids of the "xs_" kind are cut before their last part.
std::string pictureOfEntry(const std::string& id);
// Picture of a goods id in the generic reward list; currencies have pictures of their own.
std::string pictureOfGenericGoods(const std::string& id);

// Scroll percentage that shows the cell at `position` of a three-column list; nothing below 7.
std::optional<float> listScrollPercent(int position, float rowHeight, float innerHeight, float listHeight);

} // namespace rewards
