/*
 * Holds the parsed chapter and mission records and one singleton table per mode, each with its own
 * map and its own load call. A table is filled through initWithXMLFile before it is queried; the
 * pointers its getters return lead into its map and last as long as the entry does. The campaign
 * and blood-battle tables also carry a current chapter and mission, which callers set. The
 * campaign alone has a star condition for opening chapters.
 */
#pragma once
// Every campaign-like mode reads chapter/chapters.xml; each table keeps the chapters of its mode by sequence
// number. Beside them: chapter pictures, reset costs, blood-battle clearance rewards and the bandit suits.

#include "core/Singleton.h"
#include "cscommon/table/ContentFiles.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cscommon {
// A forward declaration is enough, as the records take XmlRow by reference.
class XmlRow;
}

struct MissionLayout {
    // The kinds of stage (gqType).
    static constexpr int NormalStage = 0;
    static constexpr int EliteStage = 1;
    static constexpr int BossStage = 2;

    int sequence = 0;
    // Returned by getMaxFightTimes, which also gives 0 for an unknown mission.
    int challengeLimit = 0;
    int enemyLv = 0;
    // One of the kinds above. Elite stages are passed over when a chapter is tested for
    // completion.
    int gqType = 0;
    std::string title;
    std::string xml; // the stage's scene file
    std::string icon;
    float x = 0;
    float y = 0;

    // False when a required attribute is missing.
    bool createWithXMLElement(const cscommon::XmlRow& row);
};

struct ChapterLayout {
    // Also the key in ChapterMap, and what chapterBelongsTo selects by.
    int sequence = 0;
    std::string name;
    std::string title;
    std::string boss;
    std::string bgPic;
    // Keyed by mission sequence, so iteration runs in ascending order.
    std::map<int, MissionLayout> missions;

    // Declaring the destructor suppresses the implicit move operations, so std::move on a chapter
    // copies it, missions included.
    virtual ~ChapterLayout() = default;
    bool createWithXMLElement(const cscommon::XmlRow& row);
};

using ChapterMap = std::map<int, ChapterLayout>;

// Which chapters a mode keeps, by sequence.
enum class ChapterMode {
    Campaign,
    BloodBattle,
    Bandit,
    GuildCopy
};
bool chapterBelongsTo(ChapterMode mode, int sequence);
bool loadChapters(const cscommon::ContentFiles& files, std::string_view path, ChapterMode mode,
                  ChapterMap& out);

class ChapterCfg : public Singleton<ChapterCfg> {
public:
    // Whether the stars of the earlier chapters open a chapter; the campaign installs it.
    using StarCondition = std::function<bool(int chapter)>;

    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    // Neither setter checks that the chapter or mission exists, so getCurrentChapter can return
    // null.
    void setCurrentChapter(int n) { _currentChapter = n; }
    void setCurrentMission(int n) { _currentMission = n; }
    int getCurChapterSequence() const { return _currentChapter; }
    int getCurMissionSequence() const { return _currentMission; }
    const ChapterLayout* getCurrentChapter() const { return getChapter(_currentChapter); }
    const ChapterLayout* getChapter(int seq) const;
    const MissionLayout* getMission(int chapter, int seq) const;
    // Returns a copy, so changes the caller makes to it do not reach the table.
    std::map<int, MissionLayout> getMissions(int chapter) const;
    int getMaxFightTimes(int chapter, int mission) const;
    int getFirstEliteMission(int chapter) const;
    std::pair<int, int> getNextChapter(int chapter) const;
    bool isCurChapterFinished(int chapter, int mission) const;
    const ChapterMap& chapters() const { return _chapters; }

    // Passing an empty function removes the condition again.
    void setStarCondition(StarCondition condition) { _starCondition = std::move(condition); }
    // Without a condition, each chapter counts as open.
    bool isStarOK_chapter(int chapter) const { return !_starCondition || _starCondition(chapter); }

private:
    // The selection starts at chapter 1, mission 1, even before anything is loaded.
    int _currentChapter = 1;
    int _currentMission = 1;
    ChapterMap _chapters;
    StarCondition _starCondition;
};

