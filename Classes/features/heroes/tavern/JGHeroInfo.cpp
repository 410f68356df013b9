/*
 * Works out what the tavern shows of a hero by joining the hero tables, the role's own heroes, his
 * backpack and his route progress into one record. setJGHeroInfo fills in the code and hero id and
 * leaves the rest to updateJGHeroInfo, which can run again on the same record whenever that data
 * changes. The two column functions read the tables to list the routes and to pick the hero who
 * stands for one.
 */
#include "features/heroes/tavern/JGHeroInfo.h"

#include "cscommon/GameTypes.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/HeroTables.h"
#include "cscommon/hero/csHeroOnlyCodeMgr.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "ui/GameTools.h"
#include "ui/menu/ConditionManager.h"

namespace tavern {

namespace {

constexpr int kCodesPerColumn = 10;

int held(const std::string& goodsId) {
    return goodsId.empty() ? 0 : backPack().getGoodsAmount(goodsId, cscommon::GoodsSoulStone);
}

} // namespace

void updateJGHeroInfo(JGHeroInfo& record) {
    const auto* heroes = cscommon::csHeroCfg::getInstance();
    record.grade = heroes->heroBase.getHeroPinJie(record.heroId);
    const auto [minStar, maxStar] = heroes->advance.getStarLimit(record.grade);
    record.soulStoneId = GameTools::getSoulStoneId(record.heroId);
    record.generalSoulStoneId =
        cscommon::csGoodsCfg::getInstance()->generalSoulStones().getGenHunShiId(record.grade);
    // Reset first because records are recomputed in place: an owned hero at maxStar skips the cost
    // block below and must not keep the costs of his previous star.
    record.soulStonesNeeded = -1;
    record.copperCost = -1;
    record.ownSoulStones = 0;
    record.generalSoulStones = 0;
    if (const WuJiangInfo* hero = wuJiangManager().getWuJiangById(record.heroId)) {
        record.owned = true;
        record.heroUid = hero->uid;
        record.star = hero->star;
        record.shape = hero->shape;
        record.level = hero->level;
        if (record.star < maxStar) {
            const auto* now = heroes->advance.getAdvanceCondition(record.star);
            const auto* next = heroes->advance.getAdvanceCondition(record.star + 1);
            // hunShi is taken as a running total, so one star costs the difference: 80 at the next
            // star and 30 at the present one ask for 50. A missing next row makes both costs 0.
            record.soulStonesNeeded = next ? next->hunShi - (now ? now->hunShi : 0) : 0;
            record.copperCost = next ? next->tongBi : 0;
            const int need = record.soulStonesNeeded;
            record.ownSoulStones = held(record.soulStoneId);
            // Both amounts are cut so that their sum never passes the need. With 50 needed, 20 own
            // and 40 general stones become 20 and 30, while 60 own stones become 50 and 0.
            if (need < record.ownSoulStones) {
                record.ownSoulStones = need;
            } else {
                record.generalSoulStones = held(record.generalSoulStoneId);
                if (record.ownSoulStones + record.generalSoulStones > need) {
                    record.generalSoulStones = need - record.ownSoulStones;
                }
            }
        }
    } else {
        record.owned = false;
        record.heroUid = -1;
        record.star = minStar;
        record.shape = minStar;
        record.level = 1;
    }
    const auto& codes = *cscommon::csHeroOnlyCodeMgr::getInstance();
    const auto& progress = userInfo().getHeroOnlyCode();
    record.canOpen = codes.isCanOpen(record.code, progress);
    record.lastOpenable = codes.isLastHeroCanOpenOfCol(record.code, progress);
    record.lastOfColumn = codes.isLastHeroOfCol(record.code);
}

JGHeroInfo setJGHeroInfo(int code, const std::string& heroId) {
    JGHeroInfo record;
    record.code = code;
    record.heroId = heroId;
    updateJGHeroInfo(record);
    return record;
}

std::set<int> getColInfos() {
    std::set<int> columns;
    const auto& base = cscommon::csHeroCfg::getInstance()->heroBase;
    for (const auto& [id, hero] : base.all()) {
        // The column is the code without its last digit, so 23 falls in column 2. Heroes with a
        // code of 0 or less are on no route.
        if (hero.code > 0) columns.insert(hero.code / kCodesPerColumn);
    }
    return columns;
}

// Once an owned hero is seen, later rows that are not owned no longer replace him: with rows 1 and
// 2 owned and row 3 not, row 2 is returned unless an owned hero marked new ended the loop earlier.
int getCodeOfCol(int column) {
    const auto& codes = *cscommon::csHeroOnlyCodeMgr::getInstance();
    int shown = -1;
    bool sawOwned = false;
    for (int row = 1; row <= cscommon::csHeroOnlyCodeMgr::RowsPerColumn; ++row) {
        const int code = cscommon::csHeroOnlyCodeMgr::getCodeByColRow(column, row);
        if (!codes.checkExsit(code)) continue;
        if (const WuJiangInfo* hero = wuJiangManager().getWuJiangById(codes.getHeroIdByCode(code))) {
            shown = code;
            if (ConditionManager::getInstance()->isConditionMeetOfJiuGuan(hero->uid)) return code;
            sawOwned = true;
        } else if (!sawOwned) {
            shown = code;
        }
    }
    return shown;
}

} // namespace tavern
