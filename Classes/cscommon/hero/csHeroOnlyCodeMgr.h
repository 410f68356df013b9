#pragma once
// The tavern's progress text ("hero only code"): which tavern columns are open, which column is being worked
// through and how far. The text is "%02d%02d%02d%02d%d" of columnCount, selectLimit, selectedColumn,
// selectProgress and the packed column bits: bit i is worth 2^(i mod 3) * 10^(i div 3), so each decimal digit
// holds three bits. A tavern code is column * 10 + row, rows 1 to 9.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cscommon {

class HeroBaseCfg;

struct csHeroOnlyCode {
    int columnCount = 0;
    int selectLimit = 0;
    int selectedColumn = 0; // 1-based; 0 none
    int selectProgress = 0;
    std::vector<bool> columnBits; // bit c-1: column c is open
    bool operator==(const csHeroOnlyCode&) const = default;
};

class csHeroOnlyCodeMgr {
public:
    static constexpr int RowsPerColumn = 9;

    // Answers about heroes from `heroes`, or from the client's hero table when none is given.
    explicit csHeroOnlyCodeMgr(const HeroBaseCfg* heroes = nullptr) : _heroes(heroes) {}
    static csHeroOnlyCodeMgr* getInstance();

    static int getCodeByColRow(int col, int row) { return col * 10 + row; }
    static std::pair<int, int> getColRowByCode(int code) { return {code / 10, code % 10}; }

    // A text too short for the four numbers, or with anything but digits, gives an empty record.
    static csHeroOnlyCode parserCodeString(std::string_view text);
    static std::string parserCodeStruct(const csHeroOnlyCode& record);
    static std::string setNextSelect(std::string_view text);

    bool checkExsit(int code) const;
    std::string getHeroIdByCode(int code) const;
    std::string getHeroIdByColRow(int col, int row) const {
        return getHeroIdByCode(getCodeByColRow(col, row));
    }
    static bool isCanSelectCol(const csHeroOnlyCode& record);
    static bool isColOpen(int code, const csHeroOnlyCode& record);
    bool isCanOpen(int code, const csHeroOnlyCode& record) const;
    bool isLastHeroOfCol(int code) const;
    bool isLastHeroCanOpenOfCol(int code, const csHeroOnlyCode& record) const;
    int getLastCanOpenOfCol(int col, const csHeroOnlyCode& record) const;
    // (openable heroes, existing heroes) over rows 1-9.
    std::pair<int, int> getProgressOfCol(int col, const csHeroOnlyCode& record) const;

private:
    const HeroBaseCfg& heroes() const;
    const HeroBaseCfg* _heroes;
};

} // namespace cscommon
