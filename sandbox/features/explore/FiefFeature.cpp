// The fief: a lord's coffer level, the copper waiting in it and who holds which office, kept under
// "fief": "level", "money", "office.<office>" (a hero id), "earned.<office>" (what the office has put in
// since the last collection) and "hour" (the last whole hour of the server clock already paid). At every
// whole hour each office pays its copper into the coffer, by the office and its holder's star, until the
// coffer is full. A new lord has a coffer of level 1, empty, and no office filled. An office takes a hero
// of at least its grade who is not away exploring; a hero holds one office at a time.

#include <algorithm>
#include <map>

#include "cscommon/hero/HeroTables.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"

using cscommon::MessageType;

namespace {

const char* const kFeature = "fief";
const std::string kOfficePrefix = "office.";
const std::string kEarnedPrefix = "earned.";
const char* const kOfficeTable = "fief/herooffice.xml";
const char* const kCofferTable = "fief/moneyWareHouse.xml";
// The level assumed for an account that has none stored, so a new lord needs no setup.
constexpr int kFirstCofferLevel = 1;
constexpr long long kHour = 3600;
// The code sent with the refusal to collect from an empty coffer.
constexpr int kCondition = 2;

struct Office {
    // The lowest grade a hero must have to be appointed.
    int grade = 0;
    int perHour = 0;
};

struct FiefTables {
    std::map<std::string, Office> offices;
    // Multiplies an office's hourly copper by its holder's star; a star without a row counts as 1.
    std::map<int, float> starFactor;
    std::map<int, std::pair<int, int>> coffer; // level -> (capacity, price of the next level)
};

// The office file supplies both the offices and the star factors, the second file the coffer
// levels. Incomplete rows are skipped, and the first row wins when a key repeats.
FiefTables tablesOf(const sandbox::World& world) {
    FiefTables t;
    cscommon::XmlTable offices = cscommon::XmlTable::open(world.content(), kOfficeTable);
    for (const cscommon::XmlRow row : offices.require("herooffice").rows())
        if (row.has("office", "pinjie", "basemoney_h"))
            t.offices.try_emplace(row.text("office"),
                                  Office{row.integer("pinjie"), row.integer("basemoney_h")});
    for (const cscommon::XmlRow row : offices.require("herostar").rows())
        if (row.has("star", "moneyproportion"))
            t.starFactor.try_emplace(row.integer("star"), row.real("moneyproportion"));
    offices.finish();
    cscommon::XmlTable coffer = cscommon::XmlTable::open(world.content(), kCofferTable);
    for (const cscommon::XmlRow row : coffer.require("warehouse").rows())
        if (row.has("level", "maxsave", "upgrade"))
            t.coffer.try_emplace(row.integer("level"),
                                 std::pair{row.integer("maxsave"), row.integer("upgrade")});
    coffer.finish();
    return t;
}

// Heroes are stored under their uid but offices name them by id, so each record is decoded in turn
// until one matches. The result points at the caller's `out` and lives only as long as it; after a
// failed search `out` may still hold the last hero decoded, so test the pointer.
const HeroMsg* heroById(const sandbox::Account& account, const std::string& id, HeroMsg& out) {
    for (const auto& [uid, bytes] : account.heroes) {
        out = sandbox::decodeRecord<HeroMsg>(bytes);
        if (out.id() == id) return &out;
    }
    return nullptr;
}

// Returns a copy keyed by the bare office name, so callers may change the fief section while they
// loop over it, as appoint does. Keys such as "level" or "earned.<office>" lack the prefix and are
// left out, as is an office with an empty holder.
std::map<std::string, std::string> holders(const sandbox::Account& account) {
    std::map<std::string, std::string> held;
    const auto fief = account.features.find(kFeature);
    if (fief == account.features.end()) return held;
    for (const auto& [key, hero] : fief->second)
        if (key.rfind(kOfficePrefix, 0) == 0 && !hero.empty()) held[key.substr(kOfficePrefix.size())] = hero;
    return held;
}

// The copper an hour of an office held by a hero of that star; the client shows the same figure.
int hourly(const FiefTables& t, const std::string& office, int star) {
    const auto row = t.offices.find(office);
    if (row == t.offices.end()) return 0;
    const auto factor = t.starFactor.find(star);
    const float p = factor == t.starFactor.end() ? 1.0f : factor->second;
    const float base = static_cast<float>(row->second.perHour);
    // Only the bonus is cut to whole copper, and the base is added as an integer: a base of 100
    // with factor 1.25 gives 100 + 25 = 125.
    return row->second.perHour + static_cast<int>(base * (p - 1.0f));
}

// A level missing from the table holds nothing, so accrue finds no room for any office.
int capacity(const FiefTables& t, int level) {
    const auto row = t.coffer.find(level);
    return row == t.coffer.end() ? 0 : row->second.first;
}

// Pays the whole hours passed since the last payment into the coffer.
void accrue(sandbox::World& world, sandbox::Account& account, const FiefTables& t) {
    const long long hour = world.now() / kHour;
    // On the first call no hour is stored and the current one stands in for it, so a new fief
    // starts counting now instead of being paid for all hours since the clock's zero.
    const long long paid = account.getInt(kFeature, "hour", static_cast<int>(hour));
    // The hour is stamped whether or not the coffer has room, so hours that pass while it is full
    // are lost, not saved up. With 5 stored and a clock of 28900 seconds, the hour is 8 and three
    // hours are paid.
    account.setInt(kFeature, "hour", static_cast<int>(hour));
    if (hour <= paid) return;
    const long long hours = hour - paid;
    const int cap = capacity(t, account.getInt(kFeature, "level", kFirstCofferLevel));
    long long money = account.getInt(kFeature, "money");
    // Offices are paid in the order of their names, each for all the hours at once, so the earlier
    // ones take the room first. With a cap of 1000 and 900 in the coffer, an office due 160 puts
    // in 100 and those after it nothing.
    for (const auto& [office, heroId] : holders(account)) {
        HeroMsg hero;
        // An office whose hero is no longer in the account stays filled but earns nothing.
        if (!heroById(account, heroId, hero)) continue;
        // Kept at 0 or more, so that a coffer above its cap does not turn into negative earnings.
        const long long room = std::max<long long>(cap - money, 0);
        const long long earned = std::min(room, hours * hourly(t, office, hero.star()));
        money += earned;
        const std::string key = kEarnedPrefix + office;
        account.setInt(kFeature, key, static_cast<int>(account.getInt(kFeature, key) + earned));
    }
    account.setInt(kFeature, "money", static_cast<int>(std::min<long long>(money, cap)));
}

// Reports the stored figures without bringing them up to date, so accrue has to run first. Offices
// without a holder are not listed.
void sendInfo(sandbox::Context& ctx, const sandbox::Account& account) {
    FiefMsg reply;
    reply.set_type(FiefMsg::FIEFINFO);
    reply.set_houselevel(account.getInt(kFeature, "level", kFirstCofferLevel));
    reply.set_curallmoney(account.getInt(kFeature, "money"));
    for (const auto& [office, hero] : holders(account)) {
        auto* entry = reply.add_heroinfo();
        entry->set_herooffice(office);
        entry->set_heroid(hero);
        entry->set_herocurmoney(account.getInt(kFeature, kEarnedPrefix + office));
    }
    ctx.send(MessageType::Fief, reply);
}

// Looks through the "explore" section for a "run." entry whose value begins with the hero's uid.
bool awayExploring(const sandbox::Account& account, int heroUid) {
    const auto section = account.features.find("explore");
    if (section == account.features.end()) return false;
    for (const auto& [key, value] : section->second)
        if (key.rfind("run.", 0) == 0 && std::atoi(value.c_str()) == heroUid) return true;
    return false;
}

// Whether the appointment stands; the hero leaves any office he held, and the office's former holder
// leaves it.
bool appoint(sandbox::World& world, sandbox::Account& account, const FiefTables& t, const std::string& office,
             const std::string& heroId) {
    const auto row = t.offices.find(office);
    if (row == t.offices.end()) return false;
    // An empty hero id vacates the office and succeeds even if nobody held it.
    if (heroId.empty()) {
        account.features[kFeature].erase(kOfficePrefix + office);
        return true;
    }
    HeroMsg hero;
    // Each check comes before the first change, so a refused appointment leaves both the hero's
    // present office and the target's holder in place.
    if (!heroById(account, heroId, hero) || awayExploring(account, hero.uid())) return false;
    cscommon::HeroBaseCfg heroes;
    heroes.initWithXMLFile(world.content(), "config/hero/heroBase.xml");
    if (heroes.getHeroPinJie(heroId) < row->second.grade) return false;
    for (const auto& [held, holder] : holders(account))
        if (holder == heroId) account.features[kFeature].erase(kOfficePrefix + held);
    // Must follow the loop above, which would otherwise remove this entry too. If a hero moves
    // from office A to office B, A is erased there and B's former holder is overwritten here.
    account.setText(kFeature, kOfficePrefix + office, heroId);
    return true;
}

bool onFief(sandbox::Context& ctx, const FiefMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    const FiefTables tables = tablesOf(ctx.world());
    // Past hours are settled before the request is handled, so they are paid at the holders and
    // coffer level that were in force, not at those the request is about to set.
    accrue(ctx.world(), *account, tables);
    switch (msg.type()) {
    case FiefMsg::FIEFINFO:
        ctx.changed();
        sendInfo(ctx, *account);
        return true;
    case FiefMsg::GET_MONEY: {
        const int money = account->getInt(kFeature, "money");
        if (money <= 0) {
            // Nothing was collected, but accrue has stored the hour, so the account is still
            // marked as changed.
            ctx.changed();
            ctx.sendError(kCondition, "The coffer is empty.");
            return true;
        }
        sandbox::pve::Payout payout(ctx);
        payout.addCopper(money);
        // The sum was read into `money` before this line; the coffer and the shares of the filled
        // offices start again from zero together.
        account->setInt(kFeature, "money", 0);
        for (const auto& [office, hero] : holders(*account))
            account->setInt(kFeature, kEarnedPrefix + office, 0);
        ctx.changed();
        payout.flushRole();
        FiefMsg reply;
        reply.set_type(FiefMsg::GET_MONEY);
        reply.set_curallmoney(0);
        ctx.send(MessageType::Fief, reply);
        return true;
    }
    case FiefMsg::SET_OFFICE: {
        // The size test comes first because heroinfo(0) may be read only when an entry exists; a
        // request naming no office or several is answered with false.
        bool done =
            msg.heroinfo_size() == 1 &&
            appoint(ctx.world(), *account, tables, msg.heroinfo(0).herooffice(), msg.heroinfo(0).heroid());
        ctx.changed();
        FiefMsg reply;
        reply.set_type(FiefMsg::SET_OFFICE);
        reply.set_setoffice(done);
        ctx.send(MessageType::Fief, reply);
        return true;
    }
    case FiefMsg::HOUSE_UP: {
        const int level = account->getInt(kFeature, "level", kFirstCofferLevel);
        const auto row = tables.coffer.find(level);
        // The price stands in the row of the present level, but the row of the next level must
        // exist too, which makes the last row of the table the highest level.
        const bool next = tables.coffer.count(level + 1) > 0;
        const int price = row == tables.coffer.end() ? 0 : row->second.second;
        FiefMsg reply;
        reply.set_type(FiefMsg::HOUSE_LEVEL);
        // The reply starts out as a refusal with the unchanged level; only a paid upgrade
        // overwrites the level and sets houseup.
        reply.set_houselevel(level);
        if (next && price >= 0 && account->role.copper >= price) {
            sandbox::pve::Payout payout(ctx);
            payout.addCopper(-price);
            account->setInt(kFeature, "level", level + 1);
            payout.flushRole();
            reply.set_houselevel(level + 1);
            reply.set_houseup(true);
        }
        ctx.changed();
        ctx.send(MessageType::Fief, reply);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

KV_SANDBOX_FEATURE(fief) {
    registry.onMessage<FiefMsg>(MessageType::Fief, onFief);
}
