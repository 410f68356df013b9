/*
 * Stores the backpack's items in one owning list per goods type, with goodsTypes telling which
 * list a uid is in. Messages are first turned into items of the right class, then go through the
 * same add and modify paths as ready-made items. Two orders exist side by side: the order inside
 * each list, set by sorting, and the index of each item, which orders the combined list from
 * getGoodsInfos. The combined list only borrows pointers, so it has to be fetched again after
 * items are removed.
 */
#include "data/model/UserBackPackManager.h"

#include "cscommon/Log.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/proto/CSMessage.pb.h"

#include <algorithm>
#include <tuple>

using cscommon::GoodsType;

namespace {
// Copies by the item's real class; copying equipment as a plain GoodsInfo would cut off its
// effect, slot and levels.
std::unique_ptr<GoodsInfo> copyOf(const GoodsInfo& item) {
    if (auto* equipment = dynamic_cast<const ZhuangBeiInfo*>(&item))
        return std::make_unique<ZhuangBeiInfo>(*equipment);
    return std::make_unique<GoodsInfo>(item);
}

// Returns null for a type outside the known ones. The class is chosen before loading, so that the
// virtual operator<< also reads the equipment fields.
std::unique_ptr<GoodsInfo> fromMessage(const GoodsMsg& msg) {
    std::unique_ptr<GoodsInfo> item;
    if (msg.gdstype() == cscommon::GoodsEquipment)
        item = std::make_unique<ZhuangBeiInfo>();
    else if (msg.gdstype() >= cscommon::GoodsProp && msg.gdstype() <= cscommon::GoodsSkillBook)
        item = std::make_unique<GoodsInfo>();
    if (item) *item << msg;
    return item;
}
} // namespace

UserBackPackManager::UserBackPackManager(const UserBackPackManager& other) {
    *this = other;
}

UserBackPackManager& UserBackPackManager::operator=(const UserBackPackManager& other) {
    if (this == &other) return *this;
    nextIndex = other.nextIndex;
    // The result of listOf is used without a null test, so each value from GoodsEquipment to
    // GoodsSkillBook must have a case there; sortGoods relies on this too.
    for (int type = cscommon::GoodsEquipment; type <= cscommon::GoodsSkillBook; ++type) {
        ItemList& mine = *listOf(type);
        mine.clear();
        for (const auto& item : *other.listOf(type))
            mine.push_back(copyOf(*item));
    }
    goodsTypes = other.goodsTypes;
    // The cached pointers referred to items just destroyed; getGoodsInfos fills the list again on
    // demand.
    goodsInfos.clear();
    return *this;
}

UserBackPackManager::ItemList* UserBackPackManager::listOf(int type) {
    return const_cast<ItemList*>(static_cast<const UserBackPackManager*>(this)->listOf(type));
}

// Null for an unknown type is how the callers recognise goods that the backpack cannot hold.
const UserBackPackManager::ItemList* UserBackPackManager::listOf(int type) const {
    switch (type) {
    case cscommon::GoodsEquipment:
        return &equimentInfos;
    case cscommon::GoodsProp:
        return &propInfos;
    case cscommon::GoodsSoulStone:
        return &soulStoneInfos;
    case cscommon::GoodsMaterial:
        return &materialInfos;
    case cscommon::GoodsSkillBook:
        return &skillBookInfos;
    default:
        return nullptr;
    }
}

void UserBackPackManager::addItem(const GoodsMsg& msg) {
    std::unique_ptr<GoodsInfo> item = fromMessage(msg);
    if (!item) {
        cscommon::logLine("goodsType error ===================>");
        return;
    }
    addItem(std::move(item));
}

// Takes ownership: a null item or one of an unknown type is dropped without a log line here.
void UserBackPackManager::addItem(std::unique_ptr<GoodsInfo> item) {
    ItemList* list = item ? listOf(item->gdsType) : nullptr;
    if (!list) return;
    auto held = std::find_if(list->begin(), list->end(), [&](const auto& g) { return g->uid == item->uid; });
    if (held != list->end()) {
        cscommon::logLine("goods uId error ================>");
        (*held)->count += item->count;
        // A negative count can use up the held item: 5 held plus -5 gives 0 and removes it. The
        // type entry goes first because the uid is read from the item that the next step destroys.
        if ((*held)->count <= 0) {
            goodsTypes.erase((*held)->uid);
            list->erase(held);
        }
        return;
    }
    // A new item takes the next number, which places it behind the earlier ones in getGoodsInfos.
    item->index = nextIndex++;
    goodsTypes.try_emplace(item->uid, item->gdsType);
    list->push_back(std::move(item));
}

