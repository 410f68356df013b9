// The stable. Each horse is kept under "horse"/"<uid>" as "goods id|strength|steering|refines|pending
// strength|pending steering" (an older entry holding only the goods id reads as a fresh horse).
//
// A horse's uid says who rides it: 10000 + rider uid × 10 + a free last digit while a hero rides it, a
// number from 20000 up while it stands free; equipping or taking off therefore hands out a new uid.
// A new horse is tamed from stable soul stones, a refine rolls changes that the player keeps (within the
// star's bounds) or drops, and an advance raises the star for soul stones and copper by the hero advance
// table. Everything is checked before anything is taken; a refusal is the common failure and changes
// nothing.

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "cscommon/goods/csHorseCfg.h"
#include "cscommon/hero/HeroTables.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "horse";
constexpr const char* kSoulStone = "hs_maJu";
constexpr int kFirstRidden = 10000;
constexpr int kLastRidden = 19999;
constexpr int kFirstFree = 20000;
constexpr int kTopStar = 5;  // advancing stops here
constexpr int kLastStar = 6; // the highest star a horse table may list
constexpr int kTamedStar = 1;
constexpr int kConditionError = 2; // ErrorMsg type: a condition of the request is not met

struct Horse {
    std::string goodsId;
    int strength = 0;
    int steering = 0;
    int refines = 0;
    int pendingStrength = 0;
    int pendingSteering = 0;
};

