// The handbook's requests: summoning a hero from his soul stones, and the shape (figure) an owned hero
// wears. A summoning takes the stones the hero's grade needs and gives the hero at his first star.

#include <algorithm>

#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"

using cscommon::MessageType;

namespace {

constexpr int kCondition = 2;
constexpr int kPlainGrade = 1; // plain heroes are never summoned

struct HeroRules {
    cscommon::HeroBaseCfg heroes;
    cscommon::HeroAdvanceCfg advance;
    cscommon::cHeroSynthesis synthesis;
};

// All three tables are read anew on each call, so changeShape asks for them only once it has found
// the hero.
HeroRules rulesOf(const sandbox::World& world) {
    HeroRules rules;
    rules.heroes.initWithXMLFile(world.content(), "config/hero/heroBase.xml");
    rules.advance.initWithXMLFile(world.content(), "config/hero/heroAdvanceCfg.xml");
    rules.synthesis.initWithXMLFile(world.content(), "config/hero/HSSynthesis.xml");
    return rules;
}

// Returns true on refusals too, since the request has then been answered. Every check runs before
// the payout is made, so a refused summoning costs no stones.
bool summon(sandbox::Context& ctx, sandbox::Account& account, const HeroMsg& msg) {
    const HeroRules rules = rulesOf(ctx.world());
    const cscommon::HeroBaseInfo* base = rules.heroes.getHeroBaseInfo(msg.id());
    if (!base || base->pinJie <= kPlainGrade) {
        ctx.sendError(kCondition, "That hero cannot be summoned.");
        return true;
    }
    // Heroes are keyed by uid, so a hero id is found only by decoding each record. This keeps a
    // lord from summoning the same hero twice.
    for (const auto& [uid, bytes] : account.heroes) {
        if (sandbox::decodeRecord<HeroMsg>(bytes).id() == msg.id()) {
            ctx.sendError(kCondition, "This hero already serves you.");
            return true;
        }
    }
    const std::string stone = "hs_" + msg.id();
    const int need = rules.synthesis.getHSNeedNumByPinJie(base->pinJie);
    // A need below 1 is refused as well, or such a grade would give its hero for nothing.
    if (need < 1 || sandbox::pve::goodsCount(account, stone) < need) {
        ctx.sendError(kCondition, "You do not have enough soul stones.");
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    // Several stacks of one stone are taken one after another.
    int left = need;
    // Each round looks up the largest stack afresh and asks for no more than it holds. With 50
    // needed and stacks of 30 and 25, the first round takes 30 and the second the remaining 20.
    while (left > 0) {
        int largest = 0;
        for (const auto& [uid, bytes] : account.goods) {
            const auto goods = sandbox::decodeRecord<GoodsMsg>(bytes);
            if (goods.id() == stone) largest = std::max(largest, goods.num());
        }
        const int take = std::min(left, largest);
        // Without this break a take that fails would leave the remainder unchanged and the loop
        // would never end.
        if (take <= 0 || !payout.takeGoods(stone, take)) break;
        left -= take;
    }
    payout.addHero(msg.id());
    ctx.changed();
    return true;
}

bool changeShape(sandbox::Context& ctx, sandbox::Account& account, const HeroMsg& msg) {
    auto it = account.heroes.find(msg.uid());
    if (it == account.heroes.end()) {
        ctx.sendError(kCondition, "That hero is not yours.");
        return true;
    }
    HeroMsg hero = sandbox::decodeRecord<HeroMsg>(it->second);
    const HeroRules rules = rulesOf(ctx.world());
    const int maxShape = rules.advance.getMaxShape(rules.heroes.getHeroPinJie(hero.id()));
    // A shape must fit both the grade's limit and the hero's stars. With a limit of 2, a hero of
    // three stars may wear 1 or 2; a hero of no stars counts as one and may wear 1.
    if (msg.shape() < 1 || msg.shape() > maxShape || msg.shape() > std::max(hero.star(), 1)) {
        ctx.sendError(kCondition, "That look is not open to this hero yet.");
        return true;
    }
    // The decoded hero is a copy, so the new shape lasts only once it is encoded back into the
    // account.
    hero.set_shape(msg.shape());
    it->second = sandbox::encodeRecord(hero);
    ctx.changed();
    HeroMsg reply;
    reply.set_type(HeroMsg::SHAPE);
    reply.set_uid(msg.uid());
    reply.set_shape(msg.shape());
    ctx.send(MessageType::Hero, reply);
    return true;
}

// False leaves other hero messages to the handlers that other features register for the same
// message type.
bool onHero(sandbox::Context& ctx, const HeroMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    if (msg.type() == HeroMsg::SYNTHESIS) return summon(ctx, *account, msg);
    if (msg.type() == HeroMsg::SHAPE) return changeShape(ctx, *account, msg);
    return false;
}

} // namespace

KV_SANDBOX_FEATURE(handbook) {
    registry.onMessage<HeroMsg>(MessageType::Hero, onHero);
}
