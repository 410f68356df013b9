/*
 * Runs the whole configuration load and keeps the tables that have no class of their own:
 * announcements, training ground, merchant and arena. create() makes the instance and init() works
 * through bootSteps(), some of whose rows call back into the init methods here. Those methods
 * share one pattern: open the XML table, skip rows that lack a needed attribute, store the rest in
 * maps and return what finish() reports. The getters then only look things up in those maps.
 * timeJJC() is the exception, as it works out from the clock whether the arena is open.
 */
#include "data/GoodsBaseData.h"

#include "cscommon/Log.h"
#include "cscommon/table/XmlTable.h"
#include "data/BootSteps.h"
#include "data/ClientContent.h"

#include <charconv>
#include <optional>

using cscommon::XmlRow;
using cscommon::XmlTable;

GoodsBaseData* GoodsBaseData::create() {
    return create(clientContent());
}

GoodsBaseData* GoodsBaseData::create(const cscommon::ContentFiles& files) {
    // Adopted before init() because the steps reach this object through getInstance(). On failure
    // it is destroyed again and the caller gets null; tables that earlier steps filled in other
    // singletons stay as they are until destroyBootTables().
    GoodsBaseData* data = adopt(std::make_unique<GoodsBaseData>());
    if (!data->init(files)) {
        destroy();
        return nullptr;
    }
    return data;
}

bool GoodsBaseData::init(const cscommon::ContentFiles& files) {
    // Cleared first, so the skipped count and the failed step describe this run alone.
    _lastRun = {};
    const auto& steps = bootSteps();
    for (size_t i = 0; i < steps.size(); ++i) {
        const BootStep& step = steps[i];
        const int number = static_cast<int>(i) + 1;
        if (!step.load) {
            // A row without a loader counts as skipped, not as failed, and keeps its step number.
            ++_lastRun.skipped;
            cscommon::logf("config step {} ({}): no loader in this build, skipped", number, step.files);
            continue;
        }
        // The loader runs in either case; the failure mode only decides what a false means. A
        // false from step 3, the skill folders, moves on to step 4, while a false from step 1
        // records 1 and ends the load.
        if (step.load(files) || step.onFailure == BootFailure::Ignored) continue;
        cscommon::logf("config step {} ({}) failed; the tables after it stay empty", number, step.files);
        _lastRun.step = number;
        return false;
    }
    return true;
}

// ---- announcements ----

bool GoodsBaseData::initAnnouncementInfos(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows()) {
        if (!row.has("value")) continue;
        _announcements.push_back(row.text("value"));
        cscommon::logf("_announcementInfos size is = {}", _announcements.size());
    }
    return table.finish();
}

std::vector<std::string> GoodsBaseData::getAnnouncementInfos() const {
    cscommon::logf("get info _announcementInfos size = {}", _announcements.size());
    return _announcements;
}

// ---- training ground ----

bool GoodsBaseData::initLianGongBaseData(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow pos : table.require("maxHeroCount").rows()) {
        if (!pos.has("posIdx", "needLevel", "needMoney")) continue;
        LianGongChangPosInfo info;
        info.posIdx = pos.integer("posIdx");
        info.needLevel = pos.integer("needLevel");
        info.needMoney = pos.integer("needMoney");
        // Keeps the first entry when a posIdx occurs twice, as the other maps filled with
        // try_emplace do for their keys.
        _lianGongPositions.try_emplace(info.posIdx, info);
    }
    // Counts distinct positions, not rows: posIdx 1, 2 and 2 give a maximum of 2 heroes.
    _lianGongMaxHeroNum = static_cast<int>(_lianGongPositions.size());
    XmlRow exp = table.require("exp");
    // The present value is passed as the fallback, so a missing timeUnit leaves it unchanged.
    _lianGongMinFightTime = exp.integer("timeUnit", _lianGongMinFightTime);
    XmlRow pills = table.require("expByJYDType");
    // The first test limits this complaint to an element that was found but lacks the attribute.
    if (pills && !pills.has("timeUnit")) pills.fail("<expByJYDType> lacks timeUnit");
    _lianGongUnitTime = pills.integer("timeUnit");
    for (const XmlRow pill : pills.rows())
        if (pill.has("id", "expGain")) _lianGongDanExp.try_emplace(pill.text("id"), pill.integer("expGain"));
    // The gains are the child rows of the same <exp> element that carries timeUnit.
    for (const XmlRow gain : exp.rows())
        if (gain.has("value", "exp", "money"))
            _lianGongGains.try_emplace(
                gain.integer("value"),
                LianGongGainAndCostInfo{gain.integer("value"), gain.integer("exp"), gain.integer("money")});
    return table.finish();
}

