/*
 * Turns table and server words into the client's enums and can load a daily task table into a map
 * by id. The static conversions need no instance; TaskManager uses the target one for each task it
 * writes, and the table loader uses it for its rows. Both conversions lower-case the word first
 * and compare whole words. The lookups return pointers into the maps, so a reload ends the life of
 * pointers handed out before it.
 */
#include "features/rewards/TaskCfg.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "core/Singleton.h"
#include "cscommon/table/XmlTable.h"

namespace {
// Bytes from 0x80 up pass unchanged, which keeps multi-byte text intact. The unsigned char
// parameter matters, because std::tolower is undefined for negative values other than EOF.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
        return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c);
    });
    return out;
}

// Names must be written in lower case, because they are compared with a lower-cased word:
// "HeroStar" is looked up as "herostar". The array size has to change together with the entries.
constexpr std::array<std::pair<std::string_view, UISwitchTargetType>, 17> kTargets{{
    {"pve", UISwitchTargetType::Pve},
    {"pvehrd", UISwitchTargetType::PveHRD},
    {"pvejf", UISwitchTargetType::PveJF},
    {"pvp", UISwitchTargetType::Pvp},
    {"pvpprac", UISwitchTargetType::PvpPractice},
    {"canbai", UISwitchTargetType::CanBai},
    {"jiuguan", UISwitchTargetType::JiuGuan},
    {"jiuguandetail", UISwitchTargetType::JiuGuanDetail},
    {"buycopper", UISwitchTargetType::CopperRecharge},
    {"buyforage", UISwitchTargetType::ForageRecharge},
    {"youshang", UISwitchTargetType::YouShang},
    {"backpack", UISwitchTargetType::BackPack},
    {"herolist", UISwitchTargetType::HeroList},
    {"heroinfo", UISwitchTargetType::HeroInfo},
    {"heroequip", UISwitchTargetType::HeroEquip},
    {"herostar", UISwitchTargetType::HeroStar},
    {"herofetters", UISwitchTargetType::HeroFetters},
}};
} // namespace

TaskCfg* TaskCfg::getInstance() {
    return Singleton<TaskCfg>::getInstance();
}

void TaskCfg::destroy() {
    Singleton<TaskCfg>::destroy();
}

UISwitchTargetType TaskCfg::getTaskTargetSceneFromString(std::string_view text) {
    const std::string word = lowerAscii(text);
    for (const auto& [name, target] : kTargets) {
        if (word == name) {
            return target;
        }
    }
    return UISwitchTargetType::None;
}

TaskGiftType TaskCfg::getGiftTypeFromString(std::string_view text) {
    const std::string word = lowerAscii(text);
    if (word == "tili") return TaskGiftType::Stamina;
    if (word == "tongbi") return TaskGiftType::Copper;
    if (word == "yuanbao") return TaskGiftType::Ingots;
    return TaskGiftType::Goods;
}

bool TaskCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    const auto daily = table.require("EveryDay");
    // Only the presence of this element is required; its rows are not read.
    table.require("onlyTimes");
    // Cleared before refilling, because try_emplace below would otherwise keep rows of an earlier
    // load over the new ones. Within one file the first row of an id wins for the same reason.
    m_daily.clear();
    for (const auto row : daily.rows()) {
        if (!row.has("id", "title", "desc")) {
            continue;
        }
        TaskInfo task;
        task.id = row.integer("id");
        task.title = std::string(row.text("title"));
        task.desc = std::string(row.text("desc"));
        task.type = TaskType::Daily;
        task.level = row.integer("level");
        task.score = row.integer("score");
        task.maxTimes = row.integer("times");
        task.target = getTaskTargetSceneFromString(row.view("target"));
        m_daily.try_emplace(task.id, std::move(task));
    }
    return table.finish();
}

bool TaskCfg::initLevelTaskWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    // Emptied before the file is opened, so getLevelTask() gives null afterwards whatever the file
    // holds.
    m_level.clear();
    return cscommon::XmlTable::open(files, path).finish();
}

const TaskInfo* TaskCfg::getTaskInfo(std::int32_t id) const {
    const auto found = m_daily.find(id);
    return found == m_daily.end() ? nullptr : &found->second;
}

const TaskInfo* TaskCfg::getLevelTask() const {
    const auto found = m_level.find(TaskInfo::kLevelTaskId);
    return found == m_level.end() ? nullptr : &found->second;
}
