/*
 * Holds what the server reports about the dungeon and passes boss blood on to the running fight.
 * Blood travels in two steps: updateCurBoosBlood gathers it in a map and raises isBloodPending,
 * then update hands the whole map to the installed applier and lowers the flag. Stage queries find
 * nothing until initTollgateInfo_allGrade has run, and the stage pointers are borrowed.
 */
#include "features/social/guild/GuildCopyManager.h"

#include <algorithm>

#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/view/CardBattleContent.h"
#include "core/GloableSchedule.h"
#include "cscommon/ClampedSum.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/stage/TollgateInfo.h"
#include "data/stage/TollgateManager.h"
#include "data/tables/ChapterTables.h"
#include "engine/base/Log.h"
#include "features/social/guild/GuildCfg.h"
#include "ui/GameTools.h"

bool GuildCopyManager::judgeOpen_guildCopy() const {
    // The hours are checked against the server's time, not the device's clock.
    const std::tm now = GameTools::getCurrentTimeByTimeStamp(GloableSchedule::getInstance()->serverTime);
    return GuildCfg::getInstance()->isOpenAt(now.tm_hour, now.tm_min);
}

void GuildCopyManager::initTollgateInfo_allGrade() {
    if (_stagesLoaded) return;
    // Set before the loading, so a grade that fails is not tried again until clearTollgateInfo
    // lowers the flag.
    _stagesLoaded = true;
    // The stages' card scenes are read with the card battle's hero tables.
    CardBattleContent::ensureLoaded();
    for (const auto& [grade, xml] : GuildCopyCfg::getInstance()->getXMLName_AllGrade()) {
        if (_stages.count(grade)) continue;
        if (TollgateInfo* stage =
                TollgateManager::getInstance()->getTollgateInfoOrCreate(kChapter, grade / 10))
            _stages[grade] = stage;
        else
            eng::log::error("guild", "the dungeon's stage of grade {} ({}) could not be read", grade, xml);
    }
}

TollgateInfo* GuildCopyManager::getTollgateInfoByGrade(int grade) const {
    const auto found = _stages.find(grade);
    return found == _stages.end() ? nullptr : found->second;
}

// The hero stays owned by the card scene, so the pointer must not outlive the stage.
const CardBattlePlayerDef* GuildCopyManager::getCurTolgateBossInfo(int grade) const {
    const TollgateInfo* stage = getTollgateInfoByGrade(grade);
    if (!stage || stage->cardScenes.empty() || !stage->cardScenes.front()) return nullptr;
    for (const auto& hero : stage->cardScenes.front()->heroes)
        if (hero->isKey) return hero.get();
    return nullptr;
}

void GuildCopyManager::clearTollgateInfo() {
    _stages.clear();
    _stagesLoaded = false;
}

int GuildCopyManager::getSelfRandByGrade(int grade) const {
    const auto found = _ranks.find(grade);
    return found == _ranks.end() ? 0 : found->second;
}

// A boss is known by his sequence within the level: a repeated report overwrites his record in
// place, a new one goes to the end.
void GuildCopyManager::setBossInfo(int level, const GuildBossInfo& boss) {
    auto& bosses = _bosses[level];
    const auto found = std::find_if(bosses.begin(), bosses.end(),
                                    [&](const GuildBossInfo& b) { return b.sequence == boss.sequence; });
    if (found != bosses.end()) {
        *found = boss;
    } else {
        bosses.push_back(boss);
    }
}

GuildBossInfo GuildCopyManager::getBossInfoByLv(int level) const {
    const auto found = _bosses.find(level);
    if (found != _bosses.end()) {
        for (const auto& boss : found->second) {
            if (boss.isMainBoss) return boss;
        }
    }
    return GuildBossInfo{};
}

std::vector<GuildBossInfo> GuildCopyManager::getBossInfoByLv_all(int level) const {
    const auto found = _bosses.find(level);
    return found == _bosses.end() ? std::vector<GuildBossInfo>{} : found->second;
}

void GuildCopyManager::setDamageListInfo(int damage, int roleId, const std::string& name) {
    for (auto& entry : _ranking) {
        if (entry.roleId == roleId) {
            // The new figure replaces the old one, and the name stays as first reported; the
            // battle feed below adds up instead.
            entry.damage = damage;
            return;
        }
    }
    _ranking.push_back({damage, roleId, name});
}

int GuildCopyManager::getSelfDamageVal() const {
    for (const auto& entry : _ranking) {
        if (entry.roleId == userInfo().id) return entry.damage;
    }
    return 0;
}

void GuildCopyManager::updateCurBoosBlood(int sequence, int blood) {
    const auto [it, added] = _pendingBlood.try_emplace(sequence, blood);
    // A repeat of the known value raises nothing: 500 reported twice is delivered once. The flag
    // is not lowered here, as an earlier change may still be waiting.
    if (added || it->second != blood) isBloodPending = true;
    it->second = blood;
}

void GuildCopyManager::updateDamageInfoInBattle(int damage, int roleId, const std::string& headIcon) {
    for (auto& entry : _feed) {
        if (entry.roleId == roleId) {
            entry.damage = cscommon::addClamped(entry.damage, damage); // the server's figures
            return;
        }
    }
    _feed.push_back({damage, roleId, headIcon});
}

void GuildCopyManager::resetDamageInfoInBattle() {
    for (auto& entry : _feed) {
        entry.damage = 0;
    }
}

void GuildCopyManager::update() {
    // Without an applier the flag stays up, so a later call can still deliver the blood.
    if (!isBloodPending) return;
    if (!applyBlood) {
        eng::log::error("guild", "the dungeon's blood has no fight to go to: no blood applier is installed");
        return;
    }
    // Up for the length of the call, so code run by the applier can tell the server's blood from a
    // hit of the fight itself.
    isApplyingServerBlood = true;
    applyBlood(_pendingBlood, isInDuel);
    isApplyingServerBlood = false;
    // The map is kept as the record that later reports are compared with.
    isBloodPending = false;
}

void GuildCopyManager::prepareChallenge() {
    // Left-over values would also make an equal first report of the new fight look unchanged, and
    // it would not be delivered.
    _pendingBlood.clear();
    isBloodPending = false;
    isTimeOverPending = false;
    isMainBossDiePending = false;
}
