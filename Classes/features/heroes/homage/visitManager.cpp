/*
 * Gives access to the single shared homage state and destroys it.
 */
#include "features/heroes/homage/visitManager.h"

#include "core/Singleton.h"

visitManager* visitManager::getInstance() {
    return Singleton<visitManager>::getInstance();
}

void visitManager::destroy() {
    Singleton<visitManager>::destroy();
}
