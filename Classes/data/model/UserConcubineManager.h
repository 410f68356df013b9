#pragma once
// The player's concubines and the clues gathered towards summoning them.

#include <map>
#include <memory>
#include <string>

class HaremMsg;
class HaremMsg_ConcubineInfo;

// One concubine of the player, as the harem message gives it.
struct ConcubineInfo {
    int uid = 0;
    int tempAddScore = 0;
    float intimacy = 0;
    std::string behavior; // behaviour marks, as the server last sent them

    ConcubineInfo& operator<<(const HaremMsg_ConcubineInfo& entry);
};

class UserConcubineManager {
public:
    UserConcubineManager() = default;
    UserConcubineManager(const UserConcubineManager& other) { *this = other; }
    virtual UserConcubineManager& operator=(const UserConcubineManager& other);
    virtual ~UserConcubineManager() = default;

    int onHandleConcubineInfo(const HaremMsg& msg);
    int onHandleConcubineClues(const HaremMsg& msg);
    ConcubineInfo* getConcubineInfo(int uid) const;
    std::map<int, std::shared_ptr<ConcubineInfo>> getAllConcubineInfos() const { return _concubines; }
    std::map<int, int> getConcubineClueInfo(int uid) const;
    void cleanup();

private:
    std::map<int, std::shared_ptr<ConcubineInfo>> _concubines;
    std::map<int, std::map<int, int>> _clues; // concubine -> clue id -> value
};
