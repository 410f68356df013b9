// The travelling merchant: his offers come from config/shop/merchantOffer.xml. Per lord, under "merchant":
// - "arrivedAt": when the merchant first met him (server seconds). From then on he stays in town for the
//   table's stayHours and is away for its awayHours, over and over. While he is away every request is
//   answered with his business state, closed.
// - "day": the day the counts below belong to; a new day empties them and brings the next offer.
// - "offer": how many new offers the lord has paid for today; the offer shown is the table's
//   (day + offer)-th, round and round.
// - "sold.<slot>": what he bought of a slot of today's offer.
// A new offer costs the shop table's row for the lord's next refresh (config/shop/shop.xml), the last row
// for any refresh after it. A purchase pays the slot's price cut by its discount for each piece; a
// "hero_" slot gives that hero. What is bought arrives before the purchase's answer, and the new stock
// follows it as a fresh offer.

#include <algorithm>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"
#include "sandbox/features/rewards/TaskProgress.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "merchant";
const char* const kOffer = "config/shop/merchantOffer.xml";
const char* const kShop = "config/shop/shop.xml";
constexpr int kSecondsPerHour = 3600;
constexpr int kConditionError = 2;

struct Slot {
    int idx = 0;
    std::string id;
    int num = 0;
    int price = 0;
    bool ingots = false;
    int discount = 100;
};

struct Merchant {
    int stay = 8 * kSecondsPerHour;
    int away = 4 * kSecondsPerHour;
    std::vector<std::vector<Slot>> offers;
};

bool readMerchant(const cscommon::ContentFiles& content, Merchant& merchant) {
    const auto table = cscommon::XmlTable::open(content, kOffer);
    if (!table.ok()) return false;
    merchant.stay = table.root().integer("stayHours", 8) * kSecondsPerHour;
    merchant.away = table.root().integer("awayHours", 4) * kSecondsPerHour;
    for (const auto offer : table.rows("offer")) {
        std::vector<Slot> slots;
        for (const auto row : offer.rows("slot"))
            slots.push_back({row.integer("idx"), row.text("id"), row.integer("num"), row.integer("price"),
                             row.text("currency") == "ingots", row.integer("discount", 100)});
        merchant.offers.push_back(std::move(slots));
    }
    return !merchant.offers.empty();
}

// Starts the lord's day afresh when it has turned: nothing sold, no new offer paid for.
void keepDay(sandbox::Context& ctx) {
    sandbox::Account& account = *ctx.account();
    const int today = sandbox::pve::dayOf(ctx.world());
    if (account.getInt(kFeature, "day", -1) == today) return;
    auto& section = account.features[kFeature];
    for (auto it = section.begin(); it != section.end();)
        it = it->first.rfind("sold.", 0) == 0 ? section.erase(it) : std::next(it);
    const bool refreshed = account.getInt(kFeature, "offer") > 0;
    account.setInt(kFeature, "day", today);
    account.setInt(kFeature, "offer", 0);
    ctx.changed();
    if (refreshed) {
        RoleMsg times;
        times.set_type(RoleMsg::SHOP_REFRESH_TIMES);
        times.set_shoprefreshtimes(0);
        ctx.send(MessageType::Role, times);
    }
}

bool inTown(sandbox::Context& ctx, const Merchant& merchant) {
    sandbox::Account& account = *ctx.account();
    const auto now = ctx.world().now();
    if (account.getText(kFeature, "arrivedAt").empty()) {
        account.setInt(kFeature, "arrivedAt", static_cast<int>(now));
        ctx.changed();
    }
    const long long since = now - account.getInt(kFeature, "arrivedAt");
    const long long cycle = std::max(1, merchant.stay + merchant.away);
    return since < 0 || since % cycle < merchant.stay;
}

const std::vector<Slot>& todaysOffer(sandbox::Context& ctx, const Merchant& merchant) {
    const sandbox::Account& account = *ctx.account();
    const long long turn = sandbox::pve::dayOf(ctx.world()) + account.getInt(kFeature, "offer");
    return merchant.offers[static_cast<std::size_t>(turn % static_cast<long long>(merchant.offers.size()))];
}

int stockOf(const sandbox::Account& account, const Slot& slot) {
    return std::max(0, slot.num - account.getInt(kFeature, "sold." + std::to_string(slot.idx)));
}

void sendOffer(sandbox::Context& ctx, const Merchant& merchant, ShopMsg::MsgType type) {
    ShopMsg reply;
    reply.set_type(type);
    for (const Slot& slot : todaysOffer(ctx, merchant)) {
        auto* info = reply.add_info();
        info->set_idx(slot.idx);
        info->set_id(slot.id);
        info->set_num(stockOf(*ctx.account(), slot));
        info->set_price(slot.price);
        info->set_isyuanbao(slot.ingots);
        info->set_discount(slot.discount);
    }
    ctx.send(MessageType::Shop, reply);
}

