#pragma once
// The client's one-second clock. It keeps the server's time as an offset to the device clock
// (learned from the role record at login), and once a second fires the callbacks of the time
// windows that hold the current server time, then the features' own once-a-second updates.
// Main thread only. The one instance lives in Singleton<GloableSchedule>, which also knows whether it
// was made (the class-wide `_isInited` flag): getInstance makes it on first use, destroy deletes it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

class GloableSchedule {
public:
    static GloableSchedule* getInstance();
    static void destroy();

    GloableSchedule();
    ~GloableSchedule();

    // Ticks once a second on the engine's scheduler; a second call does nothing.
    void start();
    void stop();
    bool isStarted() const { return _started; }

    // The server's time stamp (seconds) as the role record gave it.
    void updateTimeStampOfServer(long long serverTimeStamp);
    // False, keeping the first callable, when (begin, end, owner) is registered already.
    bool registe(long long begin, long long end, void* owner, std::function<void()> callback);
    void unregiste(void* owner);
    void unregiste(long long begin, long long end, void* owner);
    // Runs once a second after the time windows, until the owner takes it back.
    void registeSecondUpdate(void* owner, std::function<void()> update);
    void unregisteSecondUpdate(void* owner);

    // "hh:mm" -> that minute of the current server day, in the device's time zone.
    long long convertDayTimeToTimeStamp(const std::string& dayTime) const;

    // One tick: refresh serverTime, fire the windows that hold it, then the features' updates.
    void timer(float dt);
    void dispatch();

    // The current server time, refreshed at every tick.
    long long serverTime = 0;

    // Device clock in seconds; replaceable so that tests control time.
    void setDeviceClock(std::function<long long()> clock) { _deviceClock = std::move(clock); }
    long long deviceTime() const;

private:
    using Key = std::tuple<long long, long long, void*>;
    bool _started = false;
    long long _serverTimeOffset = 0;
    std::map<Key, std::shared_ptr<std::function<void()>>> _windows;
    std::map<void*, std::shared_ptr<std::function<void()>>> _secondUpdates;
    std::function<long long()> _deviceClock;
};
