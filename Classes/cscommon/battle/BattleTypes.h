#pragma once

#include <string_view>

namespace cscommon {

// How a real-time PvE scene is won.
enum class BattleWinType : int {
    None = 0,
    KillEnemy = 1,
    PlayTo = 2,
    Live = 3,
    Guard = 4,
    Escort = 5,
    RoundLimit = 7,
};

// The words of the scene tables, compared without regard to case; an unknown word gives None.
BattleWinType createWinTypeWithString(std::string_view text);

// The weather of a battle; 0 lets the battle draw one.
enum class WeatherType : int {
    Random = 0,
    QingTian = 1,
    WuYu = 2,
    BingBao = 3,
    NongWu = 4,
    Xue = 5,
    TaiYangYu = 6,
    TaiFeng = 7,
    KuaiQing = 8,
    LieRi = 9,
    BaoYu = 10,
    FengXue = 11,
    KuangFeng = 12,
    YinTian = 13,
    ShaChenBao = 14,
    ShuangDong = 15,
    HeiYe = 16,
};

} // namespace cscommon

// How a battle ended.
enum class BattleEndType : int {
    None = 0,
    Win = 1,
    Lose = 2,
    Tie = 3,
};
