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

} // namespace cscommon

// How a battle ended.
enum class BattleEndType : int {
    None = 0,
    Win = 1,
    Lose = 2,
    Tie = 3,
};
