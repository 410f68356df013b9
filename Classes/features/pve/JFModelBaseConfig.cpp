/*
 * Loads the rules of both bandit lines from XML into arrays indexed by line and answers lookups on
 * them. createWithXml parses into a fresh object and puts it in a single static slot, which
 * getInstance reads and destroy empties. The getters check the line before they index, and give a
 * fallback value for an unknown line or stage. The same object also holds changing state, namely
 * the tries used, the last choice per line and the stages already read, so replacing it resets
 * these too.
 */
#include "features/pve/JFModelBaseConfig.h"

#include "core/Singleton.h"
#include "cscommon/table/XmlTable.h"
#include "data/stage/TollgateInfo.h"

namespace {

// Indexed by JiaoFeiType, so the order must match that enum; the names double as XML element and
// attribute names.
constexpr const char* kLineNames[JFModelBaseConfig::kLines] = {"heiHuZhai", "qingLongShan"};
// Indexed by JFDifficultLevel, in the enum's order.
constexpr const char* kDifficultyNames[] = {"easy", "hard", "crazy"};
constexpr std::string_view kFolder = "jiaofei/";
// getOpenInfo returns a reference, so its fallback needs a string that outlives the call.
const std::string kNoText;

// The configuration lives from the game root's start to logout; a failed load leaves none.
std::unique_ptr<JFModelBaseConfig>& slot() {
    static std::unique_ptr<JFModelBaseConfig> instance;
    return instance;
}

// Fills info from one config row and returns false when a needed attribute is absent. The enemy's
// other strengths, the drops and their amounts are not checked.
bool readMission(cscommon::XmlRow row, JFMissionBaseInfo& info) {
    const cscommon::XmlRow enemy = row.child("enemy");
    const cscommon::XmlRow files = row.child("mission");
    if (!row.has("type", "stage", "playerLv", "xueRenew") || !enemy.has("hurt") ||
        !files.has("easy", "hard", "crazy"))
        return false;
    // Any type other than "heiHu" lands in the second line.
    info.line = row.view("type") == "heiHu" ? JiaoFeiHeiHu : JiaoFeiQingLong;
    info.stage = row.integer("stage");
    info.playerLevel = row.integer("playerLv");
    info.bloodRenew = row.real("xueRenew");
    info.hurt = enemy.real("hurt");
    info.offence = enemy.real("offence");
    info.defence = enemy.real("defence");
    info.crit = enemy.real("crit");
    info.blood = enemy.real("blood");
    for (int d = JFEasy; d <= JFCrazy; ++d)
        info.files[d] = files.text(kDifficultyNames[d]);
    // A drop without an id is left out; value falls back to 1 and gaiLv to 100.
    for (const cscommon::XmlRow drop : row.child("diaoLuos").rows())
        if (drop.has("id"))
            info.drops.push_back({drop.text("id"), drop.integer("value", 1), drop.integer("gaiLv", 100)});
    return true;
}

} // namespace

JFModelBaseConfig* JFModelBaseConfig::getInstance() {
    return slot().get();
}

JFModelBaseConfig* JFModelBaseConfig::createWithXml(const cscommon::ContentFiles& files,
                                                    std::string_view path) {
    auto config = std::make_unique<JFModelBaseConfig>();
    // The slot is touched only after a full load, so a failure leaves its content as it was. A
    // success frees the former object, and with it the pointers that getInstance gave out earlier.
    if (!config->initWithXml(files, path)) return nullptr;
    slot() = std::move(config);
    return slot().get();
}

void JFModelBaseConfig::destroy() {
    slot().reset();
}

bool JFModelBaseConfig::initWithXml(const cscommon::ContentFiles& files, std::string_view path) {
    cscommon::XmlTable table = cscommon::XmlTable::open(files, path);
    if (!table.ok()) return table.finish();
    const cscommon::XmlRow open = table.child("openInfo");
    for (int line = 0; line < kLines; ++line)
        _openInfo[line] = open.child(kLineNames[line]).text("string");
    const cscommon::XmlRow times = table.require("times");
    const cscommon::XmlRow week = table.require("openWeek");
    for (int line = 0; line < kLines; ++line) {
        const cscommon::XmlRow t = times.child(kLineNames[line]);
        // A line without its tries fails the whole load, whereas an incomplete day or config row
        // further down is just skipped.
        if (!t.has("value")) {
            times.fail(std::string("times needs ") + kLineNames[line]);
            return table.finish();
        }
        _times[line] = t.integer("value");
    }
    for (const cscommon::XmlRow day : week.rows()) {
        if (!day.has("value", kLineNames[0], kLineNames[1])) continue;
        // Any text but "open" counts as closed, and the first entry for a day wins.
        for (int line = 0; line < kLines; ++line)
            _openDays[line].try_emplace(day.integer("value"), day.view(kLineNames[line]) == "open");
    }
    for (const cscommon::XmlRow row : table.child("config").rows()) {
        JFMissionBaseInfo info;
        if (!readMission(row, info)) continue;
        const int line = info.line;
        // Stages are keyed within their line, so both lines can have a stage 1; a repeated stage
        // keeps its first row.
        _missions[line].try_emplace(info.stage, std::move(info));
    }
    return table.finish();
}