void sendClosed(sandbox::Context& ctx) {
    ShopMsg reply;
    reply.set_type(ShopMsg::BUSSINESS_STATE);
    reply.set_isonbussiness(false);
    ctx.send(MessageType::Shop, reply);
}

bool pay(sandbox::Context& ctx, bool ingots, long long cost) {
    sandbox::Account& account = *ctx.account();
    if ((ingots ? account.role.ingots : account.role.copper) < cost) {
        ctx.sendError(kConditionError, ingots ? "Not enough ingots." : "Not enough copper.");
        return false;
    }
    sandbox::pve::Payout payout(ctx);
    if (ingots)
        payout.spendIngots(static_cast<int>(cost));
    else
        payout.addCopper(-static_cast<int>(cost));
    payout.flushRole();
    return true;
}

void onRefresh(sandbox::Context& ctx, const Merchant& merchant) {
    sandbox::Account& account = *ctx.account();
    const auto table = cscommon::XmlTable::open(ctx.world().content(), kShop);
    const int next = account.getInt(kFeature, "offer") + 1;
    int money = -1, ingots = -1, highest = -1;
    if (table.ok()) {
        for (const auto row : table.require("times").rows("time")) {
            const int count = row.integer("value");
            if (count != next && count <= highest) continue;
            highest = count;
            money = row.integer("money", -1);
            ingots = row.integer("yuanBao", -1);
            if (count == next) break;
        }
    }
    if (money < 0 && ingots < 0) {
        ctx.sendError(kConditionError, "The merchant has no other goods today.");
        return;
    }
    if (!pay(ctx, ingots >= 0, ingots >= 0 ? ingots : money)) return;
    account.setInt(kFeature, "offer", next);
    for (const Slot& slot : todaysOffer(ctx, merchant))
        account.setInt(kFeature, "sold." + std::to_string(slot.idx), 0);
    ctx.changed();
    RoleMsg times;
    times.set_type(RoleMsg::SHOP_REFRESH_TIMES);
    times.set_shoprefreshtimes(next);
    ctx.send(MessageType::Role, times);
    sendOffer(ctx, merchant, ShopMsg::REFRESH);
}

void onBuy(sandbox::Context& ctx, const Merchant& merchant, const ShopMsg& msg) {
    sandbox::Account& account = *ctx.account();
    const auto& offer = todaysOffer(ctx, merchant);
    const auto slot =
        std::find_if(offer.begin(), offer.end(), [&](const Slot& s) { return s.idx == msg.posidx(); });
    if (slot == offer.end()) {
        ctx.sendError(kConditionError, "The merchant sells nothing there.");
        return;
    }
    const int stock = stockOf(account, *slot);
    if (msg.num() < 1 || msg.num() > stock) {
        ctx.sendError(kConditionError, stock == 0 ? "That is sold out." : "The merchant has not that many.");
        return;
    }
    const long long unit = static_cast<long long>(static_cast<float>(slot->price * slot->discount) / 100);
    if (!pay(ctx, slot->ingots, unit * msg.num())) return;
    sandbox::pve::Payout payout(ctx);
    int uid = 0;
    const std::string heroPrefix = "hero_";
    if (slot->id.rfind(heroPrefix, 0) == 0) {
        payout.addHero(slot->id.substr(heroPrefix.size()));
    } else {
        uid = payout.addGoods(slot->id, msg.num()).uid;
    }
    const std::string key = "sold." + std::to_string(slot->idx);
    account.setInt(kFeature, key, account.getInt(kFeature, key) + msg.num());
    ctx.changed();
    sandbox::tasks::count(ctx, "youShang");
    ShopMsg reply;
    reply.set_type(ShopMsg::BUY);
    reply.set_buggooduid(uid);
    ctx.send(MessageType::Shop, reply);
    sendOffer(ctx, merchant, ShopMsg::INFO);
}

bool onShop(sandbox::Context& ctx, const ShopMsg& msg) {
    if (!ctx.account()) return false;
    if (msg.type() != ShopMsg::INFO && msg.type() != ShopMsg::REFRESH && msg.type() != ShopMsg::BUY)
        return false;
    Merchant merchant;
    if (!readMerchant(ctx.world().content(), merchant)) {
        ctx.sendError(0, "the merchant's goods are missing");
        return true;
    }
    keepDay(ctx);
    if (!inTown(ctx, merchant)) {
        sendClosed(ctx);
        return true;
    }
    switch (msg.type()) {
    case ShopMsg::INFO:
        sendOffer(ctx, merchant, ShopMsg::INFO);
        break;
    case ShopMsg::REFRESH:
        onRefresh(ctx, merchant);
        break;
    default:
        onBuy(ctx, merchant, msg);
        break;
    }
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(merchant) {
    registry.onMessage<ShopMsg>(MessageType::Shop, onShop);
}
