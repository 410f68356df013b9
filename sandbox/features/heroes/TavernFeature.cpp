// The tavern: a lord's progress along the recruiting routes, kept as its text under "tavern"/"record".
// A new lord has every route before him: as many columns as the hero table has, none chosen yet.

#include <set>

#include "cscommon/hero/HeroTables.h"
#include "cscommon/hero/csHeroOnlyCodeMgr.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "tavern";
const char* const kHeroTable = "hero/heroBase.xml";
constexpr int kCodesPerColumn = 10;
constexpr int kRoutesAtOnce = 1;

std::string firstRecord(const cscommon::ContentFiles& content) {
    cscommon::HeroBaseCfg heroes;
    heroes.initWithXMLFile(content, kHeroTable);
    std::set<int> columns;
    for (const auto& [id, hero] : heroes.all()) {
        if (hero.code > 0) columns.insert(hero.code / kCodesPerColumn);
    }
    cscommon::csHeroOnlyCode record;
    record.columnCount = columns.empty() ? 0 : *columns.rbegin();
    record.selectLimit = kRoutesAtOnce;
    record.columnBits.assign(static_cast<std::size_t>(record.columnCount), false);
    return cscommon::csHeroOnlyCodeMgr::parserCodeStruct(record);
}

bool onTavern(sandbox::Context& ctx, const JiuGuanMsg& msg) {
    const sandbox::Account* account = ctx.account();
    if (!account || msg.type() != JiuGuanMsg::INFO) return false;
    JiuGuanMsg reply;
    reply.set_type(JiuGuanMsg::INFO);
    std::string record = account->getText(kFeature, "record");
    reply.set_info(record.empty() ? firstRecord(ctx.world().content()) : record);
    ctx.send(MessageType::JiuGuan, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(tavern) {
    registry.onMessage<JiuGuanMsg>(MessageType::JiuGuan, onTavern);
}
