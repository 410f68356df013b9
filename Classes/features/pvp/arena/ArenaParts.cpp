/*
 * Registers a function that reads the saved hero uid anew at each call, 0 when none is stored.
 */
#include "features/pvp/arena/ArenaParts.h"

#include "core/MyUserDefault.h"
#include "data/model/UserWuJiangManager.h"

namespace arenaparts {

void install() {
    UserWuJiangManager::setSavedPvpHeroUid(
        [] { return MyUserDefault::getInstance()->getIntegerForKey("pvpHeroUid", 0); });
}

} // namespace arenaparts
