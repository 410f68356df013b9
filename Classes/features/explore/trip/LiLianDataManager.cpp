/*
 * Keeps the trips by chapter and works out the experience and copper each has earned since its
 * last collection. A one-second tick lowers the remaining times and calls calculateGain(), which
 * computes totals afresh from elapsed time and building level instead of adding to them. For a
 * collection, recordCurDuration_chapter() must take its snapshot before the clear methods subtract
 * it and updateLiLianPreDuration_chapter() moves the starting point of later gains. That snapshot
 * is one set of members shared by all chapters, so collections must not overlap.
 */
#include "features/explore/trip/LiLianDataManager.h"

#include <algorithm>
#include <fmt/format.h>

#include "core/GloableSchedule.h"
#include "core/Singleton.h"
#include "cscommon/ClampedSum.h"
#include "data/tables/ChapterTables.h"
#include "features/explore/discovery/DisBuild.h"
#include "features/explore/trip/LiLianCfg.h"
#include "features/harem/ConcubineCfg.h"
#include "features/home/GuidesMgr.h"

namespace trip {
bool tutorialBonus(int chapter) {
    if (NoviceGuide::_guideOver) return false;
    const auto* guides = GuidesMgr::getInstance();
    if (chapter == 1) return !guides->isGuidePlayed(kFirstChapterGuide);
    if (chapter == 2) return !guides->isGuidePlayed(kSecondChapterGuide);
    return false;
}
} // namespace trip

namespace {

int valueOf(const std::map<int, int>& map, int chapter) {
    const auto found = map.find(chapter);
    return found == map.end() ? 0 : found->second;
}

constexpr int kSecondsPerHour = 3600;

} // namespace

LiLianDataManager* LiLianDataManager::getInstance() {
    return Singleton<LiLianDataManager>::getInstance();
}

void LiLianDataManager::destroy() {
    Singleton<LiLianDataManager>::destroy();
}

bool LiLianDataManager::init() {
    // Read once, so LiLianCfg must be loaded before; 5 minutes give a step of 300 seconds.
    m_gainDuration = LiLianCfg::getInstance()->getDuration() * kSecondsPerMinute;
    GloableSchedule::getInstance()->registeSecondUpdate(this,
                                                        [this] { updateLiLianingLeftTime_allChapter(); });
    return true;
}

LiLianDataManager::~LiLianDataManager() {
    // The registered tick captures this object and must not outlive it; if the clock is already
    // gone, there is nothing to unregister.
    if (GloableSchedule* clock = Singleton<GloableSchedule>::peekInstance())
        clock->unregisteSecondUpdate(this);
}

LiLianData_Info LiLianDataManager::getLiLianInfo_chapter(int chapter) const {
    const auto found = m_records.find(chapter);
    return found == m_records.end() ? LiLianData_Info{} : found->second;
}

bool LiLianDataManager::isLiLianging_chapter(int chapter) const {
    const auto found = m_records.find(chapter);
    return found != m_records.end() && found->second.isLiLianing;
}

int LiLianDataManager::getGainExp_chapter(int chapter) const {
    return valueOf(m_gainExp, chapter);
}

int LiLianDataManager::getGainCopper_chapter(int chapter) const {
    return valueOf(m_gainCopper, chapter);
}

int LiLianDataManager::getHGD_chapter(int chapter) const {
    return valueOf(m_hgd, chapter);
}

std::vector<std::string> LiLianDataManager::getGainGoods_chapter(int chapter) const {
    const auto found = m_gainGoods.find(chapter);
    return found == m_gainGoods.end() ? std::vector<std::string>{} : found->second;
}

int LiLianDataManager::getGainExpStep_chapter(int chapter) const {
    const DisBuildInfo* building =
        DisBuildMgr::getInstance()->get(chapter, ChapterCfg::getInstance()->getFirstEliteMission(chapter));
    return LiLianCfg::getInstance()->getGainByLv(building ? building->level : 0);
}

std::string LiLianDataManager::switchToTimeModel(int seconds) {
    return fmt::format("{:02d}:{:02d}:{:02d}", seconds / kSecondsPerHour, seconds / kSecondsPerMinute % 60,
                       seconds % kSecondsPerMinute);
}

void LiLianDataManager::recordCurDuration_chapter(int chapter) {
    const auto found = m_records.find(chapter);
    if (found != m_records.end()) {
        // Integer division rounds the elapsed time down to whole steps: with 3600 in full, 2900
        // left and steps of 300, 700 becomes 600.
        m_curDuration = m_gainDuration * ((m_lastDuration - found->second.leftTime) / m_gainDuration);
    }
    m_curGainExp = getGainExp_chapter(chapter);
    m_curGainCopper = getGainCopper_chapter(chapter);
}