void UserBackPackManager::modifyItem(const GoodsMsg& msg) {
    if (std::unique_ptr<GoodsInfo> item = fromMessage(msg)) modifyItem(*item);
}

// Overwrites the held object in place, so pointers to it stay valid. The incoming gdsType selects
// the list, and a uid not found there changes nothing.
void UserBackPackManager::modifyItem(const GoodsInfo& item) {
    ItemList* list = listOf(item.gdsType);
    if (!list) return;
    for (auto& held : *list) {
        if (held->uid != item.uid) continue;
        // The incoming item carries an index of its own, so the held position is saved here and
        // put back after the assignment.
        const int index = held->index;
        auto* heldEquipment = dynamic_cast<ZhuangBeiInfo*>(held.get());
        auto* newEquipment = dynamic_cast<const ZhuangBeiInfo*>(&item);
        // Assigning through the base class would copy only the GoodsInfo part and leave the old
        // equipment fields in place.
        if (heldEquipment && newEquipment)
            *heldEquipment = *newEquipment;
        else
            *held = item;
        held->index = index;
        return;
    }
}

void UserBackPackManager::removeItem(const GoodsMsg& msg) {
    removeItem(msg.uid(), -1);
}

// Removes the whole item whatever its count. The type entry must be erased last, since it is what
// leads to the right list.
void UserBackPackManager::removeItem(int uid, int) {
    if (ItemList* list = listOf(getGoodsType(uid)))
        std::erase_if(*list, [&](const auto& g) { return g->uid == uid; });
    goodsTypes.erase(uid);
}

void UserBackPackManager::removeItem(GoodsType type, int grade) {
    ItemList* list = listOf(type);
    if (!list) return;
    // The type entry is erased inside the test, while the item can still be read. Locked items of
    // the grade stay.
    std::erase_if(*list, [&](const auto& g) {
        const bool sold = g->grade == grade && !g->isLock;
        if (sold) goodsTypes.erase(g->uid);
        return sold;
    });
}

int UserBackPackManager::getGoodsType(int uid) const {
    auto it = goodsTypes.find(uid);
    return it == goodsTypes.end() ? cscommon::GoodsNone : it->second;
}

// Finds the type first, so a uid without a type entry gives null even if a list holds it.
GoodsInfo* UserBackPackManager::getGoodsInfo(int uid) const {
    return getGoodsInfo(uid, static_cast<GoodsType>(getGoodsType(uid)));
}

GoodsInfo* UserBackPackManager::getGoodsInfo(int uid, GoodsType type) const {
    const ItemList* list = listOf(type);
    if (!list) return nullptr;
    for (const auto& g : *list)
        if (g->uid == uid) return g.get();
    return nullptr;
}

// The list follows from the goods id through the catalogue, not from the type argument. The first
// item with that id is returned.
GoodsInfo* UserBackPackManager::getGoodsInfo(std::string_view goodsId, GoodsType) const {
    const ItemList* list = listOf(cscommon::csGoodsCfg::getGoodsTypeByGoodsId(goodsId));
    if (!list) return nullptr;
    for (const auto& g : *list)
        if (g->id == goodsId) return g.get();
    return nullptr;
}

int UserBackPackManager::getGoodsAmount(int uid) const {
    const GoodsInfo* item = getGoodsInfo(uid);
    return item ? item->count : 0;
}

// Equipment is counted by entries, other goods by the count of the first matching item: three
// pieces with one id give 3, and a single prop entry with count 20 gives 20.
int UserBackPackManager::getGoodsAmount(std::string_view goodsId, GoodsType type) const {
    if (cscommon::csGoodsCfg::getGoodsTypeByGoodsId(goodsId) == cscommon::GoodsEquipment)
        return static_cast<int>(std::count_if(equimentInfos.begin(), equimentInfos.end(),
                                              [&](const auto& g) { return g->id == goodsId; }));
    const GoodsInfo* item = getGoodsInfo(goodsId, type);
    return item ? item->count : 0;
}

size_t UserBackPackManager::size() const {
    return equimentInfos.size() + propInfos.size() + soulStoneInfos.size() + materialInfos.size() +
           skillBookInfos.size();
}

