#pragma once
// How the engine's own loaders (pictures, sheets, fonts, shader files) read the game's files: through
// the file utilities' search paths (engine/files/FileUtils.h), unless a test installs its own reader.
// Reads are quiet: a missing file is an empty result.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng::assets {

using Reader = std::function<std::vector<uint8_t>(const std::string& name)>;
using Finder = std::function<bool(const std::string& name)>;

// Installs a reader and an existence test (both thread-safe); empty functions restore the search paths.
void setReader(Reader reader, Finder exists);
std::vector<uint8_t> read(const std::string& name);
std::string readText(const std::string& name);
bool exists(const std::string& name);

} // namespace eng::assets
