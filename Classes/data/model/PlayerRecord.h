#pragma once
// How far the player has come: PvP wins and losses, the PvE and blood-battle frontiers (the next mission to
// finish), the arena stage and score, and the bandit-suppression mission reached per chapter.

#include <map>
#include <utility>

// PveChapterType values that choose a mode in the tests below.
enum PlayerRecordMode : int {
    RecordPve = 1,
    RecordXz = 2
};

struct SPlayerRecord {
    int pvpWin = 0;
    int pvpLose = 0;
    int pveChapter = 0;
    int pveMission = 0;
    int xzChapter = 0;
    int xzMission = 0;
    int jjcStage = 0;
    int jjcStateLevel = 0;
    int jjcScore = 0;
    std::map<int, int> cardJFRecord; // chapter -> mission
};

class PlayerRecord : public SPlayerRecord {
public:
    void updatePVEChapter(int v) { pveChapter = atLeastOne(v); }
    void updatePVEMission(int v) { pveMission = atLeastOne(v); }
    void updateXZChapter(int v) { xzChapter = atLeastOne(v); }
    void updateXZMission(int v) { xzMission = atLeastOne(v); }
    void updatePVERecord(std::pair<int, int> r) { updatePVEChapter(r.first), updatePVEMission(r.second); }
    void updateXZRecord(std::pair<int, int> r) { updateXZChapter(r.first), updateXZMission(r.second); }
    void updatePVPWinAmout(int v) { pvpWin = v; }
    void updatePVPLoseAmout(int v) { pvpLose = v; }
    void updatePVPRecord(std::pair<int, int> r) { pvpWin = r.first, pvpLose = r.second; }
    void updateJJCRecord(std::pair<int, int> r) { jjcStage = r.first, jjcStateLevel = r.second; }
    void updateJJCStage(int v) { jjcStage = v; }
    void updateJJCStateLevel(int v) { jjcStateLevel = v; }
    void updateJJCScore(int v) { jjcScore = v; }
    void updateCardJFRecord(std::pair<int, int> r) { cardJFRecord[r.first] = r.second; }

    int getPVPWinAmout() const { return pvpWin; }
    int getPVPLoseAmout() const { return pvpLose; }
    int getJJCStage() const { return jjcStage; }
    int getJJCStateLevel() const { return jjcStateLevel; }
    int getJJCScore() const { return jjcScore; }
    int getXZChaterRecord() const { return xzChapter; }
    int getXZMissionRecord() const { return xzMission; }
    int getCardJFRecord(int chapter) const;
    std::map<int, int> getCardJFRecord() const { return cardJFRecord; }
    const SPlayerRecord& getPlayerRecord() const { return *this; }

    bool isMissionFinished(int chapter, int mission, int mode = RecordPve) const;
    bool isMissionToBeFinished(int chapter, int mission, int mode = RecordPve) const;
    bool isXZMIssionToBeFinished(int chapter, int mission) const {
        return isMissionToBeFinished(chapter, mission, RecordXz);
    }
    bool isMissionCanOpen(int chapter, int mission, int mode = RecordPve) const;
    bool isCardJFMissionFinished(int chapter, int mission) const;

    // The frontier as shown: while the next chapter's stars are not enough, the end of the chapter before.
    int getPVEChapterRecord() const;
    int getPVEMissionRecord() const;
    int getChapterRecord(int mode) const;
    int getMissionRecord(int mode) const;

private:
    static int atLeastOne(int v) { return v < 1 ? 1 : v; }
};
