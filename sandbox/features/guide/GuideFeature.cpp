// The tutorial's road: the played guides of a lord, reported one by one as he finishes them, the role
// experience a guide grants (config/Guides_RoleRewardInfo.xml, the amount the game shows rising as the
// guide ends), and the mark that the whole tutorial is over. Which new lord starts on the road is the world's
// choice (World::createRole). The guided battle's chests (bronze, silver, gold) hold the goods of
// config/guideBoxes.xml; each opens once for a lord, kept as "box.<kind>" in the account's guide section.
#include <algorithm>
#include <string>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/Session.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"

namespace {
using cscommon::MessageType;

constexpr int kTutorialOver = 99999;
constexpr int kLastGuide = 620; // the last town guide, at level 20: the road ends with it
constexpr const char* kFeature = "guide";
constexpr const char* kBoxes = "config/guideBoxes.xml";
constexpr const char* kGuideExp = "config/Guides_RoleRewardInfo.xml";
constexpr int kConditionError = ErrorMsg_ErrorType_conditionErr;

// True when the guide was not played before.
bool addPlayed(sandbox::Account& account, int id) {
    if (std::find(account.guides.begin(), account.guides.end(), id) != account.guides.end()) return false;
    account.guides.push_back(id);
    return true;
}

int guideExp(const sandbox::World& world, int guide) {
    const auto table = cscommon::XmlTable::open(world.content(), kGuideExp);
    for (const auto row : table.root().rows("node"))
        if (row.integer("guideId") == guide) return row.integer("roleExp");
    return 0;
}

// The played list; a finished guide is added to it (once) and the reply to the report carries the list.
// A guide played for the first time then pays its role experience.
bool onGuide(sandbox::Context& ctx, const GuideMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || (msg.type() != GuideMsg_Type_INFO && msg.type() != GuideMsg_Type_ADD)) {
        return false;
    }
    int exp = 0;
    if (msg.type() == GuideMsg_Type_ADD) {
        for (int id : msg.guideid()) {
            if (id == kTutorialOver) continue; // only the server ends the tutorial
            if (addPlayed(*account, id)) exp += std::max(0, guideExp(ctx.world(), id));
            if (id == kLastGuide) addPlayed(*account, kTutorialOver);
        }
        ctx.changed();
    }
    GuideMsg reply;
    reply.set_type(msg.type());
    for (int id : account->guides) {
        reply.add_guideid(id);
    }
    ctx.send(MessageType::Guide, reply);
    if (exp > 0) {
        sandbox::pve::Payout payout(ctx);
        payout.addRoleExp(exp);
        payout.flushRole();
    }
    return true;
}

// A chest of the guided battle: its goods into the backpack, once, and the list of them to the client.
bool onOpenBox(sandbox::Context& ctx, const GuideMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account || msg.type() != GuideMsg_Type_OPEN_GUIDEBOX) return false;
    const int kind = msg.boxtype();
    const std::string key = "box." + std::to_string(kind);
    if (kind == GuideMsg_GuideBoxType_GuideBoxType_NIL) {
        ctx.sendError(kConditionError, "There is no chest to open.");
        return true;
    }
    if (account->getInt(kFeature, key) != 0) {
        ctx.sendError(kConditionError, "That chest has been opened already.");
        return true;
    }
    const auto table = cscommon::XmlTable::open(ctx.world().content(), kBoxes);
    GuideMsg reply;
    reply.set_type(GuideMsg_Type_OPEN_GUIDEBOX_SUCC);
    reply.set_boxtype(msg.boxtype());
    sandbox::pve::Payout payout(ctx);
    for (const auto box : table.root().rows("box")) {
        if (box.integer("type") != kind) continue;
        for (const auto goods : box.rows("goods")) {
            const std::string id = goods.text("id");
            const int num = goods.integer("num");
            if (id.empty() || num <= 0) continue;
            payout.addGoods(id, num);
            auto* entry = reply.add_guideboxgoodsinfo();
            entry->set_goodsid(id);
            entry->set_goodsnum(num);
        }
    }
    if (reply.guideboxgoodsinfo().empty()) {
        ctx.sendError(kConditionError, "That chest holds nothing.");
        return true;
    }
    account->setInt(kFeature, key, 1);
    payout.flushRole();
    ctx.changed();
    ctx.send(MessageType::Guide, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(guide) {
    registry.onMessage<GuideMsg>(MessageType::Guide, onGuide);
    registry.onMessage<GuideMsg>(MessageType::Guide, onOpenBox);
}
