#pragma once
// The checkout the tests were built from, for the files they read from it (accounts, journeys, content
// sources): found from the build, not the working folder, so a test program runs from anywhere.
#include <filesystem>

namespace testsupport {

std::filesystem::path sourceTree();
// The folder the build bakes the content into, for runs that do not pass KV_ASSET_DIR.
const char* assetDir();

} // namespace testsupport
