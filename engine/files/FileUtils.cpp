/*
 * Turns names into full paths and does the reads and writes on them. Each read goes through
 * resolveLocked, which tries the search paths in order against the roots and remembers hits found
 * under a root; each write goes through writableTarget, which yields an empty string for a target
 * outside the writable folder. _mutex guards the roots, the search paths and the writable folder,
 * and _cacheMutex the cache; where both are needed, _mutex is taken first. A change to the roots
 * or search paths must purge the cache, or old hits would go on answering.
 */
#include "engine/files/FileUtils.h"

#include "engine/base/Assets.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace eng {
namespace {

// The closing slash makes prefix tests stop at folder borders: "/data/app/" is no prefix of
// "/data/app2/x". An empty string stays empty, since as a search path it stands for the root
// itself.
std::string asFolder(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// Works on the text alone: "/data/app/../x" becomes "/data/x" without a look at the disk, so the
// path need not exist.
std::string normalised(const std::string& path) {
    return fs::path(path).lexically_normal().generic_string();
}

// Both arguments must be normalised already, and folder must end in a slash. An empty folder
// contains nothing; without that test an unset writable folder would match every path.
bool isInside(const std::string& path, const std::string& folder) {
    return !folder.empty() && path.size() >= folder.size() && path.compare(0, folder.size(), folder) == 0;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : _searchPaths{""} {
    std::error_code ec;
    _roots.push_back(asFolder(fs::current_path(ec).generic_string()));
    // From now on the engine's own loaders (pictures, sheets, fonts, shaders) read through the search paths.
    assets::setReader([this](const std::string& name) { return getDataFromFile(name); },
                      [this](const std::string& name) { return isFileExist(name); });
}

void FileUtils::setContentRoot(const std::string& dir) {
    std::unique_lock lock(_mutex);
    std::string root = asFolder(normalised(fs::absolute(dir).generic_string()));
    if (_roots.empty())
        _roots.push_back(root);
    else
        _roots.back() = root;
    purgeCache();
}

void FileUtils::addResourceRoot(const std::string& dir, bool front) {
    std::unique_lock lock(_mutex);
    std::string root = asFolder(normalised(fs::absolute(dir).generic_string()));
    // Erased first, so adding a known root moves it to the asked end instead of listing it twice.
    std::erase(_roots, root);
    if (front)
        _roots.insert(_roots.begin(), root);
    else
        _roots.push_back(root);
    purgeCache();
}

std::vector<std::string> FileUtils::getResourceRoots() const {
    std::shared_lock lock(_mutex);
    return _roots;
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::unique_lock lock(_mutex);
    std::string entry = path.empty() ? std::string() : asFolder(path);
    if (std::find(_searchPaths.begin(), _searchPaths.end(), entry) != _searchPaths.end()) return;
    if (front)
        _searchPaths.insert(_searchPaths.begin(), entry);
    else
        _searchPaths.push_back(entry);
    purgeCache();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::unique_lock lock(_mutex);
    _searchPaths = {""};
    for (const auto& p : paths) {
        std::string entry = p.empty() ? std::string() : asFolder(p);
        if (std::find(_searchPaths.begin(), _searchPaths.end(), entry) == _searchPaths.end())
            _searchPaths.push_back(entry);
    }
    purgeCache();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::shared_lock lock(_mutex);
    return _searchPaths;
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

bool FileUtils::isSafeRelativePath(const std::string& name) {
    if (name.empty() || isAbsolutePath(name) || name.find('\\') != std::string::npos) return false;
    if (name.find('\0') != std::string::npos) return false;
    std::stringstream parts(name);
    std::string part;
    // A ".." part is refused even in "a/../b", which would stay inside; a name such as "a..b"
    // passes because whole parts are compared.
    while (std::getline(parts, part, '/'))
        if (part == "..") return false;
    return true;
}

bool FileUtils::insideAllowedFolder(const std::string& absolute) const {
    std::string path = normalised(absolute);
    for (const auto& root : _roots)
        if (isInside(path, root)) return true;
    for (const auto& sp : _searchPaths)
        if (isAbsolutePath(sp) && isInside(path, normalised(sp) + "/")) return true;
    return isInside(path, _writable);
}

// The caller holds _mutex, shared or exclusive. Misses are not cached, so a file that appears
// later is found without a purge; a cached hit is returned without another look at the disk.
std::string FileUtils::resolveLocked(const std::string& name) const {
    if (name.empty()) return {};
    if (isAbsolutePath(name))
        return insideAllowedFolder(name) && exists(name) ? normalised(name) : std::string();
    if (!isSafeRelativePath(name)) return {};
    {
        // Readers share _mutex, so several can be here at once; the cache they write to needs its
        // own lock.
        std::lock_guard cacheLock(_cacheMutex);
        auto hit = _cache.find(name);
        if (hit != _cache.end()) return hit->second;
    }
    // The search path is the outer loop: with paths "" and "res/" and roots A/ and B/, the order
    // is A/name, B/name, A/res/name, B/res/name. So a hit in a later root beats one under a later
    // search path.
    for (const auto& sp : _searchPaths) {
        if (isAbsolutePath(sp)) {
            std::string candidate = sp + name;
            if (exists(candidate)) return candidate;
            continue;
        }
        for (const auto& root : _roots) {
            std::string candidate = root + sp + name;
            if (!exists(candidate)) continue;
            std::lock_guard cacheLock(_cacheMutex);
            _cache.emplace(name, candidate);
            return candidate;
        }
    }
    return {};
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    std::shared_lock lock(_mutex);
    return resolveLocked(name);
}

// Only the first hit is looked at: a folder of that name found earlier hides a file further on.
bool FileUtils::isFileExist(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool FileUtils::isDirectoryExist(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    auto data = getDataFromFile(name);
    return std::string(data.begin(), data.end());
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void FileUtils::setWritablePath(const std::string& dir) {
    std::unique_lock lock(_mutex);
    _writable = asFolder(normalised(fs::absolute(dir).generic_string()));
    std::error_code ec;
    fs::create_directories(_writable, ec);
}

std::string FileUtils::getWritablePath() const {
    std::shared_lock lock(_mutex);
    return _writable;
}

std::string FileUtils::writableTarget(const std::string& path) const {
    std::shared_lock lock(_mutex);
    if (_writable.empty()) return {};
    if (isAbsolutePath(path)) {
        std::string full = normalised(path);
        return isInside(full, _writable) ? full : std::string();
    }
    return isSafeRelativePath(path) ? _writable + path : std::string();
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    std::string target = writableTarget(path);
    if (target.empty()) return false;
    std::error_code ec;
    fs::create_directories(fs::path(target).parent_path(), ec);
    // The temporary file lies beside its target, since a rename replaces a file in one step only
    // within one file system. The random suffix keeps two writers of the same target apart.
    std::string temp = target + ".tmp" + std::to_string(std::random_device{}());
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    purgeCache();
    return true;
}

bool FileUtils::removeFile(const std::string& path) const {
    std::string target = writableTarget(path);
    if (target.empty()) return false;
    std::error_code ec;
    bool removed = fs::remove(target, ec);
    purgeCache();
    return removed && !ec;
}

bool FileUtils::createDirectories(const std::string& path) const {
    std::string target = writableTarget(path);
    if (target.empty()) return false;
    std::error_code ec;
    fs::create_directories(target, ec);
    // Asks the disk for the outcome, since create_directories also returns false when the folder
    // was already there.
    return fs::is_directory(target, ec);
}

void FileUtils::reset(const std::string& contentRoot) {
    std::unique_lock lock(_mutex);
    _roots = {asFolder(normalised(fs::absolute(contentRoot).generic_string()))};
    _searchPaths = {""};
    // Until setWritablePath is called again, writableTarget yields nothing and each write, removal
    // or folder creation fails.
    _writable.clear();
    purgeCache();
}

// Takes _cacheMutex alone, so callers may already hold _mutex.
void FileUtils::purgeCache() const {
    std::lock_guard cacheLock(_cacheMutex);
    _cache.clear();
}

} // namespace eng
