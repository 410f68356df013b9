// Tavern draws: a single draw takes one summons of its kind, a ten draw ten; what comes out is rolled
// from config/tavern/drawPool.xml by weight, and a ten draw adds its kind's bonus. A hero the lord owns
// already comes as his soul stones. The goods and heroes are given (with their updates) before the
// draw's answer. A backpack without room refuses the draw.
//
// An account whose file sets "silent" under "draw" gets no answer to its draws at all: a server that has
// gone quiet, for the journeys that show how the hall bears it.

#include <algorithm>
#include <string>
#include <vector>

#include "cscommon/goods/GoodsPos.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"
#include "sandbox/features/rewards/TaskProgress.h"

using cscommon::MessageType;

namespace {

const char* const kPool = "config/tavern/drawPool.xml";
const char* const kTokens[] = {"dj_dianJiangS", "dj_dianJiangM"};
const char* const kKinds[] = {"small", "grand"};
constexpr int kTenDraw = 10;
constexpr int kConditionError = 2;
constexpr int kTutorialOver = 99999;

bool played(const sandbox::Account& account, int guide) {
    return std::find(account.guides.begin(), account.guides.end(), guide) != account.guides.end();
}

struct Line {
    std::string id;
    int amount = 0;
    int weight = 0;
    bool hero = false;
};

struct Kind {
    std::vector<Line> lines;
    int totalWeight = 0;
    std::string bonus;
    int bonusNum = 0;
};

bool readKind(const cscommon::ContentFiles& content, const std::string& name, Kind& kind) {
    const auto table = cscommon::XmlTable::open(content, kPool);
    if (!table.ok()) return false;
    for (const auto row : table.rows("kind")) {
        if (row.text("name") != name) continue;
        kind.bonus = row.text("bonus");
        kind.bonusNum = row.integer("bonusNum");
        for (const auto hero : row.rows("hero"))
            kind.lines.push_back({hero.text("id"), hero.integer("stones"), hero.integer("weight"), true});
        for (const auto goods : row.rows("goods"))
            kind.lines.push_back({goods.text("id"), goods.integer("num"), goods.integer("weight"), false});
    }
    for (const Line& line : kind.lines)
        kind.totalWeight += std::max(0, line.weight);
    return kind.totalWeight > 0;
}

bool owns(const sandbox::Account& account, const std::string& heroId) {
    for (const auto& [uid, bytes] : account.heroes)
        if (sandbox::decodeRecord<HeroMsg>(bytes).id() == heroId) return true;
    return false;
}

int backpackItems(const sandbox::Account& account) {
    int items = 0;
    for (const auto& [uid, bytes] : account.goods)
        if (cscommon::isBackpackUid(uid)) ++items;
    return items;
}

// Gives one drawn line and says what the lord got.
void give(sandbox::pve::Payout& payout, sandbox::Account& account, const Line& line,
          JiuGuanDrawMsg_DrawGoodsMsg& out, bool& heroToStone) {
    out.set_is_hero(line.hero);
    if (line.hero) {
        if (!owns(account, line.id)) {
            payout.addHero(line.id);
            out.set_goodsid(line.id);
            out.set_goodsnum(1);
            return;
        }
        heroToStone = true;
        const auto granted = payout.addGoods("hs_" + line.id, line.amount);
        out.set_goodsid("hs_" + line.id);
        out.set_goodsnum(line.amount);
        out.set_goodsuid(granted.uid);
        return;
    }
    out.set_goodsid(line.id);
    out.set_goodsnum(line.amount);
    if (line.id == "gameMoney") {
        payout.addCopper(line.amount);
    } else if (line.id == "realMoney") {
        payout.addIngots(line.amount);
    } else {
        out.set_goodsuid(payout.addGoods(line.id, line.amount).uid);
    }
}

bool onDraw(sandbox::Context& ctx, const JiuGuanDrawMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    if (account->getInt("draw", "silent") == 1) return true;
    const int type = msg.type() == JiuGuanDrawMsg::REAL_MONEY ? 1 : 0;
    const int draws = msg.is_tendraw() ? kTenDraw : 1;
    Kind kind;
    if (!readKind(ctx.world().content(), kKinds[type], kind)) {
        ctx.sendError(0, "the tavern's summons are missing");
        return true;
    }
    if (sandbox::pve::goodsCount(*account, kTokens[type]) < draws) {
        ctx.sendError(kConditionError, "You have too few summons for that draw.");
        return true;
    }
    if (account->role.packCapacity > 0 && backpackItems(*account) >= account->role.packCapacity) {
        ctx.sendError(kConditionError, "Your storehouse is full: make room before you draw.");
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    payout.takeGoods(kTokens[type], draws);
    JiuGuanDrawMsg reply;
    reply.set_type(msg.type());
    reply.set_is_tendraw(msg.is_tendraw());
    bool heroToStone = false;
    // The tutorial's grand summons (a lord's first one while he plays the tutorial) always brings a new
    // hero: the guide leads on from his arrival.
    const bool tutorialDraw =
        type == 1 && draws == 1 && account->getInt("draw", "guided") == 0 && !played(*account, kTutorialOver);
    const auto newHero = std::find_if(kind.lines.begin(), kind.lines.end(), [&](const Line& line) {
        return line.hero && !owns(*account, line.id);
    });
    if (tutorialDraw && newHero != kind.lines.end()) {
        give(payout, *account, *newHero, *reply.add_drawgoods(), heroToStone);
        account->setInt("draw", "guided", 1);
    } else {
        for (int i = 0; i < draws; ++i) {
            int roll = sandbox::pve::rollFor(*account, 1, kind.totalWeight);
            for (const Line& line : kind.lines) {
                roll -= std::max(0, line.weight);
                if (roll > 0) continue;
                give(payout, *account, line, *reply.add_drawgoods(), heroToStone);
                break;
            }
        }
    }
    if (msg.is_tendraw() && !kind.bonus.empty() && kind.bonusNum > 0) {
        auto* bonus = reply.add_givegoods();
        bonus->set_goodsid(kind.bonus);
        bonus->set_goodsnum(kind.bonusNum);
        bonus->set_goodsuid(payout.addGoods(kind.bonus, kind.bonusNum).uid);
    }
    reply.set_is_herotostone(heroToStone);
    payout.flushRole();
    ctx.changed();
    sandbox::tasks::count(ctx, "jiuGuan");
    ctx.send(MessageType::JiuGuanDraw, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(tavernDraw) {
    registry.onMessage<JiuGuanDrawMsg>(MessageType::JiuGuanDraw, onDraw);
}