// Offers similar lookups to the campaign's over the unfiltered chapter list. Its selection is its
// own, so moving in one mode leaves the other's position alone.
class XZChapterCfg : public Singleton<XZChapterCfg> {
public:
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    void setCurrentChapter(int n) { _currentChapter = n; }
    void setCurrentMission(int n) { _currentMission = n; }
    int getCurChapterSequence() const { return _currentChapter; }
    int getCurMissionSequence() const { return _currentMission; }
    const ChapterLayout* getCurrentChapter() const { return getChapter(_currentChapter); }
    const ChapterLayout* getChapter(int seq) const;
    const MissionLayout* getMission(int chapter, int seq) const;
    // A reference into the table, unlike the copy ChapterCfg gives; for an unknown chapter it
    // refers to a shared empty map.
    const std::map<int, MissionLayout>& getMissions(int chapter) const;
    const ChapterMap& chapters() const { return _chapters; }

private:
    int _currentChapter = 1;
    int _currentMission = 1;
    ChapterMap _chapters;
};

class CardJFChapterCfg : public Singleton<CardJFChapterCfg> {
public:
    using SuitList = std::vector<std::pair<std::string, std::string>>; // (suit, name)

    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    // Independent of initWithXMLFile: the two fill different maps and can run in either order.
    bool initSuitInfoWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    const ChapterLayout* getChapter(int seq) const;
    const MissionLayout* getMission(int chapter, int seq) const;
    std::map<int, MissionLayout> getMissions(int chapter) const;
    // Day 0 is read as Sunday, 7.
    SuitList getDayOfSuitInfo(int day) const;
    const ChapterMap& chapters() const { return _chapters; }

private:
    ChapterMap _chapters;
    std::map<int, SuitList> _suitsByDay;
};

// Keeps no selection; the caller passes the grade with each request.
class GuildCopyCfg : public Singleton<GuildCopyCfg> {
public:
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    std::string getXMLNameByGrade(int grade) const;
    std::map<int, std::string> getXMLName_AllGrade() const;
    const ChapterMap& chapters() const { return _chapters; }

private:
    ChapterMap _chapters;
};

class ChapterImgCfg : public Singleton<ChapterImgCfg> {
public:
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    std::string getChapterImgName(int seq) const;
    std::string getChapterEnableImgName(int seq) const;
    const std::map<int, std::string>& images() const { return _img; }

private:
    std::map<int, std::string> _img;
    // Holds only chapters whose row gives enableImg, so it can be smaller than _img.
    std::map<int, std::string> _enableImg;
};

// The kind of a stage as its "gqType" gives it (MissionLayout::NormalStage, EliteStage, BossStage): free
// fights and reset costs go by it.
using PveMissionType = int;

class ResetAndCostCfg : public Singleton<ResetAndCostCfg> {
public:
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    int getFreeTimes(PveMissionType type) const;
    // n is matched exactly against the listed reset numbers; a number past the last one does not
    // reuse the last price.
    int getResetCost(PveMissionType type, int n) const;
    int getMaxResetTimes(PveMissionType type) const;

private:
    std::map<PveMissionType, int> _freeTimes;
    std::map<PveMissionType, std::map<int, int>> _costs; // reset number -> ingots
};

struct XZTongGuanInfo {
    int wuJiangLvMin = 0;
    int wuJiangLvMax = 0;
    int sequence = 0;
    // A douJuId listed twice in one record keeps its first pair.
    std::map<std::string, std::pair<int, int>> drops; // douJuId -> (gaiLv, count)
    std::string Content;
};

class XZTongGuanCfg : public Singleton<XZTongGuanCfg> {
public:
    bool initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path);
    // Null when no range contains the level; minLevel is not consulted.
    const XZTongGuanInfo* getXZTongGuanInfo(int level) const;
    int minLevel() const { return _minLevel; }
    const std::map<std::pair<int, int>, XZTongGuanInfo>& all() const { return _infos; }

private:
    int _minLevel = 0;
    // Keyed by (wuJiangLvMin, wuJiangLvMax), so a second record with the same range is ignored.
    std::map<std::pair<int, int>, XZTongGuanInfo> _infos;
};
