// Rankings: the arena list and the qualifying season's weekly, monthly and friends' lists, drawn from the
// sandbox's own lords. Scores are kept under "ranking": "arena", "week" and "month"; a new lord has none
// yet. The reward tiers come from config/ranking/qualifyingRewards.xml, the arena's daily gift from
// config/ranking/arenaGifts.xml.
//
// Gifts: a lord with an arena score may claim the arena gift of his place once a day; a lord with a
// weekly (monthly) score may claim the tier reward of his weekly (monthly) place once a week (month). The
// day, week and month claimed are kept under "ranking" as "arenaGiftDay", "weekGift" and "monthGift".

#include <algorithm>
#include <ctime>
#include <sstream>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "ranking";
const char* const kRewards = "config/ranking/qualifyingRewards.xml";
const char* const kArenaGifts = "config/ranking/arenaGifts.xml";
constexpr std::int64_t kDay = 86400;
// Caps both one page of the arena list and the weekly and monthly lists.
constexpr int kListLimit = 100;

// The lords of this sandbox, best first by the given score, then by level, then by age.
std::vector<const sandbox::Account*> standings(sandbox::World& world, const char* scoreKey) {
    std::vector<const sandbox::Account*> lords;
    for (const auto& [id, account] : world.accounts().all()) {
        // Accounts without a role get no place, so placeOf returns 0 for them.
        if (account.hasRole) {
            lords.push_back(&account);
        }
    }
    // Lords with a score of 0 are sorted in as well, so having a place does not prove having a
    // score; the gift checks test the score separately. With equal scores, level 30 stands above
    // level 28, and with equal levels the lower id comes first, which keeps places stable between
    // requests.
    std::stable_sort(lords.begin(), lords.end(),
                     [scoreKey](const sandbox::Account* a, const sandbox::Account* b) {
                         const int sa = a->getInt(kFeature, scoreKey);
                         const int sb = b->getInt(kFeature, scoreKey);
                         if (sa != sb) return sa > sb;
                         if (a->role.level != b->role.level) return a->role.level > b->role.level;
                         return a->id < b->id;
                     });
    return lords;
}

// Places count from 1. A result of 0 means the id is not in the list, and the gift code reads it
// as "no place".
int placeOf(const std::vector<const sandbox::Account*>& lords, int id) {
    for (std::size_t i = 0; i < lords.size(); ++i) {
        if (lords[i]->id == id) return static_cast<int>(i) + 1;
    }
    return 0;
}

std::vector<int> friendsOf(const sandbox::Account& account) {
    std::vector<int> ids;
    std::stringstream list(account.getText("friend", "list"));
    for (std::string id; std::getline(list, id, ',');) {
        // Empty pieces are dropped, so "12,,40" gives 12 and 40. Text that is not a number becomes
        // 0 through atoi; the friends' list later skips ids without an account.
        if (!id.empty()) ids.push_back(std::atoi(id.c_str()));
    }
    return ids;
}

bool arenaGiftOpen(sandbox::Context& ctx, const sandbox::Account& account, int place) {
    // Days are counted from 1 January 1970 in UTC, starting at 1, so a time of 172800 is day 3.
    // onArenaGift stores the same number, and the two formulas must stay alike or a claimed gift
    // would show as open again.
    const int today = static_cast<int>(ctx.world().now() / kDay) + 1;
    return place > 0 && account.getInt(kFeature, "arena") > 0 &&
           account.getInt(kFeature, "arenaGiftDay") != today;
}

// The calendar week (from Sunday) and month of a time, as numbers that grow.
int weekOf(std::int64_t now) {
    // Day 0 gives 4 / 7 = 0, Saturday (day 2) gives 6 / 7 = 0 and Sunday (day 3) gives 7 / 7 = 1,
    // so the number steps up at midnight UTC before each Sunday.
    return static_cast<int>((now / kDay + 4) / 7); // 1 January 1970 was a Thursday
}
int monthOf(std::int64_t now) {
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm parts{};
    gmtime_r(&t, &parts);
    // tm_mon runs from 0 to 11, so December 2023 is 24287 and January 2024 is 24288: consecutive
    // across the year's end, and never the same for two different years.
    return (parts.tm_year + 1900) * 12 + parts.tm_mon;
}

