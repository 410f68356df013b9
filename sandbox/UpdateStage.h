#pragma once
// A newer version of the game's files, staged for the update manifest: the files go below
// <data dir>/update/files/ and a manifest naming each with its hash and size replaces
// <data dir>/update/project.manifest, which the web server then prefers over the shipped one.

#include <filesystem>
#include <map>
#include <string>

namespace sandbox {

struct StagedUpdate {
    std::string version;
    bool reboot = false;
    std::map<std::string, std::string> files; // name below the asset folders -> contents
};

// False, with the reason, for a name that would leave the folder or a file that cannot be written.
bool stageUpdate(const std::filesystem::path& dataDir, const std::string& webBase, const StagedUpdate& update,
                 std::string* error);

// The manifest's hash of a file's contents: BLAKE2b-256, lower-case hex.
std::string manifestHash(const std::string& contents);

} // namespace sandbox
