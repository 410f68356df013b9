// The purchase counters of one goods: how often the lord bought it with copper and with ingots. The
// counts are kept under "buySoul", as "copper.<goods id>" and "ingot.<goods id>", by whatever sells it.

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"

using cscommon::MessageType;

namespace {

bool onBuySoul(sandbox::Context& ctx, const BuySoulMsg& msg) {
    const sandbox::Account* account = ctx.account();
    if (!account || msg.type() != BuySoulMsg_Type_INFO || msg.heroid().empty()) return false;
    BuySoulMsg reply;
    reply.set_type(BuySoulMsg_Type_INFO);
    reply.set_heroid(msg.heroid());
    reply.set_gmtime(account->getInt("buySoul", "copper." + msg.heroid()));
    reply.set_rmtime(account->getInt("buySoul", "ingot." + msg.heroid()));
    ctx.send(MessageType::BuySoul, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(buySoul) {
    registry.onMessage<BuySoulMsg>(MessageType::BuySoul, onBuySoul);
}
