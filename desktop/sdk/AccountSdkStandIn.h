#pragma once
// What the desktop's account stand-in offers beyond the SDK calls: the player switches to another
// account, as a phone's account screen allows while the game runs. The new login is reported to
// the game's login callback, which treats it as an account change.

#include <string>

namespace desktop {

void switchPlatformAccount(const std::string& account);

} // namespace desktop
