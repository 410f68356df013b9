/*
 * Merges three sections of the showcase file into one map from key to amount, where the first
 * entry under a key wins.
 */
#include "data/tables/CeShiCfg.h"

#include "cscommon/table/XmlTable.h"

using cscommon::XmlRow;
using cscommon::XmlTable;

bool CeShiCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    // The prefix keeps heroes apart from goods in the shared map: hero 12 is stored as wj_12.
    for (const XmlRow node : table.require("hero").rows("node"))
        if (node.has("id", "num"))
            _goods.try_emplace(std::string(HeroPrefix) + node.text("id"), node.integer("num"));
    for (const XmlRow node : table.require("goods").rows("node"))
        if (node.has("id", "num")) _goods.try_emplace(node.text("id"), node.integer("num"));
    XmlRow money = table.require("realMoney");
    if (money.has("value")) _goods.try_emplace(std::string(RealMoneyKey), money.integer("value"));
    return table.finish();
}
