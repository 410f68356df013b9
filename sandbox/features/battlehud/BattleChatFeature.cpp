// The quick messages of a live battle: an emoticon a player picks goes, with his role, to everybody in his
// battle, himself included (his client shows it over his hero only when it comes back): both sides of an
// arena fight, or the fighters and watchers of a ranked room. One sent outside a battle, or one that names
// no emoticon, goes nowhere.

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Session.h"
#include "sandbox/World.h"
#include "sandbox/features/arena/ArenaReferee.h"
#include "sandbox/features/arena/RoomReferee.h"

using cscommon::MessageType;

namespace {

constexpr int kGroups = 6, kVariants = 6; // an emoticon is group x 100 + variant

bool isEmoticon(int id) {
    const int group = id / 100, variant = id % 100;
    return group >= 1 && group <= kGroups && variant >= 1 && variant <= kVariants;
}

void sendTo(sandbox::World& world, int accountId, const PvpChatMsg& msg) {
    if (sandbox::Session* session = accountId ? world.sessionOf(accountId) : nullptr)
        session->send(MessageType::PvpChat, msg);
}

bool onChat(sandbox::Context& ctx, const PvpChatMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    if (msg.type() != PvpChatMsg::Msg || !isEmoticon(msg.msgid())) return true;
    PvpChatMsg relayed;
    relayed.set_type(PvpChatMsg::Msg);
    relayed.set_msgid(msg.msgid());
    relayed.set_sendmsgroleid(account->id);
    sandbox::World& world = ctx.world();
    if (const sandbox::arena::Fight* fight = sandbox::arena::Arena::of(world).fightOf(account->id)) {
        for (const sandbox::arena::Fighter& fighter : fight->fighters)
            if (!fighter.away) sendTo(world, fighter.accountId, relayed);
    } else if (const sandbox::rooms::Room* room = sandbox::rooms::Rooms::of(world).roomOf(account->id)) {
        for (const sandbox::rooms::RoomFighter& fighter : room->fighters)
            sendTo(world, fighter.roleId, relayed);
        for (const sandbox::rooms::RoomWatcher& watcher : room->watchers)
            sendTo(world, watcher.roleId, relayed);
    }
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(battlechat) {
    registry.onMessage<PvpChatMsg>(MessageType::PvpChat, onChat);
}
