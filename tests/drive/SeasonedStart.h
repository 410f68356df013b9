#pragma once
// The game logged in, in town, as the journeys' seasoned account ("veteran") on the sandbox in the
// process: the start of the strain runs that hand a logged-in client wild input.
#include "EngineStage.h"

#include <filesystem>
#include <memory>
#include <string>

namespace drive {

// The data folder is made afresh; null with the reason when the game does not start or the login does
// not finish.
std::unique_ptr<EngineStage> startSeasoned(const std::filesystem::path& dataDir,
                                           const std::string& contentDir, std::string& error);

} // namespace drive
