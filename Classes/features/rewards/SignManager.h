#pragma once

#include <cstdint>
#include <map>
#include <string>

// One reward of a sign-in day: a goods id, a currency id ("realMoney", "gameMoney", "tiLi", "naiLi") or,
// with isHero, a hero id.
struct SignGoodsInfo {
    std::string goodsId;
    std::int32_t num = 0;
    bool isHero = false;
};

// One calendar day: its rewards by position in the server's list, and whether it is signed.
struct SignShowInfo {
    std::map<int, SignGoodsInfo> rewards;
    bool isSign = false;
};

// The monthly and the seven-day novice sign-in calendars, as the server last sent them.
class SignManager {
public:
    using Days = std::map<std::int32_t, SignShowInfo>;

    static SignManager* create();
    static SignManager* getInstance();
    static void destroy();
    bool init() { return true; }

    std::int32_t getNoviceTotalSign() const { return m_noviceTotal; }
    void setNoviceTotalSign(std::int32_t total) { m_noviceTotal = total; }
    std::int32_t getNoviceDays() const { return m_noviceDay; }
    void setNoviceDay(std::int32_t day) { m_noviceDay = day; }
    const Days& getNoviceInfo() const { return m_noviceDays; }
    Days& noviceInfo() { return m_noviceDays; }
    void setNoviceInfo(const Days& days) { m_noviceDays = days; }

    std::int32_t getDailyTotalSign() const { return m_dailyTotal; }
    void setDailyTotalSign(std::int32_t total) { m_dailyTotal = total; }
    std::int32_t getDailyDays() const { return m_dailyDay; }
    void setDailyDay(std::int32_t day) { m_dailyDay = day; }
    const Days& getDailyInfo() const { return m_dailyDays; }
    Days& dailyInfo() { return m_dailyDays; }
    void setDailyInfo(const Days& days) { m_dailyDays = days; }
    int getDailyMonthDays() const { return static_cast<int>(m_dailyDays.size()); }

private:
    std::int32_t m_noviceTotal = 0;
    std::int32_t m_noviceDay = 0;
    Days m_noviceDays;
    std::int32_t m_dailyTotal = 0;
    std::int32_t m_dailyDay = 0;
    Days m_dailyDays;
};
