// Homage: the hero a lord pays homage to and when his soul stones are ready, kept under
// "homage"/"hero" and "homage"/"readyAt" (server seconds). A new lord has chosen nobody.

#include <algorithm>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "homage";

bool onHomage(sandbox::Context& ctx, const CanBaiMsg& msg) {
    const sandbox::Account* account = ctx.account();
    if (!account || msg.type() != CanBaiMsg::INFO) return false;
    CanBaiMsg reply;
    reply.set_type(CanBaiMsg::INFO);
    const std::string hero = account->getText(kFeature, "hero", "0");
    reply.set_heroid(hero);
    if (hero != "0") {
        const auto left = account->getInt(kFeature, "readyAt") - ctx.world().now();
        reply.set_begintime(static_cast<int>(std::max<std::int64_t>(0, left)));
    }
    ctx.send(MessageType::CanBai, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(homage) {
    registry.onMessage<CanBaiMsg>(MessageType::CanBai, onHomage);
}
