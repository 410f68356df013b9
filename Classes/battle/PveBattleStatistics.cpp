/*
 * Keeps one process-wide record of a PvE battle, filled by setters while the battle runs and read
 * back by the result flows. Scenes are the backbone: a scene has to be added by index before its
 * time, blood or kills can be written, and the win and lose summaries are built from that map on
 * request. The stage, hero and duel values live beside it and survive cleanup, which clears just
 * the recording.
 */
#include "battle/PveBattleStatistics.h"

#include <algorithm>

#include "core/Singleton.h"
#include "features/pve/PveProgress.h"

PveBattleStatistics* PveBattleStatistics::getInstance() {
    return Singleton<PveBattleStatistics>::getInstance();
}

void PveBattleStatistics::destroy() {
    Singleton<PveBattleStatistics>::destroy();
}

// Only data and rigid are taken from attr, so anything else held in the stored attribute keeps its
// earlier value.
void PveBattleStatistics::initPreHeroInfo(int level, const cscommon::WuJiangAttribute& attr) {
    _preHeroLevel = level;
    _preHeroAttr.data = attr.data;
    _preHeroAttr.rigid = attr.rigid;
}

void PveBattleStatistics::setBattleHeroAttr(const cscommon::WuJiangAttribute& attr) {
    _battleHeroAttr.data = attr.data;
    _battleHeroAttr.rigid = attr.rigid;
}

// Has to run before the coming win is written to the player's progress. Asked afterwards, the
// stage would count as finished already and isOpenNewChapter would answer false.
void PveBattleStatistics::setCurMissionIdx(int chapter, int mission) {
    _chapter = chapter;
    _mission = mission;
    _missionFinishedBefore = pveprogress::isMissionFinished(chapter, mission);
}

void PveBattleStatistics::setSelfBloodInfo(std::pair<int, int> index, std::pair<int, int> blood) {
    _selfIndex = index.first;
    _selfBlood = blood;
}

void PveBattleStatistics::setEnemyBloodInfo(std::pair<int, int> index, std::pair<int, int> blood) {
    _enemyIndex = index.first;
    _enemyBlood = blood;
}

void PveBattleStatistics::changeSelfBloodInfo(int blood) {
    // The difference is taken before the old blood is overwritten: 500 followed by 380 gives a
    // change of 120, and a healed hero gives a negative one. The maximum in second stays as it
    // was.
    _selfBloodChange = _selfBlood.first - blood;
    _selfBlood.first = blood;
}

void PveBattleStatistics::changeEnemyBloodInfo(int blood) {
    _enemyBloodChange = _enemyBlood.first - blood;
    _enemyBlood.first = blood;
}

void PveBattleStatistics::insertScene(int index) {
    // Adding an index again leaves the scene and what it has recorded untouched.
    _scenes.try_emplace(index);
}

void PveBattleStatistics::setSceneTime(int index, int time) {
    // An index that insertScene has not added is ignored; no scene is created here.
    if (auto it = _scenes.find(index); it != _scenes.end()) it->second.time = time;
}

void PveBattleStatistics::setSceneBloodLeftPercent(int index, float fraction) {
    if (auto it = _scenes.find(index); it != _scenes.end()) it->second.bloodLeftPercent = fraction;
}

void PveBattleStatistics::insertEnemy(int index, int enemyId) {
    auto it = _scenes.find(index);
    if (it == _scenes.end()) return;
    std::vector<int>& killed = it->second.killedEnemies;
    if (std::find(killed.begin(), killed.end(), enemyId) == killed.end()) killed.push_back(enemyId);
}

float PveBattleStatistics::getBloodLeftPercent() const {
    // The map is sorted by index, so this reads the scene with the highest index, not the one
    // added last.
    return _scenes.empty() ? 0.0f : _scenes.rbegin()->second.bloodLeftPercent;
}

const std::list<std::pair<int, ScenesStatistics>>& PveBattleStatistics::getWinStatistics() {
    for (const auto& scene : _scenes)
        _winStatistics.push_back(scene);
    return _winStatistics;
}

std::pair<int, std::vector<int>> PveBattleStatistics::getLoseOrTieStatistics() {
    if (_scenes.empty()) {
        _loseStatistics = {0, {}};
    } else {
        _loseStatistics = {_scenes.rbegin()->first, _scenes.rbegin()->second.killedEnemies};
    }
    return _loseStatistics;
}

void PveBattleStatistics::initBattleGain(const PveBattleGain& gain) {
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
    // Chapter or mission 0 means that no stage was set.
    if (_chapter == 0 || _mission == 0 || _missionFinishedBefore) return false;
    // The progress must already include the win here, since the shown chapter has to be past this
    // one. If chapter 3 has 10 missions, only mission 10 qualifies, with chapter 4 shown and its
    // stars reached.
    return pveprogress::shownChapter() > _chapter && _mission == pveprogress::missionCount(_chapter) &&
           pveprogress::isChapterStarsReached(_chapter + 1);
}

void PveBattleStatistics::cleanup() {
    _pickCnt = 0;
    _scenes.clear();
    _winStatistics.clear();
}
