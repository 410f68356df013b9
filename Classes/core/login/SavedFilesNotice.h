#pragma once
// What the player is told when saved files had to be set aside: one message naming each of them and
// what it means for him.

#include <string>
#include <vector>

#include "core/AtomicFile.h"

namespace login {

inline constexpr int kTipSavedFilesSetAside = 40;
inline constexpr int kTipSetAsideServerList = 41;
inline constexpr int kTipSetAsideSettings = 42;
inline constexpr int kTipSetAsideCampaignRecord = 43;

// Empty for none.
std::string savedFilesNotice(const std::vector<core::SavedFile>& setAside);

// The saved files are looked at (each is read once at start) and those set aside since the player was
// last told are named in one message box; nothing is shown when there are none.
void tellOfSetAsideFiles();

} // namespace login
