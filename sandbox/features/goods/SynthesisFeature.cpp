// Synthesis: a count of one goods made from its recipe (config/goods/heCheng.xml) for the recipe's
// copper price per piece. Everything is checked before anything is taken; the materials and the copper
// go, the new goods come, and then the answer names the new item's uid. A recipe the server does not
// know, too few materials or too little copper is answered with isOK false and changes nothing.

#include <algorithm>
#include <map>
#include <string>

#include "cscommon/goods/EquipmentTables.h"
#include "cscommon/goods/GoodsPos.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"

using cscommon::MessageType;

namespace {

constexpr const char* kRecipes = "config/goods/heCheng.xml";
constexpr int kMaxCount = 999; // one request makes at most this many

int heldCount(const sandbox::Account& account, const std::string& goodsId) {
    for (const auto& [uid, bytes] : account.goods) {
        if (!cscommon::isBackpackUid(uid)) continue;
        const auto goods = sandbox::decodeRecord<GoodsMsg>(bytes);
        if (goods.id() == goodsId) return goods.num();
    }
    return 0;
}

void answer(sandbox::Context& ctx, const EquipCreateMsg& asked, bool ok, int uid) {
    EquipCreateMsg reply;
    reply.set_id(asked.id());
    reply.set_num(asked.num());
    reply.set_isok(ok);
    reply.set_okuid(uid);
    ctx.send(MessageType::EquipCreate, reply);
}

bool onSynthesis(sandbox::Context& ctx, const EquipCreateMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    cscommon::GoodsSynthesisCfg recipes;
    const cscommon::SynthesisDataInfo* recipe = recipes.initWithXMLFile(ctx.world().content(), kRecipes)
                                                    ? recipes.getSynthesisInfo(msg.id())
                                                    : nullptr;
    const int count = msg.num();
    if (!recipe || recipe->materials.empty() || count < 1 || count > kMaxCount) {
        answer(ctx, msg, false, 0);
        return true;
    }
    const long long cost = static_cast<long long>(recipe->price) * count;
    bool enough = account->role.copper >= cost;
    for (const auto& [material, perPiece] : recipe->materials)
        enough = enough && heldCount(*account, material) >= static_cast<long long>(perPiece) * count;
    if (!enough) {
        answer(ctx, msg, false, 0);
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    for (const auto& [material, perPiece] : recipe->materials)
        payout.takeGoods(material, perPiece * count);
    payout.addCopper(static_cast<int>(-cost));
    payout.flushRole();
    int uid = 0;
    const bool pieces = cscommon::csGoodsCfg::getGoodsTypeByGoodsId(msg.id()) == cscommon::GoodsEquipment;
    for (int i = 0; i < (pieces ? count : 1); ++i)
        uid = payout.addGoods(msg.id(), pieces ? 1 : count).uid;
    ctx.changed();
    answer(ctx, msg, true, uid);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(synthesis) {
    registry.onMessage<EquipCreateMsg>(MessageType::EquipCreate, onSynthesis);
}