const std::string& JFModelBaseConfig::getOpenInfo(int line) const {
    return validLine(line) ? _openInfo[line] : kNoText;
}
int JFModelBaseConfig::getTimes(int line) const {
    return validLine(line) ? _times[line] : 0;
}
int JFModelBaseConfig::getUsedTimes(int line) const {
    return validLine(line) ? _usedTimes[line] : 0;
}

void JFModelBaseConfig::setUsedTimes(int line, int used) {
    if (validLine(line)) _usedTimes[line] = used;
}

bool JFModelBaseConfig::isOpen(int line, int day) const {
    if (!validLine(line)) return false;
    // A day the file doesn't list is closed.
    auto it = _openDays[line].find(day);
    return it != _openDays[line].end() && it->second;
}

const JFMissionBaseInfo* JFModelBaseConfig::getMissionBaseInfo(int line, int stage) const {
    if (!validLine(line)) return nullptr;
    auto it = _missions[line].find(stage);
    // The pointer refers into the map and stays valid as long as this configuration lives; callers
    // don't own it.
    return it == _missions[line].end() ? nullptr : &it->second;
}

int JFModelBaseConfig::getLevelLimit(int line, int stage) const {
    const JFMissionBaseInfo* info = getMissionBaseInfo(line, stage);
    // -1 marks an unknown stage, since 0 can be a real level limit.
    return info ? info->playerLevel : -1;
}

float JFModelBaseConfig::getBloodResume(int line, int stage) const {
    const JFMissionBaseInfo* info = getMissionBaseInfo(line, stage);
    return info ? info->bloodRenew : 0;
}

float JFModelBaseConfig::getDamageBonusChage(int line, int stage) const {
    const JFMissionBaseInfo* info = getMissionBaseInfo(line, stage);
    return info ? info->hurt : 0;
}

// The fallbacks differ: an invalid line gives the bare folder "jiaofei/", an unknown stage or
// difficulty an empty string. A stored file "a.xml" gives "jiaofei/a.xml".
std::string JFModelBaseConfig::getMissionFileName(int line, int difficulty, int stage) const {
    if (!validLine(line)) return std::string(kFolder);
    const JFMissionBaseInfo* info = getMissionBaseInfo(line, stage);
    if (!info) return {};
    auto it = info->files.find(difficulty);
    return it == info->files.end() ? std::string() : std::string(kFolder) + it->second;
}

void JFModelBaseConfig::addTollgateInfo(int line, int difficulty, int stage,
                                        std::shared_ptr<TollgateInfo> tollgate) {
    if (!validLine(line) || !tollgate) return;
    auto it = _missions[line].find(stage);
    if (it != _missions[line].end()) it->second.tollgates.try_emplace(difficulty, std::move(tollgate));
}

TollgateInfo* JFModelBaseConfig::getTollgateInfo(int line, int difficulty, int stage) const {
    const JFMissionBaseInfo* info = validLine(line) ? getMissionBaseInfo(line, stage) : nullptr;
    if (!info) return nullptr;
    auto it = info->tollgates.find(difficulty);
    // A borrowed pointer: the cache keeps its share of the ownership.
    return it == info->tollgates.end() ? nullptr : it->second.get();
}

void JFModelBaseConfig::setCurTollgateInfo(int line, int difficulty, int stage) {
    // The line is recorded even when invalid; getCurSequence then returns 0, and the choices
    // stored for the two real lines stay.
    _curLine = line;
    if (!validLine(line)) return;
    _curStage[line] = stage;
    _curDifficulty[line] = difficulty;
}

int JFModelBaseConfig::getCurSequence() const {
    return validLine(_curLine) ? _curStage[_curLine] : 0;
}
int JFModelBaseConfig::getCurDifficulty(int line) const {
    return validLine(line) ? _curDifficulty[line] : 0;
}
int JFModelBaseConfig::getCurStage(int line) const {
    return validLine(line) ? _curStage[line] : 0;
}
