#pragma once
// Tables held in memory, so that each test states exactly the files it reads.

#include "cscommon/table/ContentFiles.h"

#include <map>
#include <string>

namespace tabletest {

class MemoryFiles : public cscommon::ContentFiles {
public:
    MemoryFiles() = default;
    MemoryFiles(std::initializer_list<std::pair<const std::string, std::string>> init) : files(init) {}
    std::map<std::string, std::string, std::less<>> files;

    bool exists(std::string_view name) const override { return files.find(name) != files.end(); }
    std::optional<std::string> read(std::string_view name) const override {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

} // namespace tabletest
