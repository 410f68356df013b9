/*
 * Reads the court's ladies from an XML table into a map ordered by uid, then finds them by uid or
 * by text id. Both lookups return pointers into that map, or null when nothing matches, so the
 * table must be loaded first.
 */
#include "features/harem/ConcubineCfg.h"

#include <cstdlib>

#include "cscommon/table/XmlTable.h"

bool ConcubineCfg::initBaseInfoWithXml(const cscommon::ContentFiles& files, std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    bool started = false;
    for (const auto row : table.rows()) {
        // The list starts at the first "concubline" element; from there on every element counts.
        started = started || row.name() == "concubline";
        if (!started) {
            continue;
        }
        // A row lacking one of these stops the load here; ladies stored from earlier rows stay in
        // the map.
        if (!row.has("uid", "strId", "name", "desc", "type", "intimacyMax", "score")) {
            row.fail("a lady needs uid, strId, name, desc, type, intimacyMax and score");
            return table.finish();
        }
        ConcubineBaseInfo lady;
        lady.uid = std::atoi(row.text("uid").c_str());
        lady.strId = row.text("strId");
        lady.name = row.text("name");
        lady.desc = row.text("desc");
        lady.type = std::atoi(row.text("type").c_str());
        lady.intimacyMax = row.real("intimacyMax");
        lady.score = row.real("score");
        // For a repeated uid the first row wins and the later one is dropped.
        _ladies.try_emplace(lady.uid, std::move(lady));
    }
    return table.finish();
}

const ConcubineBaseInfo* ConcubineCfg::getConcubineBaseInfo(int uid) const {
    auto found = _ladies.find(uid);
    return found == _ladies.end() ? nullptr : &found->second;
}

const ConcubineBaseInfo* ConcubineCfg::getConcubineBaseInfo(std::string_view strId) const {
    // The map runs in ascending uid, so the first match is the one with the lowest uid.
    for (const auto& [uid, lady] : _ladies) {
        if (lady.strId == strId) {
            return &lady;
        }
    }
    return nullptr;
}