bool onArena(sandbox::Context& ctx, const RankingListMsg& msg) {
    const sandbox::Account* account = ctx.account();
    // Only INFO is answered here; GIFT belongs to onArenaGift, which is registered for the same
    // message type.
    if (!account || msg.type() != RankingListMsg::INFO) return false;
    const auto lords = standings(ctx.world(), "arena");
    RankingListMsg reply;
    reply.set_type(RankingListMsg::INFO);
    const int first = std::max(1, msg.listbegin());
    // The end is cut to the page limit and to the number of lords. With 240 lords, a request for 1
    // to 500 gives 1 to 100, and 230 to 260 gives 230 to 240. A start past the end leaves last
    // below first, and the loop adds nothing.
    const int last = std::min({msg.listend(), first + kListLimit - 1, static_cast<int>(lords.size())});
    for (int place = first; place <= last; ++place) {
        const sandbox::Account& lord = *lords[place - 1];
        auto* entry = reply.add_info();
        entry->set_ranking(place);
        entry->set_pvpwinamount(lord.getInt(kFeature, "arenaWins"));
        entry->set_rolelevel(lord.role.level);
        entry->set_rolename(lord.role.name);
        entry->set_roleheader(lord.role.headIcon);
        entry->set_pvpscore(lord.getInt(kFeature, "arena"));
    }
    reply.set_listbegin(first);
    reply.set_listend(last);
    // This is the size of the whole ranking, not of the page sent.
    reply.set_rolenuminlist(static_cast<int>(lords.size()));
    reply.set_jjcscore(account->getInt(kFeature, "arena"));
    // Looked up in the full standings, so the lord learns his place even when it lies outside the
    // requested page.
    reply.set_roleranking(placeOf(lords, account->id));
    reply.set_iscangetgift(arenaGiftOpen(ctx, *account, placeOf(lords, account->id)));
    ctx.send(MessageType::RankingList, reply);
    return true;
}

// The arena gift's tier of a place: the last tier whose first place is not above it.
const cscommon::XmlRow* tierOf(const std::vector<cscommon::XmlRow>& tiers, int place) {
    // The last match wins, so the tiers must be listed by rising rankBegin. With tiers starting at
    // 1, 2 and 11, place 5 gets the one starting at 2. The result points into the vector passed in
    // and is valid only as long as that is; it is null when every tier starts after the place.
    const cscommon::XmlRow* found = nullptr;
    for (const auto& tier : tiers)
        if (tier.integer("rankBegin") <= place) found = &tier;
    return found;
}

