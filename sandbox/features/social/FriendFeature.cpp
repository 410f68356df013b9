// Friends: the friend list the client asks for after login. Friendships are kept under
// "friend"/"list" as comma-separated role ids; a new lord has none.

#include <sstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "friend";

bool onFriend(sandbox::Context& ctx, const FriendMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || msg.type() != FriendMsg_Type_list) return false;
    FriendMsg reply;
    reply.set_type(FriendMsg_Type_list);
    std::stringstream ids(account->getText(kFeature, "list"));
    for (std::string id; std::getline(ids, id, ',');) {
        const sandbox::Account* other = ctx.world().accounts().findById(std::atoi(id.c_str()));
        if (!other || !other->hasRole) continue;
        auto* entry = reply.add_flist();
        entry->set_friendid(other->id);
        entry->set_name(other->role.name);
        entry->set_headicon(other->role.headIcon);
        entry->set_level(other->role.level);
        entry->set_viplevel(other->role.vip);
        entry->set_ftype(FriendMsg_FriendType_already);
        entry->set_state(ctx.world().sessionOf(other->id) ? 2 : 1);
    }
    ctx.send(MessageType::Friend, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(friend) {
    registry.onMessage<FriendMsg>(MessageType::Friend, onFriend);
}
