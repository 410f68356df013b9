#pragma once
// Item uids: below 10000 a backpack item; 10000 to 19999 an item worn by a hero, written 1, the hero uid in
// three digits and the slot digit (12345: hero 234, slot 5).

#include "cscommon/GameTypes.h"

namespace cscommon {

inline bool isBackpackUid(long long uid) {
    return uid >= 0 && uid < WornUidBegin;
}
inline bool isWornUid(long long uid) {
    return uid >= WornUidBegin && uid < WornUidEnd;
}

// False, leaving the outputs untouched, for a uid outside the worn range.
inline bool getGoodsPosInHero(unsigned int uid, int& heroUid, int& pos) {
    if (!isWornUid(uid)) return false;
    heroUid = static_cast<int>(uid % WornUidBegin / 10);
    pos = static_cast<int>(uid % 10);
    return true;
}

} // namespace cscommon
