// Building open states: the full list after login, and a notice for the buildings a level-up opens.

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"
#include "sandbox/features/home/BuildOpen.h"

using cscommon::MessageType;

namespace {

// Lists buildings with their opening levels from the content table. buildList serves two callers
// that differ in message type and filter: onBuildOpen answers a request with the whole table,
// while noticeOpenedBuildings is called by other features after a level change and sends only what
// that change opened.
const char* const kTable = "buildOpenLv.xml";

// Every building of the table whose opening level passes the filter.
template <class Keep>
BuildOpenMsg buildList(sandbox::Context& ctx, int level, BuildOpenMsg_Type type, Keep keep) {
    BuildOpenMsg reply;
    reply.set_type(type);
    const auto table = cscommon::XmlTable::open(ctx.world().content(), kTable);
    for (const auto row : table.rows()) {
        const int openLevel = row.integer("openLv", 1);
        if (!row.hasAttribute("id") || !keep(openLevel)) {
            continue;
        }
        auto* build = reply.add_buildname();
        build->set_buildname(row.text("id"));
        build->set_builddesc(row.text("desc"));
        build->set_openlevel(openLevel);
        // Varies only in the full list; the notice's filter already admits just levels the role
        // has reached.
        build->set_isopen(level >= openLevel);
    }
    table.finish();
    return reply;
}

bool onBuildOpen(sandbox::Context& ctx, const BuildOpenMsg& msg) {
    const sandbox::Account* account = ctx.account();
    if (!account || msg.type() != BuildOpenMsg_Type_REQUEST_OPEN_BUILD) {
        return false;
    }
    // The filter accepts everything, so locked buildings are listed too, with isopen false.
    ctx.send(MessageType::BuildOpen, buildList(ctx, account->role.level, BuildOpenMsg_Type_REQUEST_OPEN_BUILD,
                                               [](int) { return true; }));
    return true;
}

} // namespace

namespace sandbox::home {

void noticeOpenedBuildings(Context& ctx, int oldLevel, int newLevel) {
    if (newLevel <= oldLevel) {
        return;
    }
    const auto notice = buildList(ctx, newLevel, BuildOpenMsg_Type_NOTICE_OPEN_BUILD, [&](int openLevel) {
        // The old level is excluded and the new one included: going from 4 to 6 announces levels 5
        // and 6, so successive level-ups never announce a building twice.
        return openLevel > oldLevel && openLevel <= newLevel;
    });
    if (notice.buildname_size() > 0) {
        ctx.send(MessageType::BuildOpen, notice);
    }
}

} // namespace sandbox::home

KV_SANDBOX_FEATURE(build) {
    registry.onMessage<BuildOpenMsg>(MessageType::BuildOpen, onBuildOpen);
}
