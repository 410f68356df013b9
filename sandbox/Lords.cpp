/*
 * Makes the sandbox's lords from the rows of a table and reads their traits back from their
 * accounts. populate writes the traits under the "lord" section and traitsOf reads them by the
 * same keys, so a key must change in both. Once a lord exists, his account counts and his table
 * row is no longer applied.
 */
#include "sandbox/Lords.h"

#include "cscommon/Log.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Account.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"

#include <string_view>

namespace sandbox::lords {
namespace {
// Divisors of the arena score. The division drops the remainder: a score of 1000 gives 125 for the
// week and 333 for the month.
constexpr int kWeekShare = 8, kMonthShare = 3;

constexpr const char* kFeature = "lord";
constexpr const char* kTable = "config/lords.xml";

// The match is exact, case included; any other name, "none" among them, gives Office::None.
Office officeNamed(std::string_view name) {
    if (name == "leader") return Office::Leader;
    if (name == "officer") return Office::Officer;
    if (name == "member") return Office::Member;
    return Office::None;
}

void setFlag(Account& account, const char* key, bool on) {
    account.setInt(kFeature, key, on ? 1 : 0);
}

// The lord's own team replaces the starting team that every new role gets.
void giveHeroes(Account& lord, const cscommon::XmlRow& row) {
    // Clearing the team does not reset nextHeroUid, so the uids go on from where they stood.
    lord.heroes.clear();
    for (const cscommon::XmlRow heroRow : row.rows("hero")) {
        HeroMsg hero;
        hero.set_uid(lord.nextHeroUid++);
        hero.set_id(heroRow.text("id"));
        // A hero without a level of his own takes the lord's, so role.level must be set before
        // this runs.
        hero.set_level(heroRow.integer("level", lord.role.level));
        hero.set_star(heroRow.integer("star", 1));
        hero.set_state(heroRow.integer("state"));
        lord.heroes[hero.uid()] = encodeRecord(hero);
    }
}

} // namespace

int populate(World& world) {
    cscommon::XmlTable table = cscommon::XmlTable::open(world.content(), kTable);
    int made = 0;
    int index = 0;
    for (const cscommon::XmlRow row : table.root().rows("lord")) {
        // The id follows from the row's position, and kept or failed rows count too: the first row
        // is 900001, the third 900003. Moving rows would pair them with other ids, so new ones
        // belong at the end.
        const int id = AccountStore::kFirstLordId + index++;
        if (world.accounts().findById(id)) continue; // kept from an earlier start
        const std::string key = row.text("key");
        Account* lord = world.accounts().createLord(id, "lord." + key);
        if (!lord) {
            cscommon::logf("sandbox: lord {} ({}) could not be made", key, id);
            continue;
        }
        // The role has to come first, because the lines below replace parts of it, and the head
        // icon it set stays when the row names none.
        world.createRole(*lord, row.text("name"), row.integer("sex"));
        lord->role.level = row.integer("level", 1);
        lord->role.vip = row.integer("vip");
        lord->role.headIcon = row.text("head", lord->role.headIcon);
        giveHeroes(*lord, row);
        lord->setText(kFeature, "key", key);
        setFlag(*lord, "acceptsFriends", row.integer("acceptsFriends") != 0);
        setFlag(*lord, "sendsStamina", row.integer("sendsStamina") != 0);
        setFlag(*lord, "sendsMail", row.integer("sendsMail") != 0);
        setFlag(*lord, "answersDuel", row.integer("answersDuel") != 0);
        lord->setText(kFeature, "guild", row.text("guild"));
        lord->setText(kFeature, "office", row.text("office", "none"));
        lord->setInt(kFeature, "arenaScore", row.integer("arenaScore"));
        lord->setInt("ranking", "arena", row.integer("arenaScore")); // where the rankings read it
        // The qualifying season's scores follow from the same standing.
        lord->setInt("ranking", "week", row.integer("arenaScore") / kWeekShare);
        lord->setInt("ranking", "month", row.integer("arenaScore") / kMonthShare);
        // createLord saved the account before it had a role or traits; this writes the rest.
        world.accounts().save(*lord);
        ++made;
    }
    // A table that did not load whole is only logged: the lords made so far stay and are counted.
    if (!table.finish())
        cscommon::logf("sandbox: {} did not load whole; the sandbox has fewer lords", kTable);
    return made;
}

bool isLord(const Account& account) {
    return account.id >= AccountStore::kFirstLordId;
}

Traits traitsOf(const Account& account) {
    Traits traits;
    if (!isLord(account)) return traits;
    traits.key = account.getText(kFeature, "key");
    traits.acceptsFriends = account.getInt(kFeature, "acceptsFriends") != 0;
    traits.sendsStamina = account.getInt(kFeature, "sendsStamina") != 0;
    traits.sendsMail = account.getInt(kFeature, "sendsMail") != 0;
    traits.answersDuel = account.getInt(kFeature, "answersDuel") != 0;
    traits.guild = account.getText(kFeature, "guild");
    // An office counts only with a guild: "leader" beside an empty guild still reads as None.
    traits.office = traits.guild.empty() ? Office::None : officeNamed(account.getText(kFeature, "office"));
    traits.arenaScore = account.getInt(kFeature, "arenaScore");
    return traits;
}

std::vector<Account*> where(World& world, const std::function<bool(const Account&, const Traits&)>& keep) {
    std::vector<Account*> found;
    // The map is ordered by id, so starting at 900001 passes over the players below it.
    for (auto it = world.accounts().all().lower_bound(AccountStore::kFirstLordId);
         it != world.accounts().all().end(); ++it) {
        // all() gives const accounts, so the changeable one is fetched by id.
        Account* lord = world.accounts().findById(it->first);
        if (lord && (!keep || keep(*lord, traitsOf(*lord)))) found.push_back(lord);
    }
    return found;
}

std::vector<Account*> all(World& world) {
    return where(world, {});
}

} // namespace sandbox::lords
