#pragma once
// What the campaign handlers record in the player model.

#include <utility>

#include "cscommon/hero/WuJiangAttribute.h"

namespace pveprogress {

// The blood battle: its frontier, and the chosen hero's attributes with his fetters' bonus (empty for a
// hero not owned).
void setBloodBattleFrontier(int chapter, int progress);
cscommon::WuJiangAttribute bloodBattleHeroAttributes(int heroUid);
// The best difficulty reached on a card bandit level: (level, difficulty from 1).
void setCardBanditRecord(std::pair<int, int> record);

} // namespace pveprogress
