#pragma once
// What the client knows of the welfare rewards: the reward tiers read from the pay tables at start-up and the
// claim state of every tier as the server last reported it. The managers live for the whole process; a state
// stays until the server overwrites it.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Singleton.h"

namespace cscommon {
class ContentFiles;
class XmlRow;
} // namespace cscommon

// One reward item of a tier.
struct FuLiGoodsInfo {
    // Numbered as in the tables.
    enum Kind : int {
        None = 0,
        Goods = 1,
        Copper = 2,
        Ingots = 3,
        Equip = 4,
        SuitEquip = 5,
        Hero = 6,
    };
    int kind = None;
    std::string id;
    int count = -1;
    int level = -1;
    int quality = -1;
    std::string description;
    std::string picture;
};

using FuLiItems = std::vector<FuLiGoodsInfo>;
// Amount to (picture, items), in ascending amount.
using FuLiTiers = std::map<int, std::pair<std::string, FuLiItems>>;
// Amount to the state the server sent: 0 not reached, 1 may be claimed, 2 claimed. Absent counts as 0.
using FuLiStates = std::map<int, int>;

namespace welfare {
// Which table a reward item comes from: the item rules differ a little between them.
enum class Section {
    FirstPay,
    Tier,     // accumulated and time-limited recharge and consumption
    FixedPay, // its heroes keep count -1
    Daily,
};
inline constexpr std::string_view kPayTable = "role/payRewardCfginfo.xml";
inline constexpr std::string_view kDailyTable = "role/RMBEverdayBuyCfginfo.xml";
// Decimal with no error report: leading digits count, anything else reads as 0.
int decimal(const cscommon::XmlRow& row, const char* attr);
void readItem(const cscommon::XmlRow& item, Section section, FuLiItems& items);
// Tiers keyed by amountAttr; a tier without amount or picture is skipped, a repeated amount keeps the first.
void readTiers(const cscommon::XmlRow& parent, Section section, const char* amountAttr, FuLiTiers& tiers);
int stateOf(const FuLiStates& states, int amount);
bool anyClaimable(const FuLiStates& states);
} // namespace welfare

// The first-recharge reward.
class ShouChongDataMgr : public Singleton<ShouChongDataMgr> {
public:
    virtual ~ShouChongDataMgr() = default;
    bool initDataWithXml(const cscommon::ContentFiles& files, std::string_view path);
    // The amount is not used: there is one first-recharge reward.
    void changeRewardInfo(int amount, int state);
    int getState() const { return _state; }
    const FuLiItems& getRewards() const { return _rewards; }

private:
    FuLiItems _rewards;
    int _state = 0;
};

// The fixed-amount recharge tiers.
class DingChongDataMgr : public Singleton<DingChongDataMgr> {
public:
    virtual ~DingChongDataMgr() = default;
    bool initDataWithXml(const cscommon::ContentFiles& files, std::string_view path);
    void changeRewardInfo(int amount, int state) { _states[amount] = state; }
    int getReardInfoByNum(int amount) const { return welfare::stateOf(_states, amount); }
    bool isCanReceiveReward() const { return welfare::anyClaimable(_states); }
    const FuLiTiers& getTiers() const { return _tiers; }

private:
    FuLiTiers _tiers;
    FuLiStates _states;
};

// The daily gifts. Their states are only told apart as 0 or not 0.
class RiChongDataMgr : public Singleton<RiChongDataMgr> {
public:
    virtual ~RiChongDataMgr() = default;
    bool initDataWithXml(const cscommon::ContentFiles& files, std::string_view path);
    void changeRewardInfo(int amount, int state) { _states[amount] = state; }
    int getReardInfoByNum(int amount) const { return welfare::stateOf(_states, amount); }
    const FuLiTiers& getTiers() const { return _tiers; }

private:
    FuLiTiers _tiers;
    FuLiStates _states;
};
