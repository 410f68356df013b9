/*
 * Ties the calendar store's lifetime to the shared singleton holder, to which create() hands
 * ownership of the new object.
 */
#include "features/rewards/SignManager.h"

#include "core/Singleton.h"

SignManager* SignManager::create() {
    return Singleton<SignManager>::adopt(std::make_unique<SignManager>());
}

SignManager* SignManager::getInstance() {
    return Singleton<SignManager>::getInstance();
}

void SignManager::destroy() {
    Singleton<SignManager>::destroy();
}