int toInt(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

Horse decode(const std::string& stored) {
    std::vector<std::string_view> parts;
    std::string_view rest = stored;
    for (std::size_t bar; (bar = rest.find('|')) != std::string_view::npos; rest.remove_prefix(bar + 1))
        parts.push_back(rest.substr(0, bar));
    parts.push_back(rest);
    Horse horse;
    horse.goodsId = std::string(parts[0]);
    int* fields[] = {&horse.strength, &horse.steering, &horse.refines, &horse.pendingStrength,
                     &horse.pendingSteering};
    for (std::size_t i = 1; i < parts.size() && i <= std::size(fields); ++i)
        *fields[i - 1] = toInt(parts[i]);
    return horse;
}

std::string encode(const Horse& horse) {
    return horse.goodsId + "|" + std::to_string(horse.strength) + "|" + std::to_string(horse.steering) + "|" +
           std::to_string(horse.refines) + "|" + std::to_string(horse.pendingStrength) + "|" +
           std::to_string(horse.pendingSteering);
}

// The horse tables, read from the world's content for each request (they are small).
struct Tables {
    explicit Tables(const sandbox::World& world) {
        const cscommon::ContentFiles& files = world.content();
        horses.initBaseWithXMLFile(files, "config/goods/zhuangBeiBase.xml");
        horses.initAttrWithXMLFile(files, "config/majiu/horseCfg.xml");
        horses.initRefineWithXMLFile(files, "config/majiu/majiu_wash.xml");
        advance.initWithXMLFile(files, "config/hero/heroAdvanceCfg.xml");
    }
    cscommon::csHorseCfg horses;
    cscommon::HeroAdvanceCfg advance;
};

class Stable {
public:
    Stable(sandbox::Context& ctx, sandbox::Account& account)
        : _ctx(ctx), _account(account), _tables(ctx.world()) {}

    std::optional<Horse> find(int uid) const {
        const std::string stored = _account.getText(kFeature, std::to_string(uid));
        if (stored.empty()) return std::nullopt;
        return decode(stored);
    }
    void put(int uid, const Horse& horse) { _account.setText(kFeature, std::to_string(uid), encode(horse)); }
    void erase(int uid) {
        auto section = _account.features.find(kFeature);
        if (section != _account.features.end()) section->second.erase(std::to_string(uid));
    }
    std::vector<int> uids() const {
        std::vector<int> all;
        auto section = _account.features.find(kFeature);
        if (section == _account.features.end()) return all;
        for (const auto& [uid, stored] : section->second)
            all.push_back(toInt(uid));
        std::sort(all.begin(), all.end());
        return all;
    }
    static int riderOf(int uid) {
        return uid >= kFirstRidden && uid <= kLastRidden ? uid % kFirstRidden / 10 : -1;
    }
    int freeUid() const {
        const std::vector<int> all = uids();
        int uid = kFirstFree;
        while (std::binary_search(all.begin(), all.end(), uid))
            ++uid;
        return uid;
    }
    int riddenUid(int heroUid) const {
        for (int digit = 0; digit < 10; ++digit) {
            const int uid = kFirstRidden + heroUid * 10 + digit;
            if (!find(uid)) return uid;
        }
        return -1;
    }
    std::optional<int> horseOfRider(int heroUid) const {
        for (int uid : uids())
            if (riderOf(uid) == heroUid) return uid;
        return std::nullopt;
    }
    // The star is the grade whose horse the goods id names; 0 for a goods id of no star.
    int starOf(const Horse& horse) const {
        for (int star = 1; star <= kLastStar; ++star)
            if (_tables.horses.getHorseId(star) == horse.goodsId) return star;
        return 0;
    }
    const cscommon::csHorseCfg& horses() const { return _tables.horses; }
    const cscommon::HeroAdvanceCfg& advance() const { return _tables.advance; }

    void describe(MajiuMsg& reply, int uid, const Horse& horse) const {
        auto* entry = reply.add_maju();
        entry->set_hid(uid);
        entry->set_idstr(horse.goodsId);
        entry->set_strength(horse.strength);
        entry->set_rotate(horse.steering);
        entry->set_flushtimes(horse.refines);
    }

private:
    sandbox::Context& _ctx;
    sandbox::Account& _account;
    Tables _tables;
};

void refuse(sandbox::Context& ctx, const char* why) {
    ctx.sendError(kConditionError, why);
}

MajiuMsg replyOf(MajiuMsg::Type type) {
    MajiuMsg reply;
    reply.set_type(type);
    return reply;
}

bool ownsHero(const sandbox::Account& account, int heroUid) {
    return account.heroes.count(heroUid) > 0;
}

int rollBetween(sandbox::Account& account, int low, int high) {
    return low >= high ? low : sandbox::pve::rollFor(account, low, high);
}

bool onList(sandbox::Context& ctx, sandbox::Account& account) {
    Stable stable(ctx, account);
    MajiuMsg reply = replyOf(MajiuMsg::LIST);
    for (int uid : stable.uids())
        stable.describe(reply, uid, *stable.find(uid));
    ctx.send(MessageType::Majiu, reply);
    return true;
}

// A new horse of the first star, its bonuses rolled within that star's bounds.
bool onTame(sandbox::Context& ctx, sandbox::Account& account) {
    Stable stable(ctx, account);
    const cscommon::HeroAdvanceCondition* cost = stable.advance().getAdvanceCondition(kTamedStar);
    const cscommon::HorseBaseInfo* base = stable.horses().getHorseBaseInfo(kTamedStar);
    if (!cost || !base || base->id.empty()) {
        refuse(ctx, "No horse can be tamed here.");
        return true;
    }
    if (sandbox::pve::goodsCount(account, kSoulStone) < cost->hunShi) {
        refuse(ctx, "You need more stable soul stones to tame a horse.");
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    payout.takeGoods(kSoulStone, cost->hunShi);
    Horse horse;
    horse.goodsId = base->id;
    horse.strength = rollBetween(account, base->liMin, base->liMax);
    horse.steering = rollBetween(account, base->zhuanMin, base->zhuanMax);
    const int uid = stable.freeUid();
    stable.put(uid, horse);
    ctx.changed();
    MajiuMsg reply = replyOf(MajiuMsg::ADD);
    stable.describe(reply, uid, horse);
    ctx.send(MessageType::Majiu, reply);
    return true;
}

// The horse goes to the hero (under a new uid); a horse the hero rode before stands free again.
bool onEquip(sandbox::Context& ctx, sandbox::Account& account, const MajiuMsg& msg) {
    Stable stable(ctx, account);
    std::optional<Horse> horse = stable.find(msg.horseid());
    const int heroUid = msg.heroid();
    if (!horse || !ownsHero(account, heroUid) || heroUid > 999 || heroUid < 0) {
        refuse(ctx, "That horse or that hero is not yours.");
        return true;
    }
    MajiuMsg reply = replyOf(MajiuMsg::EQUIMENT);
    if (std::optional<int> former = stable.horseOfRider(heroUid); former && *former != msg.horseid()) {
        const Horse old = *stable.find(*former);
        stable.erase(*former);
        const int freed = stable.freeUid();
        stable.put(freed, old);
        stable.describe(reply, freed, old);
    }
    stable.erase(msg.horseid());
    const int uid = stable.riddenUid(heroUid);
    stable.put(uid, *horse);
    stable.describe(reply, uid, *horse);
    reply.set_horseid(uid);
    reply.set_heroid(heroUid);
    ctx.changed();
    ctx.send(MessageType::Majiu, reply);
    return true;
}

// Released horses leave the stable for good, ridden or not.
bool onRelease(sandbox::Context& ctx, sandbox::Account& account, const MajiuMsg& msg) {
    Stable stable(ctx, account);
    if (!stable.find(msg.horseid())) {
        refuse(ctx, "That horse is no longer in your stable.");
        return true;
    }
    stable.erase(msg.horseid());
    ctx.changed();
    MajiuMsg reply = replyOf(MajiuMsg::RELEASE);
    reply.set_horseid(msg.horseid());
    ctx.send(MessageType::Majiu, reply);
    return true;
}

bool onOpenRefine(sandbox::Context& ctx, sandbox::Account& account, const MajiuMsg& msg) {
    Stable stable(ctx, account);
    std::optional<Horse> horse = stable.find(msg.horseid());
    if (!horse) {
        refuse(ctx, "That horse is no longer in your stable.");
        return true;
    }
    // A refine left open by an earlier visit is dropped: the window starts without a pending change.
    horse->pendingStrength = horse->pendingSteering = 0;
    stable.put(msg.horseid(), *horse);
    ctx.changed();
    ctx.send(MessageType::Majiu, replyOf(MajiuMsg::OPEN_WASH));
    return true;
}

// One refine: its price by star and count is paid, and the changes are rolled within what keeps the
// horse inside its star's bounds; they wait to be kept or dropped.
bool onRefine(sandbox::Context& ctx, sandbox::Account& account, const MajiuMsg& msg) {
    Stable stable(ctx, account);
    std::optional<Horse> horse = stable.find(msg.horseid());
    const int star = horse ? stable.starOf(*horse) : 0;
    const cscommon::HorseRefineCost* price =
        stable.horses().getHorseRefineCost(star, horse ? horse->refines + 1 : 0);
    const cscommon::HorseBaseInfo* base = stable.horses().getHorseBaseInfo(star);
    if (!horse || !price || !base) {
        refuse(ctx, "This horse cannot be refined.");
        return true;
    }
    const bool copper = price->type == cscommon::MoneyCopper;
    const int held = copper ? account.role.copper : account.role.ingots;
    if (held < price->value) {
        refuse(ctx,
               copper ? "You need more copper for this refine." : "You need more ingots for this refine.");
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    if (copper)
        payout.addCopper(-price->value);
    else
        payout.spendIngots(price->value);
    payout.flushRole();
    const int strengthNow = horse->strength + horse->pendingStrength;
    const int steeringNow = horse->steering + horse->pendingSteering;
    const int strength = rollBetween(account, base->liMin, base->liMax) - strengthNow;
    const int steering = rollBetween(account, base->zhuanMin, base->zhuanMax) - steeringNow;
    horse->pendingStrength += strength;
    horse->pendingSteering += steering;
    ++horse->refines;
    stable.put(msg.horseid(), *horse);
    ctx.changed();
    MajiuMsg reply = replyOf(MajiuMsg::WASH);
    stable.describe(reply, msg.horseid(), *horse);
    reply.set_horseid(msg.horseid());
    reply.set_strength(strength);
    reply.set_rotate(steering);
    ctx.send(MessageType::Majiu, reply);
    return true;
}

bool onEndRefine(sandbox::Context& ctx, sandbox::Account& account, const MajiuMsg& msg, bool keep) {
    Stable stable(ctx, account);
    std::optional<Horse> horse = stable.find(msg.horseid());
    if (!horse) {
        refuse(ctx, "That horse is no longer in your stable.");
        return true;
    }
    if (keep) {
        horse->strength += horse->pendingStrength;
        horse->steering += horse->pendingSteering;
        if (const cscommon::HorseBaseInfo* base = stable.horses().getHorseBaseInfo(stable.starOf(*horse))) {
            horse->strength = std::clamp(horse->strength, base->liMin, base->liMax);
            horse->steering = std::clamp(horse->steering, base->zhuanMin, base->zhuanMax);
        }
    }
    horse->pendingStrength = horse->pendingSteering = 0;
    stable.put(msg.horseid(), *horse);
    ctx.changed();
    MajiuMsg reply = replyOf(keep ? MajiuMsg::CONFIRM_WASH : MajiuMsg::CANCEL_WASH);
    if (keep) stable.describe(reply, msg.horseid(), *horse);
    reply.set_horseid(msg.horseid());
    ctx.send(MessageType::Majiu, reply);
    return true;
}

// One star more, for the soul stones between the two stars and the next star's copper; the horse becomes
// the next star's horse and keeps its bonuses within the new bounds.
bool onAdvance(sandbox::Context& ctx, sandbox::Account& account, const MajiuMsg& msg) {
    Stable stable(ctx, account);
    std::optional<Horse> horse = stable.find(msg.horseid());
    const int star = horse ? stable.starOf(*horse) : 0;
    const cscommon::HeroAdvanceCondition* next = stable.advance().getAdvanceCondition(star + 1);
    const cscommon::HorseBaseInfo* base = stable.horses().getHorseBaseInfo(star + 1);
    if (!horse || star < 1 || star >= kTopStar || !next || !base || base->id.empty()) {
        refuse(ctx, "This horse cannot advance any further.");
        return true;
    }
    const cscommon::HeroAdvanceCondition* now = stable.advance().getAdvanceCondition(star);
    const int stones = next->hunShi - (now ? now->hunShi : 0);
    if (sandbox::pve::goodsCount(account, kSoulStone) < stones || account.role.copper < next->tongBi) {
        refuse(ctx, "You need more stable soul stones or copper for this advance.");
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    payout.takeGoods(kSoulStone, stones);
    payout.addCopper(-next->tongBi);
    payout.flushRole();
    horse->goodsId = base->id;
    horse->strength = std::clamp(horse->strength, base->liMin, base->liMax);
    horse->steering = std::clamp(horse->steering, base->zhuanMin, base->zhuanMax);
    horse->pendingStrength = horse->pendingSteering = 0;
    stable.put(msg.horseid(), *horse);
    ctx.changed();
    MajiuMsg reply = replyOf(MajiuMsg::ADVANCE);
    stable.describe(reply, msg.horseid(), *horse);
    reply.set_horseid(msg.horseid());
    ctx.send(MessageType::Majiu, reply);
    return true;
}

bool onHorse(sandbox::Context& ctx, const MajiuMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    switch (msg.type()) {
    case MajiuMsg::LIST:
        return onList(ctx, *account);
    case MajiuMsg::ADD:
        return onTame(ctx, *account);
    case MajiuMsg::EQUIMENT:
        return onEquip(ctx, *account, msg);
    case MajiuMsg::RELEASE:
        return onRelease(ctx, *account, msg);
    case MajiuMsg::OPEN_WASH:
        return onOpenRefine(ctx, *account, msg);
    case MajiuMsg::WASH:
        return onRefine(ctx, *account, msg);
    case MajiuMsg::CONFIRM_WASH:
        return onEndRefine(ctx, *account, msg, true);
    case MajiuMsg::CANCEL_WASH:
        return onEndRefine(ctx, *account, msg, false);
    case MajiuMsg::ADVANCE:
        return onAdvance(ctx, *account, msg);
    default:
        return false;
    }
}

} // namespace

KV_SANDBOX_FEATURE(horse) {
    registry.onMessage<MajiuMsg>(MessageType::Majiu, onHorse);
}
