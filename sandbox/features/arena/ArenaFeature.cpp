// The arena on the sandbox: matching, the fights and their chests, refereed by ArenaReferee; the ranked
// rooms, refereed by RoomReferee; and the iron-blood token clock.

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"
#include "sandbox/features/arena/ArenaReferee.h"
#include "sandbox/features/arena/RoomReferee.h"

using namespace sandbox;
using cscommon::MessageType;

namespace {
constexpr int kSecondsPerHour = 3600;
} // namespace

KV_SANDBOX_FEATURE(arena) {
    registry.onMessage<PvpListMsg>(MessageType::PvpList, [](Context& ctx, const PvpListMsg& msg) {
        if (!ctx.account()) return false;
        arena::Arena& arena = arena::Arena::of(ctx.world());
        if (msg.leavepvplist()) {
            arena.leave(ctx.world(), ctx.account()->id); // leaving the list needs no answer
            return true;
        }
        if (msg.type() == PvpListMsg::WAITENUM) return false;
        arena.ask(ctx, msg);
        return true;
    });
    registry.onMessage<PvpRequestMsg>(MessageType::PvpRequest, [](Context& ctx, const PvpRequestMsg& msg) {
        if (!ctx.account() || msg.type() != PvpRequestMsg::AGREE) return false;
        arena::Arena::of(ctx.world()).agree(ctx, msg);
        return true;
    });
    registry.onMessage<PvpBattleMsg>(MessageType::PvpBattle, [](Context& ctx, const PvpBattleMsg& msg) {
        if (!ctx.account()) return false;
        return arena::Arena::of(ctx.world()).battle(ctx, msg);
    });
    registry.onMessage<JJCMsg>(MessageType::Jjc, [](Context& ctx, const JJCMsg& msg) {
        if (!ctx.account() || msg.type() != JJCMsg::TXL_REFRESH_TIME) return false;
        // The iron-blood tokens come back on the hour.
        const auto now = ctx.world().now();
        JJCMsg reply;
        reply.set_type(JJCMsg::TXL_REFRESH_TIME);
        reply.set_txlrefreshtime(static_cast<int>(kSecondsPerHour - now % kSecondsPerHour));
        ctx.send(MessageType::Jjc, reply);
        return true;
    });
    registry.onMessage<QualiyingBattleMsg>(MessageType::QualiyingBattle,
                                           [](Context& ctx, const QualiyingBattleMsg& msg) {
                                               if (!ctx.account()) return false;
                                               return rooms::Rooms::of(ctx.world()).handle(ctx, msg);
                                           });
    registry.onTick([](World& world) {
        arena::Arena::of(world).tick(world);
        rooms::Rooms::of(world).tick(world);
    });
    registry.onDisconnect([](World& world, int accountId) {
        arena::Arena::of(world).dropped(world, accountId);
        rooms::Rooms::of(world).dropped(world, accountId);
    });
}
