#include "data/ClientContent.h"

#include "cscommon/table/AssetFolders.h"

#include <cstdlib>

namespace {
std::shared_ptr<const cscommon::ContentFiles>& slot() {
    static std::shared_ptr<const cscommon::ContentFiles> files;
    return files;
}
} // namespace

const cscommon::ContentFiles& clientContent() {
    if (!slot()) {
        const char* dir = std::getenv("KV_ASSET_DIR");
        slot() =
            std::make_shared<cscommon::FolderFiles>(dir && *dir ? dir : "assets", cscommon::assetFolders());
    }
    return *slot();
}

void setClientContent(std::shared_ptr<const cscommon::ContentFiles> files) {
    slot() = std::move(files);
}
