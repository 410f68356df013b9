/*
 * Gathers horse data by grade from XML tables. The base and attribute loaders write different
 * fields of the same _horses entry, so they can run in either order, and a grade found in only one
 * source keeps defaults for the rest. Refine prices live in a map of their own, numbered by their
 * position in the file.
 */
#include "cscommon/goods/csHorseCfg.h"

#include "cscommon/table/XmlTable.h"

namespace cscommon {

namespace {
constexpr int HorseWeiZhi = 5; // the mount slot in the equipment table
}

bool csHorseCfg::initBaseWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows()) {
        // The equipment table also lists other slots, so rows that are not mounts are passed over.
        if (!row.has("weiZhi", "id", "name", "xingJi") || row.integer("weiZhi") != HorseWeiZhi) continue;
        // operator[] creates the entry or reuses the one made by the attribute loader. When a
        // grade is listed twice, the later row overwrites the earlier one.
        HorseBaseInfo& horse = _horses[row.integer("xingJi")];
        horse.pinJie = row.integer("xingJi");
        horse.id = row.text("id");
        horse.name = row.text("name");
    }
    return table.finish();
}

bool csHorseCfg::initAttrWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow row : table.rows()) {
        if (!row.has("pinJie", "liMax", "liMin", "zhuanMax", "zhuanMin")) continue;
        HorseBaseInfo& horse = _horses[row.integer("pinJie")];
        horse.pinJie = row.integer("pinJie");
        horse.liMax = row.integer("liMax");
        horse.liMin = row.integer("liMin");
        horse.zhuanMax = row.integer("zhuanMax");
        horse.zhuanMin = row.integer("zhuanMin");
    }
    return table.finish();
}

bool csHorseCfg::initRefineWithXMLFile(const ContentFiles& files, std::string_view path) {
    XmlTable table = XmlTable::open(files, path);
    for (const XmlRow grade : table.require("wash").rows()) {
        // The column is spelled with a small j here, unlike pinJie in the attribute table.
        if (!grade.has("pinjie")) continue;
        auto& costs = _refines[grade.integer("pinjie")];
        int n = 0;
        for (const XmlRow refine : grade.rows()) {
            if (!refine.has("type", "value")) continue;
            HorseRefineCost cost{refine.integer("value"),
                                 refine.integer("type") == 0 ? MoneyCopper : MoneyIngot};
            // Only rows with both columns advance n, so a list of valid, incomplete, valid gives
            // refines 1 and 2 with no gap. That keeps the map size equal to the highest refine
            // number, which getMaxRefineTimes relies on.
            costs.try_emplace(++n, cost);
        }
    }
    return table.finish();
}

const HorseBaseInfo* csHorseCfg::getHorseBaseInfo(int grade) const {
    auto it = _horses.find(grade);
    return it == _horses.end() ? nullptr : &it->second;
}

std::string csHorseCfg::getHorseId(int grade) const {
    const HorseBaseInfo* horse = getHorseBaseInfo(grade);
    return horse ? horse->id : std::string();
}

std::string csHorseCfg::getHorseName(int grade) const {
    const HorseBaseInfo* horse = getHorseBaseInfo(grade);
    return horse ? horse->name : std::string();
}

int csHorseCfg::getMaxRefineTimes(int grade) const {
    auto it = _refines.find(grade);
    return it == _refines.end() ? 0 : static_cast<int>(it->second.size());
}

const HorseRefineCost* csHorseCfg::getHorseRefineCost(int grade, int n) const {
    auto it = _refines.find(grade);
    // A grade whose rows were all skipped still has an empty map, and rbegin() must not be
    // dereferenced on that.
    if (it == _refines.end() || it->second.empty()) return nullptr;
    auto cost = it->second.find(n);
    if (cost != it->second.end()) return &cost->second;
    if (n < 1) return nullptr;
    // With three listed refines, n = 2 gives the second price, n = 7 gives the third, and n = 0
    // has already returned null.
    return &it->second.rbegin()->second;
}

} // namespace cscommon
