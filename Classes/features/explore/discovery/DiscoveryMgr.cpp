/*
 * Keeps the client's picture of hero explorations in three maps: summaries by chapter and mission,
 * timelines by the same pair, and heroes by uid. Due events are found by comparing the seconds
 * since a timeline's begin with the event keys, and the blood of such an event is turned into a
 * state that is written to the summary. Changes of state are announced through
 * DataChangeNotification. The maps own their entries, so a pointer handed out is good only until
 * its entry is erased. One eventCursor serves all timelines and has to be reset when a reader
 * moves to another one.
 */
#include "features/explore/discovery/DiscoveryMgr.h"

#include <algorithm>

#include "core/DataChangeNotification.h"
#include "core/PveScoreRecord.h"
#include "core/Singleton.h"

namespace {

// Packs a chapter and a mission into one number: chapter 3, mission 12 gives 3012. The two can be
// told apart only while mission numbers stay below 1000.
constexpr int kKeyPerChapter = 1000;

void postStateChanged() {
    DataChangeNotification::getInstance()->notification(DataChange::DiscoveryStateChanged);
}

} // namespace

DiscoveryMgr* DiscoveryMgr::getInstance() {
    return Singleton<DiscoveryMgr>::getInstance();
}

void DiscoveryMgr::destroy() {
    Singleton<DiscoveryMgr>::destroy();
}

DiscoveryState DiscoveryMgr::stateOfBlood(int blood) {
    switch (blood) {
    case kBloodDead:
        return DiscoveryState::Dead;
    case kBloodBack:
        return DiscoveryState::Back;
    case kBloodInCity:
        return DiscoveryState::InCity;
    // Ordinary blood lands here: 35 left means still exploring. So does a negative value other
    // than -1 and -2.
    default:
        return DiscoveryState::Exploring;
    }
}

const DiscoveryMgr::Missions* DiscoveryMgr::getDiscoveringTollgates(int chapter) const {
    const auto found = m_tollgates.find(chapter);
    return found == m_tollgates.end() ? nullptr : &found->second;
}

// Copies the summaries by value, so the result does not follow later changes and outlives
// deletions. The slots need no null check because addDiscoveringTollgate, the one place that
// creates them, fills each at once.
std::map<int, std::map<int, DiscoveringTollgateInfo>> DiscoveryMgr::getDiscoveringTollgates_all() const {
    std::map<int, std::map<int, DiscoveringTollgateInfo>> copy;
    for (const auto& [chapter, missions] : m_tollgates) {
        auto& into = copy[chapter];
        for (const auto& [mission, info] : missions)
            into.emplace(mission, *info);
    }
    return copy;
}

// The method is const, yet the summary it returns can be changed; the manager keeps ownership.
// Null means that the chapter or the mission has no exploration on record.
DiscoveringTollgateInfo* DiscoveryMgr::getDiscoveringTollgateInfo(int chapter, int mission) const {
    const Missions* missions = getDiscoveringTollgates(chapter);
    if (!missions) return nullptr;
    const auto found = missions->find(mission);
    return found == missions->end() ? nullptr : found->second.get();
}

DiscoveryHeroInfo* DiscoveryMgr::getDiscoveringHeroInfo(int chapter, int mission) const {
    DiscoveringTollgateInfo* info = getDiscoveringTollgateInfo(chapter, mission);
    return info ? &info->hero : nullptr;
}

DiscoveryState DiscoveryMgr::getDiscoveringState(int chapter, int mission) const {
    const DiscoveringTollgateInfo* info = getDiscoveringTollgateInfo(chapter, mission);
    return info ? info->state : DiscoveryState::None;
}

void DiscoveryMgr::addDiscoveringTollgate(int chapter, int mission, DiscoveryState state, int heroUid,
                                          int curBlood, int maxBlood) {
    // Indexing creates the chapter and an empty slot on first use. A known summary is reused, so
    // pointers to it held elsewhere stay valid.
    auto& slot = m_tollgates[chapter][mission];
    if (!slot) slot = std::make_unique<DiscoveringTollgateInfo>();
    slot->state = state;
    slot->hero.heroUid = heroUid;
    slot->hero.curBlood = curBlood;
    slot->hero.maxBlood = maxBlood;
    // Posts on every call, unlike updateDiscoveringState, which covers a new hero or new blood
    // under an unchanged state.
    postStateChanged();
}

void DiscoveryMgr::updateDiscoveringState(int chapter, int mission, DiscoveryState state) {
    DiscoveringTollgateInfo* info = getDiscoveringTollgateInfo(chapter, mission);
    // An unknown mission is ignored rather than created, and an equal state posts nothing, so a
    // replay can call this again and again without waking the listeners.
    if (!info || info->state == state) return;
    info->state = state;
    postStateChanged();
}

void DiscoveryMgr::updateDiscoveringStateByBlood(int chapter, int mission, int blood) {
    updateDiscoveringState(chapter, mission, stateOfBlood(blood));
}

