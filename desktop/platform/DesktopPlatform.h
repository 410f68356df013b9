#pragma once
// What a phone's platform would tell the game, on a desktop: the device name, and the per-install
// key that protects the stored signs (random, kept in an owner-only file in the writable folder;
// no key is built into the program).

#include <filesystem>
#include <optional>
#include <string>

#include "core/login/SignProtector.h"

namespace desktop {

std::string deviceName();
// Reads the key file, making it on first use; nothing when it can be neither read nor made.
std::optional<core::SignKey> loadOrCreateSignKey(const std::filesystem::path& folder);
// Both of the above, handed to the game.
void installPlatform(const std::filesystem::path& writableFolder);

} // namespace desktop
