#pragma once
// The player's concubines and the clues gathered towards summoning them.

#include <cstddef>
#include <map>
#include <memory>
#include <string>

class HaremMsg;
class HaremMsg_ConcubineInfo;

// One concubine of the player, as the harem message gives it.
//
// The behaviour marks are 8-character entries "(TTOO)MM": behaviour type and option number, two digits
// each, then a two-digit mark. The server sends them; a merge replaces the entries it names and keeps the
// rest.
struct ConcubineInfo {
    static constexpr std::size_t kKeyLength = 6;   // "(TTOO)"
    static constexpr std::size_t kEntryLength = 8; // key and mark

    int uid = -1;
    int tempAddScore = 0; // favour carried into the next favour game
    float intimacy = 1.0f;
    std::string behavior;

    ConcubineInfo& operator<<(const HaremMsg_ConcubineInfo& entry);
    // The mark of behaviour type * 100 + option, 0 when there is none.
    int getBehaviorMark(int key) const;
    // The same with the four digits given as text ("1203").
    int getBehaviorMark(const std::string& key) const;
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
    std::map<int, std::shared_ptr<ConcubineInfo>> getAllConcubineInfos() const { return concubineInfos; }
    std::map<int, int> getConcubineClueInfo(int uid) const;
    void cleanup();

private:
    std::map<int, std::shared_ptr<ConcubineInfo>> concubineInfos;
    std::map<int, std::map<int, int>> concubineClues; // concubine -> clue id -> value
};
