#pragma once
// The player model of the running game. The game root holds the record and installs it at start; until then
// (and in tests) a record of this module's own is used.

class UserInfo;
class UserBackPackManager;
class UserWuJiangManager;

UserInfo& userInfo();
void setUserInfo(UserInfo* record);
UserBackPackManager& backPack();
UserWuJiangManager& wuJiangManager();
