// Exploration: a lord sends one hero out from a chapter's exploration building with a treasure map. The
// server writes the whole trip at once as a timeline, an event a minute: the road costs blood, soul stones
// of the building's level are found on the way, and the hero reaches the city after six minutes, or turns
// back first when the road would kill him. Recalled, he turns back at once and is in the city a minute
// later; there his finds are collected into the backpack. Kept under "explore": "run.<chapter>" (hero uid
// and begin time), "events.<chapter>" (one line an event) and "blood.<hero uid>" (a hero's blood between
// trips; full when absent). The buildings themselves are in ExploreBuildings.

#include <algorithm>
#include <sstream>
#include <vector>

#include "cscommon/hero/HeroTables.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"
#include "sandbox/features/explore/ExploreBuildings.h"
#include "sandbox/features/pve/PveAccount.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "explore";
const char* const kEventsTable = "explore/exploreEvents.xml";
const char* const kDropsTable = "explore/dropGoods.xml";
const char* const kStonesTable = "explore/stageSoulStone.xml";
const char* const kTreasureMap = "dj_menPiaoS";
const char* const kBloodPotion = "dj_xuePing";
const char* const kHorseStone = "hs_maJu";
constexpr int kCondition = 2;
// Seconds between two events of a planned trip. Event durations are counted in seconds from the
// run's begin, so step 3 falls at 180.
constexpr int kStepSeconds = 60;
// Steps on the road before the arrival. The city event comes one step after the last of them, at
// (5 + 1) * 60 = 360 seconds.
constexpr int kRoadSteps = 5;
constexpr int kReturnSeconds = 60;
// This and kInCity stand in an event's blood field in place of an amount. They must stay below
// zero: above zero means a hero on the road with that much blood, and stateOf reads a plain 0 as a
// death.
constexpr int kBack = -1;
constexpr int kInCity = -2;
// Upper end of the range of durations that a recall cancels; it lies far beyond any duration a
// planned or recalled trip holds.
constexpr int kLastDuration = 1 << 30;
// Highest chapter that the scans for runs and buildings look at. A run kept under a higher chapter
// would not be seen by exploringChapter, so its hero would count as free.
constexpr int kMaxChapter = 99;

// One line of a trip's timeline. The duration is seconds since the begin, not the length of the
// event; blood is what the hero has left after it, or kBack or kInCity; goods is empty when
// nothing was found.
struct Event {
    int duration = 0;
    int blood = 0;
    std::string goods;
    std::string text;
};

struct Run {
    int heroUid = 0;
    long long begin = 0;
    // The order matters: dueEvent and lastBlood walk the list and let the last match win, so an
    // event added out of order would give a wrong state.
    std::vector<Event> events; // by duration
};

// A stretch of road. The loss is in percent of the hero's full blood, not of what he has left.
struct RoadLine {
    std::string text;
    int loss = 0;
};

struct EventTexts {
    std::string setOut, find, turnBack, arrive;
    std::vector<RoadLine> roads;
};

EventTexts textsOf(const sandbox::World& world) {
    EventTexts texts;
    cscommon::XmlTable table = cscommon::XmlTable::open(world.content(), kEventsTable);
    texts.setOut = table.require("setOut").text("text");
    texts.find = table.require("find").text("text");
    texts.turnBack = table.require("turnBack").text("text");
    texts.arrive = table.require("arrive").text("text");
    for (const cscommon::XmlRow row : table.rows("road"))
        texts.roads.push_back({row.text("text"), row.integer("loss")});
    table.finish();
    // planRun picks a road by the remainder of a division by the number of roads, so the list must
    // never be empty.
    if (texts.roads.empty()) texts.roads.push_back({"The road goes on.", 5});
    return texts;
}

std::string runKey(int chapter) {
    return "run." + std::to_string(chapter);
}
std::string eventsKey(int chapter) {
    return "events." + std::to_string(chapter);
}
std::string bloodKey(int uid) {
    return "blood." + std::to_string(uid);
}

