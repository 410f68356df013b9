/*
 * Reads the guild's rules from an XML table into plain fields and answers questions from them;
 * until it is read, the fields hold zeros.
 */
#include "features/social/guild/GuildCfg.h"

#include "cscommon/table/XmlTable.h"

namespace {
constexpr int kMinutesPerHour = 60;

// Takes both values or neither, so a time never mixes a read hour with a default minute.
void readPair(const cscommon::XmlRow& row, const char* first, const char* second, int& a, int& b) {
    if (!row.has(first, second)) return;
    a = row.integer(first);
    b = row.integer(second);
}
} // namespace

bool GuildCfg::initWithXMLFile(const cscommon::ContentFiles& files, std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    if (!table.root()) return table.finish();
    readPair(table.child("GuildTransiptOpenTime"), "hour", "min", _openHour, _openMinute);
    readPair(table.child("GuildTransiptCloseTime"), "hour", "min", _closeHour, _closeMinute);
    readPair(table.child("guildtili"), "maxGiveTime", "maxHarvestTime", _sendLimit, _receiveLimit);
    readPair(table.child("CreateCondition"), "roleLevel", "gameMoney", _createLevel, _createCopper);
    for (const auto office : table.child("Office").rows()) {
        // try_emplace keeps the first row when a position is listed twice.
        if (office.has("position", "maxNum"))
            _officeSizes.try_emplace(office.integer("position"), office.integer("maxNum"));
    }
    return table.finish();
}

int GuildCfg::getMaxNum_OfficeType(int office) const {
    const auto found = _officeSizes.find(office);
    return found == _officeSizes.end() ? 1 : found->second;
}

// With 12:30 to 14:00 the bounds are 750 and 840: 13:59 (839) is open, 14:00 is not. The opening
// must come earlier in the day than the closing for any minute to match.
bool GuildCfg::isOpenAt(int hour, int minute) const {
    const int now = hour * kMinutesPerHour + minute;
    return _openHour * kMinutesPerHour + _openMinute <= now &&
           now < _closeHour * kMinutesPerHour + _closeMinute;
}
