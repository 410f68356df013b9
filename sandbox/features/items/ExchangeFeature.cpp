// The counting house: ingots for copper, or ingots for rations, at the rates of the client's own exchange
// table. What the player cannot pay is refused; the new money goes back as role updates.

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"
#include "sandbox/features/rewards/TaskProgress.h"
#include "sandbox/features/rewards/WelfareProgress.h"

using cscommon::MessageType;

namespace {

// Sells copper or rations for ingots. onExchange checks the amount and reads the rates, then
// branches on the message type; each branch checks the ingots, moves the money, reports the
// spending to the welfare count, pushes the role and counts a task.
const char* const kTable = "role/exchangeCfg.xml";
constexpr int kMaxExchange = 100000; // one request may not ask for more than this

// Each push carries all four values whatever its type, so the two pushes after an exchange differ
// only in type.
void pushRole(sandbox::Context& ctx, const sandbox::Account& account, RoleMsg_Type type) {
    RoleMsg msg;
    msg.set_type(type);
    msg.set_realmoney(account.role.ingots);
    msg.set_gamemoney(account.role.copper);
    msg.set_tili(account.role.stamina);
    msg.set_tiliinfo(account.role.tiliInfo);
    ctx.send(MessageType::Role, msg);
}

bool onExchange(sandbox::Context& ctx, const ExchangeMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    const int amount = msg.exvalue();
    if (amount <= 0 || amount > kMaxExchange) {
        ctx.sendError(2, "That amount cannot be exchanged.");
        return true;
    }
    const auto table = cscommon::XmlTable::open(ctx.world().content(), kTable);
    const int copperPerIngot = table.require("gameMoney").integer("value");
    const int rationPrice = table.require("tili").integer("value");
    // Both rates are read before this check, whichever exchange was asked for, and a failure
    // refuses the request before any money moves.
    if (!table.finish()) {
        ctx.sendError(0, "The counting house is closed.");
        return true;
    }
    auto& role = account->role;
    if (msg.type() == ExchangeMsg_Type_Exchange_GameMoney) {
        // Here amount counts ingots paid: 10 at a rate of 100 give 1000 copper. In the ration
        // branch it counts rations received.
        if (role.ingots < amount) {
            ctx.sendError(2, "You do not have enough ingots.");
            return true;
        }
        role.ingots -= amount;
        sandbox::welfare::spent(*account, ctx.world(), amount);
        role.copper += amount * copperPerIngot;
        ctx.changed();
        pushRole(ctx, *account, RoleMsg_Type_GOLD);
        pushRole(ctx, *account, RoleMsg_Type_MONEY);
        sandbox::tasks::count(ctx, "buyCopper");
        return true;
    }
    if (msg.type() == ExchangeMsg_Type_Exchange_Tili) {
        // Widened because 100000 rations at a price of 30000 would come to 3000000000, beyond a
        // 32-bit int. The cast back follows the check that the ingots held cover the cost.
        const long long cost = static_cast<long long>(amount) * rationPrice;
        if (role.ingots < cost) {
            ctx.sendError(2, "You do not have enough ingots.");
            return true;
        }
        role.ingots -= static_cast<int>(cost);
        sandbox::welfare::spent(*account, ctx.world(), static_cast<int>(cost));
        role.stamina += amount;
        ctx.changed();
        pushRole(ctx, *account, RoleMsg_Type_PVE_TILI);
        pushRole(ctx, *account, RoleMsg_Type_GOLD);
        sandbox::tasks::count(ctx, "buyForage");
        return true;
    }
    // An unknown type is left unhandled, but only after passing the amount and table checks above.
    return false;
}

} // namespace

KV_SANDBOX_FEATURE(exchange) {
    registry.onMessage<ExchangeMsg>(MessageType::Exchange, onExchange);
}