// Rebuilds a run from its two texts: the head, such as "12,5000" for hero 12 setting out at second
// 5000, and the event lines. No head, or one that does not parse, means that nobody is out from
// this chapter. The result is a copy; changes to it last only through saveRun.
std::optional<Run> runOf(const sandbox::Account& account, int chapter) {
    const std::string head = account.getText(kFeature, runKey(chapter));
    if (head.empty()) return std::nullopt;
    Run run;
    std::istringstream in(head);
    char comma = 0;
    if (!(in >> run.heroUid >> comma >> run.begin)) return std::nullopt;
    std::istringstream lines(account.getText(kFeature, eventsKey(chapter)));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        Event event;
        std::string duration, blood;
        // Goods may be empty, since two tabs in a row still read as a field. The text comes last
        // and takes the rest of the line, so a tab inside it does no harm. A line with too few
        // fields or without a text is passed over and the rest are still read.
        if (!std::getline(fields, duration, '\t') || !std::getline(fields, blood, '\t') ||
            !std::getline(fields, event.goods, '\t') || !std::getline(fields, event.text))
            continue;
        event.duration = std::atoi(duration.c_str());
        event.blood = std::atoi(blood.c_str());
        run.events.push_back(std::move(event));
    }
    return run;
}

// Writes both texts whole, replacing the chapter's former run. The field order and the tabs must
// match what runOf reads, and goods must hold no tab or line break.
void saveRun(sandbox::Account& account, int chapter, const Run& run) {
    account.setText(kFeature, runKey(chapter), std::to_string(run.heroUid) + "," + std::to_string(run.begin));
    std::string lines;
    for (const Event& e : run.events)
        lines += std::to_string(e.duration) + "\t" + std::to_string(e.blood) + "\t" + e.goods + "\t" +
                 e.text + "\n";
    account.setText(kFeature, eventsKey(chapter), lines);
}

// Removing the head is what frees the building and the hero, because runOf looks there first; the
// events go with it so that none are left behind.
void endRun(sandbox::Account& account, int chapter) {
    account.features[kFeature].erase(runKey(chapter));
    account.features[kFeature].erase(eventsKey(chapter));
}

// The latest event that has come due, or none before the first.
const Event* dueEvent(const Run& run, long long now) {
    // Points into the run's own list, so it must not be used once events are added or erased. With
    // a begin of 1000 and now at 1130, the events at 0, 60 and 120 have come due and the one at
    // 120 is returned.
    const Event* due = nullptr;
    for (const Event& e : run.events)
        if (run.begin + e.duration <= now) due = &e;
    return due;
}

// A hero's full blood; one the record gives no blood has that of his level.
int maxBloodOf(const HeroMsg& hero) {
    const int blood = static_cast<int>(hero.xue());
    // A hero of level 10 gets 200 + 20 * 10 = 400; a level of zero or less counts as 1 and gives
    // 220. The result is therefore above zero, whatever the record says.
    return blood > 0 ? blood : 200 + 20 * std::max(hero.level(), 1);
}

int bloodOf(const sandbox::Account& account, const HeroMsg& hero) {
    // The kept number is held between 0 and today's full blood, because the hero's record may have
    // changed since the number was written.
    return std::clamp(account.getInt(kFeature, bloodKey(hero.uid()), maxBloodOf(hero)), 0, maxBloodOf(hero));
}

// The chapter whose exploration the hero is on, or 0.
int exploringChapter(const sandbox::Account& account, int heroUid) {
    // A run lasts until its finds are collected, so a hero who has reached the city still counts
    // as away. onStart relies on this to keep one hero from being on two trips.
    for (int chapter = 1; chapter <= kMaxChapter; ++chapter) {
        const auto run = runOf(account, chapter);
        if (run && run->heroUid == heroUid) return chapter;
    }
    return 0;
}

// The first hero with that id wins. The record is decoded into the caller's message, which the
// returned pointer refers to; after a null result that message holds whichever hero was decoded
// last and must not be used.
const HeroMsg* findHero(const sandbox::Account& account, const std::string& heroId, HeroMsg& out) {
    for (const auto& [uid, bytes] : account.heroes) {
        out = sandbox::decodeRecord<HeroMsg>(bytes);
        if (out.id() == heroId) return &out;
    }
    return nullptr;
}

