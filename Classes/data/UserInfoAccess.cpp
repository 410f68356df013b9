/*
 * Resolves the player record on each call: the installed pointer if set, otherwise a local
 * fallback, so passing null to setUserInfo brings the fallback back.
 */
#include "data/UserInfoAccess.h"

#include "data/model/UserInfo.h"

namespace {
UserInfo*& installed() {
    static UserInfo* record = nullptr;
    return record;
}
} // namespace

UserInfo& userInfo() {
    static UserInfo fallback;
    return installed() ? *installed() : fallback;
}

void setUserInfo(UserInfo* record) {
    installed() = record;
}
UserBackPackManager& backPack() {
    return userInfo().getBackPackManagerHandle();
}
UserWuJiangManager& wuJiangManager() {
    return userInfo().getWuJiangManagerHandle();
}
