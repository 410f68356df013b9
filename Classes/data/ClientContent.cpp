/*
 * Hands out the one file source kept in slot(): an installed one comes first, then the engine's
 * lookup, then a folder source that is built once and kept.
 */
#include "data/ClientContent.h"

#include "core/EngineContentFiles.h"
#include "cscommon/table/AssetFolders.h"
#include "engine/files/FileUtils.h"

#include <cstdlib>

namespace {
std::shared_ptr<const cscommon::ContentFiles>& slot() {
    static std::shared_ptr<const cscommon::ContentFiles> files;
    return files;
}
} // namespace

const cscommon::ContentFiles& clientContent() {
    // Once the application has set the asset search paths, the engine's lookup is the game's.
    static const EngineContentFiles engine;
    if (!slot() && eng::FileUtils::getInstance()->getSearchPaths().size() > 1) return engine;
    if (!slot()) {
        const char* dir = std::getenv("KV_ASSET_DIR");
        slot() =
            std::make_shared<cscommon::FolderFiles>(dir && *dir ? dir : "assets", cscommon::assetFolders());
    }
    return *slot();
}

// Null empties the slot, so the next clientContent() chooses anew. References handed out earlier
// are valid only while something still owns the old files.
void setClientContent(std::shared_ptr<const cscommon::ContentFiles> files) {
    slot() = std::move(files);
}
