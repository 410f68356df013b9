/*
 * Turns the tavern's progress text into a record and back, and works out from a record and the
 * hero table which heroes can open. Reading and writing mirror each other, so a change to one
 * needs the same change in the other. The questions about a column's last hero or its counts
 * combine isCanOpen and checkExsit. No record is kept here; callers pass one in each time.
 */
#include "cscommon/hero/csHeroOnlyCodeMgr.h"

#include "cscommon/hero/HeroTables.h"

#include <fmt/format.h>

#include <algorithm>

namespace cscommon {

namespace {
constexpr size_t HeaderLength = 8; // four two-digit numbers
// Must not exceed 3: three bits reach 7, which fits one decimal digit, while four would reach 15.
constexpr int BitsPerDigit = 3;

bool allDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
int twoDigits(std::string_view s, size_t at) {
    return (s[at] - '0') * 10 + (s[at + 1] - '0');
}
} // namespace

csHeroOnlyCodeMgr* csHeroOnlyCodeMgr::getInstance() {
    static csHeroOnlyCodeMgr instance;
    return &instance;
}

const HeroBaseCfg& csHeroOnlyCodeMgr::heroes() const {
    return _heroes ? *_heroes : csHeroCfg::getInstance()->heroBase;
}

csHeroOnlyCode csHeroOnlyCodeMgr::parserCodeString(std::string_view text) {
    // The length needs its own test because allDigits is true for an empty text. Past this line
    // the fixed offsets and the subtractions of '0' hold.
    if (text.size() < HeaderLength || !allDigits(text)) return {};
    csHeroOnlyCode record;
    record.columnCount = twoDigits(text, 0);
    record.selectLimit = twoDigits(text, 2);
    record.selectedColumn = twoDigits(text, 4);
    record.selectProgress = twoDigits(text, 6);
    // The packed number, least significant digit first; leading zeros carry no bits.
    std::string_view packed = text.substr(HeaderLength);
    // For an all-zero number find_first_not_of gives npos, which min turns into the whole length,
    // leaving no digits.
    packed.remove_prefix(std::min(packed.find_first_not_of('0'), packed.size()));
    // From the right, "13" gives 3 as bits 1,1,0 and then 1 as 1,0,0, so columns 1, 2 and 4 are
    // open.
    for (auto it = packed.rbegin(); it != packed.rend(); ++it) {
        const int d = *it - '0';
        for (int b = 0; b < BitsPerDigit; ++b)
            record.columnBits.push_back(((d >> b) & 1) != 0);
    }
    // Restores closed columns lost with the leading zeros. The list is not shortened, so it may
    // run past columnCount.
    if (record.columnBits.size() < static_cast<size_t>(record.columnCount))
        record.columnBits.resize(static_cast<size_t>(record.columnCount), false);
    // A selected column outside the list sets nothing.
    if (record.selectedColumn >= 1 && static_cast<size_t>(record.selectedColumn) <= record.columnBits.size())
        record.columnBits[record.selectedColumn - 1] = true;
    return record;
}

std::string csHeroOnlyCodeMgr::parserCodeStruct(const csHeroOnlyCode& record) {
    // Written digit by digit so that any number of columns fits: lowest first, turned round at the end.
    std::string packed;
    for (size_t i = 0; i < record.columnBits.size(); i += BitsPerDigit) {
        int digit = 0;
        for (int b = 0; b < BitsPerDigit && i + b < record.columnBits.size(); ++b)
            if (record.columnBits[i + b]) digit |= 1 << b;
        packed.push_back(static_cast<char>('0' + digit));
    }
    // The highest digits are at the back here: bits 1,1,0,1,0,0,0 give "310", cut to "31" and
    // reversed to "13".
    while (!packed.empty() && packed.back() == '0')
        packed.pop_back();
    if (packed.empty()) packed.push_back('0');
    std::reverse(packed.begin(), packed.end());
    return fmt::format("{:02d}{:02d}{:02d}{:02d}{}", record.columnCount, record.selectLimit,
                       record.selectedColumn, record.selectProgress, packed);
}

std::string csHeroOnlyCodeMgr::setNextSelect(std::string_view text) {
    csHeroOnlyCode record = parserCodeString(text);
    // A finished column stays open because parsing has already set its bit: "030502050" becomes
    // "030500002".
    if (record.selectProgress == record.selectLimit) {
        record.selectedColumn = 0;
        record.selectProgress = 0;
    } else {
        ++record.selectProgress;
    }
    return parserCodeStruct(record);
}

bool csHeroOnlyCodeMgr::checkExsit(int code) const {
    return !heroes().getHeroIdByCode(code).empty();
}

std::string csHeroOnlyCodeMgr::getHeroIdByCode(int code) const {
    return heroes().getHeroIdByCode(code);
}

bool csHeroOnlyCodeMgr::isCanSelectCol(const csHeroOnlyCode& record) {
    return record.selectedColumn + record.selectProgress == 0;
}

bool csHeroOnlyCodeMgr::isColOpen(int code, const csHeroOnlyCode& record) {
    const int col = getColRowByCode(code).first;
    if (col < 1 || static_cast<size_t>(col) > record.columnBits.size()) return false;
    return record.columnBits[col - 1];
}

bool csHeroOnlyCodeMgr::isCanOpen(int code, const csHeroOnlyCode& record) const {
    const auto [col, row] = getColRowByCode(code);
    if (!checkExsit(code) || col < 1 || static_cast<size_t>(col) > record.columnBits.size()) return false;
    // Must come before the bit test, since parsing sets the selected column's bit and that would
    // open all its rows. With progress 3 in column 2, codes 21 to 23 can open and 24 cannot.
    if (col == record.selectedColumn) return record.selectProgress >= row;
    if (isCanSelectCol(record) && row == 1) return true;
    return record.columnBits[col - 1];
}

bool csHeroOnlyCodeMgr::isLastHeroOfCol(int code) const {
    // For row 9, code + 1 is row 0 of the next column, so this relies on no hero having such a
    // code.
    return checkExsit(code) && !checkExsit(code + 1);
}

bool csHeroOnlyCodeMgr::isLastHeroCanOpenOfCol(int code, const csHeroOnlyCode& record) const {
    return checkExsit(code) && isCanOpen(code, record) && !isCanOpen(code + 1, record);
}

// With heroes 21 to 25 and progress 3 in selected column 2 this gives 23. When none can open it
// gives the column's last hero, 25, so the result alone does not prove that anything is open.
int csHeroOnlyCodeMgr::getLastCanOpenOfCol(int col, const csHeroOnlyCode& record) const {
    for (int row = 1; row <= RowsPerColumn; ++row) {
        const int code = getCodeByColRow(col, row);
        if (isLastHeroCanOpenOfCol(code, record) || isLastHeroOfCol(code)) return code;
    }
    return getCodeByColRow(col, RowsPerColumn);
}

std::pair<int, int> csHeroOnlyCodeMgr::getProgressOfCol(int col, const csHeroOnlyCode& record) const {
    std::pair<int, int> progress{0, 0};
    for (int row = 1; row <= RowsPerColumn; ++row) {
        const int code = getCodeByColRow(col, row);
        if (isCanOpen(code, record)) ++progress.first;
        if (checkExsit(code)) ++progress.second;
    }
    return progress;
}

} // namespace cscommon
