#include "core/EngineContentFiles.h"

#include "engine/files/FileUtils.h"

#include <fstream>
#include <sstream>

bool EngineContentFiles::exists(std::string_view name) const {
    return cscommon::isSafeContentName(name) && eng::FileUtils::getInstance()->isFileExist(std::string(name));
}

std::optional<std::string> EngineContentFiles::read(std::string_view name) const {
    if (!cscommon::isSafeContentName(name)) return std::nullopt;
    // An empty file and a missing one read alike through the engine, so ask for the path first.
    const std::string path = eng::FileUtils::getInstance()->fullPathForFilename(std::string(name));
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}
