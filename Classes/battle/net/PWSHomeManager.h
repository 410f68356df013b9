#pragma once
// The ranked rooms the lobby lists, in the order the server sent them, and the room changed last (the
// lobby reads it after each change event).

#include <vector>

class WuJiangInfo;

// One ranked room.
struct PWS_HomeInfo {
    int uid = 0;
    int fighters = 0;
    int watchers = 0;
    bool fighting = false; // its battle is running
    bool elite = false;
};

class PWSHomeManager {
public:
    static constexpr int kRoomSize = 5; // more than this many fighters or watchers fill a room
    static constexpr int kEliteLevel = 30;

    static PWSHomeManager* getInstance();

    void addHome(const PWS_HomeInfo& room);
    void clearAllHomeInfo() { _rooms.clear(); }
    // Adds delta to the fighters (fighter) or the watchers of the first room of that uid.
    void changeHomeInfo(int uid, int delta, bool fighter);
    void deleteHome(int uid);
    PWS_HomeInfo getHomeInfo_changed() const { return _changed; }
    bool isFight(int uid) const;
    bool isFull_challenge(int uid) const;
    bool isFull_watch(int uid) const;
    std::vector<PWS_HomeInfo> getAllHomeInfo() const { return _rooms; }
    // The player's heroes of level 30 and above (elite) or below, by ascending uid.
    static std::vector<const WuJiangInfo*> getAllHeroByType(bool elite);

private:
    const PWS_HomeInfo* find(int uid) const;

    std::vector<PWS_HomeInfo> _rooms;
    PWS_HomeInfo _changed;
};
