// A hero's star advance: a soul-stone use names the hero by his stone. The next star takes the stones its
// row counts on from the present one (the hero's own first, then the general stones of his grade), a hero
// level and copper; the hero rises one star.

#include <algorithm>

#include "cscommon/goods/GoodsKindTables.h"
#include "cscommon/hero/HeroTables.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"

using cscommon::MessageType;

namespace {

// Raises an owned hero's star when one of his soul stones is used. onSoulUse strips the prefix
// from the stone's id to get the hero's id, finds his record, checks stars, stones, level and
// copper in turn, and only then opens the Payout, so a refusal leaves the account untouched.
// takeAll does the removal of stones for it. A false return means the message was not handled
// here; a refusal counts as handled and returns true.
constexpr int kCondition = 2;
const char* const kStonePrefix = "hs_";

// Takes `count` of a goods id from however many stacks hold it.
void takeAll(sandbox::pve::Payout& payout, const sandbox::Account& account, const std::string& id,
             int count) {
    // Each pass rescans the stacks and asks for no more than the largest one holds: 7 wanted from
    // stacks of 5 and 3 goes as 5, then 2. A shortfall is not reported, so the caller must count
    // the goods first.
    while (count > 0) {
        int largest = 0;
        for (const auto& [uid, bytes] : account.goods) {
            const auto goods = sandbox::decodeRecord<GoodsMsg>(bytes);
            if (goods.id() == id) largest = std::max(largest, goods.num());
        }
        const int take = std::min(count, largest);
        // With no stack left, take is 0; without this exit the loop would never end.
        if (take <= 0 || !payout.takeGoods(id, take)) return;
        count -= take;
    }
}

bool onSoulUse(sandbox::Context& ctx, const GoodsMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || msg.type() != GoodsMsg::SoulStone) return false;
    const std::string& stone = msg.soulid();
    if (stone.rfind(kStonePrefix, 0) != 0) {
        ctx.sendError(kCondition, "That is no hero's soul stone.");
        return true;
    }
    const std::string heroId = stone.substr(std::string(kStonePrefix).size());
    // The map is keyed by uid while the hero's id sits inside the encoded record, so each entry is
    // decoded until one matches. The iterator is kept for writing the hero back.
    auto owned = std::find_if(account->heroes.begin(), account->heroes.end(), [&heroId](const auto& entry) {
        return sandbox::decodeRecord<HeroMsg>(entry.second).id() == heroId;
    });
    // A hero not yet his is recruited from his stones in the tavern.
    if (owned == account->heroes.end()) return false;
    HeroMsg hero = sandbox::decodeRecord<HeroMsg>(owned->second);
    const cscommon::ContentFiles& files = ctx.world().content();
    cscommon::HeroBaseCfg heroes;
    cscommon::HeroAdvanceCfg advance;
    heroes.initWithXMLFile(files, "config/hero/heroBase.xml");
    advance.initWithXMLFile(files, "config/hero/heroAdvanceCfg.xml");
    const int grade = heroes.getHeroPinJie(heroId);
    const auto* next = advance.getAdvanceCondition(hero.star() + 1);
    if (!next || hero.star() >= advance.getStarLimit(grade).second) {
        ctx.sendError(kCondition, "This hero has reached his highest star.");
        return true;
    }
    const auto* now = advance.getAdvanceCondition(hero.star());
    // The rows hold running totals, so the price is a difference: 10 at the present star and 30 at
    // the next cost 20. A missing present row counts as 0.
    const int need = next->hunShi - (now ? now->hunShi : 0);
    cscommon::csSoulStoneCfg stones;
    cscommon::csGenHunShiCfg general;
    general.initWithXMLFile(files, "config/goods/hunShiTongYong.xml", stones);
    const std::string generalId = general.getGenHunShiId(grade);
    const int own = sandbox::pve::goodsCount(*account, stone);
    const int spare = generalId.empty() ? 0 : sandbox::pve::goodsCount(*account, generalId);
    if (own + spare < need) {
        ctx.sendError(kCondition, "You do not have enough soul stones.");
        return true;
    }
    if (hero.level() < next->minLv) {
        ctx.sendError(kCondition, "The hero's level is too low for the next star.");
        return true;
    }
    if (account->role.copper < next->tongBi) {
        ctx.sendError(kCondition, "You do not have enough copper.");
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    const int fromOwn = std::min(own, need);
    takeAll(payout, *account, stone, fromOwn);
    // Holding 12 of his own with 20 needed takes 12, then 8 general ones. An empty generalId
    // cannot get here: spare was then 0, so the earlier check already demanded enough of his own.
    if (need > fromOwn) takeAll(payout, *account, generalId, need - fromOwn);
    payout.addCopper(-next->tongBi);
    payout.flushRole();
    hero.set_star(hero.star() + 1);
    // hero is a decoded copy, so the new star is lost unless it is encoded back.
    owned->second = sandbox::encodeRecord(hero);
    ctx.changed();
    HeroMsg update = hero;
    // Type and uid are set on a copy made after encoding, which keeps these message fields out of
    // the stored record.
    update.set_type(HeroMsg::MOD);
    update.set_uid(owned->first);
    ctx.send(MessageType::Hero, update);
    GoodsMsg done;
    done.set_type(GoodsMsg::USE);
    done.set_usresult(GoodsMsg::SUCC);
    done.set_soulid(stone);
    ctx.send(MessageType::Goods, done);
    return true;
}

} // namespace

// The tavern's onRecruit listens to the same message; the two split hero stones by ownership, each
// returning false for the other's case.
KV_SANDBOX_FEATURE(heroStar) {
    registry.onMessage<GoodsMsg>(MessageType::Goods, onSoulUse);
}
