#include "engine/update/ZipUnpacker.h"

#include "engine/files/FileUtils.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace eng {
namespace {

// Caps against archive bombs: far above any real update, far below the disk.
constexpr zip_uint64_t MaxEntryBytes = 512ull << 20;
constexpr zip_int64_t MaxEntries = 100000;
constexpr std::size_t ChunkBytes = 64 * 1024;

} // namespace

bool unpackZip(const std::string& archivePath, const std::string& targetFolder, std::string& error) {
    int code = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(archivePath.c_str(), ZIP_RDONLY, &code),
                                                           &zip_discard);
    if (!archive) {
        error = "not a zip archive";
        return false;
    }
    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || count > MaxEntries) {
        error = "too many entries";
        return false;
    }
    std::string root = targetFolder.back() == '/' ? targetFolder : targetFolder + "/";
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !st.name) {
            error = "unreadable entry";
            return false;
        }
        std::string name = st.name;
        if (!name.empty() && name.back() == '/') {
            name.pop_back();
            if (!FileUtils::isSafeRelativePath(name)) {
                error = "refused path " + name;
                return false;
            }
            std::error_code ec;
            fs::create_directories(root + name, ec);
            continue;
        }
        if (!FileUtils::isSafeRelativePath(name)) {
            error = "refused path " + name;
            return false;
        }
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive.get(), static_cast<zip_uint64_t>(i), 0, &opsys,
                                             &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0170000) == 0120000) {
            error = "refused link " + name;
            return false;
        }
        if ((st.valid & ZIP_STAT_SIZE) && st.size > MaxEntryBytes) {
            error = "entry too large " + name;
            return false;
        }
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> in(
            zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0), &zip_fclose);
        if (!in) {
            error = "cannot open entry " + name;
            return false;
        }
        std::string target = root + name;
        std::error_code ec;
        fs::create_directories(fs::path(target).parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + name;
            return false;
        }
        std::vector<char> buffer(ChunkBytes);
        zip_uint64_t total = 0;
        for (;;) {
            zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
            if (n < 0) {
                error = "corrupt entry " + name;
                return false;
            }
            if (n == 0) break;
            total += static_cast<zip_uint64_t>(n);
            if (total > MaxEntryBytes) {
                error = "entry too large " + name;
                return false;
            }
            out.write(buffer.data(), n);
        }
        if (!out.flush()) {
            error = "cannot write " + name;
            return false;
        }
    }
    return true;
}

} // namespace eng
