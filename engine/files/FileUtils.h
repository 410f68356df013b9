#pragma once
// Finds and reads the game's files: a list of resource roots (the content folder, and the updater's storage
// in front of it once an update has arrived) combined with a list of search paths, first hit wins.
//
// A name is bare ("heroAttribute.xml"), has folders ("ccsRes/LoginLayer.csb") or is absolute. Relative
// names never climb out of a root ("../" is refused), and an absolute name is read only when it lies inside
// a root, an absolute search path or the writable folder, so a name that came from outside data cannot
// reach any other file. Lookups are quiet: a miss is a return value, never a log line.
// Thread-safe: the updater and the network threads read files too. Once made, it is also where the
// engine's own loaders (textures, sheets, fonts, shader files) read from.
#include <cstdint>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Resource roots are absolute folders; the first one is the content folder.
    void setContentRoot(const std::string& dir);
    void addResourceRoot(const std::string& dir, bool front);
    std::vector<std::string> getResourceRoots() const;

    // Search paths are tried in order; the defaults ("" = the root itself) come first, then the appended
    // ones. A relative search path is tried under each root, an absolute one stands alone.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths); // replaces the appended ones
    std::vector<std::string> getSearchPaths() const;

    // Full path of the first existing file (or folder) for the name, or "" when there is none.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& name) const;

    // Whole-file reads; a missing or unreadable file reads as empty.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<std::uint8_t> getDataFromFile(const std::string& name) const;

    // The folder the game may write to; always ends in "/". Created when set.
    void setWritablePath(const std::string& dir);
    std::string getWritablePath() const;

    // Writes through a temporary file that is then renamed, so a crash leaves the old file whole.
    // Only inside the writable folder (a relative name is taken relative to it). False on failure.
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool removeFile(const std::string& path) const;
    bool createDirectories(const std::string& path) const;

    static bool isAbsolutePath(const std::string& path);
    // True when a relative name stays below its folder: no "..", no empty or absolute start.
    static bool isSafeRelativePath(const std::string& name);

    // Back to a single content root, the default search path and no writable folder.
    void reset(const std::string& contentRoot);

    // Drops the lookup cache (after files appear on disk, say after an update).
    void purgeCache() const;

private:
    FileUtils();
    std::string resolveLocked(const std::string& name) const;
    bool insideAllowedFolder(const std::string& absolute) const;
    std::string writableTarget(const std::string& path) const;

    mutable std::shared_mutex _mutex;
    std::vector<std::string> _roots;       // absolute, each ending in "/"
    std::vector<std::string> _searchPaths; // defaults first, then appended; "" or ending in "/"
    std::string _writable;
    mutable std::mutex _cacheMutex;
    mutable std::unordered_map<std::string, std::string> _cache;
};

} // namespace eng
