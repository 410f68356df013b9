/*
 * Picks default folders from the environment and the program's own location, and checks a folder
 * before the game relies on it. A default is not promised to exist or to be usable; the two
 * checking functions settle that and put the reason in the caller's error text.
 */
#include "desktop/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace desktop {
namespace {
std::string asFolder(std::string d) {
    if (!d.empty() && d.back() != '/') d += '/';
    return d;
}
} // namespace

std::string defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over, as the XDG rules ask.
    if (xdg && *xdg == '/') return asFolder(std::string(xdg) + "/korvane");
    const char* home = std::getenv("HOME");
    return asFolder(std::string(home && *home ? home : ".") + "/.local/share/korvane");
}

std::string defaultContentDir() {
    if (const char* env = std::getenv("KV_ASSET_DIR"); env && *env) return asFolder(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "assets/";
    // A build keeps the assets beside its bin folder; an installed game keeps them in its share folder.
    const fs::path prefix = exe.parent_path().parent_path();
    // For /opt/k/bin/korvane the prefix is /opt/k, so /opt/k/assets is tried first and
    // /opt/k/share/korvane/assets is the fallback.
    const fs::path built = prefix / "assets";
    if (fs::is_directory(built, ec)) return asFolder(built.lexically_normal().string());
    return asFolder((prefix / "share" / "korvane" / "assets").lexically_normal().string());
}

bool prepareWritableDir(const std::string& dir, std::string* error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec)) {
        if (error) *error = "cannot create the data folder " + dir;
        return false;
    }
    // The process id keeps two programs starting on the same folder from using one probe file.
    const fs::path probe = fs::path(dir) / (".write-test-" + std::to_string(::getpid()));
    {
        // On success the stream closes with this block, before the probe is removed.
        std::ofstream out(probe);
        out << "ok";
        if (!out) {
            if (error) *error = "the data folder " + dir + " is not writable";
            fs::remove(probe, ec);
            return false;
        }
    }
    fs::remove(probe, ec);
    return true;
}

bool checkContentDir(const std::string& dir, std::string* error) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec) || fs::is_empty(dir, ec)) {
        if (error) *error = "no game content in " + dir + " (build it, or point --content at it)";
        return false;
    }
    return true;
}

} // namespace desktop
