// Online-time gifts: the chain of gifts a new player claims one after another. The number claimed is
// kept under "online"/"claimed", and the server time the current wait began under "online"/"begin".

#include <algorithm>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "online";
const char* const kTable = "config/OnlineTimeRewardCfgInfo.xml";

struct Gift {
    int index = 0;
    int seconds = 0;
};

std::vector<Gift> readGifts(const cscommon::ContentFiles& files) {
    std::vector<Gift> gifts;
    const auto table = cscommon::XmlTable::open(files, kTable);
    for (const auto row : table.rows("onlinegift")) {
        gifts.push_back({row.integer("index"), row.integer("time_s")});
    }
    table.finish();
    std::sort(gifts.begin(), gifts.end(), [](const Gift& a, const Gift& b) { return a.index < b.index; });
    return gifts;
}

bool onOnlineReward(sandbox::Context& ctx, const OnlineRewardMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || msg.type() != OnlineRewardMsg_Type_CUR_CURONLINEREWARD) {
        return false;
    }
    const auto gifts = readGifts(ctx.world().content());
    const int claimed = account->getInt(kFeature, "claimed");
    OnlineRewardMsg reply;
    if (claimed < 0 || static_cast<std::size_t>(claimed) >= gifts.size()) {
        reply.set_type(OnlineRewardMsg_Type_CLOSE_ONLINEREWARD);
        ctx.send(MessageType::OnlineReward, reply);
        return true;
    }
    int begin = account->getInt(kFeature, "begin");
    if (begin == 0) {
        begin = static_cast<int>(ctx.world().now());
        account->setInt(kFeature, "begin", begin);
        ctx.changed();
    }
    const Gift& gift = gifts[static_cast<std::size_t>(claimed)];
    reply.set_type(OnlineRewardMsg_Type_CUR_CURONLINEREWARD);
    reply.mutable_rewardinfo()->set_taskuid(gift.index);
    reply.mutable_rewardinfo()->set_begintime(begin);
    reply.mutable_rewardinfo()->set_time_s(gift.seconds);
    ctx.send(MessageType::OnlineReward, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(onlineGift) {
    registry.onMessage<OnlineRewardMsg>(MessageType::OnlineReward, onOnlineReward);
}
