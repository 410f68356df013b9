#pragma once
// The arena's referee. Players ask for a match of two, four or six; as many as the match needs who wait
// for the same kind meet at once, two sides of one, two or three, and one who has waited a short while
// without them meets virtual opponents instead: the sandbox's own lords, whose heroes his own client
// plays, with lords beside him to fill his side. The referee then keeps the fight: it relays each
// launch, aim and resting place to the other fighters, rules every hit with the shared battle rules
// (damage, blood, buffs, attributes), hands the turn on after a launch or when the turn's time runs out,
// with a new wind, passing from one side to the other and through each side's fighters in turn, ends
// the fight when one side has fallen, with a chest and its gains for each, and lets a player who dropped
// out come back into it. A friend duel, begun by its team's leader, is fought the same way and wins
// nothing: the team splits into its first half, the leader's side, and its second half.
//
// Views of the field: the first side of a fight sees the field as the referee keeps it; the second
// sees it turned half round about the field's centre, so that each side's heroes start at the bottom
// of their screens. Every position, aim and angle crossing between the sides is turned accordingly.

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cscommon/battle/RoundMgr.h"
#include "cscommon/proto/CSMessage.pb.h"

namespace cscommon {
class HeroAgent;
}

namespace sandbox {
struct Account;
class Context;
class World;
} // namespace sandbox

namespace sandbox::arena {

constexpr int kVirtualRole = -1;    // the first virtual fighter; the others count down from it
constexpr int kLoneWaitSeconds = 3; // a player waiting alone meets a virtual opponent after this
constexpr int kRoundSeconds = 20;
constexpr int kRoundGraceSeconds = 3; // a turn's launch may still be rolling when its time is up
constexpr int kBattleSeconds = 300;
constexpr float kFieldCentreX = 720, kFieldCentreY = 720;
constexpr float kFirstX = 720, kFirstY = 420, kSecondX = 720, kSecondY = 1020; // the middle of each line
// A side of two or three stands close enough for all of both sides to show on a player's screen around
// his own hero: two across, three as a wedge whose ends stand forward.
constexpr float kPairSpacing = 180, kWedgeSpacing = 140, kWedgeForward = 140;
constexpr int kMaxFighters = 6;
constexpr int kWinScore = 20, kLoseScore = 10;
constexpr float kMaxWind = 3;
constexpr int kLordRolls = 0, kWindRolls = 1, kRuleRolls = 2; // what the dice are rolled for

struct Fighter {
    int roleId = 0;    // the account id, or kVirtualRole and below for a virtual fighter
    int accountId = 0; // 0 for a virtual opponent
    int lordId = 0;    // the lord a virtual opponent stands for
    int serverTeam = 0;
    std::string name;
    std::string headIcon;
    HeroMsg hero;
    int blood = 0;
    int bloodMax = 0;
    float x = 0, y = 0, angle = 0; // in the first side's view
    int side = 0;                  // 0 the first side, 1 the second
    bool away = false;             // the connection dropped
    bool gaveUp = false;           // left the fight, which went on without him, and was told his end
};

// Blood, buffs and attributes the rules reported while one message was ruled, by the rules' fighter
// number (place in the fight from 1).
struct RuleReports {
    std::vector<std::pair<int, int>> blood; // fighter, change
    std::vector<PvpBattleMsg::PvpBattleBuffMsg> buffs;
    std::vector<std::pair<int, int>> attributes; // fighter, attribute id
};

struct Fight {
    int level = 0;
    std::vector<Fighter> fighters; // the first side, then the second
    std::vector<int> ofSide[2];    // each side's fighters, in their order
    int lastOf[2] = {-1, -1};      // the place in ofSide of each side's last turn
    int turn = 0;                  // index of the fighter whose turn it is
    bool ruled = false;            // the turn's hits are ruled; later ones are ignored
    std::int64_t turnStarted = 0;
    std::int64_t begun = 0;
    float windAngle = 0, windPower = 0;
    bool friendly = false; // a friend duel: no arena score, no chest, no gains
    bool practice = false; // of a friend duel: a practice rather than a duel
    std::mt19937 dice;     // the winds
    std::mt19937 chances;  // the rules' chances (a skill's buff that may or may not take)
    std::unique_ptr<cscommon::RoundMgr> rules;
    RuleReports reports;
    bool over = false;
    int winner = -1; // the side that won; -1 a tie
    bool isVirtual() const;
    int indexOfAccount(int accountId) const;
    int indexOfRole(int roleId) const;
    // True when every fighter of the side has fallen (or left).
    bool sideFallen(int side) const;
    // The side that has fallen, 2 when both have, -1 when neither.
    int fallenSide() const;
};

// What a finished fight left for one player: the box he may open, and an end he has not seen.
struct Outcome {
    int boxType = 0;
    bool boxOpened = false;
    int roleExp = 0;
    int heroUid = 0; // the hero who fought, who gains heroExp
    int heroExp = 0;
    std::string stone; // the beaten hero's soul stone won, empty for none
    PvpBattleMsg end;  // kept for a player who was away when the fight ended
    bool endSeen = false;
    bool friendly = false; // a friend duel's: only its end
};

struct Waiting {
    int accountId = 0;
    int level = 0;
    std::int64_t since = 0;
    int offeredLord = 0;           // the lord whose challenge was offered, 0 before the offer
    std::vector<int> offeredLords; // every lord of the offered fight: his own side's, then the other's
};

// How many fight in a match of that level: four and six for their levels, two for any other.
int fightersOf(int level);
// A team of friends in the order of its members, the leader first, as the two sides of its duel: the
// first half (the larger of an odd team) and the second half.
std::pair<std::vector<int>, std::vector<int>> splitTeam(const std::vector<int>& members);

// One world's arena. Everything runs under the world lock.
class Arena {
public:
    static Arena& of(World& world);

