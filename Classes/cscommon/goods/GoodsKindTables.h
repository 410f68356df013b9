#pragma once
// The per-kind goods tables: soul stones, general soul stones, props, materials, skill books, harem props and
// sale prices. Each maps a goods id to its catalogue record; the first record of an id wins.

#include "cscommon/goods/csGoodsInfo.h"
#include "cscommon/table/ContentFiles.h"

#include <map>
#include <string>
#include <string_view>

namespace cscommon {

class XmlRow;

class GoodsKindTable {
public:
    const csGoodsInfo* getGoodsInfo(std::string_view id) const;
    const std::map<std::string, csGoodsInfo, std::less<>>& all() const { return _items; }

protected:
    // Inserts unless the id is already known; the stored record.
    csGoodsInfo* insert(csGoodsInfo info);
    std::map<std::string, csGoodsInfo, std::less<>> _items;
};

class csSoulStoneCfg : public GoodsKindTable {
public:
    // Reads hero/buySoul.xml (optional) for the buy price first.
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
    int buyPrice() const { return _buyPrice; }

private:
    int _buyPrice = 0;
};

class csGenHunShiCfg : public GoodsKindTable {
public:
    // General soul stones are soul stones too: the same file also fills `stones`.
    bool initWithXMLFile(const ContentFiles& files, std::string_view path, csSoulStoneCfg& stones);
    int getGenHunShiPinJie(std::string_view id) const;
    std::string getGenHunShiId(int pinJie) const;
};

class csPropCfg : public GoodsKindTable {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
};

class csSkillBookCfg : public GoodsKindTable {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
};

class csMaterialCfg : public GoodsKindTable {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
    static int getMaterialTypeByTypeId(std::string_view text);
};

class csHaremPropCfg : public GoodsKindTable {
public:
    bool initWithXmlFile(const ContentFiles& files, std::string_view path);
    // The props whose harem type is at most 1 (also those without harem values).
    const csGoodsInfo* getSimplePropInfo(std::string_view id) const;

private:
    std::map<std::string, csGoodsInfo, std::less<>> _simple;
};

class csGoodsSalePriceCfg {
public:
    bool initWithXMLFile(const ContentFiles& files, std::string_view path);
    int getSalePrice(int xingJi) const;

private:
    std::map<int, int> _prices;
};

} // namespace cscommon
