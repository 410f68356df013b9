// Exploration: the heroes a lord may send out, each at his full blood, and the explorations running in a
// chapter. A new lord has sent nobody yet.

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

bool onExploration(sandbox::Context& ctx, const DiscoveryMsg& msg) {
    const sandbox::Account* account = ctx.account();
    if (!account) return false;
    DiscoveryMsg reply;
    reply.set_type(msg.type());
    switch (msg.type()) {
    case DiscoveryMsg::HERO_INFOS:
        for (const auto& [uid, encoded] : account->heroes) {
            HeroMsg hero;
            if (!hero.ParseFromString(encoded)) continue;
            const int blood = static_cast<int>(hero.xue());
            auto* entry = reply.add_heroinfos();
            entry->set_herouid(uid);
            entry->set_curblood(blood);
            entry->set_maxblood(blood);
        }
        break;
    case DiscoveryMsg::DIS_ING_TOLLGATES:
        reply.set_chapterseq(msg.chapterseq());
        break;
    default:
        return false; // explorations are started, watched and ended from the exploration windows
    }
    ctx.send(MessageType::Discovery, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(exploration) {
    registry.onMessage<DiscoveryMsg>(MessageType::Discovery, onExploration);
}
