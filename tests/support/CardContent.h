#pragma once
// The card battle's content for a test: the baked assets found as the game finds them (the engine's search
// paths over the asset folders), then every card table and show loaded.
#include "cardbattle/view/CardBattleContent.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"

#include <cscommon/table/AssetFolders.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace cardtest {

// The baked assets: KV_ASSET_DIR when set, else the "assets" folder beside the test program's bin folder.
inline std::string assetDir() {
    if (const char* set = std::getenv("KV_ASSET_DIR"); set && *set) return set;
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return (exe.parent_path().parent_path() / "assets").string();
}

// A fresh director over the asset folders, with the card battle's content loaded.
inline void loadCardContent() {
    eng::Director::get().reset();
    eng::FileUtils::getInstance()->reset(assetDir());
    for (const auto& folder : cscommon::assetFolders())
        if (!folder.empty()) eng::FileUtils::getInstance()->addSearchPath(folder);
    CardBattleContent::loadAll();
}

} // namespace cardtest
