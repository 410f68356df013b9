#pragma once
// Whole-file saves that neither a kill nor a power loss can leave half done or empty: the text goes to a
// file beside the target and is flushed to the disk, the file then replaces the target in one rename,
// and the folder is flushed so that the rename itself is on the disk when the call returns.
#include <filesystem>
#include <string_view>

namespace cscommon {

// False (the target untouched, nothing left beside it) when any step fails. mode: the new file's rights.
bool replaceFileDurably(const std::filesystem::path& path, std::string_view text,
                        std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::owner_write);

} // namespace cscommon