bool onArenaGift(sandbox::Context& ctx, const RankingListMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || msg.type() != RankingListMsg::GIFT) return false;
    // The place is worked out afresh at the moment of the claim, and arenaGiftOpen repeats the
    // check behind the flag sent with the list.
    const int place = placeOf(standings(ctx.world(), "arena"), account->id);
    if (!arenaGiftOpen(ctx, *account, place)) {
        ctx.sendError(2, "There is no arena gift to claim today.");
        return true;
    }
    const auto table = cscommon::XmlTable::open(ctx.world().content(), kArenaGifts);
    // The rows are copied into a vector that lives to the end of the function, because the chosen
    // tier is a pointer into it.
    std::vector<cscommon::XmlRow> tiers;
    for (const auto tier : table.rows("tier"))
        tiers.push_back(tier);
    const cscommon::XmlRow* tier = table.ok() ? tierOf(tiers, place) : nullptr;
    // A table that did not open and a place before the first tier both end here, before the day is
    // marked, so the gift can still be claimed later.
    if (!tier) {
        ctx.sendError(0, "the arena's gifts are missing");
        return true;
    }
    // The day is marked only after every refusal has been passed.
    account->setInt(kFeature, "arenaGiftDay", static_cast<int>(ctx.world().now() / kDay) + 1);
    sandbox::pve::Payout payout(ctx);
    RankingListMsg reply;
    reply.set_type(RankingListMsg::GIFT);
    const std::string goods = tier->text("goods");
    // Goods are optional in a tier; the copper and ingots below are paid either way.
    if (!goods.empty() && tier->integer("num") > 0) {
        const sandbox::pve::Granted granted = payout.addGoods(goods, tier->integer("num"));
        auto* gift = reply.add_gifts();
        gift->set_goodsuid(granted.uid);
        gift->set_goodsnum(tier->integer("num"));
    }
    payout.addCopper(tier->integer("copper"));
    payout.addIngots(tier->integer("ingots"));
    reply.set_gamemoney(tier->integer("copper"));
    reply.set_yuanbao(tier->integer("ingots"));
    payout.flushRole();
    ctx.changed();
    ctx.send(MessageType::RankingList, reply);
    // A second message tells the client that the gift is gone, so it need not ask for the list
    // again.
    RankingListMsg state;
    state.set_type(RankingListMsg::GIFT_STATE);
    state.set_iscangetgift(false);
    ctx.send(MessageType::RankingList, state);
    return true;
}

void describe(const cscommon::XmlRow& tier, QualiyingRankMsg::RewardGoodsInfoMsg& goods) {
    goods.set_rankbegin(tier.integer("rankBegin"));
    goods.set_goodsnum(tier.integer("num"));
    // Money kinds carry only an amount. Any kind other than the three named here, a missing one
    // included, is treated as goods with an id.
    const std::string kind = tier.text("kind");
    if (kind == "realMoney") {
        goods.set_type(QualiyingRankMsg::e_RealMoney);
    } else if (kind == "gameMoney") {
        goods.set_type(QualiyingRankMsg::e_GameMoney);
    } else if (kind == "hero") {
        goods.set_type(QualiyingRankMsg::e_Hero);
        goods.set_goodsstrid(tier.text("id"));
    } else {
        goods.set_type(QualiyingRankMsg::e_Goods);
        goods.set_goodsstrid(tier.text("id"));
    }
}

void addRewards(const cscommon::XmlTable& table, const char* period, QualiyingRankMsg& reply) {
    // Every tier of the period is sent, whatever the lord's own place; rewardsOf picks out a
    // single tier.
    for (const auto periodRow : table.rows(period))
        for (const auto tier : periodRow.rows("tier"))
            describe(tier, *reply.add_cfggoods());
}

// The rewards of a place in a period: every goods of the last tier that begins at or before it.
std::vector<QualiyingRankMsg::RewardGoodsInfoMsg> rewardsOf(const sandbox::World& world, const char* period,
                                                            int place) {
    std::vector<QualiyingRankMsg::RewardGoodsInfoMsg> out;
    // Place 0 means the lord is not ranked, and no tier applies to him.
    if (place <= 0) return out;
    const auto table = cscommon::XmlTable::open(world.content(), kRewards);
    if (!table.ok()) return out;
    // A tier may be spread over several rows, one reward each, so this takes two passes: first
    // find the highest rankBegin not past the place, then collect the rows that share it. With
    // rows starting at 1, 1, 4 and 4, place 3 gets both rows of 1 and place 5 both rows of 4.
    // Unlike in tierOf, the order of the rows does not matter.
    int begin = 0;
    for (const auto periodRow : table.rows(period))
        for (const auto tier : periodRow.rows("tier"))
            if (tier.integer("rankBegin") <= place) begin = std::max(begin, tier.integer("rankBegin"));
    for (const auto periodRow : table.rows(period)) {
        for (const auto tier : periodRow.rows("tier")) {
            if (tier.integer("rankBegin") != begin) continue;
            out.emplace_back();
            describe(tier, out.back());
        }
    }
    return out;
}

