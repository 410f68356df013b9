#pragma once
// The player's items as the server sends them: a backpack item, and a piece of equipment with its
// strengthening and attribute effect.

#include "cscommon/GameTypes.h"
#include "cscommon/goods/EquimentEffect.h"

#include <string>
#include <utility>
#include <vector>

class GoodsMsg;

class GoodsInfo {
public:
    virtual ~GoodsInfo() = default;
    // Loads the fields the message carries; grade and useFor come from the goods catalogue.
    virtual GoodsInfo& operator<<(const GoodsMsg& msg);

    void increaseGoodsNum(int n) { count += n; }
    void decreaseGoodsNum(int n) { count -= n; }
    void setGoodsTotalNum(int n) { count = n; }
    int getGoodsTotalNum() const { return count; }

    bool isLock = false;
    int uid = 0;
    int grade = 0;
    int count = 1;
    int index = 0; // position number given by the backpack
    int gdsType = cscommon::GoodsNone;
    int useFor = 0;
    std::string id;
};

// Shown attribute kinds of an equipment detail.
enum EquipAttrDisplay : int {
    ShowGong = 1,
    ShowFang = 2,
    ShowXue = 3,
    ShowMinjie = 4,
    ShowZhuanPercent = 6,
    ShowLiPercent = 7,
};

class ZhuangBeiInfo : public GoodsInfo {
public:
    ZhuangBeiInfo& operator<<(const GoodsMsg& msg) override;

    bool isEquipWithExtraAttr() const;
    std::pair<int, float> getExtraAttrInfo() const;
    std::vector<std::pair<int, float>> getEquipAttrInfos() const;

    int curPowerExp = 0;
    int needLevel = 0;
    int power = 0; // strengthening level
    cscommon::EquimentEffect effect;
    int slot = cscommon::EquipNone;
    int heroType = 0;
};
