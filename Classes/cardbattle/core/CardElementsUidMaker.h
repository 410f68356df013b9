#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

// Hands out the battle uids of the heroes of the running card scene and maps them back to team and hero.
// One lives per card battle scene, so every scene numbers its heroes from 1001 and 4001 again.
class CardElementsUidMaker {
public:
    static CardElementsUidMaker* getInstance();
    static void destroy();

    // The next uid of the team (1001, 2001, 3001 or 4001 plus the team's running number); -1 for other teams.
    int getElemUid(int team, int position, const std::string& heroId);
    // The first recorded uid of that team, hero and position.
    bool getElemUid(int team, const std::string& heroId, int position, int& uid) const;
    bool getElemId(int uid, std::string& heroId) const;
    bool getTeam(int uid, int& team) const;

    static int teamOfUid(int uid);

private:
    std::map<int, int> _counters;
    std::map<int, std::pair<std::string, int>> _records; // uid -> (hero id, position)
};
