#include "features/home/HeaderImgMgr.h"

#include "core/Singleton.h"
#include "cscommon/table/XmlTable.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

HeaderImgMgr* HeaderImgMgr::getInstance() {
    return Singleton<HeaderImgMgr>::getInstance();
}

void HeaderImgMgr::destroy() {
    Singleton<HeaderImgMgr>::destroy();
}

HeaderImgMgr* HeaderImgMgr::getHeaderImgs() {
    auto* files = eng::FileUtils::getInstance();
    if (_names.empty() && files->isFileExist(kFile)) parse(files->getStringFromFile(kFile));
    return this;
}

bool HeaderImgMgr::parse(const std::string& text) {
    const auto table = cscommon::XmlTable::parse(kFile, text);
    if (!table.ok()) {
        eng::log::warn("home", "{}", table.error()->text());
        return false;
    }
    for (const cscommon::XmlRow row : table.rows()) {
        if (row.hasAttribute("value")) _names.push_back(row.text("value"));
    }
    return true;
}