// Posts no notice. A caller whose listeners must learn of the end sets the state to None first, as
// DiscoveryDetailWnd does after collecting.
void DiscoveryMgr::delDiscoveringTollgate(int chapter, int mission) {
    const auto found = m_tollgates.find(chapter);
    if (found != m_tollgates.end()) found->second.erase(mission);
}

DiscoveringInfo* DiscoveryMgr::getDiscoveringInfo(int chapter, int mission) const {
    const auto found = m_discoveringInfos.find({chapter, mission});
    return found == m_discoveringInfos.end() ? nullptr : found->second.get();
}

void DiscoveryMgr::delDiscoveringInfo(int chapter, int mission) {
    m_discoveringInfos.erase({chapter, mission});
}

void DiscoveryMgr::updateDiscoveringInfo(int chapter, int mission, std::unique_ptr<DiscoveringInfo> info) {
    if (!info) return;
    auto& slot = m_discoveringInfos[{chapter, mission}];
    if (!slot) {
        slot = std::move(info);
        return;
    }
    // emplace leaves an event already stored under the same second untouched: with 60 -> 40 blood
    // known, an incoming 60 -> 30 is dropped. Merging into the existing object also keeps pointers
    // to the timeline and its old events valid.
    for (const auto& [duration, event] : info->events)
        slot->events.emplace(duration, event);
    slot->beginTime = info->beginTime;
    slot->hero.heroUid = info->hero.heroUid;
    slot->hero.curBlood = info->hero.curBlood;
    slot->hero.maxBlood = info->hero.maxBlood;
}

void DiscoveryMgr::updateDiscoveringBloodBag(int chapter, int mission, std::map<std::string, int> bags) {
    auto& slot = m_discoveringInfos[{chapter, mission}];
    // Bags may arrive before the timeline. The entry made here has begin time 0 and no events
    // until updateDiscoveringInfo merges the real ones into it.
    if (!slot) slot = std::make_unique<DiscoveringInfo>();
    slot->bloodBags = std::move(bags);
}

void DiscoveryMgr::delDiscoveringEvents(int chapter, int mission, int fromDuration, int toDuration) {
    DiscoveringInfo* info = getDiscoveringInfo(chapter, mission);
    // A reversed range could put the first iterator past the second, which erase does not allow.
    // Both ends are included: removing 60 to 120 from events at 0, 60, 120 and 180 leaves 0 and
    // 180.
    if (!info || fromDuration > toDuration) return;
    info->events.erase(info->events.lower_bound(fromDuration), info->events.upper_bound(toDuration));
}

void DiscoveryMgr::updateDiscoveringHeroInfo(int chapter, int mission, int blood) {
    updateDiscoveringStateByBlood(chapter, mission, blood);
    // The markers -1 and -2 change the state only. Storing them would wipe out the last real
    // blood, which the detail window still draws.
    if (blood < 0) return;
    if (DiscoveringInfo* info = getDiscoveringInfo(chapter, mission)) info->hero.curBlood = blood;
    // Timeline and summary each hold their own copy of the hero, so both are written to stay in
    // step.
    if (DiscoveryHeroInfo* hero = getDiscoveringHeroInfo(chapter, mission)) hero->curBlood = blood;
}

std::map<int, DisEventInfo>::const_iterator
DiscoveryMgr::startAfterCursor(const DiscoveringInfo& info) const {
    const auto at = info.events.find(eventCursor);
    return at == info.events.end() ? info.events.begin() : std::next(at);
}

std::vector<const DisEventInfo*> DiscoveryMgr::getEvents(int chapter, int mission, long long now) {
    std::vector<const DisEventInfo*> due;
    const DiscoveringInfo* info = getDiscoveringInfo(chapter, mission);
    if (!info) return due;
    // A server clock behind the begin time counts as 0 seconds, so an event at second 0 is due at
    // once.
    const long long elapsed = std::max(now - info->beginTime, 0LL);
    // Keys ascend, so the walk can stop at the first event that lies ahead. With events at 0, 60
    // and 120, the cursor at 0 and 90 seconds gone, it returns the event at 60 and leaves the
    // cursor there; a second call at that moment returns nothing. The pointers lead into the
    // timeline's map and die with their events.
    for (auto it = startAfterCursor(*info); it != info->events.end() && it->first <= elapsed; ++it) {
        due.push_back(&it->second);
        eventCursor = it->first;
    }
    return due;
}

const DisEventInfo* DiscoveryMgr::getNextEvent(int chapter, int mission, long long now) {
    const DiscoveringInfo* info = getDiscoveringInfo(chapter, mission);
    if (!info) return nullptr;
    const auto next = startAfterCursor(*info);
    if (next == info->events.end() || next->first > now - info->beginTime) return nullptr;
    eventCursor = next->first;
    return &next->second;
}

