// Online-time gifts: the chain of gifts a new player claims one after another. The number claimed is
// kept under "online"/"claimed", and the server time the current wait began under "online"/"begin". A
// gift may be claimed once its wait has run; then the next one starts, and after the last the chain names
// gift 1000, which ends it.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"

using cscommon::MessageType;

namespace {

// Tells the client which gift is running and pays it once its wait is over. Each message reads the
// whole table into a list sorted by index, and the stored count of claimed gifts is the position
// of the running gift in that list. Asking for the current gift starts the clock if it is not
// running yet; a claim checks the clock, pays, moves the count on, restarts the clock and then
// reports the next gift. A first claim therefore fails until the current gift has been asked for.
const char* const kFeature = "online";
const char* const kTable = "config/OnlineTimeRewardCfgInfo.xml";
constexpr int kChainOver = 1000; // the gift id that tells the client no gift is left

// One row of the table. The index is the id the client sees and sends back; it need not match the
// gift's place in the list.
struct Gift {
    int index = 0;
    int seconds = 0;
    std::map<std::string, int> goods;
    std::vector<std::string> heroes;
    int ingots = 0;
    int copper = 0;
};

// Within one gift a repeated goods id keeps its first number, since try_emplace does not
// overwrite, while a repeated money row replaces the amount before it.
std::vector<Gift> readGifts(const cscommon::ContentFiles& files) {
    std::vector<Gift> gifts;
    const auto table = cscommon::XmlTable::open(files, kTable);
    for (const auto row : table.rows("onlinegift")) {
        Gift gift{row.integer("index"), row.integer("time_s")};
        for (const auto item : row.rows("goods"))
            gift.goods.try_emplace(item.text("id"), item.integer("num"));
        for (const auto hero : row.rows("hero"))
            gift.heroes.push_back(hero.text("id"));
        for (const auto money : row.rows("realMoney"))
            gift.ingots = money.integer("num");
        for (const auto money : row.rows("gameMoney"))
            gift.copper = money.integer("num");
        gifts.push_back(std::move(gift));
    }
    table.finish();
    // The claimed count is used as a position, so the order must come from the index and not from
    // the order of the rows. With indexes 30, 10, 20 and one gift claimed, the running gift is 20.
    std::sort(gifts.begin(), gifts.end(), [](const Gift& a, const Gift& b) { return a.index < b.index; });
    return gifts;
}

// The running gift, its wait starting now when it has not started yet.
void sendCurrent(sandbox::Context& ctx, sandbox::Account& account, const std::vector<Gift>& gifts) {
    const int claimed = account.getInt(kFeature, "claimed");
    OnlineRewardMsg reply;
    reply.set_type(OnlineRewardMsg_Type_CUR_CURONLINEREWARD);
    // Covers the end of the chain and an empty table alike, and keeps the position below within
    // the list.
    if (claimed < 0 || static_cast<std::size_t>(claimed) >= gifts.size()) {
        reply.mutable_rewardinfo()->set_taskuid(kChainOver);
        ctx.send(MessageType::OnlineReward, reply);
        return;
    }
    int begin = account.getInt(kFeature, "begin");
    // Zero means no wait has started, so only the first request sets the time; later ones send the
    // stored time and do not restart the wait.
    if (begin == 0) {
        begin = static_cast<int>(ctx.world().now());
        account.setInt(kFeature, "begin", begin);
        ctx.changed();
    }
    const Gift& gift = gifts[static_cast<std::size_t>(claimed)];
    reply.mutable_rewardinfo()->set_taskuid(gift.index);
    reply.mutable_rewardinfo()->set_begintime(begin);
    reply.mutable_rewardinfo()->set_time_s(gift.seconds);
    ctx.send(MessageType::OnlineReward, reply);
}

bool claim(sandbox::Context& ctx, sandbox::Account& account, const std::vector<Gift>& gifts, int giftId) {
    const int claimed = account.getInt(kFeature, "claimed");
    if (claimed < 0 || static_cast<std::size_t>(claimed) >= gifts.size()) {
        ctx.sendError(2, "No gift is waiting.");
        return true;
    }
    const Gift& gift = gifts[static_cast<std::size_t>(claimed)];
    const int begin = account.getInt(kFeature, "begin");
    // The client must name the running gift, so a repeated request for the gift just claimed fails
    // here if the next one has another index. With a begin of 5000 and a wait of 300, a claim at
    // 5299 is refused and one at 5300 is paid.
    if (gift.index != giftId || begin == 0 || ctx.world().now() < begin + gift.seconds) {
        ctx.sendError(2, "This gift is not ready yet.");
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    for (const auto& [goodsId, count] : gift.goods)
        payout.addGoods(goodsId, count);
    for (const auto& hero : gift.heroes)
        payout.addHero(hero);
    payout.addIngots(gift.ingots);
    payout.addCopper(gift.copper);
    payout.flushRole();
    account.setInt(kFeature, "claimed", claimed + 1);
    // The next wait runs from the moment of the claim, so time spent past the end of the last wait
    // does not count towards it.
    account.setInt(kFeature, "begin", static_cast<int>(ctx.world().now()));
    ctx.changed();
    OnlineRewardMsg reply;
    reply.set_type(OnlineRewardMsg_Type_GETREWARDGOODS);
    reply.mutable_rewardinfo()->set_taskuid(gift.index);
    ctx.send(MessageType::OnlineReward, reply);
    // Must come after the new count and begin are stored, as it reads both back to name the next
    // gift or the end of the chain.
    sendCurrent(ctx, account, gifts);
    return true;
}

bool onOnlineReward(sandbox::Context& ctx, const OnlineRewardMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    const auto gifts = readGifts(ctx.world().content());
    switch (msg.type()) {
    case OnlineRewardMsg_Type_CUR_CURONLINEREWARD:
        sendCurrent(ctx, *account, gifts);
        return true;
    case OnlineRewardMsg_Type_GETREWARDGOODS:
        return claim(ctx, *account, gifts, msg.rewardinfo().taskuid());
    default:
        return false;
    }
}

} // namespace

KV_SANDBOX_FEATURE(onlineGift) {
    registry.onMessage<OnlineRewardMsg>(MessageType::OnlineReward, onOnlineReward);
}
