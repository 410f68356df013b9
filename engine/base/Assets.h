#pragma once
// How the engine's own loaders (pictures, sheets, fonts, shader files) read the game's files. The host
// points this at the file utilities' search paths; until then names are read as plain paths.
// Reads are quiet: a missing file is an empty result.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng::assets {

using Reader = std::function<std::vector<uint8_t>(const std::string& name)>;
using Finder = std::function<bool(const std::string& name)>;

// Installs the reader and the existence test (both thread-safe); empty functions restore plain files.
void setReader(Reader reader, Finder exists);
std::vector<uint8_t> read(const std::string& name);
std::string readText(const std::string& name);
bool exists(const std::string& name);

} // namespace eng::assets
