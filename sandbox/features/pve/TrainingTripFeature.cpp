// Training trips: a hero sent to a chapter's building trains there for two hours. Every five minutes of
// the trip earns experience for him and copper for the lord by the building's level (one step at once
// when he sets out); the lord collects what has come so far whenever he likes, and the rest, with the
// goods and favour of the trip's events, when it has ended. The server counts the steps itself: what the
// client says it collected is only what it showed. The buildings are the exploration buildings.
//
// The trip's favour, capped at what the lady asks of a visit, is carried into her next visit: the middle
// field of the harem's "lady.<uid>" record ("intimacy|carried favour|behaviour marks"), for a lady at court.
//
// Kept in the account's "trip" section: "<chapter>" = "hero uid|start|collected seconds".

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"
#include "sandbox/features/explore/ExploreBuildings.h"
#include "sandbox/features/harem/HaremCourt.h"
#include "sandbox/features/pve/PveAccount.h"
#include "sandbox/features/pve/PveCatalogue.h"

using cscommon::MessageType;
namespace explore = sandbox::explore;

namespace {

const char* const kFeature = "trip";
const char* const kTable = "config/liLian/liLian.xml";
constexpr int kTripSeconds = 2 * 3600;
constexpr int kConditionError = 2;
constexpr int kTutorialOver = 99999;
constexpr int kFirstChapterGuide = 661;
constexpr int kSecondChapterGuide = 10002;

// What befalls a hero on the road, at fixed times of every trip: favour with the chapter's lady, and
// now and then a find.
struct Event {
    int at = 0;
    int favour = 0;
    const char* goodsId = "";
};
constexpr Event kEvents[] = {
    {1800, 10, ""},
    {3600, 0, "dj_jingYanS"},
    {5400, 15, ""},
    {kTripSeconds, 20, "dj_qiangHuaS"},
};

struct Rates {
    int stepSeconds = 300;
    int bonusTimes = 12;
    std::map<int, std::pair<int, int>> byLevel; // level -> (experience, copper) a step
    std::pair<int, int> of(int level) const {
        if (byLevel.empty()) return {0, 0};
        const auto found = byLevel.find(level);
        return found == byLevel.end() ? byLevel.begin()->second : found->second;
    }
};

Rates ratesOf(const sandbox::World& world) {
    Rates rates;
    const auto table = cscommon::XmlTable::open(world.content(), kTable);
    if (const auto step = table.child("TimeDuration"); step.has("duration"))
        rates.stepSeconds = std::max(step.integer("duration"), 1) * 60;
    if (const auto bonus = table.child("GuideGainTimes"); bonus.has("times"))
        rates.bonusTimes = bonus.integer("times");
    for (const auto grade : table.child("Gain").rows("Grade"))
        if (grade.has("lv", "gain", "gainCopper"))
            rates.byLevel.emplace(grade.integer("lv"),
                                  std::pair{grade.integer("gain"), grade.integer("gainCopper")});
    return rates;
}

struct Trip {
    int heroUid = -1;
    std::int64_t start = 0;
    int collected = 0; // trip seconds up to which the gains were collected
};

std::optional<Trip> tripOf(const sandbox::Account& account, int chapter) {
    const std::string stored = account.getText(kFeature, std::to_string(chapter));
    if (stored.empty()) return std::nullopt;
    std::istringstream in(stored);
    Trip trip;
    char bar = 0;
    if (!(in >> trip.heroUid >> bar >> trip.start >> bar >> trip.collected)) return std::nullopt;
    return trip;
}

void saveTrip(sandbox::Account& account, int chapter, const Trip& trip) {
    account.setText(kFeature, std::to_string(chapter),
                    std::to_string(trip.heroUid) + "|" + std::to_string(trip.start) + "|" +
                        std::to_string(trip.collected));
}

void clearTrip(sandbox::Account& account, int chapter) {
    if (auto section = account.features.find(kFeature); section != account.features.end())
        section->second.erase(std::to_string(chapter));
}

int elapsedOf(const sandbox::World& world, const Trip& trip) {
    return static_cast<int>(std::clamp<std::int64_t>(world.now() - trip.start, 0, kTripSeconds));
}

bool played(const sandbox::Account& account, int guide) {
    const auto& guides = account.guides;
    return std::find(guides.begin(), guides.end(), kTutorialOver) != guides.end() ||
           std::find(guides.begin(), guides.end(), guide) != guides.end();
}

bool tutorialBonus(const sandbox::Account& account, int chapter) {
    if (chapter == 1) return !played(account, kFirstChapterGuide);
    if (chapter == 2) return !played(account, kSecondChapterGuide);
    return false;
}

// The steps earned since the last collection, as the client counts them.
int stepsOf(const Rates& rates, const Trip& trip, int elapsed) {
    return (elapsed - trip.collected) / rates.stepSeconds + (trip.collected == 0 ? 1 : 0);
}

void describeTrip(ExperienceMsg::ExpTollgateInfo& info, const sandbox::World& world,
                  const explore::Building& building, const Trip& trip) {
    info.set_satae(sandbox::pve::packStage(building.chapter, building.mission));
    info.set_islilianing(true);
    info.set_herouid(trip.heroUid);
    info.set_lefttime(kTripSeconds - elapsedOf(world, trip));
    info.set_pregainduration(trip.collected);
    for (const Event& event : kEvents) {
        auto* entry = info.add_eventinfo();
        entry->set_durationtime(event.at);
        entry->set_haogandu(event.favour);
        entry->set_strgoodid(event.goodsId);
    }
}

void sendAll(sandbox::Context& ctx, const sandbox::Account& account) {
    ExperienceMsg reply;
    reply.set_type(ExperienceMsg::EXP_ALL_BUILD_CFGiNFO);
    reply.set_maxexperiencetime(kTripSeconds);
    for (int chapter = 1; sandbox::pve::catalogueOf(ctx.world()).hasChapter(chapter); ++chapter) {
        const auto building = explore::buildingOf(ctx.world(), account, chapter);
        if (!building) continue;
        auto* entry = reply.add_allbuildbaseinfo();
        entry->set_satae(sandbox::pve::packStage(building->chapter, building->mission));
        entry->set_buildlevel(building->level);
        entry->set_curgroup(building->prosperity);
        entry->set_costtime(building->costTime);
        entry->set_curdeve(building->cap);
        entry->set_ishavecon(building->hasConcubine);
        if (const auto trip = tripOf(account, building->chapter))
            describeTrip(*reply.add_expinfo(), ctx.world(), *building, *trip);
    }
    ctx.send(MessageType::Experience, reply);
}

bool refuse(sandbox::Context& ctx, const char* why) {
    ctx.sendError(kConditionError, why);
    return true;
}

bool heroAway(const sandbox::Account& account, int heroUid) {
    const auto section = account.features.find(kFeature);
    if (section == account.features.end()) return false;
    for (const auto& [chapter, stored] : section->second)
        if (const auto trip = tripOf(account, std::atoi(chapter.c_str())); trip && trip->heroUid == heroUid)
            return true;
    return false;
}

// The building the request names, when it is a chapter's own.
std::optional<explore::Building> namedBuilding(const sandbox::Account& account, const sandbox::World& world,
                                               int satae) {
    auto building = explore::buildingOf(world, account, satae / sandbox::pve::kStagePack);
    if (!building || building->mission != satae % sandbox::pve::kStagePack) return std::nullopt;
    return building;
}

bool onBegin(sandbox::Context& ctx, sandbox::Account& account, const ExperienceMsg& msg) {
    const auto building = namedBuilding(account, ctx.world(), msg.satae());
    if (!building) return refuse(ctx, "There is no training building there yet.");
    if (tripOf(account, building->chapter))
        return refuse(ctx, "A hero is already training at this building.");
    if (!account.heroes.count(msg.expherouid())) return refuse(ctx, "Choose one of your heroes.");
    if (heroAway(account, msg.expherouid())) return refuse(ctx, "That hero is already away on a trip.");
    const Trip trip{msg.expherouid(), ctx.world().now(), 0};
    saveTrip(account, building->chapter, trip);
    ctx.changed();
    ExperienceMsg reply;
    reply.set_type(ExperienceMsg::EXP_BEGIN);
    describeTrip(*reply.add_expinfo(), ctx.world(), *building, trip);
    ctx.send(MessageType::Experience, reply);
    return true;
}

// Pays the steps earned so far to the hero and the lord; false when nothing is due.
bool payDue(sandbox::Context& ctx, sandbox::Account& account, const explore::Building& building, Trip& trip) {
    const Rates rates = ratesOf(ctx.world());
    const int elapsed = elapsedOf(ctx.world(), trip);
    const int steps = stepsOf(rates, trip, elapsed);
    if (steps <= 0) return false;
    const auto [exp, copper] = rates.of(building.level);
    int totalCopper = steps * copper;
    if (tutorialBonus(account, building.chapter)) totalCopper += copper * rates.bonusTimes;
    sandbox::pve::Payout payout(ctx);
    payout.addHeroExp(trip.heroUid, steps * exp);
    payout.addCopper(totalCopper);
    payout.flushRole();
    trip.collected = std::max(rates.stepSeconds * (elapsed / rates.stepSeconds), 1);
    return true;
}

bool onGain(sandbox::Context& ctx, sandbox::Account& account, const ExperienceMsg& msg) {
    const auto building = namedBuilding(account, ctx.world(), msg.satae());
    auto trip = building ? tripOf(account, building->chapter) : std::nullopt;
    if (!trip) return refuse(ctx, "No hero is training at this building.");
    if (elapsedOf(ctx.world(), *trip) >= kTripSeconds)
        return refuse(ctx, "This trip has ended: call the hero home to collect everything.");
    if (!payDue(ctx, account, *building, *trip)) return refuse(ctx, "Nothing more has been earned yet.");
    saveTrip(account, building->chapter, *trip);
    ctx.changed();
    ExperienceMsg reply;
    reply.set_type(ExperienceMsg::EXP_GAIN_EXP);
    reply.set_satae(msg.satae());
    ctx.send(MessageType::Experience, reply);
    return true;
}

bool onEnd(sandbox::Context& ctx, sandbox::Account& account, const ExperienceMsg& msg) {
    const auto building = namedBuilding(account, ctx.world(), msg.satae());
    auto trip = building ? tripOf(account, building->chapter) : std::nullopt;
    if (!trip) return refuse(ctx, "No hero is training at this building.");
    if (elapsedOf(ctx.world(), *trip) < kTripSeconds) return refuse(ctx, "This trip has not ended yet.");
    payDue(ctx, account, *building, *trip);
    ExperienceMsg reply;
    reply.set_type(ExperienceMsg::EXP_END);
    reply.set_satae(msg.satae());
    sandbox::pve::Payout payout(ctx);
    for (const Event& event : kEvents) {
        if (*event.goodsId == '\0') continue;
        const sandbox::pve::Granted granted = payout.addGoods(event.goodsId, 1);
        if (granted.uid > 0) reply.add_goodsuid(granted.uid);
    }
    // The favour goes to the chapter's lady, carried into her next visit; the client hears of it.
    int favour = 0;
    for (const Event& event : kEvents)
        favour += event.favour;
    sandbox::harem::addCarriedFavour(ctx, account, building->chapter, favour);
    clearTrip(account, building->chapter);
    ctx.changed();
    ctx.send(MessageType::Experience, reply);
    return true;
}

bool onTrips(sandbox::Context& ctx, const ExperienceMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    switch (msg.type()) {
    case ExperienceMsg::EXP_ALL_BUILD_CFGiNFO:
        sendAll(ctx, *account);
        return true;
    case ExperienceMsg::EXP_BEGIN:
        return onBegin(ctx, *account, msg);
    case ExperienceMsg::EXP_GAIN_EXP:
        return onGain(ctx, *account, msg);
    case ExperienceMsg::EXP_END:
        return onEnd(ctx, *account, msg);
    default:
        return false;
    }
}

} // namespace

KV_SANDBOX_FEATURE(trainingTrip) {
    registry.onMessage<ExperienceMsg>(MessageType::Experience, onTrips);
}
