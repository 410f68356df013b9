/*
 * Derives the server's time from the device clock and drives two sets of callbacks from one
 * scheduler tick. Each tick refreshes serverTime first, so that the windows, the second updates
 * and the goods data all see the same moment. Callbacks are held by shared pointer, which lets
 * them take back their own registration while they run.
 */
#include "core/GloableSchedule.h"

#include <cstdio>

#include "core/Singleton.h"
#include "data/GoodsBaseData.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "ui/GameTools.h"

namespace {
constexpr const char* kTickKey = "gloableSchedule";
constexpr float kTickSeconds = 1.0f;
} // namespace

GloableSchedule* GloableSchedule::getInstance() {
    return Singleton<GloableSchedule>::getInstance();
}

void GloableSchedule::destroy() {
    Singleton<GloableSchedule>::destroy();
}

GloableSchedule::GloableSchedule() = default;

GloableSchedule::~GloableSchedule() {
    stop();
}

void GloableSchedule::start() {
    if (_started) {
        return;
    }
    // The scheduled lambda holds this, which is why the destructor calls stop.
    eng::Director::get().getScheduler().schedule([this](float dt) { timer(dt); }, this, kTickSeconds,
                                                 kTickKey);
    _started = true;
}

void GloableSchedule::stop() {
    if (!_started) {
        return;
    }
    if (eng::Director* director = eng::Director::existing()) {
        director->getScheduler().unschedule(this, kTickKey);
    }
    _started = false;
}

long long GloableSchedule::deviceTime() const {
    return _deviceClock ? _deviceClock() : GameTools::getTimeStamp();
}

void GloableSchedule::updateTimeStampOfServer(long long serverTimeStamp) {
    // With the device at 1000 and the server at 1600 the offset is 600, so a tick at device time
    // 1005 gives 1605.
    _serverTimeOffset = serverTimeStamp - deviceTime();
    serverTime = serverTimeStamp;
}

bool GloableSchedule::registe(long long begin, long long end, void* owner, std::function<void()> callback) {
    if (!callback) {
        return false;
    }
    return _windows
        .try_emplace({begin, end, owner}, std::make_shared<std::function<void()>>(std::move(callback)))
        .second;
}

void GloableSchedule::unregiste(void* owner) {
    for (auto it = _windows.begin(); it != _windows.end();) {
        // Keys sort by begin and end before the owner, so one owner's windows can lie anywhere in
        // the map.
        it = std::get<2>(it->first) == owner ? _windows.erase(it) : std::next(it);
    }
}

void GloableSchedule::unregiste(long long begin, long long end, void* owner) {
    _windows.erase({begin, end, owner});
}

void GloableSchedule::dispatch() {
    auto it = _windows.begin();
    while (it != _windows.end()) {
        const Key key = it->first;
        const auto [begin, end, owner] = key;
        // The end is exclusive and the callback repeats: a window from 100 to 200 fires at each
        // tick from 100 to 199, and not at 200.
        if (begin <= serverTime && serverTime < end) {
            auto callback = it->second; // alive even if the callback removes its own entry
            (*callback)();
        }
        it = _windows.upper_bound(key);
    }
}

void GloableSchedule::registeSecondUpdate(void* owner, std::function<void()> update) {
    // A second call for the same owner replaces the first update, unlike registe, which keeps the
    // first.
    _secondUpdates[owner] = std::make_shared<std::function<void()>>(std::move(update));
}

void GloableSchedule::unregisteSecondUpdate(void* owner) {
    _secondUpdates.erase(owner);
}

void GloableSchedule::timer(float) {
    serverTime = deviceTime() + _serverTimeOffset;
    dispatch();
    // Over a copy: an update may take itself or another back.
    const auto updates = _secondUpdates;
    for (const auto& [owner, update] : updates) {
        // An update removed earlier in this tick is skipped, and one added during the tick waits
        // for the next.
        if (_secondUpdates.count(owner)) (*update)();
    }
    if (GoodsBaseData* config = Singleton<GoodsBaseData>::peekInstance()) {
        config->timeJJC(serverTime, convertDayTimeToTimeStamp("00:00"));
    }
}

long long GloableSchedule::convertDayTimeToTimeStamp(const std::string& dayTime) const {
    const std::tm day = GameTools::getCurrentTimeByTimeStamp(serverTime); // full year, month 1-12
    char text[64];
    // "05:30" becomes the day's date followed by "05:30:00"; "00:00", which timer passes, gives
    // the start of the server's day.
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %s:00", day.tm_year, day.tm_mon, day.tm_mday,
                  dayTime.c_str());
    return GameTools::getTimeStampFromString(text);
}
