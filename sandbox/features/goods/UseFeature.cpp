// Props the backpack uses on the spot (use kinds 1, 10 and 11 of the prop table): purses give copper,
// ration packs stamina and the lord's scroll role experience, each its effect value a piece. The pieces
// go first, then the role update, then the answer. A piece the backpack does not hold, more pieces than
// it holds, or such a prop that gives nothing here is refused with the use's failure and nothing is
// taken; other uses (a hero's pill, a soul stone) are left to their own features.

#include <string>
#include <string_view>

#include "cscommon/goods/GoodsKindTables.h"
#include "cscommon/goods/GoodsPos.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"

using cscommon::MessageType;

namespace {

constexpr const char* kProps = "config/goods/daoJuBase.xml";
constexpr int kUsedAtOnce[] = {1, 10, 11};

enum class Gain {
    None,
    Copper,
    Stamina,
    RoleExp
};

// What a prop used on the spot gives, by the family its id names.
Gain gainOf(std::string_view id) {
    if (id.rfind("dj_qianDai", 0) == 0) return Gain::Copper;
    if (id.rfind("dj_kouLiang", 0) == 0) return Gain::Stamina;
    if (id.rfind("dj_jingYanPlayer", 0) == 0) return Gain::RoleExp;
    return Gain::None;
}

void answer(sandbox::Context& ctx, const GoodsMsg& asked, bool done) {
    GoodsMsg reply;
    reply.set_type(GoodsMsg::USE);
    reply.set_uid(asked.uid());
    reply.set_num(asked.num());
    reply.set_usresult(done ? GoodsMsg::SUCC : GoodsMsg::FAIL);
    ctx.send(MessageType::Goods, reply);
}

bool onUse(sandbox::Context& ctx, const GoodsMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || msg.type() != GoodsMsg::USE || msg.herouid() > 0) return false;
    const auto found = account->goods.find(msg.uid());
    if (found == account->goods.end() || !cscommon::isBackpackUid(msg.uid())) {
        answer(ctx, msg, false);
        return true;
    }
    const GoodsMsg piece = sandbox::decodeRecord<GoodsMsg>(found->second);
    cscommon::csPropCfg props;
    props.initWithXMLFile(ctx.world().content(), kProps);
    const cscommon::csGoodsInfo* info = props.getGoodsInfo(piece.id());
    bool atOnce = false;
    for (int kind : kUsedAtOnce)
        atOnce = atOnce || (info && info->useFor == kind);
    if (!atOnce) return false;
    const Gain gain = gainOf(piece.id());
    if (gain == Gain::None || msg.num() < 1 || piece.num() < msg.num()) {
        answer(ctx, msg, false);
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    payout.takeGoods(piece.id(), msg.num());
    const int amount = info->effectVal * msg.num();
    switch (gain) {
    case Gain::Copper:
        payout.addCopper(amount);
        break;
    case Gain::Stamina:
        payout.addStamina(amount);
        break;
    case Gain::RoleExp:
        payout.addRoleExp(amount);
        break;
    case Gain::None:
        break;
    }
    payout.flushRole();
    ctx.changed();
    answer(ctx, msg, true);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(goodsUse) {
    registry.onMessage<GoodsMsg>(MessageType::Goods, onUse);
}
