/*
 * Keeps one heap object per uid and lends out raw pointers to it, which hold until delHorse or
 * cleanup.
 */
#include "features/items/horse/HorseManager.h"

#include "core/Singleton.h"

HorseManager* HorseManager::getInstance() {
    return Singleton<HorseManager>::getInstance();
}

void HorseManager::destroy() {
    Singleton<HorseManager>::destroy();
}

void HorseManager::addHorse(const HorseInfo& horse) {
    // A new uid gets an empty slot here, hence the null test; a known horse is overwritten in
    // place, so pointers to it stay valid.
    auto& slot = m_horses[horse.uid];
    if (slot) {
        *slot = horse;
    } else {
        slot = std::make_unique<HorseInfo>(horse);
    }
}

void HorseManager::modHorse(const HorseInfo& horse) {
    if (HorseInfo* stored = getHorseInfo(horse.uid)) {
        *stored = horse;
    }
}

void HorseManager::delHorse(int uid) {
    m_horses.erase(uid);
}

HorseInfo* HorseManager::getHorseInfo(int uid) const {
    auto found = m_horses.find(uid);
    return found == m_horses.end() ? nullptr : found->second.get();
}
