#pragma once
// Unpacks a zip archive below a folder. Entries that would land outside it ("../", absolute names) fail the
// whole archive; so do directory tricks such as symbolic links. What was unpacked before a failure stays in
// the target folder, which the updater treats as scratch space.
#include <string>

namespace eng {

bool unpackZip(const std::string& archivePath, const std::string& targetFolder, std::string& error);

} // namespace eng