void DiscoveryMgr::applyBlood(int chapter, int mission, int blood) {
    updateDiscoveringHeroInfo(chapter, mission, blood);
    updateDiscoveringStateByBlood(chapter, mission, blood);
}

void DiscoveryMgr::checkStateInBack(int chapter, long long now) {
    const Missions* missions = getDiscoveringTollgates(chapter);
    if (!missions) return;
    // The mission numbers are copied first, so no iterator into the summaries is held while
    // applyBlood changes them and posts notices.
    std::vector<int> replayed;
    for (const auto& [mission, summary] : *missions)
        replayed.push_back(mission);
    for (int mission : replayed) {
        const DiscoveringInfo* info = getDiscoveringInfo(chapter, mission);
        if (!info) continue;
        const long long t = now - info->beginTime;
        long long prevDuration = -1;
        bool anyDue = false;
        int prevBlood = 0;
        for (auto it = info->events.begin(); it != info->events.end(); ++it) {
            const auto& [duration, event] = *it;
            // Looks for the two neighbours around t; the earlier one is the latest due event.
            // Events 0 -> 100, 60 -> 40 and 120 -> -1 at t = 90 give 60 <= 90 < 120, so blood 40
            // is applied and the mission is Exploring.
            if (prevDuration <= t && t < duration) {
                // Before the first event nothing has happened yet: the hero is alive and exploring.
                if (anyDue) applyBlood(chapter, mission, prevBlood);
                break;
            }
            // Past the last event no later neighbour closes the interval, so that event's own
            // blood counts: in the same timeline t = 200 gives -1, which is Back.
            if (std::next(it) == info->events.end() && t > duration) {
                applyBlood(chapter, mission, event.curBlood);
                break;
            }
            prevDuration = duration;
            prevBlood = event.curBlood;
            anyDue = true;
        }
    }
}

int DiscoveryMgr::getDiscoveringTime(int chapter, int mission, long long now) const {
    const DiscoveringInfo* info = getDiscoveringInfo(chapter, mission);
    if (!info || info->events.empty()) return 0;
    // Both ends of a counted stretch are cut to this elapsed time, so a stretch that has not begun
    // adds 0.
    const long long g = std::max(now - info->beginTime, 0LL);
    long long total = 0;
    long long start = 0;
    for (auto it = info->events.begin(); it != info->events.end(); ++it) {
        const DisEventInfo& event = it->second;
        const auto next = std::next(it);
        const bool hasNext = next != info->events.end();
        if (event.curBlood > 0 && (!hasNext || next->second.curBlood <= 0)) {
            total += std::min<long long>(g, event.duration) - start;
        } else if (it == info->events.begin() ||
                   (event.curBlood <= 0 && hasNext && next->second.curBlood > 0)) {
            if (hasNext) start = std::min<long long>(g, next->second.duration);
        }
    }
    return static_cast<int>(total);
}

DiscoveryHeroInfo* DiscoveryMgr::getDiscoveryHeroInfo(int heroUid) const {
    const auto found = m_heroes.find(heroUid);
    return found == m_heroes.end() ? nullptr : found->second.get();
}

void DiscoveryMgr::delDiscoveryHero(int heroUid) {
    m_heroes.erase(heroUid);
}

void DiscoveryMgr::updateDiscoveryHeroInfo(int heroUid, int curBlood, int maxBlood) {
    auto& slot = m_heroes[heroUid];
    if (!slot) slot = std::make_unique<DiscoveryHeroInfo>();
    slot->isOut = false;
    slot->heroUid = heroUid;
    slot->curBlood = curBlood;
    slot->maxBlood = maxBlood;
}

std::pair<int, int> DiscoveryMgr::hasBuildFinished() const {
    // The state is the outer loop, so a hero waiting in the city beats one still exploring in an
    // earlier chapter. Within a state the maps' order decides, lowest chapter and then lowest
    // mission: chapter 2, mission 7 in the city gives (1, 2007). Back and Dead match neither pass.
    for (DiscoveryState wanted : {DiscoveryState::InCity, DiscoveryState::Exploring}) {
        for (const auto& [chapter, missions] : m_tollgates) {
            for (const auto& [mission, info] : missions) {
                if (info->state == wanted)
                    return {wanted == DiscoveryState::InCity ? 1 : 0, chapter * kKeyPerChapter + mission};
            }
        }
    }
    constexpr int kFirstBuildingChapter = 1;
    constexpr int kFirstBuildingMission = 5;
    if (PveScoreRecord::getInstance()->isMissionFinished(kFirstBuildingChapter, kFirstBuildingMission))
        return {-1, kFirstBuildingChapter * kKeyPerChapter + kFirstBuildingMission};
    return {-2, -1};
}

// Frees the summaries, timelines and heroes, so pointers from the getters must not be kept across
// this call.
void DiscoveryMgr::cleanup() {
    m_tollgates.clear();
    m_discoveringInfos.clear();
    m_heroes.clear();
}
