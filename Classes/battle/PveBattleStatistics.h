#pragma once
// The state of a PvE battle that outlives the scene that fought it: which mode and stage it is, the
// hero and role before it, what the battle recorded while it ran, the duel blood carried between the
// card battle and the real-time battle, and the server's reward. A plain holder: it sends nothing,
// posts nothing and has no timers. Main thread only.

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cscommon/hero/WuJiangAttribute.h"
#include "features/pve/PveBattleGain.h"

// Which PvE mode the coming or running battle belongs to; picks the flow and the result window.
enum PveChapterType : int {
    PveChapterNone = 0,
    PveChapterStage = 1,
    PveChapterBloodBattle = 2,
    PveChapterBandit = 3,
    PveChapterSweepResult = 4,
    PveChapterTutorial = 5,
    PveChapterGuideResult = 6,
    PveChapterGuildCopy = 7,
};

enum BattleEndType : int {
    BattleEndNone = 0,
    BattleEndWin = 1,
    BattleEndLose = 2,
    BattleEndTie = 3,
};

// One scene of a real-time battle: its time, the blood left (0 to 1) and the enemies killed in it,
// each once, in the order they fell.
struct ScenesStatistics {
    int time = 0;
    float bloodLeftPercent = 0;
    std::vector<int> killedEnemies;
};

class PveBattleStatistics {
public:
    static PveBattleStatistics* getInstance();
    static void destroy();

    void setPveChapterType(int type) { _chapterType = type; }
    int getPveChapterType() const { return _chapterType; }
    void setBattleWinType(int type) { _winType = type; }
    int getBattleWinType() const { return _winType; }
    void setCanReset(bool can) { _canReset = can; }
    bool isCanReset() const { return _canReset; }
    void setMissionsFinished(bool finished) { _missionsFinished = finished; }
    bool isMissionsFinished() const { return _missionsFinished; }
    void setXZFettersState(bool used) { _xzFettersUsed = used; }
    bool isXZFettersUsed() const { return _xzFettersUsed; }
    void setBattleEndType(int type) { _endType = type; }
    int getBattleEndType() const { return _endType; }
    void setHeroId(std::string id) { _heroId = std::move(id); }
    const std::string& getHeroId() const { return _heroId; }
    void setScore(int stars) { _score = stars; }
    int getScore() const { return _score; }
    int getPickCnt() const { return _pickCnt; }
    void increasePickCnt(int n) { _pickCnt += n; }
    void setGainCopperNum(int copper) { _gainedCopper = copper; }
    int getGainCopperNum() const { return _gainedCopper; }
    void initPreRoleLev(int level) { _preRoleLevel = level; }
    int getPreRoleLev() const { return _preRoleLevel; }
    void setIsBackBattle(bool back) { _backToBattle = back; }
    bool getIsBackBattle() const { return _backToBattle; }
    // Set by the result flows on their way back to the card bandit suppression, read and cleared there.
    void setIsBackToCardJF(bool back) { _backToCardBandit = back; }
    bool isBackToCardJF() const { return _backToCardBandit; }
    void setWinTip(int tip) { _winTip = tip; }
    int getWinTip() const { return _winTip; }
    void setIsBackFromDanTiao(bool back) { _backFromDuel = back; }
    bool isBackFromDanTiao() const { return _backFromDuel; }
    void setBuffStackTimes(int n) { _buffStackTimes = n; }
    int getBuffStackTiems() const { return _buffStackTimes; }

    void initPreHeroInfo(int level, const cscommon::WuJiangAttribute& attr);
    int getPreHeroLevel() const { return _preHeroLevel; }
    cscommon::WuJiangAttribute getPreHeroAttr() const { return _preHeroAttr; }
    void setBattleHeroAttr(const cscommon::WuJiangAttribute& attr);
    cscommon::WuJiangAttribute getBattleHeroAttr() const { return _battleHeroAttr; }

    // Also remembers whether the player had finished that stage before, for isOpenNewChapter.
    void setCurMissionIdx(int chapter, int mission);
    std::pair<int, int> getCurMissionIdx() const { return {_chapter, _mission}; }

    // Duel blood: (index, (blood, maximum blood)) of the own and the enemy duel hero.
    void setSelfBloodInfo(std::pair<int, int> index, std::pair<int, int> blood);
    void setEnemyBloodInfo(std::pair<int, int> index, std::pair<int, int> blood);
    std::pair<int, int> getSelfBloodInfo() const { return _selfBlood; }
    std::pair<int, int> getEnemyBloodInfo() const { return _enemyBlood; }
    int getSelfIndex() const { return _selfIndex; }
    int getEnemyIndex() const { return _enemyIndex; }
    // The change is old blood minus the new value; a dead duel hero is recorded with blood -1.
    void changeSelfBloodInfo(int blood);
    void changeEnemyBloodInfo(int blood);
    int getSelfBloodChange() const { return _selfBloodChange; }
    int getEnemyBloodChange() const { return _enemyBloodChange; }

    void insertScene(int index);
    void setSceneTime(int index, int time);
    void setSceneBloodLeftPercent(int index, float fraction);
    void insertEnemy(int index, int enemyId);
    float getBloodLeftPercent() const;
    // Appends every recorded scene, in index order, to the list it returns; emptied only by cleanup.
    const std::list<std::pair<int, ScenesStatistics>>& getWinStatistics();
    // The last scene's index and its killed enemies.
    std::pair<int, std::vector<int>> getLoseOrTieStatistics();

    // Takes over the reward of a battle: exp, stars, copper, goods, ingots and the soul stone shown
    // apart. The flags and the exp per hero are not taken over.
    void initBattleGain(const PveBattleGain& gain);
    PveBattleGain getBattleGain() const { return _gain; }

    // The battle just won was the last stage of its chapter, met for the first time, and the next
    // chapter's stars are reached.
    bool isOpenNewChapter() const;

    // Starts a new battle's recording: the pick count, scenes and win statistics go; all else stays.
    void cleanup();

private:
    bool _missionFinishedBefore = false;
    bool _canReset = false;
    bool _missionsFinished = false;
    bool _xzFettersUsed = false;
    int _chapterType = PveChapterNone;
    int _winType = 0;
    cscommon::WuJiangAttribute _battleHeroAttr;
    int _preHeroLevel = 0;
    cscommon::WuJiangAttribute _preHeroAttr;
    int _chapter = 0;
    int _mission = 0;
    int _preRoleLevel = 0;
    int _endType = BattleEndNone;
    PveBattleGain _gain;
    std::string _heroId;
    int _pickCnt = 0;
    std::map<int, ScenesStatistics> _scenes;
    std::list<std::pair<int, ScenesStatistics>> _winStatistics;
    std::pair<int, std::vector<int>> _loseStatistics;
    int _gainedCopper = 0;
    bool _backToBattle = false;
    bool _backToCardBandit = false;
    int _score = -1;
    int _selfIndex = 0;
    std::pair<int, int> _selfBlood;
    int _enemyIndex = 0;
    std::pair<int, int> _enemyBlood;
    int _selfBloodChange = 0;
    int _enemyBloodChange = 0;
    int _winTip = 0;
    bool _backFromDuel = false;
    int _buffStackTimes = 0;
};
