/*
 * Loads numbered interface texts from XML rows into one map and looks them up by number; a second
 * load adds to the map and never overwrites it.
 */
#include "core/ChineseCfg.h"

#include <cstdlib>

#include "core/Singleton.h"
#include "cscommon/Log.h"
#include "cscommon/table/XmlTable.h"

ChineseCfg* ChineseCfg::getInstance() {
    return Singleton<ChineseCfg>::getInstance();
}

void ChineseCfg::destroy() {
    Singleton<ChineseCfg>::destroy();
}

bool ChineseCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    cscommon::XmlTable table = cscommon::XmlTable::open(files, path);
    if (!table.ok() || !table.root()) {
        table.finish(); // logs the file and the reason
        return false;
    }
    for (const cscommon::XmlRow row : table.rows()) {
        if (!row.has("index", "value")) {
            continue;
        }
        // The index reads like atoi: leading digits count, none give 0.
        const int index = std::atoi(std::string(row.view("index")).c_str());
        // An index of "12a" is stored as 12. Rows whose index has no leading digits all land on 0,
        // where try_emplace keeps the first and drops the rest.
        _texts.try_emplace(index, row.text("value"));
    }
    return true;
}

std::string ChineseCfg::getChinese(int index) const {
    const auto it = _texts.find(index);
    if (it == _texts.end()) {
        cscommon::logf("not found chinese config of index = {}", index);
        return {};
    }
    return it->second;
}