    void ask(Context& ctx, const PvpListMsg& msg);
    // Takes the player off the list of those waiting; the others waiting for his match are told.
    void leave(World& world, int accountId);
    void agree(Context& ctx, const PvpRequestMsg& msg);
    // A friend duel begun by its leader: his team (the leader first) splits into two sides (splitTeam),
    // each member with his arena hero. Either every member but the leader is a lord, whose heroes the
    // leader's client plays as against the arena's virtual opponents, or none is. False, and nothing
    // begun, for a team of fewer than two or more than six, when a member is in a fight already, or
    // when lords and players other than the leader are mixed.
    bool duel(World& world, const std::vector<int>& team, bool practice);
    // Why a duel of that team cannot begin, for the leader to read; empty when it can.
    std::string duelRefusal(World& world, const std::vector<int>& team) const;
    bool battle(Context& ctx, const PvpBattleMsg& msg);
    void tick(World& world);
    void dropped(World& world, int accountId);

    const Fight* fightOf(int accountId) const;
    const std::vector<Waiting>& waiting() const { return _waiting; }

private:
    void tickFights(World& world);
    void begin(World& world, std::shared_ptr<Fight> fight);
    PvpBattleMsg beginFor(const Fight& fight, int side) const;
    void sendTo(World& world, const Fighter& fighter, const PvpBattleMsg& msg);
    void sendToAll(World& world, const Fight& fight, const PvpBattleMsg& first, const PvpBattleMsg& second);
    void relay(World& world, Fight& fight, int from, const PvpBattleMsg& msg);
    void correct(World& world, Fight& fight, int from);
    void rule(World& world, Fight& fight, const PvpBattleMsg& attack);
    void skill(World& world, Fight& fight, int who, const std::string& skillId);
    void swap(World& world, Fight& fight);
    void finish(World& world, Fight& fight, int winner);
    // A fighter gives up: his hero counts as fallen. The fight ends when his side has gone, else it goes
    // on without him and he is told his lost end at once.
    void giveUp(World& world, Fight& fight, int who);
    // One fighter's end of a fight that his side won (winner), lost or tied (-1); a real player's
    // arena score moves with it.
    Outcome outcomeOf(World& world, const Fight& fight, int who, int winner);
    // Tells a real player his end (or keeps it for his return) and takes him out of the fight.
    void settle(World& world, const Fight& fight, int who, Outcome outcome);
    // Pays the player's gains, counts the fight for his tasks, and tells him the chest and the end.
    void deliverEnd(Context& ctx, Outcome& outcome);
    void openBox(Context& ctx, int boxType);
    Fighter fighterOf(World& world, int accountId, int heroUid, int team) const;
    Fighter lordFighter(World& world, int lordId, int team, int level) const;
    // The lords nearest the player's level, as many as asked and all different, the nearest first: each
    // drawn by the player's dice from those left that are nearest.
    std::vector<int> lordsFor(World& world, int accountId, int count) const;
    // Sends every player waiting for a match of that level how many wait with him.
    void tellWaiting(World& world, int level);
    // The hero a player fights a friend duel with: the one he last asked the arena with, else his last
    // hero of more than one star, else his first.
    int duelHeroOf(World& world, int accountId) const;

    std::vector<Waiting> _waiting;
    std::map<int, int> _heroOf;                    // account -> the hero of its last match request
    std::map<int, std::shared_ptr<Fight>> _fights; // account -> its running fight
    std::map<int, Outcome> _outcomes;              // account -> its last finished fight
};

// The arena's dice for one player and purpose.
std::mt19937 diceOf(const Account* account, int purpose);
// The stored hero records carry no battle attributes: a fighter is rated by his level.
void rateHero(HeroMsg& hero);
// Puts a rated hero into the rules as `agent`: his attack, defence, luck and blood as they stand, at
// (x, y) of the referee's view.
void enterRules(cscommon::HeroAgent& agent, const HeroMsg& hero, int blood, int bloodMax, float x, float y);
// The damage rule, read once from the content when nobody in this process has set it up yet.
void readyBattleRules(const World& world);

// The field as the second side sees it, and back (the same turn).
PvpBattleMsg::PvpBattleHeroPosMsg turned(PvpBattleMsg::PvpBattleHeroPosMsg pos);
// Where the k-th of n fighters of the first side starts (the second side's stand turned half round).
std::pair<float, float> startOf(int k, int n);
// Wire values (x 10000) of one side's view in the other side's.
float turnedWireX(float x);
float turnedWireY(float y);

} // namespace sandbox::arena
