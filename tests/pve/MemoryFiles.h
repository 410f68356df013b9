#pragma once
// Content files held in memory, so that a test states exactly the tables it reads.

#include <map>
#include <string>

#include "cscommon/table/ContentFiles.h"

namespace pvetest {

class MemoryFiles : public cscommon::ContentFiles {
public:
    std::map<std::string, std::string, std::less<>> files;

    bool exists(std::string_view name) const override { return files.find(name) != files.end(); }
    std::optional<std::string> read(std::string_view name) const override {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

} // namespace pvetest
