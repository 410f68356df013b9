/*
 * Reads three XML tables into maps keyed by gift index, role level and guide id, and answers
 * lookups from them. Each loader passes its rows through fromFirst, skips those without the needed
 * attributes and returns the result of the table's finish. The getters return copies, or a default
 * for an unknown key, so callers never hold references into the maps.
 */
#include "features/rewards/NewHandRewardCfg.h"

#include "cscommon/table/XmlTable.h"

namespace {
// The rows from the first element of that name on; siblings of other names are read like it.
template <class Fn> void fromFirst(const cscommon::XmlTable& table, std::string_view first, Fn fn) {
    // Once set, the flag stays set: with rows head, reward, extra and reward as the first name, fn
    // gets reward and extra but not head.
    bool started = false;
    for (const auto row : table.rows()) {
        started = started || row.name() == first;
        if (started) fn(row);
    }
}
} // namespace

bool NewHandRewardCfg::initRewardInfoWithXml(const cscommon::ContentFiles& files, std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    fromFirst(table, "onlinegift", [&](const cscommon::XmlRow& row) {
        // A gift missing one of these attributes is dropped whole; its goods and heroes are not
        // read.
        if (!row.has("index", "time_s", "realmoney", "desc1", "desc2")) return;
        NewHandRewardInfo gift;
        gift.index = row.integer("index");
        gift.seconds = row.integer("time_s");
        gift.ingots = row.integer("realmoney");
        gift.firstDesc = row.text("desc1");
        gift.secondDesc = row.text("desc2");
        for (const auto child : row.rows()) {
            if (child.name() == "goods" && child.has("id", "num")) {
                // A goods id that occurs twice keeps its first count, whereas a repeated realMoney
                // or gameMoney child overwrites the earlier amount.
                gift.goods.try_emplace(child.text("id"), child.integer("num"));
            } else if (child.name() == "hero" && child.hasAttribute("id")) {
                gift.heroes.push_back(child.text("id"));
            } else if (child.name() == "realMoney" && child.hasAttribute("num")) {
                gift.ingotReward = child.integer("num");
            } else if (child.name() == "gameMoney" && child.hasAttribute("num")) {
                gift.copperReward = child.integer("num");
            }
        }
        // The first gift with an index wins, also against one from an earlier load, as the map is
        // not cleared.
        _gifts.try_emplace(gift.index, std::move(gift));
    });
    return table.finish();
}

bool NewHandRewardCfg::initRoleUpRewardWithXml(const cscommon::ContentFiles& files, std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    fromFirst(table, "reward", [&](const cscommon::XmlRow& row) {
        if (!row.hasAttribute("level")) return;
        RoleUpRewardInfo reward;
        for (const auto child : row.rows()) {
            if (child.name() == "realmoney") {
                // Money goes into the same map as goods under fixed keys, and a hero with id 7
                // becomes tx_7 with amount 1. The first entry for a key wins.
                reward.rewards.try_emplace("yuanBaoLiWu", child.integer("val"));
            } else if (child.name() == "gamemoney") {
                reward.rewards.try_emplace("tongBiLiWu", child.integer("val"));
            } else if (child.name() == "goods" && child.has("id", "num")) {
                reward.rewards.try_emplace(child.text("id"), child.integer("num"));
            } else if (child.name() == "hero" && child.hasAttribute("id")) {
                reward.rewards.try_emplace("tx_" + child.text("id"), 1);
            } else if (child.name() == "arm" && child.has("file", "animation")) {
                // Kept apart from the amounts; the last arm child that has both attributes sets
                // the animation.
                reward.armFile = child.text("file");
                reward.armAnimation = child.text("animation");
            }
        }
        _levelRewards.try_emplace(row.integer("level"), std::move(reward));
    });
    return table.finish();
}

bool NewHandRewardCfg::initGuidesExpInfoWithXml(const cscommon::ContentFiles& files, std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    fromFirst(table, "node", [&](const cscommon::XmlRow& row) {
        if (row.has("guideId", "roleExp"))
            _guideExp.try_emplace(row.integer("guideId"), row.integer("roleExp"));
    });
    return table.finish();
}

NewHandRewardInfo NewHandRewardCfg::getNewHandRewardInfoByIndex(int index) const {
    auto found = _gifts.find(index);
    // An unknown index gives a gift with no goods or heroes and -1 in its number fields.
    return found == _gifts.end() ? NewHandRewardInfo{} : found->second;
}

std::map<std::string, int> NewHandRewardCfg::getRoleUpRewardInfoByLevel(int level) const {
    auto found = _levelRewards.find(level);
    return found == _levelRewards.end() ? std::map<std::string, int>{} : found->second.rewards;
}

std::pair<std::string, std::string> NewHandRewardCfg::getRoleUpRewardArmInfoByLevel(int level) const {
    auto found = _levelRewards.find(level);
    return found == _levelRewards.end() ? std::pair<std::string, std::string>{}
                                        : std::pair{found->second.armFile, found->second.armAnimation};
}

int NewHandRewardCfg::getGuidesExpValueByGuideId(int guideId) const {
    auto found = _guideExp.find(guideId);
    // -1 marks an unknown guide, which keeps it apart from a step listed with 0 experience.
    return found == _guideExp.end() ? -1 : found->second;
}
