// The travelling merchant: his offer comes from config/shop/merchantOffer.xml; what each lord has bought
// of a slot is kept under "merchant"/"sold.<slot>", so the stock he is shown is his own.

#include <algorithm>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "merchant";
const char* const kOffer = "config/shop/merchantOffer.xml";

bool onShop(sandbox::Context& ctx, const ShopMsg& msg) {
    const sandbox::Account* account = ctx.account();
    if (!account || (msg.type() != ShopMsg::INFO && msg.type() != ShopMsg::REFRESH)) return false;
    const auto table = cscommon::XmlTable::open(ctx.world().content(), kOffer);
    if (!table.ok()) {
        ctx.sendError(0, "the merchant's goods are missing");
        return true;
    }
    ShopMsg reply;
    reply.set_type(msg.type());
    for (const auto row : table.rows("slot")) {
        const int idx = row.integer("idx");
        auto* slot = reply.add_info();
        slot->set_idx(idx);
        slot->set_id(row.text("id"));
        slot->set_num(
            std::max(0, row.integer("num") - account->getInt(kFeature, "sold." + std::to_string(idx))));
        slot->set_price(row.integer("price"));
        slot->set_isyuanbao(row.text("currency") == "ingots");
        slot->set_discount(row.integer("discount", 100));
    }
    ctx.send(MessageType::Shop, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(merchant) {
    registry.onMessage<ShopMsg>(MessageType::Shop, onShop);
}