bool GoodsBaseData::initLianGongDanIds(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    // Keyed by order and not by id, so two pills given the same order would leave just the first.
    for (const XmlRow row : table.rows())
        if (row.has("id", "order")) _lianGongDanIds.try_emplace(row.integer("order"), row.text("id"));
    return table.finish();
}

const LianGongChangPosInfo* GoodsBaseData::getLianGongChangPosInfo(int posIdx) const {
    auto it = _lianGongPositions.find(posIdx);
    return it == _lianGongPositions.end() ? nullptr : &it->second;
}

const LianGongGainAndCostInfo* GoodsBaseData::getLianGongGainAndCost(int value) const {
    auto it = _lianGongGains.find(value);
    return it == _lianGongGains.end() ? nullptr : &it->second;
}

// An unknown pill is worth 0 experience, where the neighbouring lookups return null for an unknown
// key.
int GoodsBaseData::getLianGongDanExpById(std::string_view goodsId) const {
    auto it = _lianGongDanExp.find(goodsId);
    return it == _lianGongDanExp.end() ? 0 : it->second;
}

// ---- merchant ----

bool GoodsBaseData::initMZSRBaseData(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.require("times").rows()) {
        // A row needs its refresh count and at least one of the two prices.
        if (!row.has("value") || !(row.has("money") || row.has("yuanBao"))) continue;
        MZSRRefreshCost cost;
        cost.value = row.integer("value");
        if (row.has("money")) {
            cost.money = row.integer("money");
            cost.isYuanBao = false;
        }
        if (row.has("yuanBao")) { // ingots win when both are given
            cost.yuanBao = row.integer("yuanBao");
            cost.isYuanBao = true;
        }
        _mzsrCosts.try_emplace(cost.value, cost);
    }
    for (const XmlRow row : table.require("viptimes").rows())
        if (row.has("vip", "times"))
            _mzsrTimes.try_emplace(row.integer("vip"),
                                   MZSRRefreshTimes{row.integer("vip"), row.integer("times")});
    return table.finish();
}

const MZSRRefreshCost* GoodsBaseData::getMZSRRefreshCost(int count) const {
    auto it = _mzsrCosts.find(count);
    return it == _mzsrCosts.end() ? nullptr : &it->second;
}

// The entry with the highest refresh count, since the map is sorted by it: with costs for 1, 2 and
// 5 this is the one for 5. Null while no costs are loaded.
const MZSRRefreshCost* GoodsBaseData::getMZSRRLostRefreshCost() const {
    return _mzsrCosts.empty() ? nullptr : &_mzsrCosts.rbegin()->second;
}

const MZSRRefreshTimes* GoodsBaseData::getMZSRRefreshTimes(int vip) const {
    auto it = _mzsrTimes.find(vip);
    return it == _mzsrTimes.end() ? nullptr : &it->second;
}

// ---- arena ----

