#pragma once
// Shared conventions of the game as static helpers: picture names formed from ids, goods-id prefixes,
// times, level curves, arena stages and the rich-text markup of notices. Nothing here draws or sends.

#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One run of a marked-up notice text.
struct KVRichTextInfo {
    enum Kind {
        Color = 0,
        Link = 1,
        Slider = 2,
        Plain = 3,
    };
    int kind = Plain;
    std::string text;
    bool operator==(const KVRichTextInfo&) const = default;
};

// days, hours (0-23), minutes (0-59), seconds (0-59)
struct DayTime {
    int days = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    bool operator==(const DayTime&) const = default;
};

// level -> total experience at which that level begins
using LevelTable = std::map<int, int>;
// (stage, level) of the arena ladder
using JJCStage = std::pair<int, int>;

// What the arena stage arithmetic needs of the arena configuration.
struct JJCStageTable {
    // (stage, level) -> (min score, max score), ordered by stage then level
    std::map<JJCStage, std::pair<int, int>> scoreRanges;
    // stage -> number of levels in it
    std::map<int, int> levelsOfStage;
};

class GameTools {
public:
    // Goods types named by the first two letters of a goods id.
    enum GoodsKind {
        GoodsNone = 0,
        GoodsEquip = 1,
        GoodsProp = 2,
        GoodsSoulStone = 3,
        GoodsMaterial = 4,
        GoodsSkillBook = 5,
    };
    static constexpr const char* kEmptyPicture = "xxxxx.png";
    static constexpr const char* kMissingPicture = "gquXiaoJian.png";
    static constexpr int kNoNextLevel = 99999999;

    // --- picture and file names ---
    // True when the file is on the search paths; otherwise logs it, replaces the name by the fallback
    // picture and returns false.
    static bool checkSpriteName(std::string& name);
    // The name itself when the file is there, else the fallback picture's (the miss is logged).
    static std::string checkedSpriteName(std::string name) {
        checkSpriteName(name);
        return name;
    }
    static std::string getHeroShapeSpriteName(const std::string& heroId, int shape);
    static std::string getHeroBlackSpriteName(const std::string& heroId, int shape);
    static std::string getHeroHeaderName(const std::string& heroId, int shape);
    static std::string getHeroPlistName(const std::string& heroId, int shape);
    // The hero list shows no type badge: every type gives the empty picture.
    static std::string getHeroTypeSpriteName(int type);
    static std::string getSoulStoneSpriteName(const std::string& heroId);
    static std::string getPveBoxNormalSpriteName(int box);
    static std::string getPveBoxGraySpriteName(int box);
    static std::string getPveBoxOpenedSpriteName(int box);

    // --- id conversions (ASCII case changes only) ---
    static int getGoodsTypeByGoodsId(const std::string& goodsId);
    static int getMaterialTypeByTypeId(const std::string& typeId);
    static std::string getSoulStoneId(const std::string& heroId);
    static std::string getHeroIdBySoulStone(const std::string& soulStoneId);
    static std::string getSkillIdByEquiment(const std::string& equipId);
    static std::string getEquimentIdBySkill(const std::string& skillId);
    static std::string getSkillBookIdBySkillId(const std::string& skillId);
    static std::string getSkillIdBySkillBoolId(const std::string& skillBookId);

    // --- times ---
    // Display time: full year, month 1-12. Calendar time: the C library's own convention.
    static std::tm getCurrentTime();
    static std::tm getCurrentTimeByTimeStamp(long long timeStamp);
    static long long getTimeStamp();
    // "%Y-%m-%d %H:%M:%S" read as local time; a calendar time. An unreadable text gives a zeroed record.
    static std::tm getTimeFromString(const std::string& text);
    static long long getTimeStampByTime(std::tm calendarTime);
    static long long getTimeStampFromString(const std::string& text);
    static DayTime getDayTimeBySecond(int seconds);
    // The largest of days, hours, minutes that is at least 1 with its unit text; minutes otherwise.
    static std::string convertDyTimeToString(int days, int hours, int minutes);
    // Same, with the unit texts given (days, hours, minutes).
    static std::string convertDyTimeToString(int days, int hours, int minutes, const std::string& dayUnit,
                                             const std::string& hourUnit, const std::string& minuteUnit);
    // "hh:mm:ss"; hours are not wrapped at 24.
    static std::string convertSecondToString(int seconds);
    // Days from 1 January 2015 to a display time's date.
    static int getMinusDayTo201511(const std::tm& displayTime);
    // Whole minutes from one display time to another; seconds do not enter.
    static int getMinusMinuteTime(const std::tm& from, const std::tm& to);

    // --- levels and experience ---
    // The int-only forms read the hero or role level table of the configuration.
    static int calculateHeroTargetLevel(int exp);
    static int calculateRoleTargetLevel(int exp);
    static int calculateCurExpOfLevel(int level, int exp);
    static int calculateRoleCurExpOfLevel(int level, int exp);
    static int calculateExpNeedOfNextLevel(int level);
    static int calculateRoleExpNeedOfNextLevel(int level);
    static float calculateExpPercentOfLevel(int level, int exp);
    static float calculateRoleExpPercentOfLevel(int level, int exp);
    static int calculateExpGain(int duration, int key);

    // A hero with exactly the start experience of a level is at that level.
    static int calculateHeroTargetLevel(const LevelTable& table, int exp);
    // A role with exactly the start experience of a level is still at the level below.
    static int calculateRoleTargetLevel(const LevelTable& table, int exp);
    static int calculateCurExpOfLevel(const LevelTable& table, int level, int exp);
    static int calculateRoleCurExpOfLevel(const LevelTable& table, int level, int exp);
    static int calculateExpNeedOfNextLevel(const LevelTable& table, int level);
    static float calculateExpPercentOfLevel(const LevelTable& table, int level, int exp);
    static float calculateRoleExpPercentOfLevel(const LevelTable& table, int level, int exp);

    // --- arena stages ---
    static JJCStage calculateJJCStage(int score);
    static int calculateJJCScoreOfStage(const JJCStage& stage, int score);
    static int calculateJJCScoreNeedOfNextStage(const JJCStage& stage);
    static JJCStage calculateJJCNextStage(const JJCStage& stage);

    static JJCStage calculateJJCStage(const JJCStageTable& table, int score);
    static int calculateJJCScoreOfStage(const JJCStageTable& table, const JJCStage& stage, int score);
    static int calculateJJCScoreNeedOfNextStage(const JJCStageTable& table, const JJCStage& stage);
    static JJCStage calculateJJCNextStage(const JJCStageTable& table, const JJCStage& stage);

    // --- texts ---
    static std::map<std::string, std::string> getI18NMap();
    // Appends the runs of a marked-up text: plain runs, and per tag its (kind, value) then its text.
    static void getRichChange(const std::string& text, std::vector<KVRichTextInfo>& runs);
};
