// The guild dungeon: every guild has five grades, each a stage of the guild chapter whose enemies are the
// grade's bosses. Their blood is the guild's, kept in its founder's "guildDungeon" section and filled
// again each day; every member's fights lower it and each member's damage of the day is ranked. The
// dungeon is open at the hours of guild/GuildCfgInfo.xml; a challenge outside them is refused in words,
// and a blow after closing ends the fight. While a player fights, the guild's lords fight beside him: every
// few of his blows one of them strikes the main boss too, which the player sees on his damage panel.
// When the main boss falls, the members who hurt him are paid by mail, by their rank.

#include <algorithm>
#include <ctime>
#include <fmt/format.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/Lords.h"
#include "sandbox/Session.h"
#include "sandbox/World.h"
#include "sandbox/features/social/Mailbox.h"

using cscommon::MessageType;
namespace lords = sandbox::lords;

namespace {

// Answers the guild dungeon's requests from two stores that share this name: the world's feature
// slot, holding the bosses, hours and running fights in memory, and the section of the founder's
// account, holding the day, blood and damage. onBegin puts a player into the fights map, onBlow
// finds him there and lowers blood through strike, and onEnd takes him out. Handlers reach the
// saved section through dungeonOf, which starts a new day before anything is read. Blood reaching
// 0 on the main boss, by a player's blow or a lord's, leads to mainBossDied.
const char* const kFeature = "guildDungeon";
const char* const kGuildFeature = "guild";
constexpr int kConditionError = 2;
constexpr int kChapter = 300;
// A grade is its mission number times this step, so missions 1 to 5 become grades 10 to 50. Grades
// travel in this form in messages, in saved keys and in the reward sums.
constexpr int kGradeStep = 10;
constexpr int kGrades = 5;
constexpr int kLordStrikeEvery = 3;   // a lord strikes after every third blow of the player
constexpr int kLordStrikeShare = 120; // a lord's blow takes 1/120 of the main boss's full blood

// The fixed data of one boss, read once from the stage file. Current blood is not here: it differs
// by guild and comes from bloodOf. The sequence tells bosses of one grade apart and is part of the
// saved blood key.
struct Boss {
    int sequence = 0;
    int maxBlood = 0;
    // atn and apn take no part in the damage sums here; dungeonData passes them on to the client.
    int atn = 0;
    int apn = 0;
    bool main = false;
};

struct Hours {
    int open = 0;  // minutes of the day
    int close = 0; // not included
};

// One player's running fight, held in memory and not in his account. Guild and grade are fixed at
// the start; blows counts his blow messages, and lordTurn picks which lord strikes next.
struct Fight {
    int guild = -1;
    int grade = 0;
    int blows = 0;
    int lordTurn = 0;
};

struct State {
    bool loaded = false;
    std::map<int, std::vector<Boss>> bosses; // grade -> bosses
    Hours hours;
    std::map<int, Fight> fights; // account id -> the fight it is in
};

State& state(sandbox::World& world) {
    std::shared_ptr<void>& slot = world.featureState(kFeature);
    // make_shared<State> stores the right deleter even though the slot is a shared_ptr<void>, so
    // the State is destroyed properly when the slot lets go of it.
    if (!slot) slot = std::make_shared<State>();
    State& s = *static_cast<State*>(slot.get());
    if (s.loaded) return s;
    // Set once so that later calls return at the check above: the files are read on the first use,
    // and the boss lists then stay unchanged, which keeps the Boss pointers given out by findBoss
    // and mainBoss valid.
    s.loaded = true;
    for (int mission = 1; mission <= kGrades; ++mission) {
        cscommon::XmlTable stage = cscommon::XmlTable::open(
            world.content(), fmt::format("config/chapter/c{}m{}.xml", kChapter, mission));
        // The subscript creates the grade's entry even if no boss is read for it. Mission 3 fills
        // grade 30.
        std::vector<Boss>& bosses = s.bosses[mission * kGradeStep];
        for (const cscommon::XmlRow scene : stage.child("scenes").rows("scene")) {
            for (const cscommon::XmlRow enemy : scene.child("enemys").rows("enemy")) {
                if (!enemy.has("sequence", "blood")) continue;
                bosses.push_back({enemy.integer("sequence"), enemy.integer("blood"), enemy.integer("atn"),
                                  enemy.integer("apn"), enemy.flag("isKey")});
            }
            break; // the first scene holds the bosses
        }
    }
    cscommon::XmlTable cfg = cscommon::XmlTable::open(world.content(), "config/guild/GuildCfgInfo.xml");
    const cscommon::XmlRow open = cfg.child("GuildTransiptOpenTime");
    const cscommon::XmlRow close = cfg.child("GuildTransiptCloseTime");
    // Hours and minutes become one number so that isOpen can compare plainly: 19:30 is 19 * 60 +
    // 30 = 1170.
    s.hours.open = open.integer("hour") * 60 + open.integer("min");
    s.hours.close = close.integer("hour") * 60 + close.integer("min");
    return s;
}

std::tm localTime(const sandbox::World& world) {
    // The time comes from the world's clock, and both the opening hours and the change of day rest
    // on it, in the server's local time zone.
    const std::time_t now = static_cast<std::time_t>(world.now());
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

bool isOpen(sandbox::World& world) {
    const Hours& hours = state(world).hours;
    const std::tm now = localTime(world);
    const int minute = now.tm_hour * 60 + now.tm_min;
    // The opening minute counts and the closing minute does not: with hours 1170 to 1260, 20:59 is
    // open and 21:00 is closed. Both limits must lie in the same day, with close after open.
    return minute >= hours.open && minute < hours.close;
}

std::string hoursText(sandbox::World& world) {
    const Hours& hours = state(world).hours;
    return fmt::format("{:02}:{:02} to {:02}:{:02}", hours.open / 60, hours.open % 60, hours.close / 60,
                       hours.close % 60);
}

int guildOf(const sandbox::Account& account) {
    // -1 stands for no guild, and the handlers test for it before looking for a dungeon.
    return account.getInt(kGuildFeature, "uid", -1);
}

// The founder's account keeps the guild's dungeon; a new day brings every boss back at full blood.
sandbox::Account* dungeonOf(sandbox::World& world, int guild) {
    // A guild's id is also its founder's account id, so the guild number finds the account
    // directly. Callers must handle the null that comes back when that account is not found.
    sandbox::Account* founder = world.accounts().findById(guild);
    if (!founder) return nullptr;
    const std::tm now = localTime(world);
    // Year, month and day are packed into one number, so a change in any of them gives a different
    // value. tm_year counts from 1900 and tm_mon from 0, hence the corrections.
    const int day = (now.tm_year + 1900) * 10000 + (now.tm_mon + 1) * 100 + now.tm_mday;
    if (founder->getInt(kFeature, "day") != day) {
        // Clearing drops the blood and damage keys together, and bloodOf reads a missing key as
        // full blood, so nothing has to be written for each boss. The day must be set after the
        // clear, or it would be wiped too and the next call would reset again.
        founder->features[kFeature].clear();
        founder->setInt(kFeature, "day", day);
        world.accounts().save(*founder);
    }
    return founder;
}

std::string bloodKey(int grade, int sequence) {
    return fmt::format("blood.{}.{}", grade, sequence);
}

std::string hurtKey(int grade, int roleId) {
    return fmt::format("hurt.{}.{}", grade, roleId);
}

int bloodOf(const sandbox::Account& dungeon, int grade, const Boss& boss) {
    // A boss nobody has hurt today has no key yet and counts as full. Once strike has written a
    // value, even 0, that value is used, so a fallen boss stays fallen until the section is
    // cleared.
    return dungeon.getInt(kFeature, bloodKey(grade, boss.sequence), boss.maxBlood);
}

const Boss* findBoss(sandbox::World& world, int grade, int sequence) {
    auto found = state(world).bosses.find(grade);
    if (found == state(world).bosses.end()) return nullptr;
    for (const Boss& boss : found->second)
        if (boss.sequence == sequence) return &boss;
    return nullptr;
}

// Gives null for an unknown grade as well as for a grade without a main boss. onRanking and
// onBegin use this to check the grade number the client sends.
const Boss* mainBoss(sandbox::World& world, int grade) {
    auto found = state(world).bosses.find(grade);
    if (found == state(world).bosses.end()) return nullptr;
    for (const Boss& boss : found->second)
        if (boss.main) return &boss;
    return nullptr;
}

struct Ranked {
    int roleId = 0;
    int damage = 0;
};

// The members' damage of the grade today, the greatest first.
std::vector<Ranked> rankingOf(const sandbox::Account& dungeon, int grade) {
    std::vector<Ranked> ranking;
    // The closing dot keeps grades apart: without it, a prefix for 10 would also match keys of a
    // grade such as 100.
    const std::string prefix = fmt::format("hurt.{}.", grade);
    auto section = dungeon.features.find(kFeature);
    if (section == dungeon.features.end()) return ranking;
    for (const auto& [key, value] : section->second) {
        // rfind with position 0 tests the start of the key alone, which passes over the day and
        // blood keys. From "hurt.10.57" the 8 characters of the prefix are skipped and 57 is the
        // role id.
        if (key.rfind(prefix, 0) != 0) continue;
        ranking.push_back({std::atoi(key.c_str() + prefix.size()), std::atoi(value.c_str())});
    }
    std::sort(ranking.begin(), ranking.end(), [](const Ranked& a, const Ranked& b) {
        // Equal damage is settled by the lower role id, so the order is the same at each call and
        // the rank a player sees agrees with the one he is paid by.
        return a.damage != b.damage ? a.damage > b.damage : a.roleId < b.roleId;
    });
    return ranking;
}

int rankIn(const std::vector<Ranked>& ranking, int roleId) {
    for (std::size_t i = 0; i < ranking.size(); ++i)
        if (ranking[i].roleId == roleId) return static_cast<int>(i) + 1;
    // Ranks start at 1, so 0 means that this role has done no damage in the grade today.
    return 0;
}

void addRanking(sandbox::World& world, GuildMsg& msg, const sandbox::Account& dungeon, int grade) {
    for (const Ranked& entry : rankingOf(dungeon, grade)) {
        const sandbox::Account* member = world.accounts().findById(entry.roleId);
        auto* row = msg.add_memberhartlist();
        row->set_ationroleid(entry.roleId);
        // An entry whose account is not found keeps its row with an empty name, so that the row
        // positions still match the ranks from rankIn.
        row->set_ationrolename(member ? member->role.name : std::string());
        row->set_ationvals(entry.damage);
    }
}

void addRanks(GuildMsg& msg, const sandbox::Account& dungeon, int roleId) {
    for (int g = 1; g <= kGrades; ++g) {
        auto* rank = msg.add_roletran_cfginfo();
        rank->set_trancriptlevel(g * kGradeStep);
        rank->set_rolecurranking(rankIn(rankingOf(dungeon, g * kGradeStep), roleId));
    }
}

// Ranks, every boss of every grade, and (for a fight's grade) the ranking.
GuildMsg dungeonData(sandbox::World& world, GuildMsg_Type type, const sandbox::Account& dungeon, int roleId,
                     int rankingGrade) {
    GuildMsg msg;
    msg.set_type(type);
    addRanks(msg, dungeon, roleId);
    for (const auto& [grade, bosses] : state(world).bosses) {
        for (const Boss& boss : bosses) {
            const int blood = bloodOf(dungeon, grade, boss);
            auto* entry = msg.add_tranciptbossinfo();
            entry->set_maplevel(grade);
            entry->set_sequence(boss.sequence);
            entry->set_curblood(blood);
            entry->set_maxblood(boss.maxBlood);
            entry->set_atn(boss.atn);
            entry->set_apn(boss.apn);
            entry->set_ismainboss(boss.main);
            entry->set_isdie(blood <= 0);
        }
    }
    // Grade 0 means no ranking is wanted: onEnter passes it, and so does onEnd when the player was
    // in no fight.
    if (rankingGrade > 0) addRanking(world, msg, dungeon, rankingGrade);
    return msg;
}

bool refuse(sandbox::Context& ctx, const std::string& text) {
    ctx.sendError(kConditionError, text);
    // Returns true because the request has been answered, which lets a handler refuse and leave in
    // one statement.
    return true;
}

void pushTo(sandbox::World& world, int accountId, const GuildMsg& msg) {
    // A player without a session is passed over and the message is not kept for him.
    if (sandbox::Session* session = world.sessionOf(accountId)) session->send(MessageType::Guild, msg);
}

// The players fighting that grade of that guild now.
std::vector<int> fightersOf(sandbox::World& world, int guild, int grade) {
    std::vector<int> ids;
    // A fight can outlast its player's connection, since onEnd is what removes it, so the session
    // is checked here as well.
    for (const auto& [id, fight] : state(world).fights)
        if (fight.guild == guild && fight.grade == grade && world.sessionOf(id)) ids.push_back(id);
    return ids;
}

// The main boss fell: everyone who hurt him today is paid by his rank, and every fighter hears of it.
void mainBossDied(sandbox::World& world, sandbox::Account& dungeon, int guild, int grade) {
    const std::vector<Ranked> ranking = rankingOf(dungeon, grade);
    for (std::size_t i = 0; i < ranking.size(); ++i) {
        sandbox::Account* member = world.accounts().findById(ranking[i].roleId);
        // Lords, members who have since left the guild and accounts not found get nothing, but
        // they keep their place. If a lord leads the ranking, the best player is still second and
        // is paid as second.
        if (!member || lords::isLord(*member) || guildOf(*member) != guild) continue;
        const int rank = static_cast<int>(i) + 1;
        // Copper grows with the grade: at grade 30 the first gets 9000, the second 6000, the third
        // 4500 and the others 3000.
        const int copper = grade * (rank == 1 ? 300 : rank == 2 ? 200 : rank == 3 ? 150 : 100);
        std::vector<sandbox::mail::Gift> gifts{{"gameMoney", copper}};
        // The first three get realMoney too. At grade 30 the second gets 30 / 10 * (4 - 2) * 5 =
        // 30, the first 45 and the third 15.
        if (rank <= 3) gifts.push_back({"realMoney", grade / kGradeStep * (4 - rank) * 5});
        sandbox::mail::deliver(world, *member, sandbox::mail::Kind::System, "Guild dungeon spoils",
                               fmt::format("The boss of grade {} has fallen. You ranked {} in damage: "
                                           "your share of the spoils is attached.",
                                           grade, rank),
                               gifts);
        world.accounts().save(*member);
    }
    for (const int id : fightersOf(world, guild, grade)) {
        const sandbox::Account* fighter = world.accounts().findById(id);
        // The message is built anew for each fighter because it carries his own ranks.
        if (fighter)
            pushTo(world, id, dungeonData(world, GuildMsg_Type_GUILD_MIANBOSS_DIE, dungeon, id, grade));
    }
}

// One blow on a boss: his blood goes down (never below 0), the striker's damage of the day goes up.
// Answers the damage that counted.
int strike(sandbox::Account& dungeon, int grade, const Boss& boss, int roleId, int damage) {
    const int blood = bloodOf(dungeon, grade, boss);
    // Damage counts up to the blood that is left: 800 against 500 deals 500, and a negative value
    // deals 0. The inner max keeps the upper limit from falling below the lower one, which
    // std::clamp does not allow.
    const int dealt = std::clamp(damage, 0, std::max(0, blood));
    if (dealt == 0) return 0;
    dungeon.setInt(kFeature, bloodKey(grade, boss.sequence), blood - dealt);
    const std::string key = hurtKey(grade, roleId);
    // Damage is summed by grade and not by boss, so blows on the lesser bosses count towards the
    // same ranking as those on the main one.
    dungeon.setInt(kFeature, key, dungeon.getInt(kFeature, key) + dealt);
    return dealt;
}

GuildMsg bloodReport(int grade, const Boss& boss, int blood, int roleId, const std::string& head,
                     int damage) {
    // Pairs the boss's state after the blow with the blow itself. The blood must therefore be read
    // after strike, and the damage must be what strike answered, not what was asked for.
    GuildMsg msg;
    msg.set_type(GuildMsg_Type_BOSS_INFO_CHANGED);
    auto* entry = msg.add_tranciptbossinfo();
    entry->set_maplevel(grade);
    entry->set_sequence(boss.sequence);
    entry->set_curblood(blood);
    entry->set_maxblood(boss.maxBlood);
    entry->set_ismainboss(boss.main);
    entry->set_isdie(blood <= 0);
    auto* hit = msg.add_booshartinfo();
    hit->set_sequence(boss.sequence);
    hit->set_ismainboss(boss.main);
    hit->set_hartval(damage);
    hit->set_ationroleid(roleId);
    hit->set_headicon(head);
    hit->set_isdie(blood <= 0);
    return msg;
}

// A lord of the guild strikes the main boss beside the player.
void lordStrikes(sandbox::World& world, sandbox::Account& dungeon, Fight& fight) {
    const Boss* boss = mainBoss(world, fight.grade);
    // Nothing is left to do once the main boss is down, which also keeps the rewards from being
    // paid a second time by a lord's blow.
    if (!boss || bloodOf(dungeon, fight.grade, *boss) <= 0) return;
    const int guild = fight.guild;
    std::vector<sandbox::Account*> fellows =
        lords::where(world, [guild](const sandbox::Account& lord, const lords::Traits&) {
            return guildOf(lord) == guild;
        });
    if (fellows.empty()) return;
    // The lords take turns within one fight: with three of them the places are 0, 1, 2, 0. The
    // empty check above must come first, as the remainder by a size of 0 is undefined.
    sandbox::Account* lord = fellows[static_cast<std::size_t>(fight.lordTurn++) % fellows.size()];
    const int dealt =
        strike(dungeon, fight.grade, *boss, lord->id, std::max(1, boss->maxBlood / kLordStrikeShare));
    if (dealt == 0) return;
    const int blood = bloodOf(dungeon, fight.grade, *boss);
    const GuildMsg report = bloodReport(fight.grade, *boss, blood, lord->id, lord->role.headIcon, dealt);
    // The report goes to the player whose blow brought the lord in as well, unlike in onBlow,
    // because this damage is not his own and his client did not send it.
    for (const int id : fightersOf(world, guild, fight.grade))
        pushTo(world, id, report);
    if (blood <= 0) mainBossDied(world, dungeon, guild, fight.grade);
}

bool onEnter(sandbox::Context& ctx, sandbox::Account& me) {
    const int guild = guildOf(me);
    if (guild == -1) return refuse(ctx, "You belong to no guild.");
    sandbox::Account* dungeon = dungeonOf(ctx.world(), guild);
    if (!dungeon) return refuse(ctx, "Your guild has no dungeon.");
    // Entering needs a guild and its dungeon but not the opening hours, so blood and ranks can be
    // looked at while it is closed.
    ctx.send(MessageType::Guild,
             dungeonData(ctx.world(), GuildMsg_Type_JOIN_GUILD_TRANCRIPT, *dungeon, me.id, 0));
    return true;
}

bool onRanking(sandbox::Context& ctx, sandbox::Account& me, int grade) {
    const int guild = guildOf(me);
    if (guild == -1) return refuse(ctx, "You belong to no guild.");
    if (!mainBoss(ctx.world(), grade)) return refuse(ctx, "There is no such grade in the guild dungeon.");
    sandbox::Account* dungeon = dungeonOf(ctx.world(), guild);
    if (!dungeon) return refuse(ctx, "Your guild has no dungeon.");
    GuildMsg reply;
    reply.set_type(GuildMsg_Type_MEMBER_HART_LIST);
    reply.set_trancriptlevel(grade);
    addRanking(ctx.world(), reply, *dungeon, grade);
    auto* rank = reply.add_roletran_cfginfo();
    rank->set_trancriptlevel(grade);
    rank->set_rolecurranking(rankIn(rankingOf(*dungeon, grade), me.id));
    ctx.send(MessageType::Guild, reply);
    return true;
}

bool onBegin(sandbox::Context& ctx, sandbox::Account& me, int grade) {
    sandbox::World& world = ctx.world();
    const int guild = guildOf(me);
    if (guild == -1) return refuse(ctx, "You belong to no guild.");
    const Boss* boss = mainBoss(world, grade);
    if (!boss) return refuse(ctx, "There is no such grade in the guild dungeon.");
    if (!isOpen(world))
        return refuse(ctx, "The guild dungeon is closed. It opens every day from " + hoursText(world) + ".");
    sandbox::Account* dungeon = dungeonOf(world, guild);
    if (!dungeon) return refuse(ctx, "Your guild has no dungeon.");
    if (bloodOf(*dungeon, grade, *boss) <= 0)
        return refuse(ctx, "The boss of this grade has fallen today. He rises again tomorrow.");
    // Beginning again replaces an older fight and starts its counters from 0. Later blows take
    // guild and grade from this entry, not from the message.
    state(world).fights[me.id] = {guild, grade, 0, 0};
    GuildMsg reply;
    reply.set_type(GuildMsg_Type_GUILD_TRANCRIPT_BEGIN);
    reply.set_trancriptlevel(grade);
    ctx.send(MessageType::Guild, reply);
    return true;
}

bool onBlow(sandbox::Context& ctx, sandbox::Account& me, const GuildMsg& msg) {
    sandbox::World& world = ctx.world();
    auto found = state(world).fights.find(me.id);
    if (found == state(world).fights.end()) return true; // a blow of no fight: nothing to count
    // The reference stays good through the whole handler, since std::map does not move its
    // elements, and the counters changed through it are those of the stored fight.
    Fight& fight = found->second;
    if (!isOpen(world)) {
        GuildMsg over;
        over.set_type(GuildMsg_Type_TRANCRIPT_OVER);
        ctx.send(MessageType::Guild, over);
        return true;
    }
    sandbox::Account* dungeon = dungeonOf(world, fight.guild);
    if (!dungeon) return true;
    // One message may carry several hits, and each is checked and struck on its own against the
    // blood left by the one before.
    for (const auto& blow : msg.booshartinfo()) {
        const Boss* boss = findBoss(world, fight.grade, blow.sequence());
        if (!boss || blow.hartval() <= 0) continue;
        const bool wasAlive = bloodOf(*dungeon, fight.grade, *boss) > 0;
        const int dealt = strike(*dungeon, fight.grade, *boss, me.id, blow.hartval());
        if (dealt == 0) continue;
        const int blood = bloodOf(*dungeon, fight.grade, *boss);
        const GuildMsg report = bloodReport(fight.grade, *boss, blood, me.id, me.role.headIcon, dealt);
        // The striker is left out; the others in the same grade learn of the new blood from this
        // report.
        for (const int id : fightersOf(world, fight.guild, fight.grade))
            if (id != me.id) pushTo(world, id, report);
        if (boss->main && wasAlive && blood <= 0) {
            // The fallen boss and the final damage are saved before the rewards are sent.
            world.accounts().save(*dungeon);
            mainBossDied(world, *dungeon, fight.guild, fight.grade);
            // Leaving here drops the remaining hits of the message and skips the lords' turn, as
            // the main boss has just fallen.
            return true;
        }
    }
    // Counted once for a message, however many hits it held, so lords strike at the player's 3rd,
    // 6th and 9th message. The save below comes after, so it stores the lord's damage too.
    if (++fight.blows % kLordStrikeEvery == 0) lordStrikes(world, *dungeon, fight);
    world.accounts().save(*dungeon);
    return true;
}

bool onEnd(sandbox::Context& ctx, sandbox::Account& me) {
    sandbox::World& world = ctx.world();
    auto& fights = state(world).fights;
    auto found = fights.find(me.id);
    // The grade is copied before the erase, which makes the iterator invalid, because the closing
    // message needs it for the ranking.
    const int grade = found == fights.end() ? 0 : found->second.grade;
    // The fight is removed before the guild is checked, so it ends even for a player who no longer
    // belongs to one.
    if (found != fights.end()) fights.erase(found);
    const int guild = guildOf(me);
    if (guild == -1) return refuse(ctx, "You belong to no guild.");
    sandbox::Account* dungeon = dungeonOf(world, guild);
    if (!dungeon) return refuse(ctx, "Your guild has no dungeon.");
    ctx.send(MessageType::Guild,
             dungeonData(world, GuildMsg_Type_GUILD_TRANCRIPT_END, *dungeon, me.id, grade));
    return true;
}

// Sorts the requests by the type inside the guild message. False is returned for a type not served
// here or when no account is attached to the context; the handlers themselves return true, even
// when they refuse.
bool onDungeon(sandbox::Context& ctx, const GuildMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    switch (msg.type()) {
    case GuildMsg_Type_JOIN_GUILD_TRANCRIPT:
        return onEnter(ctx, *account);
    case GuildMsg_Type_MEMBER_HART_LIST:
        return onRanking(ctx, *account, msg.trancriptlevel());
    case GuildMsg_Type_GUILD_TRANCRIPT_BEGIN:
        return onBegin(ctx, *account, msg.trancriptlevel());
    case GuildMsg_Type_HERO_HART_INFO:
        return onBlow(ctx, *account, msg);
    case GuildMsg_Type_GUILD_TRANCRIPT_END:
        return onEnd(ctx, *account);
    default:
        return false;
    }
}

} // namespace

KV_SANDBOX_FEATURE(guildDungeon) {
    // The dungeon's requests all arrive under the one Guild message type, so a single handler is
    // registered and onDungeon divides them.
    registry.onMessage<GuildMsg>(MessageType::Guild, onDungeon);
}
