/*
 * Gives the game a device name built from uname and a random key for its stored signs, kept in the
 * writable folder so that later launches find the same one. installPlatform hands both over; if
 * the key can be neither read nor stored, the game goes on without one and a log line says so.
 */
#include "desktop/platform/DesktopPlatform.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include "core/login/VqMetrics.h"
#include "cscommon/Log.h"

namespace desktop {

namespace {
constexpr const char* kKeyFile = "sign.key";
}

std::string deviceName() {
    utsname name{};
    if (::uname(&name) != 0) {
        return "desktop_()";
    }
    // The phone's form: brand_device(model).
    return std::string(name.sysname) + "_" + name.nodename + "(" + name.machine + ")";
}

std::optional<core::SignKey> loadOrCreateSignKey(const std::filesystem::path& folder) {
    if (sodium_init() < 0) {
        return std::nullopt;
    }
    const auto path = folder / kKeyFile;
    core::SignKey key{};
    if (const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        const auto got = ::read(fd, key.data(), key.size());
        ::close(fd);
        // A file shorter than the key counts as damaged and falls through to making a new one.
        if (got == static_cast<ssize_t>(key.size())) {
            return key;
        }
        cscommon::logf("platform: the key file is damaged; a new key is made and old signs are forgotten");
    }
    randombytes_buf(key.data(), key.size());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const auto temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        return std::nullopt;
    }
    // The key is written in full and synced under a temporary name before the rename, so an
    // interrupted write does not leave half a key under the real name.
    const bool written =
        ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        return std::nullopt;
    }
    return key;
}

void installPlatform(const std::filesystem::path& writableFolder) {
    VqMetrics::setPlatformDeviceName(deviceName());
    if (auto key = loadOrCreateSignKey(writableFolder)) {
        core::setSignKey(*key);
    } else {
        cscommon::logf("platform: no key for the stored signs; signs are not remembered");
    }
}

} // namespace desktop
