#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cscommon/battle/BattleTypes.h"
#include "cscommon/hero/WuJiangAttribute.h"
#include "features/pve/PveBattleGain.h"

// Which PvE mode the coming or running battle belongs to; it picks the battle flow and the result window.
enum class PveChapterType : int {
    None = 0,
    Chapter = 1, // card battle, with real-time duels and capture fights
    BloodBattle = 2,
    BanditSuppression = 3,
    SweepResult = 4, // no battle
    GuildCopy = 7,
};

// One battle scene: time taken, blood left (0 to 1) and the enemies killed, each once, in order of death.
struct ScenesStatistics {
    int time = 0;
    float bloodLeftPercent = 0;
    std::vector<int> killedEnemies;
};

// The state of a PvE battle that outlives the scene fighting it: filled when a stage begins, recorded into
// while it runs, holding the server's reward afterwards, and carrying the duel heroes' blood across a duel.
class PveBattleStatistics {
public:
    using BloodInfo = std::pair<int, int>; // (blood, maximum blood); a dead duel hero has blood -1

    static PveBattleStatistics* create();
    static PveBattleStatistics* getInstance();
    static void destroy();
    virtual ~PveBattleStatistics() = default;
    bool init() { return true; }

    void setPveChapterType(PveChapterType type) { _chapterType = type; }
    PveChapterType getPveChapterType() const { return _chapterType; }
    void setBattleWinType(cscommon::BattleWinType type) { _winType = type; }
    cscommon::BattleWinType getBattleWinType() const { return _winType; }
    void setCanReset(bool can) { _canReset = can; }
    bool isCanReset() const { return _canReset; }
    void setMissionsFinished(bool finished) { _missionsFinished = finished; }
    bool isMissionsFinished() const { return _missionsFinished; }
    void setXZFettersState(bool used) { _xzFettersUsed = used; }
    bool isXZFettersUsed() const { return _xzFettersUsed; }
    void setBattleEndType(BattleEndType type) { _endType = type; }
    BattleEndType getBattleEndType() const { return _endType; }
    void setHeroId(const std::string& id) { _heroId = id; }
    const std::string& getHeroId() const { return _heroId; }
    void setScore(int score) { _score = score; }
    int getScore() const { return _score; }
    void increasePickCnt(int n) { _pickCount += n; }
    int getPickCnt() const { return _pickCount; }
    void setGainCopperNum(int copper) { _gainedCopper = copper; }
    int getGainCopperNum() const { return _gainedCopper; }
    void initPreRoleLev(int level) { _preRoleLevel = level; }
    int getPreRoleLev() const { return _preRoleLevel; }
    void initPreHeroInfo(int level, const cscommon::WuJiangAttribute& attr);
    int getPreHeroLevel() const { return _preHeroLevel; }
    cscommon::WuJiangAttribute getPreHeroAttr() const { return _preHeroAttr; }
    void setBattleHeroAttr(const cscommon::WuJiangAttribute& attr);
    cscommon::WuJiangAttribute getBattleHeroAttr() const { return _battleHeroAttr; }
    void setIsBackBattle(bool back) { _backToBattle = back; }
    bool getIsBackBattle() const { return _backToBattle; }
    // Outcome of the last duel: 1 won, -1 lost, 0 tie or broken off.
    void setWinTip(int tip) { _winTip = tip; }
    int getWinTip() const { return _winTip; }
    void setIsBackFromDanTiao(bool back) { _backFromDuel = back; }
    bool isBackFromDanTiao() const { return _backFromDuel; }
    void setBuffStackTimes(int times) { _buffStackTimes = times; }
    int getBuffStackTiems() const { return _buffStackTimes; }

    // Also remembers whether the player record had this stage finished already.
    void setCurMissionIdx(int chapter, int mission);
    std::pair<int, int> getCurMissionIdx() const { return {_chapter, _mission}; }

    void setSelfBloodInfo(std::pair<int, BloodInfo> info);
    void setEnemyBloodInfo(std::pair<int, BloodInfo> info);
    BloodInfo getSelfBloodInfo() const { return _selfBlood; }
    BloodInfo getEnemyBloodInfo() const { return _enemyBlood; }
    int getSelfIndex() const { return _selfIndex; }
    int getEnemyIndex() const { return _enemyIndex; }
    // The change is the old blood minus the new.
    void changeSelfBloodInfo(int blood);
    void changeEnemyBloodInfo(int blood);
    int getSelfBloodChange() const { return _selfBloodChange; }
    int getEnemyBloodChange() const { return _enemyBloodChange; }

    // An existing scene keeps its record; the setters ignore scenes never inserted.
    void insertScene(int index);
    void setSceneTime(int index, int time);
    void setSceneBloodLeftPercent(int index, float fraction);
    void insertEnemy(int index, int enemyId);
    // The blood left in the last scene, 0 when none is recorded.
    float getBloodLeftPercent() const;
    // Appends every scene to the kept list (emptied only by cleanup) and returns it.
    const std::vector<std::pair<int, ScenesStatistics>>& getWinStatistics();
    // The last scene's index and killed enemies.
    std::pair<int, std::vector<int>> getLoseOrTieStatistics();

    void initBattleGain(const PveBattleGain& gain);
    PveBattleGain getBattleGain() const { return _gain; }
    // The stage just won was the last of its chapter, for the first time, and the next chapter's stars are
    // met.
    bool isOpenNewChapter() const;

    // Before each new battle: the pick count, the scenes and the win statistics.
    void cleanup();

private:
    void cleanUpGain();

    bool _missionFinishedBefore = false;
    bool _canReset = false;
    bool _missionsFinished = false;
    bool _xzFettersUsed = false;
    PveChapterType _chapterType = PveChapterType::None;
    cscommon::BattleWinType _winType = cscommon::BattleWinType::None;
    cscommon::WuJiangAttribute _battleHeroAttr;
    int _preHeroLevel = 0;
    cscommon::WuJiangAttribute _preHeroAttr;
    int _chapter = 0;
    int _mission = 0;
    int _preRoleLevel = 0;
    BattleEndType _endType = BattleEndType::None;
    PveBattleGain _gain;
    std::string _heroId;
    int _pickCount = 0;
    std::map<int, ScenesStatistics> _scenes;
    std::vector<std::pair<int, ScenesStatistics>> _winStatistics;
    std::pair<int, std::vector<int>> _loseOrTieStatistics;
    int _gainedCopper = 0;
    bool _backToBattle = false;
    int _score = -1;
    int _selfIndex = 0;
    BloodInfo _selfBlood;
    int _enemyIndex = 0;
    BloodInfo _enemyBlood;
    int _selfBloodChange = 0;
    int _enemyBloodChange = 0;
    int _winTip = 0;
    bool _backFromDuel = false;
    int _buffStackTimes = 0;
};
