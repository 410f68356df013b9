#pragma once
// The parts that the game's areas lend the battle core, by name: each must be installed once the game
// root has started, since a battle needs them all.

#include <functional>

struct BattleParts;

void forEachBattlePart(const BattleParts& parts,
                       const std::function<void(const char* name, bool installed)>& visit);
