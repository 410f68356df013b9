#pragma once
// Issues the uids of one battle's elements and maps them back to their teams and element ids. The own hero
// is always 1001; every other side's uid is its team code plus the side's counter (2001, 2002 ...). A fresh
// allocator is made per battle; an erased uid is never issued again.

#include "battle/core/BattleDefs.h"

#include <map>
#include <memory>

class ElementsUidMaker {
public:
    // A new allocator, replacing the battle's earlier one.
    static ElementsUidMaker* create();
    static ElementsUidMaker* getInstance(); // null outside a battle
    static void destroy();

    // -1 for an unknown team. The first element id recorded for a uid stays.
    int getElemUid(BattleTeamBelong team, int elementId);
    // The first uid (in uid order) recorded for the element id.
    bool getElemUid(int elementId, int& uid) const;
    bool getElemId(int uid, int& elementId) const;
    // False for a uid never issued or erased; the team otherwise comes from the uid's range.
    bool getTeam(int uid, int& team) const;
    static int teamOfUid(int uid);
    bool isUser(int uid) const;
    bool isItem(int uid) const;
    bool isUnit(int uid) const;
    void eraseElemByUid(int uid);

private:
    std::map<int, int> _counters{
        {TeamFriend, 0}, {TeamEnemy, 0}, {TeamCapturable, 0}, {TeamItem, 0}, {TeamUnit, 0}};
    std::map<int, int> _elementIds; // uid -> element id
};
