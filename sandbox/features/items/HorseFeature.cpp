// The stable: the horses the client asks for after login, kept under "horse"/"<uid>" as their goods id.
// A new lord has none yet.

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "horse";

bool onHorse(sandbox::Context& ctx, const MajiuMsg& msg) {
    const sandbox::Account* account = ctx.account();
    if (!account || msg.type() != MajiuMsg_Type_LIST) return false;
    MajiuMsg reply;
    reply.set_type(MajiuMsg_Type_LIST);
    auto horses = account->features.find(kFeature);
    if (horses != account->features.end()) {
        for (const auto& [uid, goodsId] : horses->second) {
            auto* horse = reply.add_maju();
            horse->set_hid(std::atoi(uid.c_str()));
            horse->set_idstr(goodsId);
        }
    }
    ctx.send(MessageType::Majiu, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(horse) {
    registry.onMessage<MajiuMsg>(MessageType::Majiu, onHorse);
}
