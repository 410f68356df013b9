#pragma once
// Exploration: a hero sent out from a chapter's exploration building, and the timeline of what befalls
// him, which the server decides and the client replays against the server clock. Summaries per
// (chapter, mission) carry the state and the hero's blood; timelines carry the events.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

enum class DiscoveryState : int {
    None = 0,
    Exploring = 1,
    Back = 2,
    InCity = 3, // arrived; rewards waiting
    Dead = 4,
};

struct DiscoveryHeroInfo {
    bool isOut = false; // added by a window for an owned hero the server did not list
    int heroUid = 0;
    int curBlood = 0;
    int maxBlood = 0;
};

struct DiscoveringTollgateInfo {
    DiscoveryState state = DiscoveryState::None;
    DiscoveryHeroInfo hero;
};

// One event of a timeline. Blood 0 is death, -1 turning back, -2 reaching the city; any other value is
// the blood left while still exploring.
struct DisEventInfo {
    int duration = 0; // seconds after the begin; the key
    int curBlood = 0;
    std::string desc;
    std::string goodsId;
};

struct DiscoveringInfo {
    int beginTime = 0;
    DiscoveryHeroInfo hero;
    std::map<std::string, int> bloodBags;
    std::map<int, DisEventInfo> events;
};

class DiscoveryMgr {
public:
    using Key = std::pair<int, int>; // (chapter, mission)
    using Missions = std::map<int, std::unique_ptr<DiscoveringTollgateInfo>>;

    static constexpr int kBloodDead = 0;
    static constexpr int kBloodBack = -1;
    static constexpr int kBloodInCity = -2;

    static DiscoveryMgr* getInstance();
    static void destroy();

    static DiscoveryState stateOfBlood(int blood);

    bool heroListChanged = false;
    bool backgroundCheck = false;
    int eventCursor = -1;
    int returnChapter = -1;
    int curChapter = -1;
    int curMission = -1;

    // Summaries.
    const Missions* getDiscoveringTollgates(int chapter) const;
    std::map<int, std::map<int, DiscoveringTollgateInfo>> getDiscoveringTollgates_all() const;
    DiscoveringTollgateInfo* getDiscoveringTollgateInfo(int chapter, int mission) const;
    DiscoveryHeroInfo* getDiscoveringHeroInfo(int chapter, int mission) const;
    DiscoveryState getDiscoveringState(int chapter, int mission) const;
    void addDiscoveringTollgate(int chapter, int mission, DiscoveryState state, int heroUid, int curBlood,
                                int maxBlood);
    void updateDiscoveringState(int chapter, int mission, DiscoveryState state);
    void updateDiscoveringStateByBlood(int chapter, int mission, int blood);
    void delDiscoveringTollgate(int chapter, int mission);

    // Timelines.
    DiscoveringInfo* getDiscoveringInfo(int chapter, int mission) const;
    void delDiscoveringInfo(int chapter, int mission);
    // A known timeline keeps its events and gains the new ones; the begin time and hero are replaced.
    void updateDiscoveringInfo(int chapter, int mission, std::unique_ptr<DiscoveringInfo> info);
    void updateDiscoveringBloodBag(int chapter, int mission, std::map<std::string, int> bags);
    void delDiscoveringEvents(int chapter, int mission, int fromDuration, int toDuration);
    // The state follows the blood; a blood of 0 or more is also stored.
    void updateDiscoveringHeroInfo(int chapter, int mission, int blood);
    // The events that have come due since the cursor, which moves to the last of them.
    std::vector<const DisEventInfo*> getEvents(int chapter, int mission, long long now);
    const DisEventInfo* getNextEvent(int chapter, int mission, long long now);
    // Replays the chapter's timelines so their buildings show the state of the latest due event.
    void checkStateInBack(int chapter, long long now);
    // The seconds spent walking, on which the mileage rests.
    int getDiscoveringTime(int chapter, int mission, long long now) const;

    // Heroes offered for exploration.
    DiscoveryHeroInfo* getDiscoveryHeroInfo(int heroUid) const;
    void delDiscoveryHero(int heroUid);
    void updateDiscoveryHeroInfo(int heroUid, int curBlood, int maxBlood);

    void setGiftInfo(std::map<int, int> gifts) { m_gifts = std::move(gifts); }
    std::map<int, int> getGiftInfo() const { return m_gifts; }
    // (1, chapter * 1000 + mission) for the first exploration back in the city, (0, key) for the first
    // still exploring, else (-1, 1005) once stage 1-5 is won, else (-2, -1).
    std::pair<int, int> hasBuildFinished() const;
    void cleanup();

private:
    void applyBlood(int chapter, int mission, int blood);
    // The first event after the cursor, or the first event when the cursor is not one of this timeline's.
    std::map<int, DisEventInfo>::const_iterator startAfterCursor(const DiscoveringInfo& info) const;

    std::map<int, int> m_gifts;
    std::map<int, Missions> m_tollgates;
    std::map<Key, std::unique_ptr<DiscoveringInfo>> m_discoveringInfos;
    std::map<int, std::unique_ptr<DiscoveryHeroInfo>> m_heroes;
};
