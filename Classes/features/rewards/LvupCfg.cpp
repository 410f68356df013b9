/*
 * Loads the growth gift packages from an XML table into a map keyed by role level and looks them
 * up there; until a load has run, lookups find nothing.
 */
#include "features/rewards/LvupCfg.h"

#include "core/Singleton.h"
#include "cscommon/table/XmlTable.h"

lvupCfg* lvupCfg::getInstance() {
    return Singleton<lvupCfg>::getInstance();
}

void lvupCfg::destroy() {
    Singleton<lvupCfg>::destroy();
}

bool lvupCfg::initDataWithXml(const cscommon::ContentFiles& files, const char* path) {
    const auto table = cscommon::XmlTable::open(files, path);
    if (!table.ok()) return false;
    // Cleared after the open check, so a table that fails to open leaves the packages already
    // loaded in place.
    m_packages.clear();
    for (const auto row : table.rows("package")) {
        if (!row.has("level")) continue;
        LvupCfgPackage package{row.integer("level"), row.text("title"), {}};
        for (const auto gift : row.rows("gift")) {
            if (gift.has("goodsId")) package.goods.emplace_back(gift.text("goodsId"), gift.integer("num", 1));
        }
        // emplace keeps the first of two packages with the same level.
        m_packages.emplace(package.level, std::move(package));
    }
    return table.finish();
}

const LvupCfgPackage* lvupCfg::package(int level) const {
    const auto found = m_packages.find(level);
    return found == m_packages.end() ? nullptr : &found->second;
}