// The soul stones a building of that level may bring back from its stage: the grades every level up to it
// unlocks, each given by the stage's stones of that grade; the horse stone stands for itself.
std::vector<std::string> stonesOf(const sandbox::World& world, int chapter, int mission, int level) {
    std::vector<std::pair<std::string, int>> grades;
    cscommon::XmlTable drops = cscommon::XmlTable::open(world.content(), kDropsTable);
    for (const cscommon::XmlRow row : drops.rows()) {
        // Levels add up: a building of level 3 takes the rows for levels 1, 2 and 3. A row without
        // a level is left out.
        if (!row.has("buildLv") || row.integer("buildLv") > level) continue;
        for (const cscommon::XmlRow stone : row.rows())
            if (stone.has("id", "pinjie")) grades.emplace_back(stone.text("id"), stone.integer("pinjie"));
    }
    drops.finish();
    std::vector<std::string> own;
    cscommon::XmlTable stages = cscommon::XmlTable::open(world.content(), kStonesTable);
    for (const cscommon::XmlRow row : stages.rows()) {
        if (row.integer("chapter") != chapter || row.integer("mission") != mission) continue;
        for (const cscommon::XmlRow stone : row.rows())
            if (stone.has("hs")) own.push_back(stone.text("hs"));
    }
    stages.finish();
    cscommon::HeroBaseCfg heroes;
    heroes.initWithXMLFile(world.content(), "config/hero/heroBase.xml");
    std::vector<std::string> stones;
    // Each unlocked grade is matched against the stage's own stones. A grade named by two rows
    // adds its stones twice, which gives them more places in the list that planRun picks from.
    for (const auto& [id, grade] : grades) {
        if (id == kHorseStone) {
            stones.push_back(id);
            continue;
        }
        // A soul stone's id is three characters of prefix followed by the hero's id, whose grade
        // decides the match. The size check keeps substr from being called on a shorter id and an
        // empty hero id from being looked up.
        for (const std::string& stone : own)
            if (stone.size() > 3 && heroes.getHeroPinJie(stone.substr(3)) == grade) stones.push_back(stone);
    }
    return stones;
}

// Plans the trip without chance: road texts and stones follow from the hero's uid, the chapter and
// the step, so the same inputs give the same events. The caller must pass blood above zero, as the
// first event carries it and stateOf would read 0 as a death.
Run planRun(const sandbox::World& world, const sandbox::explore::Building& building, const HeroMsg& hero,
            int blood) {
    const EventTexts texts = textsOf(world);
    const std::vector<std::string> stones =
        stonesOf(world, building.chapter, building.mission, building.level);
    Run run;
    run.heroUid = hero.uid();
    run.begin = world.now();
    run.events.push_back({0, blood, "", texts.setOut});
    const int full = maxBloodOf(hero);
    for (int step = 1; step <= kRoadSteps; ++step) {
        const int at = step * kStepSeconds;
        const RoadLine& road = texts.roads[(hero.uid() + building.chapter + step) % texts.roads.size()];
        // With a full blood of 400 and a road of 5 percent a step costs 20. The minimum of 1 keeps
        // a low percentage, rounded down, from making a step free.
        const int loss = std::max(1, full * road.loss / 100);
        // Checked before the loss is taken, so no event ever holds a blood of 0. A hero with 50
        // blood losing 20 a step has 30, then 10, turns back at 180 seconds and is in the city at
        // 240. Stones found on earlier steps stay in the timeline.
        if (blood - loss <= 0) {
            run.events.push_back({at, kBack, "", texts.turnBack});
            run.events.push_back({at + kReturnSeconds, kInCity, "", texts.arrive});
            return run;
        }
        blood -= loss;
        // Steps 2 and 4 bring a stone if the building offers any. A find costs the same blood as a
        // plain step; only its text replaces the road's.
        const bool finds = (step == 2 || step == 4) && !stones.empty();
        if (finds) {
            const std::string& stone = stones[(hero.uid() + step) % stones.size()];
            run.events.push_back({at, blood, stone, texts.find});
        } else {
            run.events.push_back({at, blood, "", road.text});
        }
    }
    run.events.push_back({(kRoadSteps + 1) * kStepSeconds, kInCity, "", texts.arrive});
    return run;
}

