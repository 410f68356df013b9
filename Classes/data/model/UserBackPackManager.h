#pragma once
// The player's backpack: one list per goods type, an index from uid to type, a position number per item and
// the sort orders the backpack window shows. A uid is held at most once, in the list of its own type.

#include "data/model/GoodsInfo.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

class GoodsMsg;

class UserBackPackManager {
public:
    using ItemList = std::vector<std::unique_ptr<GoodsInfo>>;

    UserBackPackManager() = default;
    UserBackPackManager(const UserBackPackManager& other);
    UserBackPackManager& operator=(const UserBackPackManager& other);

    // A known uid adds the new count to the held item (removing it at 0 or less); otherwise the item is
    // appended.
    void addItem(const GoodsMsg& msg);
    void addItem(std::unique_ptr<GoodsInfo> item);
    void modifyItem(const GoodsMsg& msg);
    void modifyItem(const GoodsInfo& item);
    void removeItem(const GoodsMsg& msg);
    void removeItem(int uid, int count);
    void removeItem(cscommon::GoodsType type, int grade);
    void removeType(int uid) { goodsTypes.erase(uid); }
    void addType(int uid, int type) { goodsTypes.try_emplace(uid, type); }

    int getGoodsType(int uid) const;
    GoodsInfo* getGoodsInfo(int uid) const;
    GoodsInfo* getGoodsInfo(int uid, cscommon::GoodsType type) const;
    GoodsInfo* getGoodsInfo(std::string_view goodsId, cscommon::GoodsType type) const;
    int getGoodsAmount(int uid) const;
    int getGoodsAmount(std::string_view goodsId, cscommon::GoodsType type) const;
    const ItemList& getEquimentInfos() const { return equimentInfos; }
    const ItemList& getPropInfos() const { return propInfos; }
    const ItemList& getSoulStoneInfos() const { return soulStoneInfos; }
    const ItemList& getMaterialInfos() const { return materialInfos; }
    const ItemList& getSkillBookInfos() const { return skillBookInfos; }
    const std::vector<GoodsInfo*>& getGoodsInfos();
    // Items of all lists together.
    size_t size() const;

    void sortGoods();
    void sortGoods(cscommon::GoodsType type);
    void swapGoods(int a, int b, cscommon::GoodsType type);
    void swapGoods(const GoodsInfo* a, const GoodsInfo* b, cscommon::GoodsType type);
    void cleanup();

private:
    ItemList* listOf(int type);
    const ItemList* listOf(int type) const;
    void sortList(ItemList& list, int type);
    static void sortEquipments(ItemList& list);
    static void sortSoulStones(ItemList& list);

    int nextIndex = 0;
    ItemList equimentInfos, propInfos, soulStoneInfos, skillBookInfos, materialInfos;
    std::vector<GoodsInfo*> goodsInfos;
    std::map<int, int> goodsTypes;
};
