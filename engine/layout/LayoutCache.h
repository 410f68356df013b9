#pragma once
// Parsed layout and effect files by name, so that a file is read and parsed once and every later load
// builds its nodes from the kept document (a window opened again, an effect played many times).
//
// An entry remembers the file it was read from, with its size and modification time, and is read again
// when the name resolves elsewhere (search paths changed, an update arrived in front) or the file has
// changed. A file that is missing or does not parse is never kept: the next load tries again.
// Thread-safe; documents handed out stay valid after the entry is dropped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tinyxml2 {
class XMLDocument;
}

namespace eng {

class LayoutCache {
public:
    static LayoutCache& get();

    // The parsed file, or null when it is missing or is not well-formed XML.
    std::shared_ptr<const tinyxml2::XMLDocument> document(const std::string& file);
    // Forgets one file, or all of them.
    void remove(const std::string& file);
    void clear();
    std::size_t size() const;
    // How many times a file was read and parsed (for tests and the benchmark).
    std::uint64_t parses() const;

private:
    struct Entry {
        std::string path; // where the name resolved when it was read
        std::uintmax_t bytes = 0;
        std::int64_t modified = 0;
        std::shared_ptr<const tinyxml2::XMLDocument> document;
    };
    mutable std::mutex _mutex;
    std::unordered_map<std::string, Entry> _files;
    std::uint64_t _parses = 0;
};

} // namespace eng
