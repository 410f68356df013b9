// Bandit suppression on the sandbox, in both forms. The real-time form has two lines with tries per
// day and open week days, and purses dropped by every fallen bandit; the card form has levels fought
// as card battles at five difficulties, with the best difficulty kept per level.

#include <algorithm>
#include <cstring>
#include <ctime>
#include <iterator>
#include <map>

#include <fmt/format.h>

#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"
#include "sandbox/features/rewards/TaskProgress.h"

namespace sandbox::pve {
namespace {

using cscommon::MessageType;

// Account section shared by the real-time form and the card form. Their keys do not overlap: day,
// used0 and used1, battleLine, battleStage, battleDifficulty, kills and drops belong to the first,
// cardBattle and the cardLevel entries to the second. Renaming a key drops what accounts have
// stored under it.
const char* const kFeature = "bandit";
// The index in this array is the line number used in messages and account keys. These names
// address the "times" and "openWeek" parts of the table, while its "config" rows use the names
// below, so both arrays must keep the same order.
constexpr const char* kLineNames[] = {"heiHuZhai", "qingLongShan"};
constexpr const char* kLineTypes[] = {"heiHu", "qingLong"};
constexpr const char* kDifficultyNames[] = {"easy", "hard", "crazy"};
constexpr int kLines = 2;
constexpr int kDifficulties = 3;
constexpr int kLineShift = 16;
constexpr int kFirstCardChapter = 200;
constexpr int kLevelCodeStep = 10;
constexpr int kCardDifficulties = 5;
// What a fallen bandit drops: mostly a small purse, now and then a ration pack.
constexpr const char* kPurse = "dj_qianDaiS";
constexpr const char* kRations = "dj_kouLiangS";
constexpr int kRationsChance = 25;

// Both ends are included, so a test "roll > chance" skips nothing at chance 100 and skips
// everything at chance 0.
int roll100(Account& account) {
    return rollFor(account, 1, 100);
}

// Week day as the client reads it: 0 Sunday to 6 Saturday, local time.
int weekDay(const World& world) {
    const std::time_t now = static_cast<std::time_t>(world.now());
    // localtime_r fills a struct of our own, where plain localtime would hand out a shared static
    // one. The result follows the time zone the process runs in.
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_wday;
}

// The defaults describe a camp that cannot be attacked: closed, no tries, and levelNeeded -1 for
// "no such stage in the table". BEGIN refuses on any of these, so a failed lookup needs no error
// path of its own.
struct LineRules {
    int times = 0;
    bool open = false;
    int levelNeeded = -1;
    std::vector<Gain> drops;
    std::string files[kDifficulties]; // the stage file of each difficulty
};

// The rules of one line and stage from "jiaofei/jiaoFei.xml" for today.
LineRules rulesOf(const World& world, int line, int stage) {
    LineRules rules;
    // The line number comes straight from the client's message and indexes the name arrays below,
    // so an unknown line has to leave here with the closed defaults.
    if (line < 0 || line >= kLines) return rules;
    cscommon::XmlTable table = cscommon::XmlTable::open(tablesFiles(world), "jiaofei/jiaoFei.xml");
    rules.times = table.child("times").child(kLineNames[line]).integer("value");
    const int today = weekDay(world);
    // A day row without a value reads as -1, which no week day equals. If no row matches today,
    // the line stays closed.
    for (const cscommon::XmlRow day : table.child("openWeek").rows())
        if (day.integer("value", -1) == today) rules.open = day.view(kLineNames[line]) == "open";
    for (const cscommon::XmlRow row : table.child("config").rows()) {
        const int rowLine = row.view("type") == kLineTypes[0] ? 0 : 1;
        if (rowLine != line || row.integer("stage") != stage) continue;
        rules.levelNeeded = row.integer("playerLv");
        for (const cscommon::XmlRow drop : row.child("diaoLuos").rows())
            rules.drops.push_back({drop.text("id"), drop.integer("value", 1), drop.integer("gaiLv", 100)});
        for (int d = 0; d < kDifficulties; ++d)
            rules.files[d] = row.child("mission").text(kDifficultyNames[d]);
        // The first row that fits line and stage wins; later duplicates are not read. Without a
        // fitting row levelNeeded stays -1.
        break;
    }
    return rules;
}

// What the stage file of a camp holds for the server: its copper and how many bandits stand in it.
struct CampStage {
    int copper = 0;
    int bandits = 0;
};

// Reads the stage file named by the rules. Without a file name the camp is empty, so kills in it
// drop nothing and a win pays 0 copper.
CampStage campStage(const World& world, const std::string& file) {
    CampStage camp;
    if (file.empty()) return camp;
    cscommon::XmlTable table = cscommon::XmlTable::open(tablesFiles(world), "jiaofei/" + file);
    camp.copper = table.child("general").integer("tongBi");
    // The bandits of all scenes are added up, since kills are counted over the whole attack and
    // not per scene: scenes with 3 and 4 enemies allow 7 paid kills.
    for (const cscommon::XmlRow scene : table.child("scenes").rows())
        for ([[maybe_unused]] const cscommon::XmlRow enemy : scene.child("enemys").rows())
            ++camp.bandits;
    return camp;
}

int usedToday(const Account& a, const World& world, int line) {
    // Nothing is cleared at midnight: a stored day other than today simply makes the count read as
    // 0, and the next END writes the new day.
    if (a.getInt(kFeature, "day", -1) != dayOf(world)) return 0;
    return a.getInt(kFeature, "used" + std::to_string(line));
}

void sendTimes(Context& ctx) {
    JiaofeiMsg reply;
    reply.set_type(JiaofeiMsg::TIMES);
    const Account& a = *ctx.account();
    reply.set_times((usedToday(a, ctx.world(), 0) << kLineShift) | usedToday(a, ctx.world(), 1));
    ctx.send(MessageType::Jiaofei, reply);
}

// The attack under way: its line (-1 for none), stage and difficulty, the kills reported and what the
// bandits dropped so far (goods uid -> count, kept in the account as "uid:count,...").
struct Attack {
    int line = -1;
    int stage = 0;
    int difficulty = 0;
    int kills = 0;
    std::map<int, int> drops;
};

Attack attackOf(const Account& a) {
    Attack attack;
    attack.line = a.getInt(kFeature, "battleLine") - 1;
    attack.stage = a.getInt(kFeature, "battleStage");
    attack.difficulty = a.getInt(kFeature, "battleDifficulty");
    attack.kills = a.getInt(kFeature, "kills");
    const std::string list = a.getText(kFeature, "drops");
    for (size_t at = 0; at < list.size();) {
        // A missing comma gives npos, which min turns into the end of the text. For "12:3,15:1"
        // the first pass takes "12:3" and moves on to position 5, the second takes "15:1" and ends
        // the loop.
        const size_t end = std::min(list.find(',', at), list.size());
        const std::string pair = list.substr(at, end - at);
        // An entry without a colon is skipped, and a uid listed twice has its counts added up.
        if (const size_t colon = pair.find(':'); colon != std::string::npos)
            attack.drops[std::atoi(pair.c_str())] += std::atoi(pair.c_str() + colon + 1);
        at = end + 1;
    }
    return attack;
}

// Writes the form attackOf reads back. An empty map gives an empty text, which attackOf reads as
// no drops.
void keepDrops(Account& a, const std::map<int, int>& drops) {
    std::string list;
    for (const auto& [uid, count] : drops)
        fmt::format_to(std::back_inserter(list), "{}{}:{}", list.empty() ? "" : ",", uid, count);
    a.setText(kFeature, "drops", list);
}

// Returns true once a message has been answered, refusals included, and false without an account
// or for a type it does not handle. The course of an attack lives in the account between messages:
// BEGIN writes it, KILL advances it, END closes it.
bool onBandit(Context& ctx, const JiaofeiMsg& msg) {
    if (!ctx.account()) return false;
    Account& a = *ctx.account();
    switch (msg.type()) {
    case JiaofeiMsg::TIMES:
        sendTimes(ctx);
        return true;
    case JiaofeiMsg::BEGIN: {
        const int line = msg.chapter();
        const LineRules rules = rulesOf(ctx.world(), line, msg.mission());
        // The rules are read afresh from the table, so opening day, level and tries are judged by
        // the server's own clock and data. At times = 3 the attack is refused once usedToday gives
        // 3.
        if (!rules.open || rules.levelNeeded < 0 || a.role.level < rules.levelNeeded ||
            usedToday(a, ctx.world(), line) >= rules.times) {
            ctx.sendError(ErrorMsg::conditionErr, "This bandit camp cannot be attacked now.");
            return true;
        }
        // An unknown difficulty falls back to the first. KILL and END use the stored value as an
        // index into rules.files, so it must be in range before it is kept.
        const int difficulty = msg.hardtype() >= 0 && msg.hardtype() < kDifficulties ? msg.hardtype() : 0;
        // Kills and drops are reset together with the new line, stage and difficulty; otherwise
        // kills of an earlier attack would use up bandits of this camp and its drops would show on
        // this result page.
        a.setInt(kFeature, "battleLine", line + 1);
        a.setInt(kFeature, "battleStage", msg.mission());
        a.setInt(kFeature, "battleDifficulty", difficulty);
        a.setInt(kFeature, "kills", 0);
        a.setText(kFeature, "drops", "");
        ctx.changed();
        JiaofeiMsg reply;
        reply.set_type(JiaofeiMsg::BEGIN);
        ctx.send(MessageType::Jiaofei, reply);
        return true;
    }
    case JiaofeiMsg::KILL: {
        // Each bandit of the camp drops once; a kill beyond them, or outside an attack, drops nothing.
        JiaofeiMsg reply;
        reply.set_type(JiaofeiMsg::KILL);
        Attack attack = attackOf(a);
        if (attack.line >= 0) {
            const LineRules rules = rulesOf(ctx.world(), attack.line, attack.stage);
            const CampStage camp = campStage(ctx.world(), rules.files[attack.difficulty]);
            // Kills are counted from 0, so a camp of 7 pays while the stored number is 0 to 6.
            // Beyond that the reply still goes out, with no gift in it.
            if (attack.kills < camp.bandits) {
                Payout pay(ctx);
                // Rolls 1 to 25 give rations, 26 to 100 a purse. addGoods changes the account and
                // tells the client at once, and no role number moves, so this payout needs no
                // flushRole.
                const Granted granted = pay.addGoods(roll100(a) <= kRationsChance ? kRations : kPurse, 1);
                // Purses that join an existing stack come back with that stack's uid, so repeated
                // drops add up under one key instead of filling the result page with single
                // entries.
                attack.drops[granted.uid] += granted.count;
                a.setInt(kFeature, "kills", attack.kills + 1);
                keepDrops(a, attack.drops);
                ctx.changed();
                auto* gift = reply.add_giftsinfo();
                gift->set_goodsuid(granted.uid);
                gift->set_goodsnum(granted.count);
            }
        }
        ctx.send(MessageType::Jiaofei, reply);
        return true;
    }
    case JiaofeiMsg::END: {
        // A win pays the camp's copper and rolls its drops; either way the page lists what the bandits
        // dropped, which the kills already put in the backpack.
        JiaofeiMsg reply;
        reply.set_type(JiaofeiMsg::END);
        // This copy is taken before the stored attack is cleared below; the result page still
        // needs its drops afterwards.
        const Attack attack = attackOf(a);
        if (attack.line >= 0) {
            // The count must be read before the day is overwritten. With 3 tries stored for
            // yesterday it reads 0 and stores 1; after the day is set to today it would read 3 and
            // store 4.
            const int used = usedToday(a, ctx.world(), attack.line);
            a.setInt(kFeature, "day", dayOf(ctx.world()));
            a.setInt(kFeature, "used" + std::to_string(attack.line), used + 1);
            // Closing the attack before paying means a repeated END finds line -1, pays nothing
            // and counts no second try.
            a.setInt(kFeature, "battleLine", 0);
            a.setText(kFeature, "drops", "");
            // Any other result has used up a try as well, but pays no copper, rolls no drops and
            // does not count for the tasks.
            if (msg.fight_rslt() == JiaofeiMsg::WIN) {
                const LineRules rules = rulesOf(ctx.world(), attack.line, attack.stage);
                Payout pay(ctx);
                const int copper = campStage(ctx.world(), rules.files[attack.difficulty]).copper;
                pay.addCopper(copper);
                reply.add_giftsinfo()->set_money(copper);
                for (const Gain& drop : rules.drops) {
                    // Each drop has a roll of its own, so one win can bring several of them or
                    // none. With chance 30, rolls 1 to 30 grant it and 31 to 100 skip it.
                    if (roll100(a) > drop.chance) continue;
                    const Granted granted = pay.addGoods(drop.goodsId, drop.count);
                    auto* gift = reply.add_giftsinfo();
                    gift->set_goodsuid(granted.uid);
                    gift->set_goodsnum(granted.count);
                }
                // addCopper only changes the account and marks the number as changed; the client
                // hears of the new copper here.
                pay.flushRole();
                sandbox::tasks::count(ctx, "pveJf");
            }
            for (const auto& [uid, count] : attack.drops) {
                auto* gift = reply.add_giftsinfo();
                gift->set_goodsuid(uid);
                gift->set_goodsnum(count);
            }
            ctx.changed();
        }
        ctx.send(MessageType::Jiaofei, reply);
        // Sent after the result, so that the page has the raised count of tries when it returns to
        // the camps.
        sendTimes(ctx);
        return true;
    }
    default:
        return false;
    }
}

// ---- the card form ----

const char* const kLevelPrefix = "cardLevel.";

std::string recordKey(int level) {
    return kLevelPrefix + std::to_string(level);
}

// Sends all card records, one entry per level with a record. Levels without one are left out
// instead of being sent as zero.
void sendCardRecords(Context& ctx) {
    Card_JiaofeiMsg reply;
    reply.set_type(Card_JiaofeiMsg::ALL_INFO);
    auto section = ctx.account()->features.find(kFeature);
    if (section != ctx.account()->features.end()) {
        for (const auto& [key, value] : section->second) {
            // The section also holds the keys of the real-time form and cardBattle, so entries are
            // picked by their prefix.
            if (key.rfind(kLevelPrefix, 0) != 0) continue;
            auto* info = reply.add_mapfightinfo();
            // Turns the stored level into its wire code, the reverse of cardStage: "cardLevel.3"
            // becomes (3 - 1) x 10 = 20.
            info->set_maplevel((std::atoi(key.c_str() + std::strlen(kLevelPrefix)) - 1) * kLevelCodeStep);
            // Records are stored from 1 and sent from 0, so a stored 2 goes out as hard level 1.
            info->set_hardlevel(static_cast<Card_JiaofeiMsg::HardType>(std::atoi(value.c_str()) - 1));
        }
    }
    ctx.send(MessageType::CardJiaofei, reply);
}

// Level L travels as (L - 1) x 10 and is fought as chapter 200 + L - 2, mission = difficulty + 1.
std::pair<int, int> cardStage(int levelCode, int difficulty) {
    // Code 20 with difficulty 1 gives chapter 200 + 2 - 1 = 201 and mission 2. END computes the
    // level back from the chapter, so both formulas must change together.
    return {kFirstCardChapter + levelCode / kLevelCodeStep - 1, difficulty + 1};
}

bool onCardBandit(Context& ctx, const Card_JiaofeiMsg& msg) {
    if (!ctx.account()) return false;
    Account& a = *ctx.account();
    switch (msg.type()) {
    case Card_JiaofeiMsg::ALL_INFO:
        sendCardRecords(ctx);
        return true;
    case Card_JiaofeiMsg::BEGIN: {
        const auto [chapter, mission] = cardStage(msg.copylevel(), msg.hardtype());
        const Stage* stage = catalogueOf(ctx.world()).cardBanditStage(chapter, mission);
        // The catalogue lookup doubles as the check of level and difficulty, since an unknown pair
        // has no stage. Stamina is only compared here; it is taken at END, and only for a win.
        if (!stage || a.role.stamina < stage->stamina) {
            ctx.sendError(ErrorMsg::conditionErr, "This bandit lair cannot be attacked now.");
            return true;
        }
        // Chapter and mission are kept in one number, which END splits again with kStagePack. The
        // rewards therefore follow the stage begun, whatever the END message says.
        a.setInt(kFeature, "cardBattle", packStage(chapter, mission));
        ctx.changed();
        Card_JiaofeiMsg reply;
        reply.set_type(Card_JiaofeiMsg::BEGIN);
        reply.set_copylevel(msg.copylevel());
        reply.set_hardtype(msg.hardtype());
        ctx.send(MessageType::CardJiaofei, reply);
        return true;
    }
    case Card_JiaofeiMsg::END: {
        Card_JiaofeiMsg reply;
        reply.set_type(Card_JiaofeiMsg::END);
        const int packed = a.getInt(kFeature, "cardBattle");
        // Cleared before the result is looked at, so one BEGIN can be paid at most once, and a
        // lost battle is closed too.
        a.setInt(kFeature, "cardBattle", 0);
        const Stage* stage =
            catalogueOf(ctx.world()).cardBanditStage(packed / kStagePack, packed % kStagePack);
        if (stage && msg.fight_result() == Card_JiaofeiMsg::WIN) {
            Payout pay(ctx);
            pay.spendStamina(stage->stamina);
            pay.addCopper(stage->copper);
            pay.addRoleExp(stage->roleExp);
            for (const Gain& drop : stage->drops) {
                if (roll100(a) > drop.chance) continue;
                const Granted granted = pay.addGoods(drop.goodsId, drop.count);
                auto* gift = reply.add_giftsinfo();
                gift->set_goodsuid(granted.uid);
                gift->set_goodsnum(granted.count);
            }
            pay.flushRole();
            // The reverse of cardStage: chapter 201 gives level 201 - 200 + 2 = 3.
            const int level = packed / kStagePack - kFirstCardChapter + 2;
            // The mission is already difficulty + 1, so mission + 1 is the next difficulty counted
            // from 1: winning mission 2 stores 3, winning mission 5 stays at 5. Taking the larger
            // value keeps a replay at an easier difficulty from lowering the record.
            const int best = a.getInt(kFeature, recordKey(level));
            // The record is the highest difficulty open: winning one opens the next, up to the last.
            a.setInt(kFeature, recordKey(level),
                     std::max(best, std::min(packed % kStagePack + 1, kCardDifficulties)));
        }
        ctx.changed();
        // The records go out before the result, also after a loss, so the level list is up to date
        // when the result page opens.
        sendCardRecords(ctx);
        ctx.send(MessageType::CardJiaofei, reply);
        return true;
    }
    default:
        return false;
    }
}

} // namespace
} // namespace sandbox::pve

// The handlers sit in an unnamed namespace and can be reached by name only within this source
// file, so they have to be registered here.
KV_SANDBOX_FEATURE(bandit) {
    registry.onMessage<JiaofeiMsg>(cscommon::MessageType::Jiaofei, sandbox::pve::onBandit);
    registry.onMessage<Card_JiaofeiMsg>(cscommon::MessageType::CardJiaofei, sandbox::pve::onCardBandit);
}