// Rebuilds the list on each call and returns a reference to it, so the next call changes what an
// earlier caller still holds.
const std::vector<GoodsInfo*>& UserBackPackManager::getGoodsInfos() {
    goodsInfos.clear();
    for (const ItemList* list :
         {&equimentInfos, &propInfos, &soulStoneInfos, &materialInfos, &skillBookInfos})
        for (const auto& g : *list)
            goodsInfos.push_back(g.get());
    std::stable_sort(goodsInfos.begin(), goodsInfos.end(),
                     [](const GoodsInfo* a, const GoodsInfo* b) { return a->index < b->index; });
    return goodsInfos;
}

// Locked items first, then unlocked ones; within each: higher needed level, then higher equipment type of
// its effect, then lower slot.
void UserBackPackManager::sortEquipments(ItemList& list) {
    auto key = [](const GoodsInfo& g) {
        auto* e = dynamic_cast<const ZhuangBeiInfo*>(&g);
        // Tuples compare in ascending order, so values that should run from high to low are
        // negated: a needed level of 30 becomes -30 and comes before -10.
        return std::tuple(g.isLock ? 0 : 1, e ? -e->needLevel : 0, e ? -e->effect.equipType : 0,
                          e ? e->slot : 0);
    };
    std::stable_sort(list.begin(), list.end(),
                     [&](const auto& a, const auto& b) { return key(*a) < key(*b); });
}

// General soul stones first, then the higher grade.
void UserBackPackManager::sortSoulStones(ItemList& list) {
    const auto& general = cscommon::csGoodsCfg::getInstance()->generalSoulStones();
    // A stone found in the general table gets 0 and so leads; the grade is negated to put the
    // higher one first.
    auto key = [&](const GoodsInfo& g) { return std::pair(general.getGoodsInfo(g.id) ? 0 : 1, -g.grade); };
    std::stable_sort(list.begin(), list.end(),
                     [&](const auto& a, const auto& b) { return key(*a) < key(*b); });
}

void UserBackPackManager::sortList(ItemList& list, int type) {
    if (type == cscommon::GoodsEquipment) {
        sortEquipments(list);
    } else if (type == cscommon::GoodsSoulStone) {
        sortSoulStones(list);
    } else {
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a->grade > b->grade; });
    }
}

void UserBackPackManager::sortGoods() {
    for (int type = cscommon::GoodsEquipment; type <= cscommon::GoodsSkillBook; ++type)
        sortList(*listOf(type), type);
    // Numbers the items only after every list is sorted, running on from list to list: two pieces
    // of equipment get 0 and 1, and three props then get 2 to 4.
    int index = 0;
    for (ItemList* list : {&equimentInfos, &propInfos, &soulStoneInfos, &materialInfos, &skillBookInfos})
        for (auto& g : *list)
            g->index = index++;
    getGoodsInfos();
}

// Sorting a single type reorders its list but leaves the indexes alone, so the order from
// getGoodsInfos does not change.
void UserBackPackManager::sortGoods(GoodsType type) {
    if (type == cscommon::GoodsNone) return sortGoods();
    if (ItemList* list = listOf(type)) sortList(*list, type);
}

// Exchanges only the index values; the items keep their places in their own lists. If either
// position is not found, nothing happens.
void UserBackPackManager::swapGoods(int a, int b, GoodsType type) {
    std::vector<GoodsInfo*> items;
    if (type == cscommon::GoodsNone)
        items = getGoodsInfos(); // never a stale list
    else if (ItemList* list = listOf(type))
        for (auto& g : *list)
            items.push_back(g.get());
    auto find = [&](int index) {
        auto it = std::find_if(items.begin(), items.end(), [&](GoodsInfo* g) { return g->index == index; });
        return it == items.end() ? nullptr : *it;
    };
    // Both items are looked up before the exchange, as changing one index first could make the
    // second search find the wrong item.
    GoodsInfo* first = find(a);
    GoodsInfo* second = find(b);
    if (first && second) std::swap(first->index, second->index);
}

// The items are searched again by index in the given type, so both must belong to it, or the type
// must be GoodsNone.
void UserBackPackManager::swapGoods(const GoodsInfo* a, const GoodsInfo* b, GoodsType type) {
    if (a && b) swapGoods(a->index, b->index, type);
}

void UserBackPackManager::cleanup() {
    for (ItemList* list : {&equimentInfos, &propInfos, &soulStoneInfos, &materialInfos, &skillBookInfos})
        list->clear();
    goodsInfos.clear();
    goodsTypes.clear();
}