void LiLianDataManager::updateLiLianPreDuration_chapter(int chapter) {
    const auto found = m_records.find(chapter);
    if (found == m_records.end()) return;
    // 0 means that nothing was collected yet, and calculateGain() would grant the opening step a
    // second time. With 1, a trip collected at 100 seconds gives (100 - 1) / 300 = 0 further
    // steps.
    if (m_curDuration == 0) m_curDuration = 1;
    found->second.preGainDuration = m_curDuration;
}

void LiLianDataManager::clearExp_chapter(int chapter) {
    // Takes off the snapshot and not the whole total, so gains added after the snapshot survive.
    if (auto found = m_gainExp.find(chapter); found != m_gainExp.end()) found->second -= m_curGainExp;
}

void LiLianDataManager::clearGainCopper_chapter(int chapter) {
    if (auto found = m_gainCopper.find(chapter); found != m_gainCopper.end())
        found->second -= m_curGainCopper;
}

void LiLianDataManager::resetLiLianInfo_chapter(int chapter) {
    m_records.erase(chapter);
    clearExp_chapter(chapter);
    clearGainCopper_chapter(chapter);
    clearHGD_chapter(chapter);
    clearGoods_chapter(chapter);
}

void LiLianDataManager::updateHGD_chapter(int chapter, int value) {
    if (const ConcubineBaseInfo* lady = ConcubineCfg::getInstance()->getConcubineBaseInfo(chapter)) {
        // The cast drops the fraction of the cap: 30 against a score of 25.5 gives 25. Without a
        // lady the value is not capped.
        value = static_cast<int>(std::min(static_cast<float>(value), lady->score));
    }
    m_hgd[chapter] = value;
}

void LiLianDataManager::updateLiLianingLeftTime_allChapter() {
    for (auto& [chapter, record] : m_records) {
        if (record.leftTime > 0) --record.leftTime;
        // A total of 0 is tried again each second, since a collection may have moved the next step
        // off the multiples of leftTime. A finished trip stays at 0 and is recalculated each tick
        // without growing, as totals are assigned.
        if (getGainExp_chapter(chapter) == 0 ||
            (m_gainDuration > 0 && record.leftTime % m_gainDuration == 0)) {
            calculateGain(LiLianData_Info(record));
        }
    }
}

void LiLianDataManager::recalculateGains() {
    for (const auto& [chapter, record] : m_records)
        calculateGain(LiLianData_Info(record));
}

void LiLianDataManager::calculateGain(const LiLianData_Info& record) {
    if (m_gainDuration <= 0) return;
    // The times come from the server; the arithmetic is done wide and kept inside int.
    const long long elapsed = static_cast<long long>(m_lastDuration) - record.leftTime;
    // A trip with nothing collected gets one step at once: 700 elapsed with steps of 300 gives 2 +
    // 1 = 3. After a collection at 600 the same time gives 100 / 300 = 0, and 900 gives 1.
    const int steps = cscommon::clampToInt((elapsed - record.preGainDuration) / m_gainDuration +
                                           (record.preGainDuration == 0 ? 1 : 0));
    if (steps <= 0) return;
    const DisBuildInfo* building = DisBuildMgr::getInstance()->get(record.chapter, record.mission);
    if (!building) return;
    const LiLianCfg* cfg = LiLianCfg::getInstance();
    m_gainExp[record.chapter] = cscommon::mulClamped(steps, cfg->getGainByLv(building->level));
    const int perStep = cfg->getGainCopperByLv(building->level);
    int copper = cscommon::mulClamped(steps, perStep);
    // With 50 copper a step, 3 steps and a bonus of 12 times, this makes 150 + 600 = 750.
    if (trip::tutorialBonus(record.chapter))
        copper = cscommon::addClamped(copper, cscommon::mulClamped(perStep, cfg->getGainCopperTimes()));
    m_gainCopper[record.chapter] = copper;
    std::vector<std::string> goods;
    int favour = 0;
    for (const auto& [duration, event] : record.events) {
        // The map is ordered by duration, so the first event still ahead ends the loop. Events
        // count from the trip's start, not from the last collection, so goods and favour are those
        // of the whole trip so far.
        if (duration > elapsed) break;
        if (!event.second.empty()) goods.push_back(event.second);
        favour = cscommon::addClamped(favour, event.first);
    }
    if (!goods.empty()) m_gainGoods[record.chapter] = std::move(goods);
    updateHGD_chapter(record.chapter, favour);
}

// Gives a chapter its bonus even with no trip running: 50 copper a step and 12 times make 600.
void LiLianDataManager::initOriginCopper() {
    const int chapters[] = {1, 2};
    for (int chapter : chapters) {
        if (!trip::tutorialBonus(chapter)) continue;
        const DisBuildInfo* building = DisBuildMgr::getInstance()->get(
            chapter, ChapterCfg::getInstance()->getFirstEliteMission(chapter));
        if (!building) continue;
        const LiLianCfg* cfg = LiLianCfg::getInstance();
        m_gainCopper[chapter] = cfg->getGainCopperByLv(building->level) * cfg->getGainCopperTimes();
    }
}
