// Throwing an item away from the backpack: the whole item goes, whatever its count, and the client hears
// of it as a removal. A locked item, or one the backpack does not hold, is refused with a condition error.

#include "cscommon/goods/GoodsPos.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"

using cscommon::MessageType;

namespace {

bool onDiscard(sandbox::Context& ctx, const GoodsMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || msg.type() != GoodsMsg::DEL) return false;
    const auto found =
        cscommon::isBackpackUid(msg.uid()) ? account->goods.find(msg.uid()) : account->goods.end();
    if (found == account->goods.end()) {
        ctx.sendError(ErrorMsg::conditionErr, "That item is not in your backpack.");
        return true;
    }
    const GoodsMsg piece = sandbox::decodeRecord<GoodsMsg>(found->second);
    if (piece.islock()) {
        ctx.sendError(ErrorMsg::conditionErr, "A locked item cannot be thrown away.");
        return true;
    }
    account->goods.erase(found);
    ctx.changed();
    GoodsMsg gone;
    gone.set_type(GoodsMsg::DEL);
    gone.set_uid(piece.uid());
    gone.set_id(piece.id());
    gone.set_gdstype(piece.gdstype());
    ctx.send(MessageType::Goods, gone);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(goodsDiscard) {
    registry.onMessage<GoodsMsg>(MessageType::Goods, onDiscard);
}
