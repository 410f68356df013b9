#pragma once
// One hero as the tavern shows him: whether he is owned and can be recruited along his route, and for an
// owned hero what his next star costs in soul stones (his own first, then the general ones of his grade)
// and copper. Also the tavern's columns (routes) and the hero each column shows.

#include <set>
#include <string>

struct JGHeroInfo {
    bool owned = false;
    bool canOpen = false;
    bool lastOpenable = false;
    bool lastOfColumn = false;
    int soulStonesNeeded = -1; // -1 when not owned or at the grade's highest star
    int ownSoulStones = 0;
    int generalSoulStones = 0;
    int copperCost = -1;
    int code = 0;
    int heroUid = -1;
    int star = 0;
    int shape = 0;
    int grade = 0;
    int level = 1;
    std::string heroId;
    std::string soulStoneId;
    std::string generalSoulStoneId;
};

namespace tavern {

JGHeroInfo setJGHeroInfo(int code, const std::string& heroId);
// Recomputes every derived field from the record's code and hero id.
void updateJGHeroInfo(JGHeroInfo& record);

// The route columns of the hero table, ascending.
std::set<int> getColInfos();
// The hero a column shows: its first owned hero still marked new, else its last owned hero, else its last
// hero; -1 when the column has none.
int getCodeOfCol(int column);

} // namespace tavern
