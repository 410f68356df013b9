// The tavern: a lord's progress along the recruiting routes, kept as its text under "tavern"/"record".
// A new lord has every route before him: as many columns as the hero table has, none chosen yet.
//
// The rules:
// - Choosing a route (SELECTROUTE with the route's first hero) is allowed while no route is under way.
//   The lord gets that hero, the route becomes his, and its second hero can be recruited.
// - The progress of the chosen route counts its heroes that can be recruited: those recruited and the
//   next one. Recruiting a hero of the route from his soul stones (GoodsMsg SoulStone) opens the one after
//   him; recruiting the last one completes the route, which then stays open, and frees the lord to choose
//   another. Recruiting takes the soul stones a hero of the grade's lowest star needs.
// - Soul stones of an owned hero below his highest star are bought one at a time (BUY), with copper or
//   ingots: the stone's list price plus its step for every earlier purchase in that money. Copper only
//   buys for heroes the lord may recruit along his routes. The purchase counters live under "buySoul".
// Every change is answered with the role, goods and hero updates first, then the tavern's own reply.

#include <set>

#include "cscommon/hero/HeroTables.h"
#include "cscommon/hero/csHeroOnlyCodeMgr.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "tavern";
const char* const kHeroTable = "hero/heroBase.xml";
const char* const kAdvanceTable = "hero/heroAdvanceCfg.xml";
const char* const kStoneTable = "config/goods/hunShiBase.xml";
constexpr int kCodesPerColumn = 10;
constexpr int kRoutesAtOnce = 1;
constexpr int kConditionError = 2;

struct Tables {
    cscommon::HeroBaseCfg heroes;
    cscommon::HeroAdvanceCfg advance;
    bool loaded = false;
    explicit Tables(const cscommon::ContentFiles& content) {
        loaded =
            heroes.initWithXMLFile(content, kHeroTable) && advance.initWithXMLFile(content, kAdvanceTable);
    }
};

std::string firstRecord(const cscommon::HeroBaseCfg& heroes) {
    std::set<int> columns;
    for (const auto& [id, hero] : heroes.all()) {
        if (hero.code > 0) columns.insert(hero.code / kCodesPerColumn);
    }
    cscommon::csHeroOnlyCode record;
    record.columnCount = columns.empty() ? 0 : *columns.rbegin();
    record.selectLimit = kRoutesAtOnce;
    record.columnBits.assign(static_cast<std::size_t>(record.columnCount), false);
    return cscommon::csHeroOnlyCodeMgr::parserCodeStruct(record);
}

cscommon::csHeroOnlyCode recordOf(const sandbox::Account& account, const cscommon::HeroBaseCfg& heroes) {
    std::string text = account.getText(kFeature, "record");
    if (text.empty()) text = firstRecord(heroes);
    return cscommon::csHeroOnlyCodeMgr::parserCodeString(text);
}

const HeroMsg* ownedHero(const sandbox::Account& account, const std::string& heroId, HeroMsg& buffer) {
    for (const auto& [uid, bytes] : account.heroes) {
        buffer = sandbox::decodeRecord<HeroMsg>(bytes);
        if (buffer.id() == heroId) return &buffer;
    }
    return nullptr;
}

int codeOf(const cscommon::HeroBaseCfg& heroes, const std::string& heroId) {
    for (const auto& [id, hero] : heroes.all())
        if (id == heroId) return hero.code;
    return 0;
}

void sendRecord(sandbox::Context& ctx, JiuGuanMsg::Type type, const std::string& record) {
    JiuGuanMsg reply;
    reply.set_type(type);
    reply.set_info(record);
    ctx.send(MessageType::JiuGuan, reply);
}

// The soul stones that recruit a hero: what his grade's lowest star asks.
int recruitCost(const Tables& tables, const std::string& heroId) {
    const int grade = tables.heroes.getHeroPinJie(heroId);
    const auto* condition = tables.advance.getAdvanceCondition(tables.advance.getStarLimit(grade).first);
    return condition ? condition->hunShi : 0;
}