// Holds what differs between the weekly and monthly gifts, so that giftOpen and claim serve both.
// The score key also names the rows in the rewards table, so renaming it in one place alone would
// leave the period without rewards.
struct Period {
    const char* score;   // the score key, also the table's period
    const char* claimed; // the key of the period last claimed
    int (*number)(std::int64_t now);
};
const Period kWeek{"week", "weekGift", weekOf};
const Period kMonth{"month", "monthGift", monthOf};

// Whether the period's gift waits for the lord, and what it holds.
bool giftOpen(sandbox::Context& ctx, const sandbox::Account& account, const Period& period,
              std::vector<QualiyingRankMsg::RewardGoodsInfoMsg>& goods) {
    // The score and the claim mark are tested first because they are cheap; the last step sorts
    // all lords and reads the rewards table.
    if (account.getInt(kFeature, period.score) <= 0) return false;
    // A claim stores the current period's number, so the gift stays shut until weekOf or monthOf
    // gives another one.
    if (account.getInt(kFeature, period.claimed) == period.number(ctx.world().now())) return false;
    // The place is the one held at the time of the call, so it can differ between looking at the
    // gift and claiming it.
    goods = rewardsOf(ctx.world(), period.score, placeOf(standings(ctx.world(), period.score), account.id));
    // A lord placed outside every tier, or a table that cannot be read, counts as no gift, and so
    // the period is not used up.
    return !goods.empty();
}

bool claim(sandbox::Context& ctx, const Period& period, QualiyingRankMsg& reply) {
    // The account must exist; onQualifying checks that before calling.
    sandbox::Account& account = *ctx.account();
    std::vector<QualiyingRankMsg::RewardGoodsInfoMsg> goods;
    // Checked again at the claim itself, and this call also fills in the goods to pay. On refusal
    // the error has been sent and nothing has changed.
    if (!giftOpen(ctx, account, period, goods)) {
        ctx.sendError(2, "There is no reward to claim for this season yet.");
        return false;
    }
    account.setInt(kFeature, period.claimed, period.number(ctx.world().now()));
    sandbox::pve::Payout payout(ctx);
    for (const auto& g : goods) {
        // describe sets only these four types. A hero is given once, whatever number his row
        // carries.
        switch (g.type()) {
        case QualiyingRankMsg::e_Hero:
            payout.addHero(g.goodsstrid());
            break;
        case QualiyingRankMsg::e_Goods:
            payout.addGoods(g.goodsstrid(), g.goodsnum());
            break;
        case QualiyingRankMsg::e_GameMoney:
            payout.addCopper(g.goodsnum());
            break;
        case QualiyingRankMsg::e_RealMoney:
            payout.addIngots(g.goodsnum());
            break;
        default:
            break;
        }
        *reply.add_cfggoods() = g;
    }
    payout.flushRole();
    ctx.changed();
    return true;
}

