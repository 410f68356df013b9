/*
 * Reads the pay table into four reward groups, each keyed by amount, and turns the event times of
 * the two time-limited groups into seconds. Tiers go through the shared welfare readers, so item
 * rules live there and not here. States and totals are not in the table; they arrive later through
 * the setters.
 */
#include "features/rewards/welfare/LeiJiChongDataMgr.h"

#include <array>
#include <cstdio>
#include <string>

#include "cscommon/Log.h"
#include "cscommon/table/XmlTable.h"
#include "ui/GameTools.h"

namespace {

// "<prefix>year" ... "<prefix>min" as device-local seconds, or -1 when one of them is missing.
std::int64_t timeOf(const cscommon::XmlRow& time, const std::string& prefix) {
    static constexpr std::array<const char*, 5> kParts = {"year", "month", "day", "hour", "min"};
    std::array<int, 5> values{};
    for (std::size_t i = 0; i < kParts.size(); ++i) {
        const std::string attr = prefix + kParts[i];
        // One missing part makes the whole time -1; a part that is present but not a number reads
        // as 0 instead.
        if (!time.hasAttribute(attr.c_str())) return -1;
        values[i] = welfare::decimal(time, attr.c_str());
    }
    // Five ints of at most 11 characters, 7 fixed characters and the terminator make 63, so 64 is
    // enough.
    char text[64];
    // Hour 8 and minute 5 print as "08:05:00": seconds are fixed at 00, so an event begins and
    // ends on a full minute.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:00", values[0], values[1], values[2],
                  values[3], values[4]);
    return GameTools::getTimeStampFromString(text);
}

} // namespace

bool LeiJiChongDataMgr::initDataWithXml(const cscommon::ContentFiles& files, std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    // False means only that the table has no root; the result does not tell whether a section held
    // any tier.
    if (!table.root()) return false;
    using welfare::Section;
    welfare::readTiers(table.child("payAccumulation"), Section::Tier, "rmb", _pay.tiers);
    welfare::readTiers(table.child("PayTimeLimit"), Section::Tier, "rmb", _payTimeLimit.tiers);
    welfare::readTiers(table.child("Consumption"), Section::Tier, "rmb", _consume.tiers);
    welfare::readTiers(table.child("ConsumptionTimeLimit"), Section::Tier, "rmb", _consumeTimeLimit.tiers);
    const auto payTime = table.child("timeLimit_pay");
    _payTimeLimit.beginTime = getBeginTimeByStruct_tm(payTime);
    _payTimeLimit.endTime = getEndTimeByStruct_tm(payTime);
    const auto consumeTime = table.child("timeLimit_consumption");
    _consumeTimeLimit.beginTime = getBeginTimeByStruct_tm(consumeTime);
    _consumeTimeLimit.endTime = getEndTimeByStruct_tm(consumeTime);
    return true;
}

// Appends to items and does not clear it first, so the caller passes an empty list for a new tier.
void LeiJiChongDataMgr::initWithElements(const cscommon::XmlRow& tier, FuLiItems& items) {
    for (const auto item : tier.rows()) {
        welfare::readItem(item, welfare::Section::Tier, items);
    }
}

std::int64_t LeiJiChongDataMgr::getBeginTimeByStruct_tm(const cscommon::XmlRow& time) {
    return timeOf(time, "beginTime_");
}

std::int64_t LeiJiChongDataMgr::getEndTimeByStruct_tm(const cscommon::XmlRow& time) {
    return timeOf(time, "endTime_");
}

// Answers 0 for an unknown amount as stateOf does, but also logs the miss, which is why it has its
// own lookup.
int LeiJiChongDataMgr::getRewardState_payTimeLimit(int amount) const {
    const auto found = _payTimeLimit.states.find(amount);
    if (found == _payTimeLimit.states.end()) {
        cscommon::logf(
            "...LeiJiChongDataMgr::getRewardState_payTimeLimit(int rmbNum).....fail find the rmbNum..");
        return 0;
    }
    return found->second;
}
