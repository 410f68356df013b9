#pragma once
// What the handbook's parts look up alike: the hero tables, and the soul stones of a hero the player holds
// and a summons needs.

#include <string>

namespace cscommon {
class cHeroCfg;
class csHeroCfg;
} // namespace cscommon

namespace handbook {

const cscommon::csHeroCfg& heroTables();
const cscommon::cHeroCfg& battleTables();
int stonesOwned(const std::string& heroId);
// The soul stones a summons of a hero of the grade takes.
int stonesNeeded(int grade);

} // namespace handbook
