#pragma once
// The other lords of the sandbox. On a fresh machine nobody else is online, so the sandbox keeps a
// small cast of lords of its own, with names, faces, levels and heroes, who take part by simple rules:
// some accept friend requests, send stamina and mail, belong to and lead guilds, and answer a duel
// invitation. They are accounts like any player's (ids from AccountStore::kFirstLordId up, no password,
// never logged in), made at the first start from config/lords.xml and then kept, with whatever
// happened to them since, so rankings, friends, guilds and the arena meet them as they meet players.
// What a lord is inclined to do is kept in his account's "lord" section and read through traitsOf.

#include <functional>
#include <string>
#include <vector>

namespace sandbox {

struct Account;
class World;

namespace lords {

// Guild offices as the lords' table names them.
enum class Office {
    None, // in no guild
    Member,
    Officer, // a vice leader
    Leader,
};

struct Traits {
    std::string key;             // the table's name for him; stable across starts
    bool acceptsFriends = false; // accepts a friend request at once
    bool sendsStamina = false;   // sends stamina to his friends and guild fellows
    bool sendsMail = false;      // writes to a lord who became his friend
    bool answersDuel = false;    // accepts a friend duel invitation
    std::string guild;           // the guild he belongs to, empty for none
    Office office = Office::None;
    int arenaScore = 0;
};

// Makes every lord of config/lords.xml that the account store does not hold yet (with his role,
// heroes and traits). Lords kept from an earlier start are left as they are. Call once the features
// are registered (a lord's role runs their new-account hooks). Returns how many were made.
int populate(World& world);

bool isLord(const Account& account);
Traits traitsOf(const Account& account);

// Every lord, in id order.
std::vector<Account*> all(World& world);
// The lords that pass the filter, in id order.
std::vector<Account*> where(World& world, const std::function<bool(const Account&, const Traits&)>& keep);

} // namespace lords
} // namespace sandbox