bool GoodsBaseData::initJJCStageScoreInfo(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    // Writes pinJie, star and level to out[0], out[1] and out[2], in that order; readers of both
    // limit arrays depend on it.
    auto limits = [&](const char* name, int(&out)[3]) {
        XmlRow row = table.require(name);
        if (row && !row.has("pinJie", "star", "level"))
            row.fail(std::string("<") + name + "> needs pinJie, star, level");
        out[0] = row.integer("pinJie");
        out[1] = row.integer("star");
        out[2] = row.integer("level");
    };
    limits("TestLimit", _pwsLimit);
    limits("JJCLimit", _jjcLimit);
    // Times are stored as text and parsed only in timeJJC(), so a malformed one raises no error
    // here but its window never opens.
    for (const XmlRow window : table.child("JJCOpenTime").rows())
        if (window.has("beginTime", "endTime"))
            _jjcOpenTimes.emplace_back(window.text("beginTime"), window.text("endTime"));
    for (const XmlRow stage : table.require("JJCStage").rows()) {
        // A stage without value or levels is dropped together with its score rows.
        if (!stage.has("value", "levels")) continue;
        const int value = stage.integer("value");
        _jjcStageLevels.try_emplace(value, stage.integer("levels"));
        // Scores are keyed by stage and sub-stage together, so sub-stage 3 of stage 2 is found
        // under {2, 3}.
        for (const XmlRow sub : stage.rows())
            if (sub.has("value", "min", "max"))
                _jjcScores.try_emplace({value, sub.integer("value")}, sub.integer("min"), sub.integer("max"));
    }
    return table.finish();
}

bool GoodsBaseData::initJJCStageNameAndPic(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows()) {
        if (!row.has("value", "name", "namePic", "pic")) continue;
        const int value = row.integer("value");
        // The three maps are filled from the same complete row, so a stage has its name and both
        // pictures or none of them.
        _jjcStageName.try_emplace(value, row.text("name"));
        _jjcStageNamePic.try_emplace(value, row.text("namePic"));
        _jjcStagePic.try_emplace(value, row.text("pic"));
    }
    return table.finish();
}

int GoodsBaseData::getJJCStageLevel(int stage) const {
    auto it = _jjcStageLevels.find(stage);
    return it == _jjcStageLevels.end() ? 0 : it->second;
}

std::pair<int, int> GoodsBaseData::getJJCScoreRangeOfStage(ScoreKey key) const {
    auto it = _jjcScores.find(key);
    return it == _jjcScores.end() ? UnknownScoreRange : it->second;
}

namespace {
std::string textOf(const std::map<int, std::string>& map, int key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}

// "hh:mm" as seconds into the day; nothing for a malformed time.
std::optional<std::int64_t> dayTime(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    int hours = 0, minutes = 0;
    auto h = std::from_chars(text.data(), text.data() + colon, hours);
    auto m = std::from_chars(text.data() + colon + 1, text.data() + text.size(), minutes);
    // Both numbers must use up their whole part of the text: "12:30:00" is refused because the
    // minutes stop at the second colon. Hour 24 is allowed, so a window can end at "24:00", which
    // is 86400 seconds.
    if (h.ec != std::errc() || m.ec != std::errc() || h.ptr != text.data() + colon ||
        m.ptr != text.data() + text.size() || hours < 0 || hours > 24 || minutes < 0 || minutes > 59)
        return std::nullopt;
    return hours * 3600LL + minutes * 60LL;
}
} // namespace

std::string GoodsBaseData::getJJCStageName(int stage) const {
    return textOf(_jjcStageName, stage);
}
std::string GoodsBaseData::getJJCStageNamePic(int stage) const {
    return textOf(_jjcStageNamePic, stage);
}
std::string GoodsBaseData::getJJCStagePic(int stage) const {
    return textOf(_jjcStagePic, stage);
}

// Opens the arena if now lies inside at least one window, with both ends excluded. For 12:00 to
// 14:00 the limits are dayStart + 43200 and dayStart + 50400, so at exactly 12:00 it is still
// closed and one second later it is open. The flag changes only when this is called, and with no
// windows loaded it becomes false.
void GoodsBaseData::timeJJC(std::int64_t now, std::int64_t dayStart) {
    for (const auto& [begin, end] : _jjcOpenTimes) {
        auto b = dayTime(begin);
        auto e = dayTime(end);
        if (b && e && dayStart + *b < now && now < dayStart + *e) {
            _jjcOpen = true;
            return;
        }
    }
    _jjcOpen = false;
}

void GoodsBaseData::cleanup() {
    _lianGongPositions.clear();
    _lianGongGains.clear();
    _mzsrCosts.clear();
    _mzsrTimes.clear();
}
