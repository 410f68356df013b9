/*
 * Checks content names and finds files by trying each search folder in order under one root. Both
 * exists and read go through locate, so they share the name check and the folder order, and the
 * first match hides later ones.
 */
#include "cscommon/table/ContentFiles.h"

#include <fstream>
#include <sstream>

namespace cscommon {

bool isSafeContentName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return false;
    size_t begin = 0;
    while (begin <= name.size()) {
        size_t end = name.find('/', begin);
        if (end == std::string_view::npos) end = name.size();
        // Compares whole pieces between slashes, so "a/../b" is refused and "a..b" is accepted.
        if (name.substr(begin, end - begin) == "..") return false;
        begin = end + 1;
    }
    return true;
}

FolderFiles::FolderFiles(std::filesystem::path root, std::vector<std::string> folders)
    : _root(std::move(root)), _folders(std::move(folders)) {
    // Without folders the root itself is still searched.
    if (_folders.empty()) _folders.emplace_back();
}

std::optional<std::filesystem::path> FolderFiles::locate(std::string_view name) const {
    if (!isSafeContentName(name)) return std::nullopt;
    // With an error code is_regular_file does not throw; a failed query counts as no match and the
    // search goes on.
    std::error_code ec;
    for (const std::string& folder : _folders) {
        std::filesystem::path candidate = folder.empty() ? _root / name : _root / folder / name;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

bool FolderFiles::exists(std::string_view name) const {
    return locate(name).has_value();
}

std::optional<std::string> FolderFiles::read(std::string_view name) const {
    std::optional<std::filesystem::path> path = locate(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets the fail state on text, not on in, so it comes back as an empty string
    // rather than as nothing.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

} // namespace cscommon
