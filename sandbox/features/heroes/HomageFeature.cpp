// Homage: the hero a lord pays homage to and when his soul stones are ready, kept under
// "homage"/"hero" and "homage"/"readyAt" (server seconds). A new lord has chosen nobody.
//
// The rules: a lord chooses one of his own heroes (CHANGE_HERO) while no stones wait for him; the incense
// then burns for kBurnSeconds. Once it has burnt down he collects (GAIN_SOUL) that hero's soul stones,
// more for a finer hero, and the incense is lit again for the same hero. Choosing another hero starts his
// countdown afresh. Every answer but a refusal is the state, as INFO gives it.

#include <algorithm>

#include "cscommon/hero/HeroTables.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"
#include "sandbox/features/rewards/TaskProgress.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "homage";
const char* const kHeroTable = "hero/heroBase.xml";
constexpr int kBurnSeconds = 6 * 3600;
constexpr int kConditionError = 2;
// Soul stones collected by the hero's grade (1 white to 6 red).
constexpr int kStonesOfGrade[] = {0, 3, 4, 5, 6, 8, 10};

bool owns(const sandbox::Account& account, const std::string& heroId) {
    for (const auto& [uid, bytes] : account.heroes)
        if (sandbox::decodeRecord<HeroMsg>(bytes).id() == heroId) return true;
    return false;
}

void sendState(sandbox::Context& ctx, CanBaiMsg::Type type) {
    const sandbox::Account& account = *ctx.account();
    CanBaiMsg reply;
    reply.set_type(type);
    const std::string hero = account.getText(kFeature, "hero", "0");
    reply.set_heroid(hero);
    if (hero != "0") {
        const auto left = account.getInt(kFeature, "readyAt") - ctx.world().now();
        reply.set_begintime(static_cast<int>(std::max<std::int64_t>(0, left)));
    }
    ctx.send(MessageType::CanBai, reply);
}

bool ready(sandbox::Context& ctx) {
    const sandbox::Account& account = *ctx.account();
    return account.getText(kFeature, "hero", "0") != "0" &&
           account.getInt(kFeature, "readyAt") <= ctx.world().now();
}

void light(sandbox::Context& ctx, const std::string& heroId) {
    sandbox::Account& account = *ctx.account();
    account.setText(kFeature, "hero", heroId);
    account.setInt(kFeature, "readyAt", static_cast<int>(ctx.world().now() + kBurnSeconds));
    ctx.changed();
    sandbox::tasks::count(ctx, "canBai");
}

bool onChange(sandbox::Context& ctx, const std::string& heroId) {
    if (!owns(*ctx.account(), heroId)) {
        ctx.sendError(kConditionError, "Only your own heroes can receive homage.");
        return true;
    }
    if (ready(ctx)) {
        ctx.sendError(kConditionError, "Collect the soul stones that wait for you first.");
        return true;
    }
    if (ctx.account()->getText(kFeature, "hero", "0") != heroId) light(ctx, heroId);
    sendState(ctx, CanBaiMsg::CHANGE_HERO);
    return true;
}

bool onCollect(sandbox::Context& ctx, const std::string& heroId) {
    sandbox::Account& account = *ctx.account();
    if (account.getText(kFeature, "hero", "0") != heroId || heroId == "0") {
        ctx.sendError(kConditionError, "That hero receives no homage.");
        return true;
    }
    if (!ready(ctx)) {
        ctx.sendError(kConditionError, "The incense is still burning.");
        return true;
    }
    cscommon::HeroBaseCfg heroes;
    heroes.initWithXMLFile(ctx.world().content(), kHeroTable);
    const int grade = std::clamp(heroes.getHeroPinJie(heroId), 1, 6);
    sandbox::pve::Payout payout(ctx);
    payout.addGoods("hs_" + heroId, kStonesOfGrade[grade]);
    light(ctx, heroId);
    sendState(ctx, CanBaiMsg::GAIN_SOUL);
    return true;
}

bool onHomage(sandbox::Context& ctx, const CanBaiMsg& msg) {
    if (!ctx.account()) return false;
    switch (msg.type()) {
    case CanBaiMsg::INFO:
        sendState(ctx, CanBaiMsg::INFO);
        return true;
    case CanBaiMsg::CHANGE_HERO:
        return onChange(ctx, msg.heroid());
    case CanBaiMsg::GAIN_SOUL:
        return onCollect(ctx, msg.heroid());
    default:
        return false;
    }
}

} // namespace

KV_SANDBOX_FEATURE(homage) {
    registry.onMessage<CanBaiMsg>(MessageType::CanBai, onHomage);
}
