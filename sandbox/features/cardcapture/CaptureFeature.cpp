// Capturing a stage's hero on the sandbox: after a won capture fight the client asks for the hero, and
// the server hands it over as a hero update, but only a hero that the capture tables offer in some stage and
// that the account does not own yet; any other name is refused.

#include <string>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/features/pve/PveAccount.h"

namespace {

constexpr const char* kNormalTable = "captureHero/captureHeroNormal.xml";
constexpr const char* kEliteTable = "captureHero/captureHeroElite.xml";
constexpr int kConditionError = 2;

// Whether the capture tables offer the hero anywhere: every chapter's heroes and every elite mission.
bool isCapturable(const sandbox::World& world, const std::string& heroId) {
    const auto& files = sandbox::pve::tablesFiles(world);
    cscommon::XmlTable normal = cscommon::XmlTable::open(files, kNormalTable);
    for (const cscommon::XmlRow chapter : normal.child("chapters").rows())
        for (const cscommon::XmlRow hero : chapter.rows())
            if (hero.view("heroId") == heroId) return true;
    cscommon::XmlTable elite = cscommon::XmlTable::open(files, kEliteTable);
    for (const cscommon::XmlRow chapter : elite.rows())
        for (const cscommon::XmlRow mission : chapter.rows())
            if (mission.view("heroId") == heroId) return true;
    return false;
}

bool onCapture(sandbox::Context& ctx, const CaptureHeroMsg& msg) {
    if (msg.type() != CaptureHeroMsg::CAPTUREHERO) return false;
    if (!ctx.account()) return false;
    const std::string& heroId = msg.captureheroid();
    if (heroId.empty() || !isCapturable(ctx.world(), heroId)) {
        ctx.sendError(kConditionError, "no such hero to capture");
        return true;
    }
    // The new hero reaches the client as a hero update; the request itself is not answered.
    sandbox::pve::Payout payout(ctx);
    if (payout.addHero(heroId)) ctx.changed();
    payout.flushRole();
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(cardcapture) {
    registry.onMessage<CaptureHeroMsg>(cscommon::MessageType::CaptureHero, onCapture);
}
