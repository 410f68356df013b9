/*
 * Flattens blocks of tips into one map keyed by block begin plus tip index, from which getTips
 * reads.
 */
#include "data/tables/csTipsCfg.h"

#include "cscommon/table/XmlTable.h"

using cscommon::XmlRow;
using cscommon::XmlTable;

bool csTipsCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow block : table.rows()) {
        if (!block.has("begin")) continue;
        const int begin = block.integer("begin");
        // With begin 100, index 3 is stored as 103. If blocks overlap, the tip read first keeps
        // the number.
        for (const XmlRow tip : block.rows())
            if (tip.has("index", "value")) _tips.try_emplace(begin + tip.integer("index"), tip.text("value"));
    }
    return table.finish();
}

std::string csTipsCfg::getTips(int n) const {
    auto it = _tips.find(n);
    return it == _tips.end() ? std::string() : it->second;
}
