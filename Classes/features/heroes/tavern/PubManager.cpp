/*
 * Forwards creation and destruction of the one shared PubManager to Singleton.
 */
#include "features/heroes/tavern/PubManager.h"

#include "core/Singleton.h"

PubManager* PubManager::getInstance() {
    return Singleton<PubManager>::getInstance();
}

void PubManager::destroy() {
    Singleton<PubManager>::destroy();
}
