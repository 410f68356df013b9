#pragma once
// The whole bootstrap over the baked starter content, as the game loads it at start-up, for tests whose
// rules read the real tables.

#include "support/SourceTree.h"
#include <cstdlib>

#include "cscommon/table/AssetFolders.h"
#include "cscommon/table/ContentFiles.h"
#include "data/BootSteps.h"
#include "data/GoodsBaseData.h"

namespace startertables {

inline cscommon::FolderFiles bakedFiles() {
    const char* dir = std::getenv("KV_ASSET_DIR");
    return cscommon::FolderFiles(dir && *dir ? dir : testsupport::assetDir(), cscommon::assetFolders());
}

// Empties every table and loads them all again; false when a step fails.
inline bool load() {
    GoodsBaseData::destroy();
    destroyBootTables();
    return GoodsBaseData::create(bakedFiles()) != nullptr;
}

inline void unload() {
    GoodsBaseData::destroy();
    destroyBootTables();
}

} // namespace startertables
