/*
 * Checks and writes the files of an update, builds the manifest in memory on the way, and writes
 * the manifest last. A new manifest therefore never names a file that is still to be written. A
 * failure part way returns with the earlier manifest untouched, though files already written stay.
 */
#include "sandbox/UpdateStage.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sodium.h>

#include <fstream>

#include "cscommon/DurableFile.h"

namespace sandbox {

namespace {

constexpr std::size_t kHashBytes = 32;

bool safeName(const std::string& name) {
    const std::filesystem::path path(name);
    if (name.empty() || path.is_absolute()) {
        return false;
    }
    // Whole path components are compared: a/../b is refused although it would stay inside, while
    // ..a/b passes.
    for (const auto& part : path) {
        if (part == ".." || part == ".") {
            return false;
        }
    }
    return true;
}

// Written beside the target and renamed over it, so a reader never sees half a file.
bool writeFile(const std::filesystem::path& path, const std::string& contents) {
    using std::filesystem::perms;
    std::error_code error;
    // An error here is not looked at; the result of the write below decides.
    std::filesystem::create_directories(path.parent_path(), error);
    return cscommon::replaceFileDurably(
        path, contents, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
}

} // namespace

std::string manifestHash(const std::string& contents) {
    unsigned char hash[kHashBytes];
    crypto_generichash(hash, sizeof(hash), reinterpret_cast<const unsigned char*>(contents.data()),
                       contents.size(), nullptr, 0);
    // Two hex digits for each byte and the closing zero: 32 * 2 + 1 = 65 chars.
    char hex[kHashBytes * 2 + 1];
    sodium_bin2hex(hex, sizeof(hex), hash, sizeof(hash));
    return hex;
}

bool stageUpdate(const std::filesystem::path& dataDir, const std::string& webBase, const StagedUpdate& update,
                 std::string* error) {
    const auto fail = [error](std::string reason) {
        // error may be null; the reason is then dropped.
        if (error) {
            *error = std::move(reason);
        }
        return false;
    };
    if (update.version.empty()) {
        return fail("an update needs a version");
    }
    const auto folder = dataDir / "update";
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("version");
    w.String(update.version.c_str());
    w.Key("remoteManifestUrl");
    // webBase must end in a slash, as Sandbox::webBase() returns it, because the paths are simply
    // appended.
    w.String((webBase + "update/project.manifest").c_str());
    w.Key("packageUrl");
    w.String((webBase + "update/files/").c_str());
    w.Key("reboot");
    w.Bool(update.reboot);
    w.Key("assets");
    w.StartObject();
    for (const auto& [name, contents] : update.files) {
        if (!safeName(name)) {
            return fail("the update file " + name + " would leave the asset folder");
        }
        if (!writeFile(folder / "files" / name, contents)) {
            return fail("the update file " + name + " could not be written");
        }
        w.Key(name.c_str());
        w.StartObject();
        w.Key("hash");
        // Hash and size both come from the contents in memory; the file is not read back.
        w.String(manifestHash(contents).c_str());
        w.Key("size");
        w.Int64(static_cast<std::int64_t>(contents.size()));
        w.EndObject();
    }
    w.EndObject();
    w.EndObject();
    if (!writeFile(folder / "project.manifest", buffer.GetString())) {
        return fail("the update manifest could not be written");
    }
    return true;
}

} // namespace sandbox
