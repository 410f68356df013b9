#pragma once
// The goods catalogue: every item a player can own is a goods id whose two-letter prefix names its kind; the
// table of that kind gives its name, description, grade, level, effect and prices.

#include "cscommon/goods/EquipmentTables.h"
#include "cscommon/goods/GoodsKindTables.h"
#include "cscommon/goods/csHorseCfg.h"
#include "cscommon/table/TableSingleton.h"

#include <functional>
#include <string>
#include <string_view>

namespace cscommon {

class csGoodsCfg : public TableSingleton<csGoodsCfg> {
public:
    // Names and descriptions of concubine items ("xs_<concubine>_..<n>") come from the harem's own tables,
    // which the client installs: (concubine key, the id's last digit, description?) -> text.
    using ConcubineItemText =
        std::function<std::string(std::string_view concubine, int number, bool description)>;

    static GoodsType getGoodsTypeByGoodsId(std::string_view id);

    const csGoodsInfo* getGoodsInfo(std::string_view id) const;
    int getGoodsPinJie(std::string_view id) const;
    int getGoodsLevel(std::string_view id) const;
    int getGoodsEffect(std::string_view id) const;
    int getGoodsPriceOfCopper(std::string_view id) const;
    int getGoodsPriceStepOfCopper(std::string_view id) const;
    int getGoodsPriceOfIngot(std::string_view id) const;
    int getGoodsPriceStepOfIngot(std::string_view id) const;
    std::string getGoodsName(std::string_view id) const;
    std::string getGoodsDesc(std::string_view id) const;
    void setConcubineItemText(ConcubineItemText text) { _concubineItemText = std::move(text); }

    // Fixed ids of special items, by kind; empty for an unknown kind.
    static std::string getJingYanDanId(int kind);
    static std::string getBloodBagId(int kind);
    static std::string getTreasureMapId(int kind);
    static bool isGoodsQiangHuaShi(std::string_view id);
    static int getMaterialTypeByTypeId(std::string_view text) {
        return csMaterialCfg::getMaterialTypeByTypeId(text);
    }

    csSoulStoneCfg& soulStones() { return _soulStones; }
    csEquipmentCfg& equipment() { return _equipment; }
    csPropCfg& props() { return _props; }
    csMaterialCfg& materials() { return _materials; }
    csGenHunShiCfg& generalSoulStones() { return _genHunShi; }
    csHaremPropCfg& haremProps() { return _haremProps; }
    csHorseCfg& horses() { return _horses; }
    csGoodsSalePriceCfg& salePrices() { return _salePrices; }
    csSkillBookCfg& skillBooks() { return _skillBooks; }
    EquipStrengthenCfgNew& strengthen() { return _strengthen; }
    const csSoulStoneCfg& soulStones() const { return _soulStones; }
    const csEquipmentCfg& equipment() const { return _equipment; }
    const csPropCfg& props() const { return _props; }
    const csMaterialCfg& materials() const { return _materials; }
    const csGenHunShiCfg& generalSoulStones() const { return _genHunShi; }
    const csHaremPropCfg& haremProps() const { return _haremProps; }
    const csHorseCfg& horses() const { return _horses; }
    const csGoodsSalePriceCfg& salePrices() const { return _salePrices; }
    const csSkillBookCfg& skillBooks() const { return _skillBooks; }
    const EquipStrengthenCfgNew& strengthen() const { return _strengthen; }

private:
    csSoulStoneCfg _soulStones;
    csEquipmentCfg _equipment;
    csPropCfg _props;
    csMaterialCfg _materials;
    csGenHunShiCfg _genHunShi;
    csHaremPropCfg _haremProps;
    csHorseCfg _horses;
    csGoodsSalePriceCfg _salePrices;
    csSkillBookCfg _skillBooks;
    EquipStrengthenCfgNew _strengthen;
    std::string concubineItemText(std::string_view id, bool description) const;
    ConcubineItemText _concubineItemText;
};

} // namespace cscommon
