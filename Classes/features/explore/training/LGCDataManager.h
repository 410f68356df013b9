#pragma once
// The training ground: up to six positions in which heroes train while the player is away. The server owns
// the positions; this is its last report, a snapshot of each training hero's experience when he was first
// seen in his position, and the training pills each hero's training began with.

#include <map>
#include <memory>

#include "data/GoodsBaseData.h"

struct PosStateAndExp {
    bool isRecorded = false;
    bool canRecord = true;
    bool isCleared = false;
    int heroUid = -1;
    int startExp = 0;
};

class LGCDataManager {
public:
    using Pills = std::map<int, int>; // goods uid -> count

    static LGCDataManager* create();
    static LGCDataManager* getInstance();
    static void destroy();

    // False when the configuration lists no position.
    bool init();

    void setCurSelectIdx(int posIdx) { m_curSelectIdx = posIdx; }
    int getCurSelectIdx() const { return m_curSelectIdx; }

    void updatePosState(int posIdx, bool isOpened);
    void updateHeroUid(int posIdx, int uid);
    void updateCurTime(int posIdx, int seconds);
    void updateMaxTime(int posIdx, int seconds);
    void updateResetTimes(int count) { m_resetTimes = count; }
    int getResetTimes() const { return m_resetTimes; }

    bool isPosOpen(int posIdx) const;
    bool isHeroInPos(int posIdx) const;
    int getHeroUid(int posIdx) const;
    int getCurTime(int posIdx) const;
    int getMaxTime(int posIdx) const;
    bool isEnd(int posIdx) const;
    bool isHeroFastFighting(int uid) const;

    void updatePosStateAndExp(int posIdx);
    const PosStateAndExp* getPosStateAndExp(int posIdx) const;
    void updateJYDInfoByHeroId(int heroUid, const Pills& pills) { m_jydInfos[heroUid] = pills; }
    Pills getJYDInfoByHeroId(int heroUid) const;

    // Whole ten-minute units of the time, times the experience of the gain entry of that value.
    static int calculateExpGain(int seconds, int value);
    void cleanup();

private:
    LianGongChangPosInfo* position(int posIdx) const;

    int m_curSelectIdx = -1;
    std::map<int, std::unique_ptr<LianGongChangPosInfo>> m_positions;
    std::map<int, std::unique_ptr<PosStateAndExp>> m_posStates;
    std::map<int, Pills> m_jydInfos;
    int m_resetTimes = 0;
};