DiscoveryMsg::DisState stateOf(const Run& run, long long now) {
    const Event* due = dueEvent(run, now);
    // Before the first event is due, as when the clock stands behind the begin, the hero counts as
    // on the road.
    if (!due || due->blood > 0) return DiscoveryMsg::DISCOVERING;
    if (due->blood == kBack) return DiscoveryMsg::BACK;
    if (due->blood == kInCity) return DiscoveryMsg::CITY;
    return DiscoveryMsg::DIE;
}

// The hero's blood after the latest event that left him any.
int lastBlood(const Run& run, long long now, int fallback) {
    // The markers are skipped, so a hero who is on his way back or in the city keeps the amount
    // from his last step on the road. The fallback serves a run with no such event due.
    int blood = fallback;
    for (const Event& e : run.events)
        if (run.begin + e.duration <= now && e.blood > 0) blood = e.blood;
    return blood;
}

void fillBuilding(DiscoveryBuildMsg::DisBuildInfo& out, const sandbox::explore::Building& b) {
    out.set_level(b.level);
    out.set_group(b.prosperity);
    out.set_costtime(b.costTime);
    out.set_curdeve(b.cap);
    out.set_ishavecon(b.hasConcubine);
}

void fillStage(DiscoveryMsg::DisStageInfo& stage, const sandbox::World& world,
               const sandbox::Account& account, const sandbox::explore::Building& b) {
    fillBuilding(*stage.mutable_build(), b);
    stage.set_chapter(b.chapter);
    stage.set_mission(b.mission);
    // Set before the early return, so a building with nobody out is sent with its own figures and
    // no hero.
    stage.set_state(DiscoveryMsg::DisState_NIL);
    const auto run = runOf(account, b.chapter);
    if (!run) return;
    const auto hero = account.heroes.find(run->heroUid);
    // A hero who is no longer in the account gets an empty record, so the stage is still sent,
    // with the blood that maxBloodOf gives such a record.
    const HeroMsg record =
        hero == account.heroes.end() ? HeroMsg{} : sandbox::decodeRecord<HeroMsg>(hero->second);
    stage.set_state(stateOf(*run, world.now()));
    stage.set_herouid(run->heroUid);
    stage.set_maxblood(maxBloodOf(record));
    stage.set_curblood(lastBlood(*run, world.now(), maxBloodOf(record)));
}

// An onlyChapter of 0 means every chapter. Chapters without a building are skipped, and the answer
// goes out even if no stage is left in it.
void sendStages(sandbox::Context& ctx, const sandbox::Account& account, int onlyChapter) {
    DiscoveryMsg reply;
    reply.set_type(DiscoveryMsg::DIS_ING_TOLLGATES);
    reply.set_chapterseq(onlyChapter);
    for (int chapter = 1; chapter <= kMaxChapter; ++chapter) {
        if (onlyChapter > 0 && chapter != onlyChapter) continue;
        const auto b = sandbox::explore::buildingOf(ctx.world(), account, chapter);
        if (b) fillStage(*reply.add_disstageinfo(), ctx.world(), account, *b);
    }
    ctx.send(MessageType::Discovery, reply);
}

void sendHeroes(sandbox::Context& ctx, const sandbox::Account& account, DiscoveryMsg::Type type) {
    DiscoveryMsg reply;
    reply.set_type(type);
    for (const auto& [uid, bytes] : account.heroes) {
        // Heroes who are away are left out, including those in the city whose finds are still
        // waiting.
        if (exploringChapter(account, uid)) continue;
        const HeroMsg hero = sandbox::decodeRecord<HeroMsg>(bytes);
        auto* entry = reply.add_heroinfos();
        entry->set_herouid(uid);
        entry->set_curblood(bloodOf(account, hero));
        entry->set_maxblood(maxBloodOf(hero));
    }
    ctx.send(MessageType::Discovery, reply);
}

