// An update archive from a hostile server: it unpacks below its folder or fails with a reason, leaving
// nothing behind; nothing lands outside the folder, and no more than the cap is written.
#include "FuzzScratch.h"
#include "FuzzTarget.h"

#include "engine/update/ZipUnpacker.h"

#include <filesystem>

namespace {
constexpr std::uint64_t kCap = 1 << 20;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path archive = fuzz::writeScratch("update.zip", data, size);
    const fs::path target = fuzz::scratch() / "out" / "staging";
    fs::remove_all(fuzz::scratch() / "out");
    fs::create_directories(target);
    std::string error;
    const bool unpacked = eng::unpackZip(archive.string(), target.string(), error, kCap);
    FUZZ_CHECK(unpacked == error.empty());
    std::uint64_t bytes = 0;
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fuzz::scratch() / "out")) {
        FUZZ_CHECK(!entry.is_symlink());
        const auto relative = entry.path().lexically_relative(target);
        FUZZ_CHECK(!relative.empty() && *relative.begin() != "..");
        if (entry.is_regular_file()) {
            bytes += entry.file_size();
            ++files;
        }
    }
    FUZZ_CHECK(bytes <= kCap);
    FUZZ_CHECK(unpacked || files == 0);
    return 0;
}
