#pragma once
// The folder the game may write to (settings, the local PvE record, the update's files). The host
// sets it once at start; until then it is the working folder.

#include <filesystem>

namespace core {

void setWritablePath(std::filesystem::path folder);
const std::filesystem::path& writablePath();

} // namespace core
