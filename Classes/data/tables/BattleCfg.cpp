/*
 * Fills the background decorations and the pendulum settings from their XML files. Each loader
 * reads through an XmlTable and returns what finish() reports, and a lookup by background name
 * gives a copy of its list, empty for an unknown name.
 */
#include "data/tables/BattleCfg.h"

#include "cscommon/table/XmlTable.h"

#include <cctype>

using cscommon::XmlRow;
using cscommon::XmlTable;

bool BgAnimateCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow node : table.rows("node")) {
        if (!node.has("name")) continue;
        std::string key;
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        for (char c : node.view("name"))
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Names differing only in case share a key: after Forest, a node named forest is skipped.
        if (_animates.contains(key)) continue;
        std::vector<BgAnimateInfo> list;
        for (const XmlRow a : node.child("animates").rows("animate"))
            if (a.has("name", "x", "y"))
                list.push_back({a.view("placeTop") == "true", a.real("x"), a.real("y"), a.text("name")});
        _animates.emplace(std::move(key), std::move(list));
    }
    return table.finish();
}

std::vector<BgAnimateInfo> BgAnimateCfg::getBgAnimates(std::string_view name) const {
    auto it = _animates.find(name);
    return it == _animates.end() ? std::vector<BgAnimateInfo>{} : it->second;
}

bool PendulumCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    XmlRow root = table.root();
    // Only a root that exists is checked for its attributes; the reads below run either way.
    if (root && !root.has("minDistance", "calcDelta", "delay"))
        root.fail("the pendulum needs minDistance, calcDelta and delay");
    minDistance = root.integer("minDistance");
    calcDelta = root.integer("calcDelta");
    delay = root.real("delay");
    return table.finish();
}
