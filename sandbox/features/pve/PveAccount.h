#pragma once
// The account side of the campaign rules: reading and writing an account's campaign progress, and
// paying and rewarding the role, its heroes and its backpack, with the update messages the client
// needs. Shared by the campaign, blood-battle and bandit features.

#include <map>
#include <string>
#include <vector>

#include "sandbox/features/pve/PveRules.h"

class PveMsg;

namespace sandbox {
struct Account;
class Context;
class World;
} // namespace sandbox

namespace sandbox::pve {

// The campaign features' one source of chance: uniform in [low, high]. Tests replace it to make drops
// repeat; an empty roll restores the random one.
int roll(int low, int high);
void setRoll(Roll roll);
// The dice of one account: an account whose file sets "seed" under "pve" rolls the same numbers in the
// same order every time it is played from that file (the journeys that read drops rely on it); any other
// account rolls the shared dice above.
int rollFor(Account& account, int low, int high);
Roll rollerFor(Account& account);

// The rules data of a world's content, read on first use.
const PveCatalogue& catalogueOf(const World& world);
// The world's content, looked up the way the client looks up its tables.
const cscommon::ContentFiles& tablesFiles(const World& world);

PveState loadState(const Account& account);
void saveState(Account& account, const PveState& state);

Purse purseOf(const Account& account);
// The day number the fight counts of today belong to.
int dayOf(const World& world);
// Backpack uids and counts of a goods id.
int goodsCount(const Account& account, const std::string& goodsId);

// A gained item as the client's reward lists name it: the backpack uid and the amount.
struct Granted {
    int uid = 0;
    int count = 0;
};

// Changes the account and queues the role, hero and goods updates; each returns what the client
// must be told. The caller saves the account (Context::changed) once at the end.
class Payout {
public:
    explicit Payout(Context& ctx);

    void spendStamina(int amount);
    void addStamina(int amount);
    void spendIngots(int amount);
    void addIngots(int amount);
    void addCopper(int amount);
    // Role exp; a level reached refills the stamina to the new level's maximum.
    void addRoleExp(int amount);
    // Exp to each hero of the card formation; their levels follow the hero level table.
    std::vector<std::pair<std::string, int>> addFormationExp(int amount);
    // Exp to one owned hero, the same way; false for a uid the account does not own.
    bool addHeroExp(int heroUid, int amount);
    // Goods into the backpack: stacks of the same id grow, equipment is one item each.
    Granted addGoods(const std::string& goodsId, int count);
    bool takeGoods(const std::string& goodsId, int count);
    void moveFrontier(int chapter, int mission);
    // Gives a hero the account does not own yet; true when it was new.
    bool addHero(const std::string& heroId);

    // Sends the role update of everything changed so far (one message per changed part).
    void flushRole();

private:
    Context& _ctx;
    Account& _account;
    int _startLevel;
    bool _money = false, _gold = false, _stamina = false, _exp = false, _level = false, _progress = false;
};

// The card formation the client last reported (position -> hero id).
std::map<int, std::string> formationOf(const Account& account);
void saveFormation(Account& account, const std::map<int, std::string>& formation);

} // namespace sandbox::pve
