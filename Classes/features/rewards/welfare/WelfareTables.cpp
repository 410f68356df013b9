/*
 * Turns table rows into reward items and tiers for the welfare managers, and answers questions
 * about the claim states. A manager opens its table and passes a parent row to readTiers, which
 * calls readItem for the rows inside each tier; the first-recharge reward has no tiers and calls
 * readItem directly. Section selects the attribute names and item rules of each table. Incomplete
 * items are dropped without an error, so a tier may end up with fewer items than rows.
 */
#include "features/rewards/welfare/WelfareTables.h"

#include <cstdlib>

#include "cscommon/table/XmlTable.h"

namespace welfare {

int decimal(const cscommon::XmlRow& row, const char* attr) {
    return std::atoi(row.text(attr).c_str());
}

namespace {

void readEquip(const cscommon::XmlRow& item, Section section, FuLiItems& items) {
    // The four attributes are needed together; lacking one drops the equipment. Count is left at
    // -1, so a display must supply its own.
    if (!item.has("equipquality", "equipLevel", "isSuit", "equipDesc")) return;
    FuLiGoodsInfo equip;
    equip.kind = decimal(item, "isSuit") != 0 ? FuLiGoodsInfo::SuitEquip : FuLiGoodsInfo::Equip;
    equip.level = decimal(item, "equipLevel");
    equip.quality = decimal(item, "equipquality");
    equip.description = item.text("equipDesc");
    // Only the first-recharge table gives equipment an id and picture. There the id is required:
    // without it the item is dropped, although its other fields were read.
    if (section == Section::FirstPay) {
        const auto info = item.child("equipinfo");
        if (!info.hasAttribute("equipId")) return;
        equip.id = info.text("equipId");
        equip.picture = item.text("euqipImgStr");
    }
    items.push_back(std::move(equip));
}

// Copper and ingots count only above 0.
void readMoney(const cscommon::XmlRow& item, const char* attr, int kind, FuLiItems& items) {
    if (!item.hasAttribute(attr)) return;
    const int amount = decimal(item, attr);
    if (amount <= 0) return;
    FuLiGoodsInfo money;
    money.kind = kind;
    money.count = amount;
    items.push_back(std::move(money));
}

} // namespace

void readItem(const cscommon::XmlRow& item, Section section, FuLiItems& items) {
    const bool daily = section == Section::Daily;
    const std::string_view name = item.name();
    if (name == "goods") {
        // The daily table spells the same two facts differently, here and for money below.
        const char* idAttr = daily ? "goodsid" : "goodsId";
        const char* countAttr = daily ? "num" : "value";
        if (!item.has(idAttr, countAttr)) return;
        FuLiGoodsInfo goods;
        goods.kind = FuLiGoodsInfo::Goods;
        goods.id = item.text(idAttr);
        goods.count = decimal(item, countAttr);
        items.push_back(std::move(goods));
    } else if (name == "gameMoney") {
        readMoney(item, daily ? "num" : "values", FuLiGoodsInfo::Copper, items);
    } else if (name == "realMoney") {
        readMoney(item, daily ? "num" : "values", FuLiGoodsInfo::Ingots, items);
    } else if (name == "equip") {
        readEquip(item, section, items);
    } else if (name == "hero" && !daily && item.hasAttribute("heroid")) {
        FuLiGoodsInfo hero;
        hero.kind = FuLiGoodsInfo::Hero;
        hero.id = item.text("heroid");
        // Fixed recharge keeps -1, so code that prints counts must not print a hero's count
        // unchecked.
        hero.count = section == Section::FixedPay ? -1 : 1;
        items.push_back(std::move(hero));
    }
}

void readTiers(const cscommon::XmlRow& parent, Section section, const char* amountAttr, FuLiTiers& tiers) {
    for (const auto tier : parent.rows()) {
        if (!tier.has(amountAttr, "showImgStr")) continue;
        const int amount = decimal(tier, amountAttr);
        // Checked before the items are read: a repeated amount keeps the first tier and is not
        // merged with it.
        if (tiers.count(amount) != 0) continue;
        FuLiItems items;
        for (const auto item : tier.rows()) {
            readItem(item, section, items);
        }
        tiers.try_emplace(amount, tier.text("showImgStr"), std::move(items));
    }
}

int stateOf(const FuLiStates& states, int amount) {
    const auto found = states.find(amount);
    return found == states.end() ? 0 : found->second;
}

bool anyClaimable(const FuLiStates& states) {
    for (const auto& [amount, state] : states) {
        // Only 1 counts; 0 is not reached and 2 is already claimed.
        if (state == 1) return true;
    }
    return false;
}

} // namespace welfare

bool ShouChongDataMgr::initDataWithXml(const cscommon::ContentFiles& files, std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    if (!table.root()) return false;
    // Items are appended, so the table must be read once: a second read would list each reward
    // twice.
    for (const auto item : table.child("firstPay").rows()) {
        welfare::readItem(item, welfare::Section::FirstPay, _rewards);
    }
    return true;
}

// One reward means one state: each call replaces the last, whatever amount comes with it.
void ShouChongDataMgr::changeRewardInfo(int, int state) {
    _state = state;
}

bool DingChongDataMgr::initDataWithXml(const cscommon::ContentFiles& files, std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    if (!table.root()) return false;
    welfare::readTiers(table.child("fixedPayReward"), welfare::Section::FixedPay, "rmb", _tiers);
    return true;
}

bool RiChongDataMgr::initDataWithXml(const cscommon::ContentFiles& files, std::string_view path) {
    const auto table = cscommon::XmlTable::open(files, path);
    if (!table.root()) return false;
    // Here the tiers lie directly under the root and are keyed by rmbVal, unlike the sections of
    // the pay table.
    welfare::readTiers(table.root(), welfare::Section::Daily, "rmbVal", _tiers);
    return true;
}