bool onQualifying(sandbox::Context& ctx, const QualiyingRankMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    QualiyingRankMsg reply;
    // The reply repeats the request's type and rank type. Cases that break send it at the end;
    // those that return false send nothing.
    reply.set_type(msg.type());
    reply.set_ranktype(msg.ranktype());
    switch (msg.type()) {
    case QualiyingRankMsg::SELF_ALL_RANK_INFO: {
        auto* self = reply.mutable_selfinfo();
        self->set_curweekranking(placeOf(standings(ctx.world(), "week"), account->id));
        self->set_curweekscore(account->getInt(kFeature, "week"));
        self->set_curmontyranking(placeOf(standings(ctx.world(), "month"), account->id));
        self->set_curmontyscore(account->getInt(kFeature, "month"));
        std::vector<QualiyingRankMsg::RewardGoodsInfoMsg> goods;
        // Uses the same check as claim but marks nothing, so the client can show the goods as
        // often as it asks. The flag is set only when a gift is waiting.
        if (giftOpen(ctx, *account, kWeek, goods)) {
            self->set_isgetlastweekreward(true);
            for (const auto& g : goods)
                *self->add_weekgoods() = g;
        }
        goods.clear();
        if (giftOpen(ctx, *account, kMonth, goods)) {
            self->set_isgetlastmonthreward(true);
            for (const auto& g : goods)
                *self->add_monthgoods() = g;
        }
        break;
    }
    case QualiyingRankMsg::GET_GIFT: {
        const Period* period = msg.ranktype() == QualiyingRankMsg::r_WEEK    ? &kWeek
                               : msg.ranktype() == QualiyingRankMsg::r_MONTH ? &kMonth
                                                                             : nullptr;
        // Any rank type other than week or month is left unhandled.
        if (!period) return false;
        // claim has already sent the error, so the message counts as handled and no reply follows.
        if (!claim(ctx, *period, reply)) return true;
        break;
    }
    case QualiyingRankMsg::RAND_INFO: {
        const char* key = msg.ranktype() == QualiyingRankMsg::r_WEEK    ? "week"
                          : msg.ranktype() == QualiyingRankMsg::r_MONTH ? "month"
                                                                        : nullptr;
        if (!key) return false;
        const auto lords = standings(ctx.world(), key);
        // Only the first 100 places are listed; a lord further down finds his own place through
        // SELF_ALL_RANK_INFO.
        for (std::size_t i = 0; i < lords.size() && i < static_cast<std::size_t>(kListLimit); ++i) {
            auto* entry = reply.add_baseinfo();
            entry->set_ranking(static_cast<int>(i) + 1);
            entry->set_rolelevel(lords[i]->role.level);
            entry->set_rolename(lords[i]->role.name);
            entry->set_roleheader(lords[i]->role.headIcon);
            entry->set_qualiyingscore(lords[i]->getInt(kFeature, key));
        }
        break;
    }
    case QualiyingRankMsg::FRIEND_BRANK_INFO: {
        // Both standings are built once before the loop, since each call sorts all lords; every
        // friend then costs only a scan for his id.
        const auto arena = standings(ctx.world(), "arena");
        const auto week = standings(ctx.world(), "week");
        for (int id : friendsOf(*account)) {
            const sandbox::Account* other = ctx.world().accounts().findById(id);
            // Friends whose account is gone or has no role yet are left out.
            if (!other || !other->hasRole) continue;
            auto* entry = reply.add_friendinfo();
            entry->set_rolelevel(other->role.level);
            entry->set_rolename(other->role.name);
            entry->set_roleheader(other->role.headIcon);
            entry->set_qualiyingranking(placeOf(week, id));
            entry->set_pvpranking(placeOf(arena, id));
        }
        break;
    }
    case QualiyingRankMsg::REWARD_CFG_INFO: {
        const char* period = msg.ranktype() == QualiyingRankMsg::r_WEEK    ? "week"
                             : msg.ranktype() == QualiyingRankMsg::r_MONTH ? "month"
                                                                           : nullptr;
        if (!period) return false;
        const auto table = cscommon::XmlTable::open(ctx.world().content(), kRewards);
        // A missing table is reported as an error, so the client does not take it for a period
        // without rewards.
        if (!table.ok()) {
            ctx.sendError(0, "the reward tiers are missing");
            return true;
        }
        addRewards(table, period, reply);
        break;
    }
    default:
        return false;
    }
    ctx.send(MessageType::QualiyingRank, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(ranking) {
    // Two handlers share RankingList and divide it by message type, INFO and GIFT, each returning
    // false for what it does not answer. A new handler for this message has to keep to types of
    // its own.
    registry.onMessage<RankingListMsg>(MessageType::RankingList, onArena);
    registry.onMessage<RankingListMsg>(MessageType::RankingList, onArenaGift);
    registry.onMessage<QualiyingRankMsg>(MessageType::QualiyingRank, onQualifying);
}
