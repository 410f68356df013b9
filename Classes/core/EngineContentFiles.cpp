#include "core/EngineContentFiles.h"

#include "engine/files/FileUtils.h"

bool EngineContentFiles::exists(std::string_view name) const {
    return cscommon::isSafeContentName(name) && eng::FileUtils::getInstance()->isFileExist(std::string(name));
}

std::optional<std::string> EngineContentFiles::read(std::string_view name) const {
    if (!exists(name)) {
        return std::nullopt;
    }
    return eng::FileUtils::getInstance()->getStringFromFile(std::string(name));
}
