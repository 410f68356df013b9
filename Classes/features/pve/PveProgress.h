#pragma once
// The campaign's questions about the player's progress, answered from the player model and the
// chapter tables.

#include <utility>

#include "cscommon/hero/WuJiangAttribute.h"

namespace pveprogress {

bool isMissionFinished(int chapter, int mission);
// The chapter the campaign opens on: the frontier chapter, or the one before while its stars are short.
int shownChapter();
int missionCount(int chapter);
bool isChapterStarsReached(int chapter);

// The blood battle: its frontier, and the chosen hero's own attributes (empty for a hero not owned).
void setBloodBattleFrontier(int chapter, int progress);
cscommon::WuJiangAttribute bloodBattleHeroAttributes(int heroUid);
// The best difficulty reached on a card bandit level: (level, difficulty from 1).
void setCardBanditRecord(std::pair<int, int> record);

} // namespace pveprogress
