/*
 * Keeps a PvE battle's stage, scenes, duel blood and reward in one shared object. Scenes sit in a
 * map ordered by index: insertScene has to come first, then the setters and insertEnemy fill the
 * record, and the win and lose getters read it back. The stage is set before the battle because
 * isOpenNewChapter relies on what the player record said at that moment. The reward arrives
 * separately through initBattleGain, and cleanup does not touch it.
 */
#include "battle/stats/PveBattleStatistics.h"

#include <algorithm>

#include "core/Singleton.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/tables/ChapterTables.h"

PveBattleStatistics* PveBattleStatistics::create() {
    auto* stats = Singleton<PveBattleStatistics>::adopt(std::make_unique<PveBattleStatistics>());
    stats->init();
    return stats;
}

PveBattleStatistics* PveBattleStatistics::getInstance() {
    return Singleton<PveBattleStatistics>::getInstance();
}

void PveBattleStatistics::destroy() {
    Singleton<PveBattleStatistics>::destroy();
}

void PveBattleStatistics::initPreHeroInfo(int level, const cscommon::WuJiangAttribute& attr) {
    _preHeroLevel = level;
    _preHeroAttr.data = attr.data;
    _preHeroAttr.rigid = attr.rigid;
}

void PveBattleStatistics::setBattleHeroAttr(const cscommon::WuJiangAttribute& attr) {
    _battleHeroAttr.data = attr.data;
    _battleHeroAttr.rigid = attr.rigid;
}

void PveBattleStatistics::setCurMissionIdx(int chapter, int mission) {
    _chapter = chapter;
    _mission = mission;
    // Taken now because the record changes once the stage is won; asking later could no longer
    // tell a first win from a repeat.
    _missionFinishedBefore = userInfo().getPlayerRecordHandle().isMissionFinished(chapter, mission);
}

void PveBattleStatistics::setSelfBloodInfo(std::pair<int, BloodInfo> info) {
    _selfIndex = info.first;
    _selfBlood = info.second;
}

void PveBattleStatistics::setEnemyBloodInfo(std::pair<int, BloodInfo> info) {
    _enemyIndex = info.first;
    _enemyBlood = info.second;
}

void PveBattleStatistics::changeSelfBloodInfo(int blood) {
    // The difference has to be taken before the old blood is overwritten. Going from 100 to 70
    // gives 30, a gain in blood gives a negative change, and the maximum in second stays as it
    // was.
    _selfBloodChange = _selfBlood.first - blood;
    _selfBlood.first = blood;
}

void PveBattleStatistics::changeEnemyBloodInfo(int blood) {
    _enemyBloodChange = _enemyBlood.first - blood;
    _enemyBlood.first = blood;
}

void PveBattleStatistics::insertScene(int index) {
    // try_emplace leaves an existing record alone, so entering a scene again does not wipe its
    // time or kills.
    _scenes.try_emplace(index);
}

void PveBattleStatistics::setSceneTime(int index, int time) {
    if (auto scene = _scenes.find(index); scene != _scenes.end()) {
        scene->second.time = time;
    }
}

void PveBattleStatistics::setSceneBloodLeftPercent(int index, float fraction) {
    if (auto scene = _scenes.find(index); scene != _scenes.end()) {
        scene->second.bloodLeftPercent = fraction;
    }
}

void PveBattleStatistics::insertEnemy(int index, int enemyId) {
    auto scene = _scenes.find(index);
    if (scene == _scenes.end()) {
        return;
    }
    auto& killed = scene->second.killedEnemies;
    // A linear search keeps the list free of duplicates while preserving the order of death, which
    // a set would lose.
    if (std::find(killed.begin(), killed.end(), enemyId) == killed.end()) {
        killed.push_back(enemyId);
    }
}

float PveBattleStatistics::getBloodLeftPercent() const {
    // The last scene is the one with the highest index, whatever the order of insertion, since the
    // map is sorted by key.
    return _scenes.empty() ? 0.0f : _scenes.rbegin()->second.bloodLeftPercent;
}

const std::vector<std::pair<int, ScenesStatistics>>& PveBattleStatistics::getWinStatistics() {
    for (const auto& scene : _scenes) {
        _winStatistics.push_back(scene);
    }
    return _winStatistics;
}

std::pair<int, std::vector<int>> PveBattleStatistics::getLoseOrTieStatistics() {
    // Rebuilt on each call, unlike the win list. With no scenes the result is index 0 and no
    // enemies.
    _loseOrTieStatistics = _scenes.empty()
                               ? std::pair<int, std::vector<int>>{0, {}}
                               : std::pair{_scenes.rbegin()->first, _scenes.rbegin()->second.killedEnemies};
    return _loseOrTieStatistics;
}

void PveBattleStatistics::cleanUpGain() {
    _gain.heroExp = 0;
    _gain.roleExp = 0;
    _gain.starLevel = 0;
    _gain.copper = 0;
    _gain.ingots = 0;
    _gain.goods.clear();
    _gain.specialSoulStoneId.clear();
    // The count resets to -1, not 0, so an unset count differs from a count of zero.
    _gain.specialSoulStoneCount = -1;
}

void PveBattleStatistics::initBattleGain(const PveBattleGain& gain) {
    cleanUpGain();
    // Only these fields are taken over; the flags and the per-hero experience stay as constructed.
    _gain.heroExp = gain.heroExp;
    _gain.roleExp = gain.roleExp;
    _gain.starLevel = gain.starLevel;
    _gain.copper = gain.copper;
    _gain.goods = gain.goods;
    _gain.ingots = gain.ingots;
    _gain.specialSoulStoneId = gain.specialSoulStoneId;
    _gain.specialSoulStoneCount = gain.specialSoulStoneCount;
}

bool PveBattleStatistics::isOpenNewChapter() const {
    // Chapter or mission 0 means no stage was chosen. The earlier-finished flag rules out replays.
    if (_chapter == 0 || _mission == 0 || _missionFinishedBefore) {
        return false;
    }
    const auto* chapters = ChapterCfg::getInstance();
    // Missions count from 1, so in a chapter of 10 only mission 10 matches the list size. For
    // chapter 3 the player record must already stand at 4 or more, so it has to be updated before
    // this is asked.
    return userInfo().getPlayerRecordHandle().getChapterRecord(RecordPve) > _chapter &&
           _mission == static_cast<int>(chapters->getMissions(_chapter).size()) &&
           chapters->isStarOK_chapter(_chapter + 1);
}

void PveBattleStatistics::cleanup() {
    // The stage, duel blood and reward stay, so values set before this call survive it.
    _pickCount = 0;
    _scenes.clear();
    _winStatistics.clear();
}
