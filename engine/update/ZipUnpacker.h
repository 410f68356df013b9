#pragma once
// Unpacks a zip archive below a folder. Entries that would land outside it ("../", absolute names) fail the
// whole archive; so do directory tricks such as symbolic links, and an archive that would unpack to more
// than the cap (counted from the sizes it declares, and again while unpacking). A failed archive leaves
// nothing behind: the entries are all checked before the first is written, and what was written before a
// later failure (a damaged entry, a full disk) is removed again.
#include <cstdint>
#include <string>

namespace eng {

// Far above any real update, far below the disk.
inline constexpr std::uint64_t kMaxUnpackedBytes = 512ull << 20;

bool unpackZip(const std::string& archivePath, const std::string& targetFolder, std::string& error,
               std::uint64_t maxUnpackedBytes = kMaxUnpackedBytes);

} // namespace eng
