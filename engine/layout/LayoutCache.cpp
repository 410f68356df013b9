/*
 * Resolves the name and stamps the file on each request, and answers from the map only if path,
 * size and time all match. Otherwise it reads and parses the file and stores the result under the
 * requested name. One mutex guards the map and the parse counter.
 */
#include "engine/layout/LayoutCache.h"

#include "engine/files/FileUtils.h"

#include <tinyxml2.h>

#include <filesystem>
#include <system_error>

namespace eng {
namespace {

// Size and modification time of a file; false when it cannot be read.
bool stamp(const std::string& path, std::uintmax_t& bytes, std::int64_t& modified) {
    std::error_code ec;
    bytes = std::filesystem::file_size(path, ec);
    if (ec) return false;
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return false;
    modified = static_cast<std::int64_t>(time.time_since_epoch().count());
    return true;
}

} // namespace

LayoutCache& LayoutCache::get() {
    static LayoutCache* cache = new LayoutCache; // outlives the nodes built at exit
    return *cache;
}

std::shared_ptr<const tinyxml2::XMLDocument> LayoutCache::document(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(file);
    std::uintmax_t bytes = 0;
    std::int64_t modified = 0;
    const bool readable = !path.empty() && stamp(path, bytes, modified);
    {
        // Held only for the lookup, not while reading and parsing. Two threads that miss together
        // may both parse; the later entry replaces the earlier.
        std::lock_guard lock(_mutex);
        auto it = _files.find(file);
        if (it != _files.end()) {
            const Entry& e = it->second;
            if (readable && e.path == path && e.bytes == bytes && e.modified == modified) return e.document;
            _files.erase(it);
        }
    }
    if (!readable) return nullptr;
    const std::string xml = files->getStringFromFile(path);
    auto doc = std::make_shared<tinyxml2::XMLDocument>();
    const bool parsed = !xml.empty() && doc->Parse(xml.data(), xml.size()) == tinyxml2::XML_SUCCESS &&
                        doc->RootElement() != nullptr;
    std::lock_guard lock(_mutex);
    // Counts failed parses too, and empty files.
    ++_parses;
    if (!parsed) return nullptr;
    // The stamp dates from before the read, so a file changed in between no longer matches and is
    // read again next time.
    _files[file] = Entry{path, bytes, modified, doc};
    return doc;
}

void LayoutCache::remove(const std::string& file) {
    std::lock_guard lock(_mutex);
    _files.erase(file);
}

void LayoutCache::clear() {
    std::lock_guard lock(_mutex);
    _files.clear();
}

std::size_t LayoutCache::size() const {
    std::lock_guard lock(_mutex);
    return _files.size();
}

std::uint64_t LayoutCache::parses() const {
    std::lock_guard lock(_mutex);
    return _parses;
}

} // namespace eng
