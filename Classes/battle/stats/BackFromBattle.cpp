/*
 * Gives access to one shared BackFromBattle through the Singleton helper.
 */
#include "battle/stats/BackFromBattle.h"

#include "core/Singleton.h"

BackFromBattle* BackFromBattle::getInstance() {
    return Singleton<BackFromBattle>::getInstance();
}

void BackFromBattle::destroy() {
    Singleton<BackFromBattle>::destroy();
}
