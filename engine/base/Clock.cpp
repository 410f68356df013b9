/*
 * Holds the process clock, a SystemClock until setClock replaces it; monotonic time comes from
 * steady_clock, so changes to the system's date do not move it.
 */
#include "engine/base/Clock.h"

#include <chrono>
#include <mutex>

namespace eng {
namespace {
int64_t steadyMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
std::shared_ptr<Clock>& slot() {
    static std::shared_ptr<Clock> c = std::make_shared<SystemClock>();
    return c;
}
} // namespace

SystemClock::SystemClock() : _start(steadyMicros()) {}
int64_t SystemClock::nowMicros() const {
    return steadyMicros() - _start;
}
int64_t SystemClock::epochSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

Clock& clock() {
    // The reference lasts only as long as the clock does, so don't keep it across a setClock.
    return *slot();
}
void setClock(std::shared_ptr<Clock> c) {
    slot() = c ? std::move(c) : std::make_shared<SystemClock>();
}

} // namespace eng
