#pragma once
// Where the host finds its content and keeps its files.
#include <string>

namespace desktop {

// $XDG_DATA_HOME/korvane, else ~/.local/share/korvane; ends in "/".
std::string defaultDataDir();
// The baked assets beside the program (<program folder>/../assets in a build,
// <program folder>/../share/korvane/assets when installed), or $KV_ASSET_DIR when set.
std::string defaultContentDir();
// Creates the folder and checks that a file can be written in it; false with a reason otherwise.
bool prepareWritableDir(const std::string& dir, std::string* error);
// The content folder exists and holds files.
bool checkContentDir(const std::string& dir, std::string* error);

} // namespace desktop
