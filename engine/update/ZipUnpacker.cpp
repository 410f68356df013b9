/*
 * Unpacks an archive in two passes over libzip. The first reads only the entries' records and
 * gathers what is to be unpacked; the second copies the data in chunks, counting the bytes that
 * really come out. Whatever the second pass creates is noted as it goes, so that a failure can
 * remove it in reverse order. The archive and entry handles sit in smart pointers, so each early
 * return closes them.
 */
#include "engine/update/ZipUnpacker.h"

#include "engine/files/FileUtils.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace eng {
namespace {

constexpr zip_int64_t MaxEntries = 100000;
constexpr std::size_t ChunkBytes = 64 * 1024;

struct Entry {
    zip_uint64_t index = 0;
    std::string name;
    bool folder = false;
};

// Rounds up to whole megabytes, so one byte over 512 MB reads as "513 MB".
std::string megabytes(std::uint64_t bytes) {
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

// Every entry checked, nothing written: the entries to unpack, or false with the reason.
bool survey(zip_t* archive, std::uint64_t cap, std::vector<Entry>& entries, std::string& error) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || count > MaxEntries) {
        error = "too many entries";
        return false;
    }
    std::uint64_t declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive, index, 0, &st) != 0 || !st.name) {
            error = "unreadable entry";
            return false;
        }
        Entry entry{index, st.name, false};
        // A trailing slash marks a folder. It is cut off before the path check, so "maps/" is
        // checked as "maps".
        if (!entry.name.empty() && entry.name.back() == '/') {
            entry.name.pop_back();
            entry.folder = true;
        }
        if (!FileUtils::isSafeRelativePath(entry.name)) {
            error = "refused path " + entry.name;
            return false;
        }
        // For archives made on Unix the upper 16 bits hold the file mode. 0170000 masks out the
        // file type and 0120000 is a symbolic link: mode 0120777 is refused, 0100644 passes.
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0170000) == 0120000) {
            error = "refused link " + entry.name;
            return false;
        }
        if (!entry.folder) {
            // Without a declared size the entry could not be counted against the cap.
            if (!(st.valid & ZIP_STAT_SIZE)) {
                error = "entry of unknown size " + entry.name;
                return false;
            }
            // Clamping to cap + 1 keeps a huge declared size from wrapping the sum, while one such
            // entry is still enough to exceed the cap.
            declared += std::min<zip_uint64_t>(st.size, cap + 1);
            if (declared > cap) {
                error = "the archive unpacks to more than " + megabytes(cap);
                return false;
            }
        }
        entries.push_back(std::move(entry));
    }
    return true;
}

// What one unpacking made, so that a failure can take it away again.
class Made {
public:
    // Walks up to the first folder that exists, before creating anything, as afterwards none would
    // be missing. With "a" present, "a/b/c" collects a/b/c, then a/b; the reversed insert records
    // the parent first.
    void folder(const fs::path& path) {
        std::vector<fs::path> missing;
        std::error_code ec;
        for (fs::path p = path; !p.empty() && !fs::exists(p, ec); p = p.parent_path())
            missing.push_back(p);
        fs::create_directories(path, ec);
        _items.insert(_items.end(), missing.rbegin(), missing.rend());
    }
    void file(const fs::path& path) { _items.push_back(path); }
    // Backwards, so files go before the folders that hold them: remove deletes a folder only when
    // it is empty. Errors are passed over, and the rest is still tried.
    void undo() {
        std::error_code ec;
        for (auto it = _items.rbegin(); it != _items.rend(); ++it)
            fs::remove(*it, ec);
    }

private:
    std::vector<fs::path> _items; // in the order made
};

// `total` runs on across all entries of the archive, so the cap holds for their sum and not for
// each one.
bool unpackEntry(zip_t* archive, const Entry& entry, const fs::path& target, std::uint64_t cap,
                 std::uint64_t& total, Made& made, std::string& error) {
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> in(zip_fopen_index(archive, entry.index, 0),
                                                          &zip_fclose);
    if (!in) {
        error = "cannot open entry " + entry.name;
        return false;
    }
    made.folder(target.parent_path());
    std::error_code ec;
    // Recorded before the file is opened, so a half-written one is removed too. A file that
    // already existed is not recorded, and undo does not delete it.
    if (!fs::exists(target, ec)) made.file(target);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + entry.name;
        return false;
    }
    std::vector<char> buffer(ChunkBytes);
    for (;;) {
        // A negative count is a read error, which includes data that does not match its checksum.
        const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
        if (n < 0) {
            error = "corrupt entry " + entry.name;
            return false;
        }
        if (n == 0) break;
        total += static_cast<std::uint64_t>(n);
        // Tested before the chunk is written, so no more than `cap` bytes reach the disk.
        if (total > cap) {
            error = "the archive unpacks to more than " + megabytes(cap);
            return false;
        }
        out.write(buffer.data(), n);
    }
    // Failed writes in the loop leave the stream in a failed state; this one test catches them as
    // well as a failure to flush the last bytes.
    if (!out.flush()) {
        error = "cannot write " + entry.name;
        return false;
    }
    return true;
}

} // namespace

bool unpackZip(const std::string& archivePath, const std::string& targetFolder, std::string& error,
               std::uint64_t maxUnpackedBytes) {
    int code = 0;
    // zip_discard closes the archive without writing anything back to it.
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(archivePath.c_str(), ZIP_RDONLY, &code),
                                                           &zip_discard);
    if (!archive) {
        error = "not a zip archive";
        return false;
    }
    std::vector<Entry> entries;
    if (!survey(archive.get(), maxUnpackedBytes, entries, error)) return false;
    const fs::path root(targetFolder);
    Made made;
    std::uint64_t total = 0;
    for (const Entry& entry : entries) {
        const bool done = entry.folder ? (made.folder(root / entry.name), true)
                                       : unpackEntry(archive.get(), entry, root / entry.name,
                                                     maxUnpackedBytes, total, made, error);
        if (!done) {
            made.undo();
            return false;
        }
    }
    return true;
}

} // namespace eng
