/*
 * Writes the text to a ".part" file, flushes and closes it, renames it over the target and then
 * flushes the folder, going no further once a step fails.
 */
#include "cscommon/DurableFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace cscommon {
namespace {

bool writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t wrote = ::write(fd, text.data(), text.size());
        // A signal came before any byte was written; the same rest is tried again.
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

bool syncFolder(const std::filesystem::path& folder) {
    // A bare file name such as "a.dat" has an empty parent path, which means the working
    // directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

bool replaceFileDurably(const std::filesystem::path& path, std::string_view text,
                        std::filesystem::perms mode) {
    std::filesystem::path part = path;
    part += ".part";
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return false;
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    // Renamed before its flush, a file could take the target's name while its bytes were still
    // only in memory.
    if (!written || !closed || std::rename(part.c_str(), path.c_str()) != 0) {
        ::unlink(part.c_str());
        return false;
    }
    // The new file is whole on the disk; the folder's entry for it may still be only in memory.
    return syncFolder(path.parent_path());
}

} // namespace cscommon
