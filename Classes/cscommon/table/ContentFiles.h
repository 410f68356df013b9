#pragma once
// Where tables and other content come from: a name relative to the game's search folders, resolved by whoever
// owns the files. The client resolves names through the engine's search paths; the sandbox and the tests use
// FolderFiles over a baked asset folder with the same folder list.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cscommon {

class ContentFiles {
public:
    virtual ~ContentFiles() = default;
    virtual bool exists(std::string_view name) const = 0;
    // The whole file, or nothing when it is missing, unreadable or its name leaves the search folders.
    virtual std::optional<std::string> read(std::string_view name) const = 0;
};

// True for a relative name that stays inside its folder: no root, no drive, no "..", no backslash, no NUL.
bool isSafeContentName(std::string_view name);

// Files under one root, looked up in each search folder in order ("" is the root itself).
class FolderFiles : public ContentFiles {
public:
    FolderFiles(std::filesystem::path root, std::vector<std::string> folders);

    bool exists(std::string_view name) const override;
    std::optional<std::string> read(std::string_view name) const override;

    // The path a name resolves to, when it exists.
    std::optional<std::filesystem::path> locate(std::string_view name) const;
    const std::filesystem::path& root() const { return _root; }

private:
    std::filesystem::path _root;
    std::vector<std::string> _folders;
};

} // namespace cscommon
