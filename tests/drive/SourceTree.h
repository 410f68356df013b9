#pragma once
// The checkout the runner was built from, for the journeys, prepared accounts, update fixtures and
// fixtures it reads: found from the build, not the working folder, so the runner plays from anywhere.
#include <filesystem>

namespace drive {

std::filesystem::path sourceTree();

} // namespace drive
