// Rankings: the arena list and the qualifying season's weekly, monthly and friends' lists, drawn from the
// sandbox's own lords. Scores are kept under "ranking": "arena", "week" and "month"; a new lord has none
// yet. The reward tiers come from
// config/ranking/qualifyingRewards.xml.

#include <algorithm>
#include <sstream>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "ranking";
const char* const kRewards = "config/ranking/qualifyingRewards.xml";
constexpr int kListLimit = 100;

// The lords of this sandbox, best first by the given score, then by level, then by age.
std::vector<const sandbox::Account*> standings(sandbox::World& world, const char* scoreKey) {
    std::vector<const sandbox::Account*> lords;
    for (const auto& [id, account] : world.accounts().all()) {
        if (account.hasRole) {
            lords.push_back(&account);
        }
    }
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
        if (!id.empty()) ids.push_back(std::atoi(id.c_str()));
    }
    return ids;
}

bool onArena(sandbox::Context& ctx, const RankingListMsg& msg) {
    const sandbox::Account* account = ctx.account();
    if (!account || msg.type() != RankingListMsg::INFO) return false;
    const auto lords = standings(ctx.world(), "arena");
    RankingListMsg reply;
    reply.set_type(RankingListMsg::INFO);
    const int first = std::max(1, msg.listbegin());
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
    reply.set_rolenuminlist(static_cast<int>(lords.size()));
    reply.set_jjcscore(account->getInt(kFeature, "arena"));
    reply.set_roleranking(placeOf(lords, account->id));
    reply.set_iscangetgift(false);
    ctx.send(MessageType::RankingList, reply);
    return true;
}

void addRewards(const cscommon::XmlTable& table, const char* period, QualiyingRankMsg& reply) {
    for (const auto periodRow : table.rows(period)) {
        for (const auto tier : periodRow.rows("tier")) {
            auto* goods = reply.add_cfggoods();
            goods->set_rankbegin(tier.integer("rankBegin"));
            goods->set_goodsnum(tier.integer("num"));
            const std::string kind = tier.text("kind");
            if (kind == "realMoney") {
                goods->set_type(QualiyingRankMsg::e_RealMoney);
            } else if (kind == "gameMoney") {
                goods->set_type(QualiyingRankMsg::e_GameMoney);
            } else if (kind == "hero") {
                goods->set_type(QualiyingRankMsg::e_Hero);
                goods->set_goodsstrid(tier.text("id"));
            } else {
                goods->set_type(QualiyingRankMsg::e_Goods);
                goods->set_goodsstrid(tier.text("id"));
            }
        }
    }
}

bool onQualifying(sandbox::Context& ctx, const QualiyingRankMsg& msg) {
    const sandbox::Account* account = ctx.account();
    if (!account) return false;
    QualiyingRankMsg reply;
    reply.set_type(msg.type());
    reply.set_ranktype(msg.ranktype());
    switch (msg.type()) {
    case QualiyingRankMsg::SELF_ALL_RANK_INFO: {
        auto* self = reply.mutable_selfinfo();
        self->set_curweekranking(placeOf(standings(ctx.world(), "week"), account->id));
        self->set_curweekscore(account->getInt(kFeature, "week"));
        self->set_curmontyranking(placeOf(standings(ctx.world(), "month"), account->id));
        self->set_curmontyscore(account->getInt(kFeature, "month"));
        break;
    }
    case QualiyingRankMsg::RAND_INFO: {
        const char* key = msg.ranktype() == QualiyingRankMsg::r_WEEK    ? "week"
                          : msg.ranktype() == QualiyingRankMsg::r_MONTH ? "month"
                                                                        : nullptr;
        if (!key) return false;
        const auto lords = standings(ctx.world(), key);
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
        const auto arena = standings(ctx.world(), "arena");
        const auto week = standings(ctx.world(), "week");
        for (int id : friendsOf(*account)) {
            const sandbox::Account* other = ctx.world().accounts().findById(id);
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
        if (!table.ok()) {
            ctx.sendError(0, "the reward tiers are missing");
            return true;
        }
        addRewards(table, period, reply);
        break;
    }
    default:
        return false; // claims come with the ranking window
    }
    ctx.send(MessageType::QualiyingRank, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(ranking) {
    registry.onMessage<RankingListMsg>(MessageType::RankingList, onArena);
    registry.onMessage<QualiyingRankMsg>(MessageType::QualiyingRank, onQualifying);
}
