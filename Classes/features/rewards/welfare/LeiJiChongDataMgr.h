/*
 * Keeps four groups of the same shape side by side and gives each its own setters and getters.
 * Tiers and event times are filled once from the table by initDataWithXml; states and totals are
 * written as they become known. Tiers and states are separate maps joined only by the amount, so a
 * tier without a state reads as 0. Windows read the tiers through the const group accessors and
 * ask for the state of an amount separately.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "features/rewards/welfare/WelfareTables.h"

// Four reward groups that grow with an amount: accumulated recharge, time-limited accumulated recharge,
// accumulated ingot consumption and time-limited consumption. Each has its tiers, its states and the total
// the server reports; the time-limited ones also their event times (-1 when the table does not give them,
// so that such an event counts as ended).
class LeiJiChongDataMgr : public Singleton<LeiJiChongDataMgr> {
public:
    // Tiers and states use the same int key. Nothing checks that a state's amount has a tier, so
    // either map may hold amounts the other lacks.
    struct Group {
        FuLiTiers tiers;
        FuLiStates states;
        int total = 0;
        std::int64_t beginTime = -1; // seconds since the epoch
        std::int64_t endTime = -1;
    };

    virtual ~LeiJiChongDataMgr() = default;
    bool initDataWithXml(const cscommon::ContentFiles& files, std::string_view path);
    static void initWithElements(const cscommon::XmlRow& tier, FuLiItems& items);
    static std::int64_t getBeginTimeByStruct_tm(const cscommon::XmlRow& time);
    static std::int64_t getEndTimeByStruct_tm(const cscommon::XmlRow& time);

    // Overwrites the state of the amount or adds it, so repeating the same update does no harm.
    void changeRewardInfo(int amount, int state) { _pay.states[amount] = state; }
    int getReardInfoByNum(int amount) const { return welfare::stateOf(_pay.states, amount); }
    // Replaces the total and does not add to it: the caller passes the whole sum, not an increase.
    void setPayNum(int total) { _pay.total = total; }
    int getPayNum() const { return _pay.total; }
    // Scans the states and not the tiers, so a claimable amount counts even when the table has no
    // tier for it.
    bool isCanReceiveReward() const { return welfare::anyClaimable(_pay.states); }

    void setRewardState_payTiemLimit(int amount, int state) { _payTimeLimit.states[amount] = state; }
    int getRewardState_payTimeLimit(int amount) const;
    void setPayNum_timeLimit(int total) { _payTimeLimit.total = total; }
    int getPayNum_timeLimit() const { return _payTimeLimit.total; }
    // May be -1, which lies before any current time, so remaining time worked out from it is
    // negative.
    std::int64_t getEndTime_payTimeLimit() const { return _payTimeLimit.endTime; }
    bool isCanReceiveReward_payTimeLimit() const { return welfare::anyClaimable(_payTimeLimit.states); }

    void setRewardState_consume(int amount, int state) { _consume.states[amount] = state; }
    int getRewardState_consume(int amount) const { return welfare::stateOf(_consume.states, amount); }
    void setConsumeNum(int total) { _consume.total = total; }
    int getConsumeNum() const { return _consume.total; }
    bool isCanReceiveReward_consume() const { return welfare::anyClaimable(_consume.states); }

    void setRewardState_consumeTimeLimit(int amount, int state) { _consumeTimeLimit.states[amount] = state; }
    int getRewardState_consumeTimeLimit(int amount) const {
        return welfare::stateOf(_consumeTimeLimit.states, amount);
    }
    void setConsumeNum_timeLimit(int total) { _consumeTimeLimit.total = total; }
    int getConsumeNum_timeLimit() const { return _consumeTimeLimit.total; }
    std::int64_t getEndTime_consumeTimeLimit() const { return _consumeTimeLimit.endTime; }
    bool isCanReceiveReward_consumeTimeLimit() const {
        return welfare::anyClaimable(_consumeTimeLimit.states);
    }

    // A reference to the live group, not a snapshot: later state and total changes show through
    // it.
    const Group& pay() const { return _pay; }
    const Group& payTimeLimit() const { return _payTimeLimit; }
    const Group& consume() const { return _consume; }
    const Group& consumeTimeLimit() const { return _consumeTimeLimit; }

private:
    Group _pay;
    Group _payTimeLimit;
    Group _consume;
    Group _consumeTimeLimit;
};