// The route moves on once its hero at the head of the progress has joined.
void advanceRoute(cscommon::csHeroOnlyCode& record, const cscommon::csHeroOnlyCodeMgr& codes, int code) {
    const auto [column, row] = cscommon::csHeroOnlyCodeMgr::getColRowByCode(code);
    if (column != record.selectedColumn || row < record.selectProgress) return;
    if (codes.checkExsit(code + 1)) {
        record.selectProgress = row + 1;
        return;
    }
    record.columnBits[column - 1] = true; // the route is complete and stays open
    record.selectedColumn = 0;
    record.selectProgress = 0;
}

void save(sandbox::Context& ctx, const cscommon::csHeroOnlyCode& record) {
    ctx.account()->setText(kFeature, "record", cscommon::csHeroOnlyCodeMgr::parserCodeStruct(record));
    ctx.changed();
}

bool onInfo(sandbox::Context& ctx, const Tables& tables) {
    sendRecord(ctx, JiuGuanMsg::INFO,
               cscommon::csHeroOnlyCodeMgr::parserCodeStruct(recordOf(*ctx.account(), tables.heroes)));
    return true;
}

bool onSelectRoute(sandbox::Context& ctx, const Tables& tables, const std::string& heroId) {
    sandbox::Account& account = *ctx.account();
    const cscommon::csHeroOnlyCodeMgr codes(&tables.heroes);
    cscommon::csHeroOnlyCode record = recordOf(account, tables.heroes);
    const int code = codeOf(tables.heroes, heroId);
    const auto [column, row] = cscommon::csHeroOnlyCodeMgr::getColRowByCode(code);
    if (code <= 0 || row != 1 || column > static_cast<int>(record.columnBits.size())) {
        ctx.sendError(kConditionError, "A route is chosen by its first hero.");
        return true;
    }
    if (!cscommon::csHeroOnlyCodeMgr::isCanSelectCol(record)) {
        ctx.sendError(kConditionError, "Finish the route you are on before you choose another.");
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    payout.addHero(heroId);
    record.selectedColumn = column;
    record.selectProgress = 1;
    advanceRoute(record, codes, code);
    save(ctx, record);
    sendRecord(ctx, JiuGuanMsg::SELECTROUTE, cscommon::csHeroOnlyCodeMgr::parserCodeStruct(record));
    return true;
}

bool onRecruit(sandbox::Context& ctx, const GoodsMsg& msg) {
    if (msg.type() != GoodsMsg::SoulStone) return false;
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    const Tables tables(ctx.world().content());
    const std::string prefix = "hs_";
    const std::string& stone = msg.soulid();
    const std::string heroId = stone.rfind(prefix, 0) == 0 ? stone.substr(prefix.size()) : std::string();
    const int code = heroId.empty() ? 0 : codeOf(tables.heroes, heroId);
    if (!tables.loaded || code <= 0) {
        ctx.sendError(kConditionError, "No hero answers to that soul stone.");
        return true;
    }
    // An owned hero's stones raise his star instead.
    HeroMsg buffer;
    if (ownedHero(*account, heroId, buffer)) return false;
    const cscommon::csHeroOnlyCodeMgr codes(&tables.heroes);
    cscommon::csHeroOnlyCode record = recordOf(*account, tables.heroes);
    if (!codes.isCanOpen(code, record)) {
        ctx.sendError(kConditionError, "Follow his route to reach this hero first.");
        return true;
    }
    const int cost = recruitCost(tables, heroId);
    if (sandbox::pve::goodsCount(*account, stone) < cost) {
        ctx.sendError(kConditionError,
                      "You need " + std::to_string(cost) + " of his soul stones to recruit him.");
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    payout.takeGoods(stone, cost);
    payout.addHero(heroId);
    advanceRoute(record, codes, code);
    save(ctx, record);
    sendRecord(ctx, JiuGuanMsg::SELECTROUTE, cscommon::csHeroOnlyCodeMgr::parserCodeStruct(record));
    return true;
}

bool onBuy(sandbox::Context& ctx, const Tables& tables, const JiuGuanMsg& msg) {
    sandbox::Account& account = *ctx.account();
    const std::string& heroId = msg.heroid();
    HeroMsg hero;
    if (!ownedHero(account, heroId, hero)) {
        ctx.sendError(kConditionError, "Recruit the hero before you buy his soul stones.");
        return true;
    }
    if (hero.star() >= tables.advance.getStarLimit(tables.heroes.getHeroPinJie(heroId)).second) {
        ctx.sendError(kConditionError, "He has all the stars he can wear.");
        return true;
    }
    const bool ingots = msg.buytype() == JiuGuanMsg::REAL_MONEY;
    const cscommon::csHeroOnlyCodeMgr codes(&tables.heroes);
    if (!ingots && !codes.isCanOpen(codeOf(tables.heroes, heroId), recordOf(account, tables.heroes))) {
        ctx.sendError(kConditionError, "His soul stones are sold for ingots only.");
        return true;
    }
    const std::string stone = "hs_" + heroId;
    const auto table = cscommon::XmlTable::open(ctx.world().content(), kStoneTable);
    int price = -1, step = 0;
    if (table.ok()) {
        for (const auto row : table.rows("stone")) {
            if (row.text("id") != stone) continue;
            price = row.integer(ingots ? "realMoney" : "gameMoney");
            step = row.integer(ingots ? "realMoneyStep" : "gameMoneyStep");
        }
    }
    if (price < 0) {
        ctx.sendError(kConditionError, "Nobody sells that soul stone.");
        return true;
    }
    const std::string counter = (ingots ? "ingot." : "copper.") + heroId;
    const int bought = account.getInt("buySoul", counter);
    const long long cost = price + static_cast<long long>(step) * bought;
    if ((ingots ? account.role.ingots : account.role.copper) < cost) {
        ctx.sendError(kConditionError, ingots ? "Not enough ingots." : "Not enough copper.");
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    if (ingots)
        payout.spendIngots(static_cast<int>(cost));
    else
        payout.addCopper(-static_cast<int>(cost));
    payout.flushRole();
    payout.addGoods(stone, 1);
    account.setInt("buySoul", counter, bought + 1);
    ctx.changed();
    BuySoulMsg counts;
    counts.set_type(BuySoulMsg_Type_INFO);
    counts.set_heroid(heroId);
    counts.set_gmtime(account.getInt("buySoul", "copper." + heroId));
    counts.set_rmtime(account.getInt("buySoul", "ingot." + heroId));
    ctx.send(MessageType::BuySoul, counts);
    JiuGuanMsg reply;
    reply.set_type(JiuGuanMsg::BUY);
    reply.set_heroid(heroId);
    ctx.send(MessageType::JiuGuan, reply);
    return true;
}

bool onTavern(sandbox::Context& ctx, const JiuGuanMsg& msg) {
    if (!ctx.account()) return false;
    const Tables tables(ctx.world().content());
    if (!tables.loaded) {
        ctx.sendError(0, "the tavern's tables are missing");
        return true;
    }
    switch (msg.type()) {
    case JiuGuanMsg::INFO:
        return onInfo(ctx, tables);
    case JiuGuanMsg::SELECTROUTE:
        return onSelectRoute(ctx, tables, msg.heroid());
    case JiuGuanMsg::BUY:
        return onBuy(ctx, tables, msg);
    default:
        return false;
    }
}

} // namespace

KV_SANDBOX_FEATURE(tavern) {
    registry.onMessage<JiuGuanMsg>(MessageType::JiuGuan, onTavern);
    registry.onMessage<GoodsMsg>(MessageType::Goods, onRecruit);
}
