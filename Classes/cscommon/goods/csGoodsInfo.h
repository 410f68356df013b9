#pragma once
// One record of the goods catalogue, and the attribute effect that a piece of equipment carries.

#include "cscommon/GameTypes.h"

#include <array>
#include <string>

namespace cscommon {

// Equipment effect as the tables give it: gong, fang, bao, xue, (unused), li, (unused), zhuan, tanXing.
struct csEquimentEffect {
    enum Index {
        Gong,
        Fang,
        Bao,
        Xue,
        Fifth,
        Li,
        Seventh,
        Zhuan,
        TanXing,
        Count
    };
    std::array<float, Count> values{};

    float operator[](Index i) const { return values[i]; }
    float& operator[](Index i) { return values[i]; }
    csEquimentEffect& operator+=(const csEquimentEffect& other) {
        for (size_t i = 0; i < values.size(); ++i)
            values[i] += other.values[i];
        return *this;
    }
    csEquimentEffect operator+(const csEquimentEffect& other) const {
        csEquimentEffect sum = *this;
        sum += other;
        return sum;
    }
    bool operator==(const csEquimentEffect&) const = default;
};

struct csGoodsInfo {
    int pinJie = 0; // grade; "xingJi" for equipment and horses
    int level = 0;
    int effectVal = 0;
    int gameMoney = 0;     // copper price
    int gameMoneyStep = 0; // copper price increase per purchase
    int reserved1 = 0;
    int reserved2 = 0;
    int maxStrengthenTimes = 0;
    int realMoney = 0; // ingot price
    int realMoneyStep = 0;
    bool isAcer = false;
    // Harem values, -1 until a harem table gives them.
    int type = -1;
    int addH_bottom = -1;
    int addH_top = -1;
    int addM = -1;
    float addT = -1;
    int goodsType = GoodsNone;
    int useFor = 0;
    int materialType = 0;
    std::string id;
    std::string name;
    std::string desc;
    // Equipment only.
    csEquimentEffect effect;
    EquimentType slot = EquipNone;
    HeroAttribIdx mainAttribute = AttribNone;
    std::string ji;
};

} // namespace cscommon
