#pragma once
// The client's record of campaign stages: best score and finished mark per (chapter, mission), in
// memory and in "pveScoreRecord.xml" in the writable folder; fight and reset counts in memory only.
// At each login the file is checked against the player's frontier; when it does not fit, it is
// thrown away and the scores are asked from the server again. An empty or damaged file is made
// anew; without any file the record works from memory and still asks the server at login.
//
// The file path is built once, by the constructor (initXMLFilePath); the file's existence is checked
// there and again by every write (isFileExsit), which makes the file anew when it has gone. The one
// instance is the Singleton's _instance. readStateToMem leaves the request for the scores to its caller
// (the goods arrival's first requests), which knows the campaign handler; it hands in the frontier.

#include <filesystem>
#include <map>
#include <utility>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

// The star boxes of a chapter: its stars, and per box level whether it was opened. Held beside the scores;
// nothing fills it, since no box records are asked for.
enum class ChapterScoreLevel : int {
    Low = 1,
    Middle = 2,
    High = 3
};
struct ChapterBoxInfo {
    int stars = 0;
    std::map<ChapterScoreLevel, bool> opened;
};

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

    // Reads the file back and checks it against the frontier (the next stage to clear, from
    // PlayerRecord::getChapterRecord(1) and getMissionRecord(1)).
    Check readStateToMem(int frontierChapter, int frontierMission);
    // Removes every stage from the file (the maps are not touched).
    bool delateAllChilds();
    void clearScoreInfo() { _scoreInfo.clear(); }
    ChapterBoxInfo getChapterBoxInfo(int chapter) const;
    void setChapterBoxInfo(int chapter, const ChapterBoxInfo& info);

    int getScoreFromMem(int chapter, int mission) const;
    const std::map<Stage, int>& getScoreFromMem() const { return _scoreInfo; }
    bool isMissionFinished(int chapter, int mission) const;
    // Whether the nearest boss stage before `mission` in its chapter has all its stars; true when there is
    // none. The chapter window asks it before an elite stage opens.
    bool isBossMissionStarMeetMax(int chapter, int mission) const;
    int getFightTimes(int chapter, int mission) const;
    int getResetTimes(int chapter, int mission) const;

    const std::filesystem::path& getFilePath() const { return _filePath; }
    bool hasFile() const { return _hasFile; }

private:
    bool createXMLFile();
    bool getXMLDoc(tinyxml2::XMLDocument& doc) const;
    static tinyxml2::XMLElement* getRootNode(tinyxml2::XMLDocument& doc);
    static tinyxml2::XMLElement* getChapterNode(int chapter, tinyxml2::XMLElement* root);
    static tinyxml2::XMLElement* getMissionNode(int mission, tinyxml2::XMLElement* chapter);
    static tinyxml2::XMLElement* createChapterNode(int chapter, tinyxml2::XMLElement* root);
    static tinyxml2::XMLElement* createMissionNode(int mission, tinyxml2::XMLElement* chapter);

    std::map<Stage, int> _scoreInfo;
    std::map<Stage, bool> _missionState;
    std::map<int, ChapterBoxInfo> _chapterBoxInfo;
    std::map<Stage, int> _fightTimes;
    std::map<Stage, int> _resetTimes;
    std::filesystem::path _filePath;
    bool _hasFile = false;
};