// Every answer that carries a timeline is of the kind the windows wait for.
void sendTimeline(sandbox::Context& ctx, const sandbox::Account& account, int chapter, int mission,
                  const Run& run) {
    DiscoveryMsg reply;
    reply.set_type(DiscoveryMsg::DISCOVERY);
    reply.set_chapterseq(chapter);
    reply.set_missionseq(mission);
    reply.set_begintime(static_cast<int>(run.begin));
    const auto hero = account.heroes.find(run.heroUid);
    const HeroMsg record =
        hero == account.heroes.end() ? HeroMsg{} : sandbox::decodeRecord<HeroMsg>(hero->second);
    auto* info = reply.add_heroinfos();
    info->set_herouid(run.heroUid);
    // The blood he set out with, not his present one; the client gets the whole timeline, future
    // events too, with the begin time to place them. A recall keeps the event at 0, so this holds
    // afterwards as well.
    info->set_curblood(run.events.empty() ? 0 : std::max(run.events.front().blood, 0));
    info->set_maxblood(maxBloodOf(record));
    for (const Event& e : run.events) {
        auto* event = reply.add_eventinfos();
        event->set_duration(e.duration);
        event->set_curblood(e.blood);
        event->set_desc(e.text);
        event->set_goodsid(e.goods);
    }
    ctx.send(MessageType::Discovery, reply);
}

