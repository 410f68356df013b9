/*
 * Small lookups in the backpack and goods table, and one write to the role record, so that callers
 * need not know the player model.
 */
#include "features/pve/PveLinks.h"

#include "cscommon/goods/csGoodsCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"

namespace pvelinks {

std::optional<std::string> goodsIdOfUid(std::int32_t uid) {
    const GoodsInfo* item = backPack().getGoodsInfo(uid);
    if (!item) return std::nullopt;
    return item->id;
}

int qualityOfGoods(const std::string& goodsId) {
    return cscommon::csGoodsCfg::getInstance()->getGoodsPinJie(goodsId);
}

void setCardDuelCount(int count) {
    userInfo().cardPkTime = count;
}

// The cast gives null both for a uid not held and for goods of another class, so one test covers
// both. The id must also contain "zb_", at any position.
std::optional<int> equipTypeOfUid(int uid) {
    const auto* equipment = dynamic_cast<const ZhuangBeiInfo*>(backPack().getGoodsInfo(uid));
    if (!equipment || equipment->id.find("zb_") == std::string::npos) return std::nullopt;
    return equipment->slot;
}

} // namespace pvelinks
