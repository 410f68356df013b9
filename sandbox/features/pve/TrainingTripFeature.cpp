// Training trips: every campaign chapter has its training building on its first elite stage. The client asks
// for all of them whenever it opens a chapter with no trips known; a new lord has buildings of the first
// level and no trip running. A trip lasts two hours.

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"
#include "sandbox/features/pve/PveCatalogue.h"

using cscommon::MessageType;

namespace {

constexpr int kTripSeconds = 2 * 3600;
constexpr int kFirstLevel = 1;
constexpr int kFirstLevelDevelopment = 100;
constexpr int kNoUpgrade = -1;

bool onTrips(sandbox::Context& ctx, const ExperienceMsg& msg) {
    const sandbox::Account* account = ctx.account();
    if (!account || msg.type() != ExperienceMsg::EXP_ALL_BUILD_CFGiNFO) return false;
    const auto& catalogue = sandbox::pve::catalogueOf(ctx.world());
    ExperienceMsg reply;
    reply.set_type(ExperienceMsg::EXP_ALL_BUILD_CFGiNFO);
    reply.set_maxexperiencetime(kTripSeconds);
    for (int chapter = 1; catalogue.hasChapter(chapter); ++chapter) {
        for (int mission = 1; mission <= catalogue.missionCount(chapter); ++mission) {
            const auto* stage = catalogue.stage(chapter, mission);
            if (!stage || stage->kind != sandbox::pve::StageKind::Elite) continue;
            auto* building = reply.add_allbuildbaseinfo();
            building->set_satae(sandbox::pve::packStage(chapter, mission));
            building->set_buildlevel(kFirstLevel);
            building->set_curgroup(0);
            building->set_costtime(kNoUpgrade);
            building->set_curdeve(kFirstLevelDevelopment);
            break;
        }
    }
    ctx.send(MessageType::Experience, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(trainingTrip) {
    registry.onMessage<ExperienceMsg>(MessageType::Experience, onTrips);
}
