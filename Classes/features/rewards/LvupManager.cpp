/*
 * Keeps the growth packages in a singleton and answers two questions about them by scanning their
 * states; lvupDataInteract fills the map through packages().
 */
#include "features/rewards/LvupManager.h"

#include "core/Singleton.h"

lvupManager* lvupManager::create() {
    auto* store = Singleton<lvupManager>::adopt(std::make_unique<lvupManager>());
    store->init();
    return store;
}

lvupManager* lvupManager::getInstance() {
    return Singleton<lvupManager>::getInstance();
}

void lvupManager::destroy() {
    Singleton<lvupManager>::destroy();
}

bool lvupManager::hasClaimable() const {
    for (const auto& [position, package] : _packages) {
        if (package.state == lvupTaskInfo::kClaimable) return true;
    }
    return false;
}

// True for an empty map, since no package contradicts it; one package below its level is enough
// for false.
bool lvupManager::allClaimed() const {
    for (const auto& [position, package] : _packages) {
        if (package.state != lvupTaskInfo::kClaimed) return false;
    }
    return true;
}
