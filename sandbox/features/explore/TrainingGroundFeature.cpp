// The training ground: its positions come from fastfighting/fastfighting.xml. A position that costs
// nothing opens with the level it asks for; the others are bought for copper. A hero trains in an open,
// empty position with training orders from the backpack; the time runs on the server's clock. Stopping
// or collecting pays the experience of the time trained (each order's ten-minute units at its rate, an
// order counted whole once its turn has come, as the client projects it); finishing at once costs
// ingots, more with each use. Every request is answered with the positions' state; a refusal is the
// common failure and changes nothing.
//
// Kept under "training": "open.<n>" 1 for a bought position, "pos.<n>" as "hero uid|start|total|
// goods id:count,...", and "resets", the finishes at once so far.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"

using cscommon::MessageType;

namespace {

const char* const kTable = "config/fastfighting/fastfighting.xml";
const char* const kProps = "config/goods/daoJuBase.xml";
const char* const kFeature = "training";
constexpr int kConditionError = 2;
constexpr int kSecondsPerUnit = 600;
// A guide number which, once in the account's guides, ends the free finish.
constexpr int kTutorialOver = 99999;
// A guide number that also ends the free finish once it is in the account's guides.
constexpr int kFinishOnceFreeGuide = 401;

struct Position {
    int idx = 0;
    int needLevel = 0;
    int needMoney = 0;
};

struct Order {
    std::string goodsId;
    int count = 0;
};

// A heroUid of -1 marks an empty position, and callers test for below 0. `total` is the sum of
// each order's time multiplied by its count, in seconds, fixed when the training begins.
struct Training {
    int heroUid = -1;
    long long start = 0;
    int total = 0;
    std::vector<Order> orders;
};

struct Tables {
    std::vector<Position> positions;
    std::map<std::string, int> expPerUnit; // order id -> experience per ten minutes
    std::map<std::string, int> orderTime;  // order id -> seconds
};

// The tables are read again for each message. Where an id repeats among the pills or goods, the
// later row replaces the earlier.
Tables tablesOf(const sandbox::World& world) {
    Tables tables;
    const cscommon::ContentFiles& files = world.content();
    auto table = cscommon::XmlTable::open(files, kTable);
    for (const auto pos : table.child("maxHeroCount").rows("pos"))
        tables.positions.push_back(
            {pos.integer("posIdx"), pos.integer("needLevel"), pos.integer("needMoney")});
    for (const auto pill : table.child("expByJYDType").rows("pill"))
        tables.expPerUnit[pill.text("id")] = pill.integer("expGain");
    // The goods come after the experience rates because the rates decide which goods are training
    // orders. An item needs both a rate and a time to be of use: onBegin refuses it without the
    // time.
    auto props = cscommon::XmlTable::open(files, kProps);
    for (const auto prop : props.rows())
        if (prop.has("id", "effectVal") && tables.expPerUnit.count(prop.text("id")))
            tables.orderTime[prop.text("id")] = prop.integer("effectVal");
    return tables;
}

std::string posKey(int idx) {
    return "pos." + std::to_string(idx);
}

// Reads back what saveTraining wrote: "12|5000|3600|a:2,b:1" is hero 12, started at 5000, for 3600
// seconds, with two of order a and one of b. A position with nothing stored comes back with the
// defaults, that is empty, and so does an index no position has.
Training trainingOf(const sandbox::Account& account, int idx) {
    Training training;
    const std::string stored = account.getText(kFeature, posKey(idx));
    if (stored.empty()) return training;
    std::istringstream in(stored);
    std::string field;
    std::getline(in, field, '|');
    training.heroUid = std::atoi(field.c_str());
    std::getline(in, field, '|');
    training.start = std::atoll(field.c_str());
    std::getline(in, field, '|');
    training.total = std::atoi(field.c_str());
    std::string orders;
    std::getline(in, orders, '|');
    std::istringstream list(orders);
    while (std::getline(list, field, ',')) {
        const auto colon = field.find(':');
        // A piece without a colon carries no count and is passed over.
        if (colon == std::string::npos) continue;
        training.orders.push_back({field.substr(0, colon), std::atoi(field.c_str() + colon + 1)});
    }
    return training;
}

// The field order is fixed by trainingOf, so the two must change together. Goods ids must not
// contain '|', ',' or ':', which separate the parts.
void saveTraining(sandbox::Account& account, int idx, const Training& training) {
    std::string orders;
    for (const Order& order : training.orders)
        orders += (orders.empty() ? "" : ",") + order.goodsId + ":" + std::to_string(order.count);
    account.setText(kFeature, posKey(idx),
                    std::to_string(training.heroUid) + "|" + std::to_string(training.start) + "|" +
                        std::to_string(training.total) + "|" + orders);
}

// Removes the key itself, since a missing text is what trainingOf reads as an empty position.
void clearTraining(sandbox::Account& account, int idx) {
    auto section = account.features.find(kFeature);
    if (section != account.features.end()) section->second.erase(posKey(idx));
}

// The level is asked for even when the position was bought; a position without a price needs
// nothing more and has no "open.<n>" entry.
bool isOpen(const sandbox::Account& account, const Position& position) {
    if (account.role.level < position.needLevel) return false;
    return position.needMoney == 0 || account.getInt(kFeature, "open." + std::to_string(position.idx)) == 1;
}

// Held between 0 and the total, so training stops counting when its orders run out and the result
// fits an int. For a start of 5000 and a total of 3600, a clock of 20000 gives 3600.
int elapsed(const sandbox::World& world, const Training& training) {
    return static_cast<int>(std::clamp<long long>(world.now() - training.start, 0, training.total));
}

int experienceOf(const Tables& tables, const Training& training, int seconds) {
    // Whole units only: 1199 seconds are one unit.
    const int units = seconds / kSecondsPerUnit;
    int counted = 0;
    int total = 0;
    for (const Order& order : training.orders) {
        if (order.count <= 0) continue;
        // `counted` is the unit at which the next order's turn comes. Take one order of 3600
        // seconds at rate 10, then one of 1800 at rate 20: after 3000 seconds, 5 units are short
        // of 6 and only the first pays, 6 * 10 = 60; at 3600 seconds the second joins with 3 * 20,
        // making 120.
        if (units < counted) break;
        const auto time = tables.orderTime.find(order.goodsId);
        const auto rate = tables.expPerUnit.find(order.goodsId);
        // An order that has since left the tables pays nothing and does not delay the turn of
        // those after it.
        if (time == tables.orderTime.end() || rate == tables.expPerUnit.end()) continue;
        const int orderUnits = time->second / kSecondsPerUnit;
        counted += orderUnits;
        total += rate->second * orderUnits * order.count;
    }
    return total;
}

// The result points into `tables`, so it is valid only while they live; null means no position has
// this index.
const Position* positionOf(const Tables& tables, int idx) {
    for (const Position& position : tables.positions)
        if (position.idx == idx) return &position;
    return nullptr;
}

// Empty positions read as hero -1, so ask only about a hero who exists; onBegin checks that first.
bool heroTraining(const sandbox::Account& account, const Tables& tables, int heroUid) {
    for (const Position& position : tables.positions)
        if (trainingOf(account, position.idx).heroUid == heroUid) return true;
    return false;
}

void sendState(sandbox::Context& ctx, const sandbox::Account& account, const Tables& tables) {
    FastfightingMsg reply;
    reply.set_type(FastfightingMsg::INFO);
    for (const Position& position : tables.positions) {
        auto* entry = reply.add_info();
        entry->set_idx(position.idx);
        entry->set_isopened(isOpen(account, position));
        const Training training = trainingOf(account, position.idx);
        entry->set_herouid(training.heroUid);
        // Times are set only for an occupied position; an empty one goes out with hero -1 alone.
        if (training.heroUid >= 0) {
            entry->set_usedtime(elapsed(ctx.world(), training));
            entry->set_totaltime(training.total);
        }
    }
    reply.set_resettimes(account.getInt(kFeature, "resets"));
    ctx.send(MessageType::Fastfighting, reply);
}

void refuse(sandbox::Context& ctx, const char* why) {
    ctx.sendError(kConditionError, why);
}

// The experience goes to the hero now; his level follows the hero level table up to the lord's level.
void payExperience(sandbox::Context& ctx, sandbox::Account& account, int heroUid, int amount) {
    auto hero = account.heroes.find(heroUid);
    // The hero may have left the account since the training began; then nobody is paid, and onEnd
    // still frees the position.
    if (hero == account.heroes.end() || amount <= 0) return;
    sandbox::pve::Payout(ctx).addHeroExp(heroUid, amount);
}

bool onOpen(sandbox::Context& ctx, sandbox::Account& account, const Tables& tables, int idx) {
    const Position* position = positionOf(tables, idx);
    // A position without a price counts as open once the level is reached, so it is refused here
    // and only unbought positions with a price go on to the payment.
    if (!position || account.role.level < position->needLevel || isOpen(account, *position)) {
        refuse(ctx, "This position cannot be opened now.");
        return true;
    }
    if (account.role.copper < position->needMoney) {
        refuse(ctx, "You need more copper to open this position.");
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    payout.addCopper(-position->needMoney);
    payout.flushRole();
    account.setInt(kFeature, "open." + std::to_string(idx), 1);
    ctx.changed();
    sendState(ctx, account, tables);
    return true;
}

bool onBegin(sandbox::Context& ctx, sandbox::Account& account, const Tables& tables,
             const FastfightingMsg& msg) {
    const Position* position = positionOf(tables, msg.posidx());
    const int heroUid = msg.herouid();
    // The order of the tests matters: isOpen needs the position to exist, and heroTraining needs a
    // real hero.
    if (!position || !isOpen(account, *position) || trainingOf(account, position->idx).heroUid >= 0 ||
        !account.heroes.count(heroUid) || heroTraining(account, tables, heroUid)) {
        refuse(ctx, "That hero cannot train in this position now.");
        return true;
    }
    // The training is put together in a local value first. A refusal at any order returns before
    // goods are taken or the position is written.
    Training training;
    training.heroUid = heroUid;
    training.start = ctx.world().now();
    for (const auto& use : msg.usegoods()) {
        if (use.num() <= 0) continue;
        const auto goods = account.goods.find(use.goodsuid());
        // The request names goods by their uid in the backpack; an unknown uid gets an empty
        // record here and is refused by the check below.
        const GoodsMsg record =
            goods == account.goods.end() ? GoodsMsg{} : sandbox::decodeRecord<GoodsMsg>(goods->second);
        const auto time = tables.orderTime.find(record.id());
        if (goods == account.goods.end() || time == tables.orderTime.end() || record.num() < use.num()) {
            refuse(ctx, "You do not have those training orders.");
            return true;
        }
        training.orders.push_back({record.id(), use.num()});
        // Two orders of 3600 seconds and one of 1800 make a total of 9000.
        training.total += time->second * use.num();
    }
    // Also catches a request without orders or with only zero counts, since those were skipped
    // above.
    if (training.total <= 0) {
        refuse(ctx, "Add at least one training order.");
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    // Orders are spent now, by goods id; onEnd does not give back those whose turn never came.
    for (const Order& order : training.orders)
        payout.takeGoods(order.goodsId, order.count);
    saveTraining(account, position->idx, training);
    ctx.changed();
    sendState(ctx, account, tables);
    return true;
}

// Serves both stopping early and collecting at the end, the difference being only how much time
// has elapsed. The experience is worked out from the stored training before it is cleared.
bool onEnd(sandbox::Context& ctx, sandbox::Account& account, const Tables& tables, int idx) {
    const Training training = trainingOf(account, idx);
    if (training.heroUid < 0) {
        refuse(ctx, "Nobody trains in this position.");
        return true;
    }
    payExperience(ctx, account, training.heroUid,
                  experienceOf(tables, training, elapsed(ctx.world(), training)));
    clearTraining(account, idx);
    ctx.changed();
    sendState(ctx, account, tables);
    return true;
}

// The price rises with the finishes made so far: 100, 200, 500, then 1000 for each further one. It
// is free while neither guide number is in the account's guides. A free finish counts as well, so
// the first paid one after it costs 200.
int finishOncePrice(const sandbox::Account& account) {
    const bool tutorialFree =
        std::find(account.guides.begin(), account.guides.end(), kTutorialOver) == account.guides.end() &&
        std::find(account.guides.begin(), account.guides.end(), kFinishOnceFreeGuide) == account.guides.end();
    if (tutorialFree) return 0;
    switch (account.getInt(kFeature, "resets")) {
    case 0:
        return 100;
    case 1:
        return 200;
    case 2:
        return 500;
    default:
        return 1000;
    }
}

bool onFinishOnce(sandbox::Context& ctx, sandbox::Account& account, const Tables& tables, int idx) {
    Training training = trainingOf(account, idx);
    // Training that has already run its time is refused, so no ingots are spent on what can be
    // collected anyway.
    if (training.heroUid < 0 || elapsed(ctx.world(), training) >= training.total) {
        refuse(ctx, "There is no training to finish here.");
        return true;
    }
    const int price = finishOncePrice(account);
    if (account.role.ingots < price) {
        refuse(ctx, "You need more ingots to finish at once.");
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    payout.spendIngots(price);
    payout.flushRole();
    // Pays no experience itself: the start is moved back so that the whole time counts as elapsed,
    // and a later END collects it. At a clock of 10000 with a total of 3600 the start becomes
    // 6400.
    training.start = ctx.world().now() - training.total;
    saveTraining(account, idx, training);
    // Raised only after the price was worked out, so this finish is charged at the earlier count.
    account.setInt(kFeature, "resets", account.getInt(kFeature, "resets") + 1);
    ctx.changed();
    sendState(ctx, account, tables);
    return true;
}

bool onTraining(sandbox::Context& ctx, const FastfightingMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    const Tables tables = tablesOf(ctx.world());
    // Without positions no request could be answered sensibly, so this is reported before the type
    // is looked at.
    if (tables.positions.empty()) {
        ctx.sendError(0, "The training ground's table is missing.");
        return true;
    }
    // The handlers return true even when they refuse, because a refusal is an answer; false is
    // left for a missing account or an unknown type.
    switch (msg.type()) {
    case FastfightingMsg::INFO:
        sendState(ctx, *account, tables);
        return true;
    case FastfightingMsg::OPEN:
        return onOpen(ctx, *account, tables, msg.posidx());
    case FastfightingMsg::BEGIN:
        return onBegin(ctx, *account, tables, msg);
    case FastfightingMsg::END:
        return onEnd(ctx, *account, tables, msg.posidx());
    case FastfightingMsg::RESET:
        return onFinishOnce(ctx, *account, tables, msg.posidx());
    default:
        return false;
    }
}

} // namespace

KV_SANDBOX_FEATURE(trainingGround) {
    registry.onMessage<FastfightingMsg>(MessageType::Fastfighting, onTraining);
}
