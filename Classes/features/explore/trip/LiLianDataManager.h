#pragma once
// Training trips: a hero sent to a chapter's training building earns experience and copper each gain step
// and the events of the trip bring favour with the chapter's lady and goods. The server owns the trips; the
// client counts them down each second and works out what has been earned since the last collection.

#include <map>
#include <string>
#include <utility>
#include <vector>

struct LiLianData_Info {
    int chapter = 0;
    int mission = 0;
    bool isLiLianing = false;
    int heroUid = -1;
    int leftTime = -1;
    int preGainDuration = 0;                           // trip seconds up to which gains were collected
    std::map<int, std::pair<int, std::string>> events; // duration -> (favour, goods id)
};

class LiLianDataManager {
public:
    static LiLianDataManager* getInstance();
    static void destroy();

    bool init();
    ~LiLianDataManager();

    LiLianData_Info getLiLianInfo_chapter(int chapter) const;
    std::map<int, LiLianData_Info> getLiLianInfo_allChapter() const { return m_records; }
    bool isLiLianging_chapter(int chapter) const;
    int getGainExp_chapter(int chapter) const;
    int getGainCopper_chapter(int chapter) const;
    int getHGD_chapter(int chapter) const;
    std::vector<std::string> getGainGoods_chapter(int chapter) const;
    std::vector<int> getGainGoodsUid() const { return m_gainGoodsUid; }
    int getGainExpDuration() const { return m_gainDuration / kSecondsPerMinute; }
    int getGainExpStep_chapter(int chapter) const;
    static std::string switchToTimeModel(int seconds);

    void setLiLianDataInfo(const LiLianData_Info& record) { m_records[record.chapter] = record; }
    void recordLastDuration(int seconds) { m_lastDuration = seconds; }
    void recordCurDuration_chapter(int chapter);
    void updateLiLianPreDuration_chapter(int chapter);
    void clearExp_chapter(int chapter);
    void clearGainCopper_chapter(int chapter);
    void clearHGD_chapter(int chapter) { m_hgd.erase(chapter); }
    void clearGoods_chapter(int chapter) { m_gainGoods.erase(chapter); }
    void resetLiLianInfo_chapter(int chapter);
    void updateExp_chapter(int chapter, int value) { m_gainExp[chapter] = value; }
    void updateGainCopper_chapter(int chapter, int value) { m_gainCopper[chapter] = value; }
    // Favour never passes what the chapter's lady asks for.
    void updateHGD_chapter(int chapter, int value);
    void updateGoods_chapter(int chapter, std::vector<std::string> ids) {
        m_gainGoods[chapter] = std::move(ids);
    }
    void upateGoodsUid_chapter(std::vector<int> uids) { m_gainGoodsUid = std::move(uids); }
    // The gains of every known trip worked out now, as the server's latest word has them; otherwise a trip
    // just told anew would show what it had earned before until its next step.
    void recalculateGains();
    // The one-second tick: every trip counts down and its gains are worked out again.
    void updateLiLianingLeftTime_allChapter();
    // The tutorial's copper bonus for the first two chapters' buildings.
    void initOriginCopper();

    int curDuration() const { return m_curDuration; }
    int curGainExp() const { return m_curGainExp; }
    int curGainCopper() const { return m_curGainCopper; }

private:
    static constexpr int kSecondsPerMinute = 60;
    void calculateGain(const LiLianData_Info& record);

    std::map<int, LiLianData_Info> m_records;
    std::map<int, int> m_gainExp;
    std::map<int, int> m_gainCopper;
    std::map<int, int> m_hgd; // favour earned on the trip
    std::map<int, std::vector<std::string>> m_gainGoods;
    std::vector<int> m_gainGoodsUid;
    int m_gainDuration = 5;
    int m_curDuration = 0;
    int m_curGainExp = 0;
    int m_curGainCopper = 0;
    int m_lastDuration = 0;
};

namespace trip {
// The tutorial guides whose copper bonus a trip in the first and second chapter gives until played.
inline constexpr int kFirstChapterGuide = 661;
inline constexpr int kSecondChapterGuide = 10002;
// True while a chapter's trip still gets the tutorial bonus.
bool tutorialBonus(int chapter);
} // namespace trip
