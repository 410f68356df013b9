#pragma once
// Table names as the client asks for them ("chapter/c1m1.xml"), looked up in the game's asset
// folders in the client's search order over the sandbox's asset root, so that both read one file.

#include <string>

#include "cscommon/table/AssetFolders.h"
#include "cscommon/table/ContentFiles.h"

namespace sandbox::pve {

class SearchedFiles : public cscommon::ContentFiles {
public:
    explicit SearchedFiles(const cscommon::ContentFiles& base) : _base(base) {}

    bool exists(std::string_view name) const override { return !resolve(name).empty(); }
    std::optional<std::string> read(std::string_view name) const override {
        const std::string found = resolve(name);
        if (found.empty()) return std::nullopt;
        return _base.read(found);
    }

private:
    std::string resolve(std::string_view name) const {
        if (!cscommon::isSafeContentName(name)) return {};
        for (const std::string& folder : cscommon::assetFolders()) {
            std::string candidate = folder.empty() ? std::string(name) : folder + "/" + std::string(name);
            if (_base.exists(candidate)) return candidate;
        }
        return {};
    }

    const cscommon::ContentFiles& _base;
};

} // namespace sandbox::pve