bool onStart(sandbox::Context& ctx, sandbox::Account& account, const DiscoveryMsg& msg) {
    const int chapter = msg.chapterseq();
    const auto building = sandbox::explore::buildingOf(ctx.world(), account, chapter);
    if (!building || building->mission != msg.missionseq()) {
        ctx.sendError(kCondition, "There is no exploration building there yet.");
        return true;
    }
    if (runOf(account, chapter)) {
        ctx.sendError(kCondition, "A hero is already exploring from this building.");
        return true;
    }
    HeroMsg hero;
    if (!findHero(account, msg.heroid(), hero)) {
        ctx.sendError(kCondition, "That hero is not in your service.");
        return true;
    }
    if (exploringChapter(account, hero.uid())) {
        ctx.sendError(kCondition, "That hero is away exploring already.");
        return true;
    }
    const int blood = bloodOf(account, hero);
    if (blood <= 0) {
        ctx.sendError(kCondition, "That hero has no blood left to travel on.");
        return true;
    }
    if (msg.usecangbaotu() != kTreasureMap) {
        ctx.sendError(kCondition, "An exploration needs a treasure map.");
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    // The map is taken only after every other check has passed, since nothing here gives it back.
    // A refusal added later belongs above this line.
    if (!payout.takeGoods(kTreasureMap, 1)) {
        ctx.sendError(kCondition, "You have no treasure map.");
        return true;
    }
    const Run run = planRun(ctx.world(), *building, hero, blood);
    saveRun(account, chapter, run);
    ctx.changed();
    sendTimeline(ctx, account, chapter, building->mission, run);
    return true;
}

bool onTimeline(sandbox::Context& ctx, const sandbox::Account& account, const DiscoveryMsg& msg) {
    const auto run = runOf(account, msg.chapterseq());
    if (!run) {
        ctx.sendError(kCondition, "Nobody is exploring from this building.");
        return true;
    }
    sendTimeline(ctx, account, msg.chapterseq(), msg.missionseq(), *run);
    return true;
}

bool onRecall(sandbox::Context& ctx, sandbox::Account& account, const DiscoveryMsg& msg) {
    const int chapter = msg.chapterseq();
    auto run = runOf(account, chapter);
    if (!run) {
        ctx.sendError(kCondition, "Nobody is exploring from this building.");
        return true;
    }
    const long long now = ctx.world().now();
    const Event* due = dueEvent(*run, now);
    // Zero or a marker means he has turned back or arrived. The due pointer must not be read below
    // this check, because the list it points into is changed next.
    if (due && due->blood <= 0) {
        ctx.sendError(kCondition, "The hero is no longer on the road out.");
        return true;
    }
    const int elapsed = static_cast<int>(std::max<long long>(now - run->begin, 0));
    // Recalled after 130 seconds, he keeps the events at 0, 60 and 120 with their finds, turns
    // back at 131 and is in the city at 191. A second recall within that same second drops the two
    // new events and writes them again unchanged.
    std::erase_if(run->events, [elapsed](const Event& e) { return e.duration > elapsed; });
    const EventTexts texts = textsOf(ctx.world());
    run->events.push_back({elapsed + 1, kBack, "", texts.turnBack});
    run->events.push_back({elapsed + 1 + kReturnSeconds, kInCity, "", texts.arrive});
    saveRun(account, chapter, *run);
    ctx.changed();
    DiscoveryMsg cancel;
    cancel.set_type(DiscoveryMsg::CANCEL);
    cancel.set_chapterseq(chapter);
    cancel.set_missionseq(msg.missionseq());
    // The cancelled range starts where the new events do, at 131 in the example above. The cancel
    // goes out before the timeline, so that it cannot take away the events that timeline brings.
    cancel.set_delectbeginsq(elapsed + 1);
    cancel.set_delectendsq(kLastDuration);
    ctx.send(MessageType::Discovery, cancel);
    sendTimeline(ctx, account, chapter, msg.missionseq(), *run);
    return true;
}

// A hero is revived only where he fell; the roads this server plans turn a hero back before they would
// kill him, so the request never finds anybody to revive and is refused in words.
bool onRevive(sandbox::Context& ctx, const sandbox::Account& account, const DiscoveryMsg& msg) {
    const auto run = runOf(account, msg.chapterseq());
    if (!run) {
        ctx.sendError(kCondition, "Nobody is exploring from this building.");
        return true;
    }
    ctx.sendError(kCondition, "The hero has not fallen: there is nobody to revive.");
    return true;
}

bool onGain(sandbox::Context& ctx, sandbox::Account& account, const DiscoveryMsg& msg) {
    const int chapter = msg.chapterseq();
    const auto run = runOf(account, chapter);
    if (!run) {
        ctx.sendError(kCondition, "Nobody is exploring from this building.");
        return true;
    }
    const long long now = ctx.world().now();
    // The city is the last event of a planned and of a recalled trip, so once it is due all the
    // others are too, and every find in the list may be paid out without looking at its time.
    if (stateOf(*run, now) != DiscoveryMsg::CITY) {
        ctx.sendError(kCondition, "The hero has not reached the city yet.");
        return true;
    }
    const auto hero = account.heroes.find(run->heroUid);
    const HeroMsg record =
        hero == account.heroes.end() ? HeroMsg{} : sandbox::decodeRecord<HeroMsg>(hero->second);
    sandbox::pve::Payout payout(ctx);
    DiscoveryMsg reply;
    reply.set_type(DiscoveryMsg::GIFT);
    reply.set_chapterseq(chapter);
    reply.set_missionseq(msg.missionseq());
    for (const Event& e : run->events) {
        if (e.goods.empty()) continue;
        const sandbox::pve::Granted granted = payout.addGoods(e.goods, 1);
        auto* gift = reply.add_giftinfo();
        gift->set_uid(granted.uid);
        gift->set_num(granted.count);
    }
    // Keeps what the road left him for his next trip. The run is a copy, so it could still be read
    // after endRun, but both changes must be made: without endRun the same finds could be
    // collected again.
    account.setInt(kFeature, bloodKey(run->heroUid), lastBlood(*run, now, maxBloodOf(record)));
    endRun(account, chapter);
    ctx.changed();
    ctx.send(MessageType::Discovery, reply);
    return true;
}

bool onBloodBag(sandbox::Context& ctx, sandbox::Account& account, const DiscoveryMsg& msg) {
    HeroMsg hero;
    if (!findHero(account, msg.heroid(), hero)) {
        ctx.sendError(kCondition, "That hero is not in your service.");
        return true;
    }
    if (exploringChapter(account, hero.uid())) {
        ctx.sendError(kCondition, "That hero is away exploring.");
        return true;
    }
    const int count = msg.bloodbag_size() > 0 ? msg.bloodbag(0).num() : 0;
    // Only the first bag of the request counts, and it must hold 1 to 99 blood potions.
    if (msg.bloodbag_size() == 0 || msg.bloodbag(0).goodsid() != kBloodPotion || count <= 0 || count > 99) {
        ctx.sendError(kCondition, "Only blood potions heal an explorer.");
        return true;
    }
    const int full = maxBloodOf(hero);
    const int blood = bloodOf(account, hero);
    // Refused before the potions are taken, so a hero who needs none costs the player none.
    if (blood >= full) {
        ctx.sendError(kCondition, "That hero is already at full blood.");
        return true;
    }
    sandbox::pve::Payout payout(ctx);
    if (!payout.takeGoods(kBloodPotion, count)) {
        ctx.sendError(kCondition, "You do not have enough blood potions.");
        return true;
    }
    // Each potion gives half of the full blood, at least 1, up to full. At 50 of 400, one potion
    // brings him to 250; two would make 450 and are cut to 400.
    account.setInt(kFeature, bloodKey(hero.uid()), std::min(full, blood + count * std::max(full / 2, 1)));
    ctx.changed();
    DiscoveryMsg reply;
    reply.set_type(DiscoveryMsg::USE_BLOODBAG);
    auto* entry = reply.add_heroinfos();
    entry->set_herouid(hero.uid());
    entry->set_curblood(bloodOf(account, hero));
    entry->set_maxblood(full);
    ctx.send(MessageType::Discovery, reply);
    return true;
}

// False is returned only without an account or for a kind of message not handled here; a request
// refused with an error text still counts as handled.
bool onExploration(sandbox::Context& ctx, const DiscoveryMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    switch (msg.type()) {
    case DiscoveryMsg::HERO_INFOS:
        // The buildings and the explorations under way come first, as the server always sends them.
        sendStages(ctx, *account, 0);
        sendHeroes(ctx, *account, DiscoveryMsg::HERO_INFOS);
        return true;
    case DiscoveryMsg::DIS_ING_TOLLGATES:
        // Raised to at least 1, because sendStages would take 0 for a request for every chapter.
        sendStages(ctx, *account, std::max(msg.chapterseq(), 1));
        return true;
    case DiscoveryMsg::DISCOVERY:
        return onStart(ctx, *account, msg);
    case DiscoveryMsg::DIS_ING_INFO:
        return onTimeline(ctx, *account, msg);
    case DiscoveryMsg::RECALL:
        return onRecall(ctx, *account, msg);
    case DiscoveryMsg::GIFT:
        return onGain(ctx, *account, msg);
    case DiscoveryMsg::USE_BLOODBAG:
        return onBloodBag(ctx, *account, msg);
    case DiscoveryMsg::REVIVE:
        return onRevive(ctx, *account, msg);
    default:
        return false;
    }
}

bool onBuilding(sandbox::Context& ctx, const DiscoveryBuildMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    if (msg.type() != DiscoveryBuildMsg::USE_GAMEMONEY && msg.type() != DiscoveryBuildMsg::ADVANCE_LEVEL)
        return false;
    const int chapter = msg.chapter();
    const auto stage = sandbox::explore::buildingStage(ctx.world(), chapter);
    if (!stage || *stage != msg.mission()) {
        ctx.sendError(kCondition, "There is no exploration building there.");
        return true;
    }
    // Only invest can raise this; finishing an upgrade leaves it at 0, and then no copper is taken
    // below.
    int paid = 0;
    const std::string refusal =
        msg.type() == DiscoveryBuildMsg::USE_GAMEMONEY
            ? sandbox::explore::invest(ctx.world(), *account, chapter, msg.costgamemoney(), paid)
            : sandbox::explore::finishUpgrade(ctx.world(), *account, chapter);
    // An empty text means success. Copper is taken only after this point, by the amount invest
    // reported and not by the amount the client asked for.
    if (!refusal.empty()) {
        ctx.sendError(kCondition, refusal);
        return true;
    }
    if (paid > 0) {
        sandbox::pve::Payout payout(ctx);
        payout.addCopper(-paid);
        payout.flushRole();
    }
    ctx.changed();
    DiscoveryBuildMsg reply;
    reply.set_type(msg.type());
    reply.set_chapter(chapter);
    reply.set_mission(*stage);
    reply.set_costgamemoney(paid);
    // The building is read again after the change, so the answer carries its new figures.
    if (const auto b = sandbox::explore::buildingOf(ctx.world(), *account, chapter))
        fillBuilding(*reply.mutable_buildinfo(), *b);
    ctx.send(MessageType::DiscoveryBuild, reply);
    return true;
}

} // namespace

KV_SANDBOX_FEATURE(exploration) {
    registry.onMessage<DiscoveryMsg>(MessageType::Discovery, onExploration);
    registry.onMessage<DiscoveryBuildMsg>(MessageType::DiscoveryBuild, onBuilding);
}
