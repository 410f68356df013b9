/*
 * Tallies vibration requests in an atomic counter that starts at zero and is not reset here.
 */
#include "engine/app/Device.h"

#include "engine/base/Log.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<int> g_vibrations{0};
}

void Device::vibrate(float seconds) {
    ++g_vibrations;
    log::debug("device", "vibrate {:.2f} s", seconds);
}

int Device::vibrationCount() {
    return g_vibrations.load();
}

} // namespace eng
