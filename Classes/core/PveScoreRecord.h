#pragma once
// The client's record of campaign stages: best score and finished mark per (chapter, mission), in
// memory and in "pveScoreRecord.xml" in the writable folder; fight and reset counts in memory only.
// At each login the file is checked against the player's frontier; when it does not fit, it is
// thrown away and the scores are asked from the server again. An empty or damaged file is made
// anew; without any file the record works from memory and still asks the server at login.

#include <filesystem>
#include <map>
#include <utility>

class PveScoreRecord {
public:
    using Stage = std::pair<int, int>; // (chapter, mission)

    enum class Check {
        Consistent,   // the file fits the frontier: nothing to ask
        AskTheServer, // the record was emptied: the caller asks the server for the scores
    };

    // Never null.
    static PveScoreRecord* getInstance();
    static void destroy();

    PveScoreRecord();

    // A new best score of a stage: stored in the file and in memory; false when the file cannot be
    // written (memory still holds it).
    bool setMissionState(int chapter, int mission, int score);
    void setFightTimesToMem(int chapter, int mission, int times) { _fightTimes[{chapter, mission}] = times; }
    void setResetTimesToMem(int chapter, int mission, int times) { _resetTimes[{chapter, mission}] = times; }
    void setScoreToMem(int chapter, int mission, int score) { _scoreInfo[{chapter, mission}] = score; }
    void setMissionStateToMem(int chapter, int mission, bool finished) {
        _missionState[{chapter, mission}] = finished;
    }

    // Reads the file back and checks it against the frontier (the next stage to clear).
    Check readStateToMem(int frontierChapter, int frontierMission);
    // Removes every stage from the file (the maps are not touched).
    bool delateAllChilds();

    int getScoreFromMem(int chapter, int mission) const;
    const std::map<Stage, int>& getScoreFromMem() const { return _scoreInfo; }
    bool isMissionFinished(int chapter, int mission) const;
    int getFightTimes(int chapter, int mission) const;
    int getResetTimes(int chapter, int mission) const;

    const std::filesystem::path& getFilePath() const { return _filePath; }
    bool hasFile() const { return _hasFile; }

private:
    bool createXMLFile();

    std::map<Stage, int> _scoreInfo;
    std::map<Stage, bool> _missionState;
    std::map<Stage, int> _fightTimes;
    std::map<Stage, int> _resetTimes;
    std::filesystem::path _filePath;
    bool _hasFile = false;
};
