/*
 * Holds the offer by slot number and lends out raw pointers to the slots, which the store owns
 * until cleanup or destroy.
 */
#include "features/items/merchant/MZSRDataManager.h"

#include "core/Singleton.h"

MZSRDataManager* MZSRDataManager::create() {
    return Singleton<MZSRDataManager>::adopt(std::make_unique<MZSRDataManager>());
}

MZSRDataManager* MZSRDataManager::getInstance() {
    return Singleton<MZSRDataManager>::getInstance();
}

void MZSRDataManager::destroy() {
    Singleton<MZSRDataManager>::destroy();
}

MZSRGoodsInfo* MZSRDataManager::getGoodsInfo(int idx) const {
    const auto found = m_goods.find(idx);
    return found == m_goods.end() ? nullptr : found->second.get();
}

void MZSRDataManager::addGoods(int idx, const std::string& id, int num, int price, bool isYuanbao,
                               int discount) {
    // A known slot is overwritten in place, so pointers to it stay valid and a negative stock is
    // taken; only an unknown slot with one is ignored.
    MZSRGoodsInfo* slot = getGoodsInfo(idx);
    if (!slot) {
        if (num < 0) {
            return;
        }
        slot = (m_goods[idx] = std::make_unique<MZSRGoodsInfo>()).get();
    }
    *slot = MZSRGoodsInfo{isYuanbao, idx, num, price, discount, id};
}
