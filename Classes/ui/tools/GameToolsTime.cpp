// Reading, converting and printing times.
#include "ui/GameTools.h"

#include "engine/base/Clock.h"

#include <cstdio>
#include <ctime>
#include <fmt/format.h>

namespace {

constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
constexpr int kFirstCountedYear = 2015;
constexpr int kMonthsPerYear = 12;

bool isLeapYear(int year) {
    return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0);
}

// The month must be 1 to 12, as it indexes the array unchecked.
int daysOfMonth(int year, int month) {
    static constexpr int lengths[kMonthsPerYear] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

// Returns the full year and a month from 1, unlike the usual std::tm. Such a value suits display
// and the getMinus methods, but mktime would misread it.
std::tm toDisplayTime(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_year += 1900;
    local.tm_mon += 1;
    return local;
}

} // namespace

// Now is the game's one clock, so that a run on virtual time repeats.
std::tm GameTools::getCurrentTime() {
    return toDisplayTime(static_cast<std::time_t>(eng::clock().epochSeconds()));
}

// The stamp keeps its full width, so times after 2038 stay right.
std::tm GameTools::getCurrentTimeByTimeStamp(long long timeStamp) {
    return toDisplayTime(static_cast<std::time_t>(timeStamp));
}

long long GameTools::getTimeStamp() {
    return eng::clock().epochSeconds();
}

// Keeps the standard std::tm fields, with years since 1900 and months from 0, so the result fits
// getTimeStampByTime and not the getMinus methods. Text that doesn't parse gives a zeroed struct,
// not the fields read so far.
std::tm GameTools::getTimeFromString(const std::string& text) {
    std::tm t{};
    if (strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &t) == nullptr) return std::tm{};
    // Lets mktime work out whether daylight saving applies; the call also normalizes the fields.
    t.tm_isdst = -1;
    std::mktime(&t);
    return t;
}

// Takes a copy because mktime rewrites its argument. The fields are read as local time.
long long GameTools::getTimeStampByTime(std::tm calendarTime) {
    return static_cast<long long>(std::mktime(&calendarTime));
}

long long GameTools::getTimeStampFromString(const std::string& text) {
    return getTimeStampByTime(getTimeFromString(text));
}

// For example, 93784 seconds give 1 day, 2 hours, 3 minutes and 4 seconds.
DayTime GameTools::getDayTimeBySecond(int s) {
    const int inDay = s % kSecondsPerDay;
    return {s / kSecondsPerDay, inDay / kSecondsPerHour, inDay % kSecondsPerHour / kSecondsPerMinute,
            inDay % kSecondsPerHour % kSecondsPerMinute};
}

// Prints just the largest unit that is at least 1 and drops the rest: 1 day and 23 hours read as 1
// day. Under an hour the minutes are printed, even 0.
std::string GameTools::convertDyTimeToString(int days, int hours, int minutes, const std::string& dayUnit,
                                             const std::string& hourUnit, const std::string& minuteUnit) {
    if (days >= 1) return fmt::format("{}{}", days, dayUnit);
    if (hours >= 1) return fmt::format("{}{}", hours, hourUnit);
    return fmt::format("{}{}", minutes, minuteUnit);
}

// Hours don't wrap into days: 90000 seconds give "25:00:00".
std::string GameTools::convertSecondToString(int s) {
    return fmt::format("{:02d}:{:02d}:{:02d}", s / kSecondsPerHour, s % kSecondsPerHour / kSecondsPerMinute,
                       s % kSecondsPerMinute);
}

// Needs the full year and a month from 1, as toDisplayTime gives them. 1 January 2015 is day 0; 1
// March 2016 is 365 + 31 + 29 + 1 - 1 = 425.
int GameTools::getMinusDayTo201511(const std::tm& t) {
    int days = 0;
    for (int year = kFirstCountedYear; year < t.tm_year; ++year)
        days += isLeapYear(year) ? 366 : 365;
    for (int month = 1; month < t.tm_mon && month <= kMonthsPerYear; ++month)
        days += daysOfMonth(t.tm_year, month);
    return days + t.tm_mday - 1;
}

// Seconds are ignored. From 23:50 to 00:10 the next day: (24 + 0 - 23) * 60 + 10 - 50 = 20.
int GameTools::getMinusMinuteTime(const std::tm& from, const std::tm& to) {
    const int days = getMinusDayTo201511(to) - getMinusDayTo201511(from);
    return (days * 24 + to.tm_hour - from.tm_hour) * 60 + to.tm_min - from.tm_min;
}
