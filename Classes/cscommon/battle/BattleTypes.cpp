/*
 * Lowers a copy of the scene table's word and compares it with the known ways to win, so "PlayTo"
 * and "playto" both give PlayTo.
 */
#include "cscommon/battle/BattleTypes.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace cscommon {

BattleWinType createWinTypeWithString(std::string_view text) {
    std::string word(text);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The words compared here must be in lower case, or they could never match.
    if (word == "killenemy") return BattleWinType::KillEnemy;
    if (word == "playto") return BattleWinType::PlayTo;
    if (word == "live") return BattleWinType::Live;
    if (word == "guard") return BattleWinType::Guard;
    if (word == "escort") return BattleWinType::Escort;
    if (word == "roundlimit") return BattleWinType::RoundLimit;
    return BattleWinType::None;
}

} // namespace cscommon
