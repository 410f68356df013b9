#pragma once
// The asset manifest ("update/project.manifest"), a JSON document:
//
//   { "version": "1.0.2",
//     "remoteManifestUrl": "http://host/update/project.manifest",
//     "packageUrl": "http://host/update/files/",
//     "reboot": false,
//     "assets": { "config/heroes.xml": { "hash": "<BLAKE2b-256, 64 hex digits>", "size": 1234 },
//                 "pack/ui.zip":       { "hash": "...", "compressed": true } } }
//
// An asset is fetched from packageUrl + its name. A compressed asset is a zip archive whose entries are
// unpacked below the storage folder; the archive itself is not kept. "reboot" (boolean true only) asks the
// game to restart after the update.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct ManifestAsset {
    std::string hash; // lower-case hex
    std::int64_t size = -1;
    bool compressed = false;
};

struct Manifest {
    std::string version;
    std::string remoteManifestUrl;
    std::string packageUrl;
    bool reboot = false;
    std::map<std::string, ManifestAsset> assets;

    // Nullopt, with the reason, when the text is no manifest (bad JSON, missing version or assets).
    static std::optional<Manifest> parse(const std::string& text, std::string* error = nullptr);
};

// -1, 0 or 1 as version a is older than, equal to or newer than b ("1.10" is newer than "1.9").
int compareVersions(const std::string& a, const std::string& b);

// BLAKE2b-256 of the bytes, as 64 lower-case hex digits.
std::string assetHash(const void* data, std::size_t size);

// Incremental form of assetHash for downloads.
class AssetHasher {
public:
    AssetHasher();
    void add(const void* data, std::size_t size);
    std::string finish();

private:
    alignas(64) unsigned char _state[384];
};

} // namespace eng
