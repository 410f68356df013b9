/*
 * Keeps the last reported state of each configured training position and answers queries about it.
 * init() copies the positions from GoodsBaseData, which must therefore exist first, and pairs each
 * with an experience snapshot. The update methods overwrite single fields; updatePosStateAndExp()
 * has to follow updateHeroUid(), as it judges by the stored uid. Lookups of a position's state go
 * through position(), so an index that isn't configured is ignored on writing and gives a neutral
 * value on reading.
 */
#include "features/explore/training/LGCDataManager.h"

#include "core/Singleton.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"

namespace {
constexpr int kSecondsPerUnit = 600;
}

LGCDataManager* LGCDataManager::create() {
    auto store = std::make_unique<LGCDataManager>();
    if (!store->init()) return nullptr;
    return Singleton<LGCDataManager>::adopt(std::move(store));
}

LGCDataManager* LGCDataManager::getInstance() {
    return Singleton<LGCDataManager>::getInstance();
}

void LGCDataManager::destroy() {
    Singleton<LGCDataManager>::destroy();
}

bool LGCDataManager::init() {
    const GoodsBaseData* data = Singleton<GoodsBaseData>::peekInstance();
    if (!data || data->getLianGongChangPosInfos().empty()) return false;
    for (const auto& [posIdx, configured] : data->getLianGongChangPosInfos()) {
        // Running init() again keeps positions already present, with their reported state; the
        // emplace below does the same for the snapshots.
        if (!m_positions.count(posIdx)) {
            // The copy keeps the configured fields, while the live ones start as closed, without a
            // hero (-1) and with no time.
            auto live = std::make_unique<LianGongChangPosInfo>(configured);
            live->isOpened = false;
            live->heroUid = -1;
            live->curTime = 0;
            live->maxTime = 0;
            m_positions.emplace(posIdx, std::move(live));
        }
        m_posStates.emplace(posIdx, std::make_unique<PosStateAndExp>());
    }
    return true;
}

LianGongChangPosInfo* LGCDataManager::position(int posIdx) const {
    const auto found = m_positions.find(posIdx);
    return found == m_positions.end() ? nullptr : found->second.get();
}

void LGCDataManager::updatePosState(int posIdx, bool isOpened) {
    if (auto* p = position(posIdx)) p->isOpened = isOpened;
}
void LGCDataManager::updateHeroUid(int posIdx, int uid) {
    if (auto* p = position(posIdx)) p->heroUid = uid;
}
void LGCDataManager::updateCurTime(int posIdx, int seconds) {
    if (auto* p = position(posIdx)) p->curTime = seconds;
}
void LGCDataManager::updateMaxTime(int posIdx, int seconds) {
    if (auto* p = position(posIdx)) p->maxTime = seconds;
}

bool LGCDataManager::isPosOpen(int posIdx) const {
    const auto* p = position(posIdx);
    return p && p->isOpened;
}
bool LGCDataManager::isHeroInPos(int posIdx) const {
    const auto* p = position(posIdx);
    return p && p->heroUid >= 0;
}
int LGCDataManager::getHeroUid(int posIdx) const {
    const auto* p = position(posIdx);
    return p ? p->heroUid : -1;
}
int LGCDataManager::getCurTime(int posIdx) const {
    const auto* p = position(posIdx);
    return p ? p->curTime : 0;
}
int LGCDataManager::getMaxTime(int posIdx) const {
    const auto* p = position(posIdx);
    return p ? p->maxTime : 0;
}
// Both times start at 0, so a position with no reported training counts as ended too: 0 >= 0.
bool LGCDataManager::isEnd(int posIdx) const {
    const auto* p = position(posIdx);
    return p && p->curTime >= p->maxTime;
}

bool LGCDataManager::isHeroFastFighting(int uid) const {
    for (const auto& [posIdx, p] : m_positions) {
        if (p->isOpened && p->heroUid == uid) return true;
    }
    return false;
}

// Works as a latch: the first report with a known hero stores his uid and experience, and
// canRecord then blocks later reports, so startExp stays the starting value while training goes
// on. Only a report of the position without a hero sets canRecord again.
void LGCDataManager::updatePosStateAndExp(int posIdx) {
    const auto found = m_posStates.find(posIdx);
    PosStateAndExp* snapshot = found == m_posStates.end() ? nullptr : found->second.get();
    if (!isHeroInPos(posIdx)) {
        if (snapshot && snapshot->isRecorded) {
            snapshot->isRecorded = false;
            snapshot->canRecord = true;
            snapshot->isCleared = true;
        }
        return;
    }
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(getHeroUid(posIdx));
    // A hero the hero manager can't find leaves canRecord set, so a later report can still take
    // the snapshot.
    if (!hero || !snapshot || !snapshot->canRecord) return;
    snapshot->isRecorded = true;
    snapshot->canRecord = false;
    snapshot->isCleared = false;
    snapshot->heroUid = hero->uid;
    snapshot->startExp = hero->exp;
}

const PosStateAndExp* LGCDataManager::getPosStateAndExp(int posIdx) const {
    const auto found = m_posStates.find(posIdx);
    return found == m_posStates.end() ? nullptr : found->second.get();
}

LGCDataManager::Pills LGCDataManager::getJYDInfoByHeroId(int heroUid) const {
    const auto found = m_jydInfos.find(heroUid);
    return found == m_jydInfos.end() ? Pills{} : found->second;
}

// Integer division drops an unfinished unit: 1500 seconds are 2 units, which at 50 experience a
// unit gives 100. Without the configuration or a matching entry the gain is 0.
int LGCDataManager::calculateExpGain(int seconds, int value) {
    const GoodsBaseData* data = Singleton<GoodsBaseData>::peekInstance();
    const LianGongGainAndCostInfo* gain = data ? data->getLianGongGainAndCost(value) : nullptr;
    return gain ? (seconds / kSecondsPerUnit) * gain->exp : 0;
}

// Frees the positions and snapshots, so pointers got from getPosStateAndExp() end here. The pill
// records, the selected index and the reset count stay.
void LGCDataManager::cleanup() {
    m_positions.clear();
    m_posStates.clear();
}
