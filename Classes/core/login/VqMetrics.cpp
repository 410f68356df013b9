/*
 * Keeps one device name for the whole process in a function-local static, apart from the singleton
 * object, so it can be set before create() and outlives destroy().
 */
#include "core/login/VqMetrics.h"

#include "core/Singleton.h"

namespace {
std::string& platformName() {
    static std::string name = "unknown device";
    return name;
}
} // namespace

VqMetrics* VqMetrics::create() {
    return Singleton<VqMetrics>::getInstance();
}

VqMetrics* VqMetrics::getInstance() {
    return Singleton<VqMetrics>::getInstance();
}

void VqMetrics::destroy() {
    Singleton<VqMetrics>::destroy();
}

void VqMetrics::setPlatformDeviceName(std::string name) {
    // An empty name leaves the earlier one in place.
    if (!name.empty()) {
        platformName() = std::move(name);
    }
}

std::string VqMetrics::getDeviceName() const {
    return platformName();
}
