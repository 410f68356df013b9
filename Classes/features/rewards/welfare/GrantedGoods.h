#pragma once
// The goods a welfare reward granted, as the reward popup lists them. Goods entries name a backpack item or
// an owned hero by uid, so the lookups find only what the player already holds when the reply arrives.

#include <map>
#include <string>

#include "core/ChineseCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "ui/goods/GoodsShowWnd.h"

namespace welfare {

inline constexpr int kGrantedTitleText = 10;

// The first entry of a key wins. Copper before ingots before a hero before a backpack item; entries that
// name nothing the player holds are left out.
template <class Entries> std::map<std::string, int> grantedGoods(const Entries& entries, bool heroes) {
    std::map<std::string, int> goods;
    for (const auto& entry : entries) {
        if (entry.gamemoney() >= 1) {
            goods.try_emplace("gameMoney", entry.gamemoney());
        } else if (entry.realmoney() >= 1) {
            goods.try_emplace("realMoney", entry.realmoney());
        } else if constexpr (requires { entry.ishero(); }) {
            if (heroes && entry.ishero()) {
                if (const WuJiangInfo* hero = wuJiangManager().getWuJiangById(entry.goodsuid())) {
                    goods.try_emplace("wj_" + hero->id, 1);
                }
                continue;
            }
            if (const GoodsInfo* item = backPack().getGoodsInfo(entry.goodsuid())) {
                goods.try_emplace(item->id, entry.goodsvalue());
            }
        } else if (const GoodsInfo* item = backPack().getGoodsInfo(entry.goodsuid())) {
            goods.try_emplace(item->id, entry.goodsvalue());
        }
    }
    return goods;
}

inline void showGranted(const std::map<std::string, int>& goods) {
    GoodsShowWnd::showGoods(ChineseCfg::getInstance()->getChinese(kGrantedTitleText), goods, nullptr);
}

} // namespace welfare
