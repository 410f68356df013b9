// Capturing a stage's hero on the sandbox: after a won capture fight the client asks for the hero, and
// the server hands it over as a hero update. Only the hero that the stage just won offers (its elite
// mission's hero, one of its chapter's heroes, or the tutorial's two in its lesson stage) can be claimed,
// once per win, and only by an account that does not own him yet; anything else is refused.

#include <string>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Account.h"
#include "sandbox/Feature.h"
#include "sandbox/features/cardcapture/CaptureOffer.h"
#include "sandbox/features/pve/PveAccount.h"
#include "sandbox/features/pve/PveCatalogue.h"

namespace sandbox::capture {
namespace {

constexpr const char* kNormalTable = "captureHero/captureHeroNormal.xml";
constexpr const char* kEliteTable = "captureHero/captureHeroElite.xml";
constexpr const char* kSection = "capture";
constexpr const char* kWonStage = "wonStage";
constexpr int kLessonStage = pve::packStage(1, 9);
constexpr const char* kLessonHeroes[] = {"chunYuQiong", "guanHai"};

// Whether the capture tables offer the hero in that stage: the chapter's heroes or the mission's own.
bool offeredIn(const World& world, int chapter, int mission, const std::string& heroId) {
    const auto& files = pve::tablesFiles(world);
    cscommon::XmlTable normal = cscommon::XmlTable::open(files, kNormalTable);
    for (const cscommon::XmlRow row : normal.child("chapters").rows())
        if (row.has("value") && row.integer("value") == chapter)
            for (const cscommon::XmlRow hero : row.rows())
                if (hero.view("heroId") == heroId) return true;
    cscommon::XmlTable elite = cscommon::XmlTable::open(files, kEliteTable);
    for (const cscommon::XmlRow row : elite.rows())
        if (row.has("value") && row.integer("value") == chapter)
            for (const cscommon::XmlRow m : row.rows())
                if (m.has("value") && m.integer("value") == mission && m.view("heroId") == heroId)
                    return true;
    return false;
}

} // namespace

void noteStageEnd(Account& account, int chapter, int mission, bool won) {
    account.setInt(kSection, kWonStage, won ? pve::packStage(chapter, mission) : 0);
}

bool mayClaim(const World& world, const Account& account, const std::string& heroId) {
    const int packed = account.getInt(kSection, kWonStage);
    if (packed <= 0 || heroId.empty()) return false;
    if (packed == kLessonStage)
        for (const char* lesson : kLessonHeroes)
            if (heroId == lesson) return true;
    return offeredIn(world, packed / pve::kStagePack, packed % pve::kStagePack, heroId);
}

void spendClaim(Account& account) {
    account.setInt(kSection, kWonStage, 0);
}

namespace {

constexpr int kConditionError = 2;

bool onCapture(Context& ctx, const CaptureHeroMsg& msg) {
    if (msg.type() != CaptureHeroMsg::CAPTUREHERO) return false;
    if (!ctx.account()) return false;
    Account& account = *ctx.account();
    const std::string& heroId = msg.captureheroid();
    if (!mayClaim(ctx.world(), account, heroId)) {
        ctx.sendError(kConditionError, "no such hero to capture");
        return true;
    }
    spendClaim(account);
    // The new hero reaches the client as a hero update; the request itself is not answered.
    pve::Payout payout(ctx);
    payout.addHero(heroId);
    payout.flushRole();
    ctx.changed();
    return true;
}

} // namespace
} // namespace sandbox::capture

KV_SANDBOX_FEATURE(cardcapture) {
    registry.onMessage<CaptureHeroMsg>(cscommon::MessageType::CaptureHero, sandbox::capture::onCapture);
}
