/*
 * Loads the role tables from XML into plain fields and maps, and answers lookups by level. Each
 * loader reads straight into its members and reports through table.finish(), so a false result can
 * leave them partly filled. Where an index or level repeats, try_emplace keeps the first row.
 */
#include "cscommon/role/csRoleCfg.h"

#include "cscommon/table/XmlTable.h"

namespace cscommon {

namespace {
// A missing element is recorded by require, a missing attribute here. The row is returned either
// way, and reading the absent attribute then gives the fallback.
XmlRow requireWith(const XmlTable& table, const char* name, const char* attr) {
    XmlRow row = table.require(name);
    if (row && !row.has(attr)) row.fail(std::string("<") + name + "> lacks " + attr);
    return row;
}
} // namespace

bool RoleBaseCfg::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    XmlRow liangCao = requireWith(table, "liangCao", "max");
    liangCaoMax = liangCao.integer("max");
    // A missing <recover> is no error: the description stays empty and the loop has no rows.
    XmlRow recover = liangCao.child("recover");
    recoverDesc = recover.text("desc");
    for (const XmlRow row : recover.rows())
        if (row.has("timeLowerLimit", "timeUperLimit", "value"))
            recoverInfos.push_back(
                {row.integer("value"), row.text("timeLowerLimit"), row.text("timeUperLimit")});
    tieXueLingMax = requireWith(table, "tieXueLing", "max").integer("max");
    bool started = false;
    for (const XmlRow node : table.require("cardformation").rows()) {
        // Rows before the first <node> are skipped; after it, an element of another name also
        // counts if it has both attributes.
        started = started || node.name() == "node";
        if (started && node.has("heroid", "index"))
            formation.try_emplace(node.integer("index"), node.text("heroid"));
    }
    return table.finish();
}

bool RoleLvAndExpCfg::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    // An absent and an empty level are both skipped, while one such as "abc" reaches integer() and
    // fails the table.
    for (const XmlRow row : table.rows())
        if (!row.view("level").empty()) levels.try_emplace(row.integer("level"), row.integer("roleExp"));
    return table.finish();
}

int RoleLvAndExpCfg::getRoleExp(int level) const {
    auto it = levels.find(level);
    return it == levels.end() ? 0 : it->second;
}

bool RoleManualAndEndulance::initWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows()) {
        if (!row.has("level")) continue;
        // The two caps are stored apart, so a row may give just one of them.
        if (row.has("tiLiMax")) _tiLiMax.try_emplace(row.integer("level"), row.integer("tiLiMax"));
        if (row.has("naiLiMax")) _naiLiMax.try_emplace(row.integer("level"), row.integer("naiLiMax"));
    }
    return table.finish();
}

int RoleManualAndEndulance::getMaxManual(int level) const {
    auto it = _tiLiMax.find(level);
    return it == _tiLiMax.end() ? 0 : it->second;
}

int RoleManualAndEndulance::getMaxRecoverEndulace(int level) const {
    auto it = _naiLiMax.find(level);
    return it == _naiLiMax.end() ? 0 : it->second;
}

} // namespace cscommon
