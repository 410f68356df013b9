#pragma once
// Content files held in memory, so that a test states exactly the tables it reads.

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "cscommon/table/ContentFiles.h"

namespace testsupport {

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

} // namespace testsupport
