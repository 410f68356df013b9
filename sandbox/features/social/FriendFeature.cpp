// Friends: the friend list and the requests waiting on the player, role lookups, requests (a lord who
// accepts friends does so at once and writes back; anyone else finds the request, and a mail about it,
// in his own box), answers and deletions, and friend duel teams with their waiting rooms, whose begin
// hands the team to the arena's referee for its fight. Friendships
// are kept under "friend"/"list" and the requests waiting on a player under "friend"/"requests", both as
// comma-separated role ids, with the time of each request under "friend"/"asked.<id>".

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Lords.h"
#include "sandbox/Session.h"
#include "sandbox/World.h"
#include "sandbox/features/arena/ArenaReferee.h"
#include "sandbox/features/social/Mailbox.h"

using cscommon::MessageType;

namespace {

// Handles everything a player does with friends through one message, which onFriend sorts by type.
// Friend lists and requests are kept as text in the accounts, and changes are pushed to the other
// player when he is connected. Duel teams live only in memory, one map for each world, keyed by
// the leader's id. A team goes from invitation through agreement and readiness to its beginning,
// where it is erased and its fighters are handed to the arena.
const char* const kFeature = "friend";
constexpr int kConditionError = 2;
constexpr int kOffline = 1;
constexpr int kInGame = 2;
// The leader is not counted, so a full team has six members.
constexpr int kMaxInvited = 5;
constexpr int kLordStamina = 10;

// Splits the stored text at its commas and keeps the order. Empty parts are skipped, so an empty
// text gives an empty list and "7,,12" gives 7 and 12.
std::vector<int> idsOf(const sandbox::Account& account, const char* key) {
    std::vector<int> ids;
    std::stringstream list(account.getText(kFeature, key));
    for (std::string id; std::getline(list, id, ',');)
        if (!id.empty()) ids.push_back(std::atoi(id.c_str()));
    return ids;
}

// Replaces the whole stored list; 7 and 12 become "7,12", the form that idsOf reads back. Like
// addId and removeId it changes only the account in memory, and the callers see to the saving.
void setIds(sandbox::Account& account, const char* key, const std::vector<int>& ids) {
    std::string text;
    for (const int id : ids) {
        if (!text.empty()) text += ',';
        text += std::to_string(id);
    }
    account.setText(kFeature, key, text);
}

bool has(const sandbox::Account& account, const char* key, int id) {
    const auto ids = idsOf(account, key);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Puts a new id at the end and leaves a known one in its place, so asking or befriending twice
// makes no double entries.
void addId(sandbox::Account& account, const char* key, int id) {
    auto ids = idsOf(account, key);
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    setIds(account, key, ids);
}

// Removing an id that is not in the list changes nothing, which lets befriend clear requests
// without first looking for them.
void removeId(sandbox::Account& account, const char* key, int id) {
    auto ids = idsOf(account, key);
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    setIds(account, key, ids);
}

// The lords who answer duels keep to the town and count as in game; the others come by now and then.
constexpr int kLordAwayHours = 3;

// A lord's state comes from his traits, not from a session; for a player, being connected is what
// counts.
int stateOf(sandbox::World& world, const sandbox::Account& other) {
    if (sandbox::lords::isLord(other))
        return sandbox::lords::traitsOf(other).answersDuel ? kInGame : kOffline;
    return world.sessionOf(other.id) ? kInGame : kOffline;
}

// Seconds since the other was last around, 0 while he is in game. For a player this runs from his
// last friend message, which onFriend stamps as "seen"; without a stamp the default makes it 0.
int awaySeconds(sandbox::World& world, const sandbox::Account& other) {
    if (stateOf(world, other) == kInGame) return 0;
    // The id spreads the lords over three to seven hours, the same for a given lord each time: id
    // 12 gives 3 + 2 = 5 hours, or 18000 seconds.
    if (sandbox::lords::isLord(other)) return (kLordAwayHours + other.id % 5) * 3600;
    const int now = static_cast<int>(world.now());
    return std::max(0, now - other.getInt(kFeature, "seen", now));
}

void fillEntry(sandbox::World& world, FriendMsg_FriendList* entry, const sandbox::Account& other,
               FriendMsg_FriendType type, const sandbox::Account* asker) {
    // Describes `other` as a line in somebody's list. `asker` is the account that holds the
    // waiting request, since "asked.<id>" is stored with the one who was asked; it is null for
    // entries that are no request. The request time sent is an age: asked at 1000 and shown at
    // 1600 gives 600.
    entry->set_friendid(other.id);
    entry->set_name(other.role.name);
    entry->set_headicon(other.role.headIcon);
    entry->set_level(other.role.level);
    entry->set_viplevel(other.role.vip);
    entry->set_ftype(type);
    entry->set_state(stateOf(world, other));
    entry->set_lastlogintime(awaySeconds(world, other));
    const int now = static_cast<int>(world.now());
    if (asker)
        entry->set_requesttime(
            std::max(0, now - asker->getInt(kFeature, "asked." + std::to_string(other.id), now)));
}

// Builds the complete list, friends first and then waiting requests, told apart by their type. Ids
// whose account or role is gone are left out of the message but stay in the stored text.
FriendMsg fullList(sandbox::World& world, const sandbox::Account& account) {
    FriendMsg reply;
    reply.set_type(FriendMsg_Type_list);
    for (const int id : idsOf(account, "list")) {
        const sandbox::Account* other = world.accounts().findById(id);
        if (other && other->hasRole)
            fillEntry(world, reply.add_flist(), *other, FriendMsg_FriendType_already, nullptr);
    }
    for (const int id : idsOf(account, "requests")) {
        const sandbox::Account* other = world.accounts().findById(id);
        if (other && other->hasRole)
            fillEntry(world, reply.add_flist(), *other, FriendMsg_FriendType_queset, &account);
    }
    return reply;
}

// A player who is not connected simply misses the message. What has to last must therefore be in
// his account, from which fullList rebuilds the picture.
void push(sandbox::World& world, int accountId, const google::protobuf::Message& msg) {
    if (sandbox::Session* session = world.sessionOf(accountId)) session->send(MessageType::Friend, msg);
}

void pushList(sandbox::World& world, sandbox::Account& account) {
    push(world, account.id, fullList(world, account));
}

// Friendship is stored on both sides, so both lists must change together. Requests are cleared in
// both directions, because each may have asked the other. Both accounts are saved here, so the
// callers need not save the other lord's.
void befriend(sandbox::World& world, sandbox::Account& a, sandbox::Account& b) {
    addId(a, "list", b.id);
    addId(b, "list", a.id);
    removeId(a, "requests", b.id);
    removeId(b, "requests", a.id);
    world.accounts().save(a);
    world.accounts().save(b);
}

// A lord who accepts at once writes to his new friend, with stamina when he is the giving kind.
void lordWelcomes(sandbox::World& world, sandbox::Account& lord, sandbox::Account& player) {
    const auto traits = sandbox::lords::traitsOf(lord);
    // The stamina travels as a gift in the letter, so a lord who gives stamina writes even when he
    // sends no mail otherwise. One who only writes sends the letter with no gift.
    if (!traits.sendsMail && !traits.sendsStamina) return;
    std::vector<sandbox::mail::Gift> gifts;
    if (traits.sendsStamina) gifts.push_back({"tiLi", kLordStamina});
    sandbox::mail::deliver(
        world, player, sandbox::mail::Kind::Friend, lord.role.name + " writes",
        lord.role.name + ": Well met, " + player.role.name + "! May our banners fly side by side.", gifts);
    world.accounts().save(player);
}

// A request made by following a player met in a ranked room is answered under its own type.
bool onAdd(sandbox::Context& ctx, sandbox::Account& me, int targetId,
           FriendMsg_Type answer = FriendMsg_Type_add) {
    sandbox::World& world = ctx.world();
    sandbox::Account* target = world.accounts().findById(targetId);
    if (!target || !target->hasRole) {
        ctx.sendError(kConditionError, "No lord has that role id.");
        return true;
    }
    // The player's own id is caught here as well, so nobody can end up in his own list.
    if (target->id == me.id || has(me, "list", target->id)) {
        ctx.sendError(kConditionError, "You are friends already.");
        return true;
    }
    FriendMsg reply;
    reply.set_type(answer);
    const bool lord = sandbox::lords::isLord(*target);
    // A lord who does not accept friends falls through to the ordinary request below. The
    // friendship is made before fullList is built, so the new friend is already in the list the
    // player gets.
    if (lord && sandbox::lords::traitsOf(*target).acceptsFriends) {
        befriend(world, me, *target);
        fillEntry(world, reply.add_flist(), *target, FriendMsg_FriendType_already, nullptr);
        ctx.send(MessageType::Friend, reply);
        ctx.send(MessageType::Friend, fullList(world, me));
        lordWelcomes(world, *target, me);
        ctx.changed();
        return true;
    }
    if (has(me, "requests", target->id)) {
        // He asked first: asking back makes the friendship.
        befriend(world, me, *target);
        fillEntry(world, reply.add_flist(), *target, FriendMsg_FriendType_already, nullptr);
        ctx.send(MessageType::Friend, reply);
        ctx.send(MessageType::Friend, fullList(world, me));
        pushList(world, *target);
        ctx.changed();
        return true;
    }
    // The request is kept only with the one who is asked; the player's own account does not
    // change. Asking again adds no second entry but renews the time.
    addId(*target, "requests", me.id);
    target->setInt(kFeature, "asked." + std::to_string(me.id), static_cast<int>(world.now()));
    sandbox::mail::deliver(world, *target, sandbox::mail::Kind::Friend, me.role.name + " asks to be friends",
                           me.role.name + ": I would be glad to call you my friend. Find my request "
                                          "among your relations.");
    world.accounts().save(*target);
    ctx.send(MessageType::Friend, reply);
    // A connected target gets the new request by itself and then his whole list. One who is away
    // gets neither, and finds the stored request and the mail later.
    FriendMsg notice;
    notice.set_type(FriendMsg_Type_add);
    fillEntry(world, notice.add_flist(), me, FriendMsg_FriendType_queset, target);
    push(world, target->id, notice);
    pushList(world, *target);
    return true;
}

// Settles a waiting request. It must still be in the player's own list, so a second answer to the
// same request gets the error instead of acting twice.
bool onAnswer(sandbox::Context& ctx, sandbox::Account& me, int askerId, bool agree) {
    sandbox::World& world = ctx.world();
    sandbox::Account* asker = world.accounts().findById(askerId);
    if (!asker || !has(me, "requests", askerId)) {
        ctx.sendError(kConditionError, "That request is no longer waiting.");
        return true;
    }
    if (agree) {
        befriend(world, me, *asker);
        pushList(world, *asker);
    } else {
        // A refusal touches only the player's own list, and the asker is not told. An agreement
        // changes both accounts and sends the asker his new list.
        removeId(me, "requests", askerId);
    }
    ctx.changed();
    FriendMsg reply;
    reply.set_type(agree ? FriendMsg_Type_agree : FriendMsg_Type_refuse);
    reply.set_friendid(askerId);
    ctx.send(MessageType::Friend, reply);
    ctx.send(MessageType::Friend, fullList(world, me));
    return true;
}

bool onDelete(sandbox::Context& ctx, sandbox::Account& me, int friendId) {
    sandbox::World& world = ctx.world();
    sandbox::Account* other = world.accounts().findById(friendId);
    if (!other || !has(me, "list", friendId)) {
        ctx.sendError(kConditionError, "That lord is not your friend.");
        return true;
    }
    // Both sides have to go, or the other lord would still list the player as a friend. The other
    // account is saved by hand, while the player's own change is reported through ctx.changed().
    removeId(me, "list", friendId);
    removeId(*other, "list", me.id);
    world.accounts().save(*other);
    ctx.changed();
    FriendMsg reply;
    reply.set_type(FriendMsg_Type_delect);
    reply.set_friendid(friendId);
    ctx.send(MessageType::Friend, reply);
    ctx.send(MessageType::Friend, fullList(world, me));
    pushList(world, *other);
    return true;
}

// Finds a lord by his role id, whether or not the two are friends. An account that has no role yet
// is answered like an unknown id.
bool onLookUp(sandbox::Context& ctx, int roleId) {
    const sandbox::Account* other = ctx.world().accounts().findById(roleId);
    if (!other || !other->hasRole) {
        ctx.sendError(kConditionError, "No lord has that role id.");
        return true;
    }
    FriendMsg reply;
    reply.set_type(FriendMsg_Type_fInfo);
    reply.set_friendid(roleId);
    fillEntry(ctx.world(), reply.add_flist(), *other, FriendMsg_FriendType_already, nullptr);
    ctx.send(MessageType::Friend, reply);
    return true;
}

// --- friend duel teams, kept while the sandbox runs

struct Member {
    // The account id, of a player or of a lord. A member who leaves keeps his entry with the state
    // `leave`, so the loops over members must check the state before counting him in.
    int id = 0;
    FriendMsg_WaiteType state = FriendMsg_WaiteType_join;
};

struct Team {
    // Also the team's key in the map and the id by which a guest names the team he answers, so it
    // must not change while the team exists.
    int leader = 0;
    FriendMsg_PkType kind = FriendMsg_PkType_practice;
    std::vector<Member> members; // the leader first
    std::vector<int> invited;    // asked and not answered yet
};

// Each world has its own teams, told apart by the world's address. Nothing here is written to an
// account, so the teams end with the program.
std::map<const sandbox::World*, std::map<int, Team>>& allTeams() {
    static std::map<const sandbox::World*, std::map<int, Team>> teams;
    return teams;
}

std::map<int, Team>& teamsOf(const sandbox::World& world) {
    return allTeams()[&world];
}

// Finds the team in which the account is an active member; being invited or having left does not
// count. The pointer leads into the map and must not be used once that team is erased.
Team* teamOf(sandbox::World& world, int accountId) {
    for (auto& [leader, team] : teamsOf(world)) {
        for (const Member& member : team.members)
            if (member.id == accountId && member.state != FriendMsg_WaiteType_leave) return &team;
    }
    return nullptr;
}

// Describes the whole team in one message, including members who have left, whose state shows it.
// Invited players appear only after they agree. An id without an account is skipped.
FriendMsg teamUpdate(sandbox::World& world, const Team& team) {
    FriendMsg msg;
    msg.set_type(FriendMsg_Type_fightTeamUpdate);
    msg.set_pktype(team.kind);
    for (const Member& member : team.members) {
        const sandbox::Account* account = world.accounts().findById(member.id);
        if (!account) continue;
        auto* entry = msg.add_fightlist();
        entry->set_id(member.id);
        entry->set_name(account->role.name);
        entry->set_headicon(account->role.headIcon);
        entry->set_level(account->role.level);
        entry->set_waitestate(member.state);
        entry->set_teamindex(team.leader);
    }
    return msg;
}

// Everyone in the team and everyone asked hears how it stands.
void broadcast(sandbox::World& world, const Team& team) {
    const FriendMsg update = teamUpdate(world, team);
    for (const Member& member : team.members)
        if (member.state != FriendMsg_WaiteType_leave) push(world, member.id, update);
    for (const int id : team.invited)
        push(world, id, update);
}

// Breaks up the team and tells its members and the invited players. The leader is left out, since
// he caused it and gets his answer from the handler. Without such a team nothing happens.
void dissolve(sandbox::World& world, int leader) {
    auto& teams = teamsOf(world);
    const auto it = teams.find(leader);
    if (it == teams.end()) return;
    FriendMsg notice;
    notice.set_type(FriendMsg_Type_fightDissolveNotice);
    for (const Member& member : it->second.members)
        if (member.id != leader) push(world, member.id, notice);
    for (const int id : it->second.invited)
        push(world, id, notice);
    // Erasing comes last, because the loops above still read the team. Pointers and references to
    // it are dead afterwards.
    teams.erase(it);
}

bool onAskPk(sandbox::Context& ctx, sandbox::Account& me, const FriendMsg& msg) {
    sandbox::World& world = ctx.world();
    if (msg.fightlist_size() == 0 || msg.fightlist_size() > kMaxInvited) {
        ctx.sendError(kConditionError, "Invite one to five friends.");
        return true;
    }
    // A leader has one team at most, as his id is the key. The old one is dissolved properly, so
    // its guests hear about it instead of being left in a team that was silently replaced.
    if (Team* old = teamOf(world, me.id)) {
        if (old->leader == me.id) dissolve(world, me.id);
    }
    // The new team is put together in a local variable and stored only when all entries have
    // passed, so a refused invitation never leaves a half-filled team in the map.
    Team team;
    team.leader = me.id;
    team.kind = msg.pktype() == FriendMsg_PkType_pk ? FriendMsg_PkType_pk : FriendMsg_PkType_practice;
    team.members.push_back({me.id, FriendMsg_WaiteType_createState});
    for (const auto& entry : msg.fightlist()) {
        sandbox::Account* other = world.accounts().findById(entry.id());
        if (!other || !has(me, "list", other->id)) {
            ctx.sendError(kConditionError, "You can only invite your friends.");
            return true;
        }
        // A lord cannot answer an invitation, so one who duels joins at once as ready, and one who
        // does not is passed over without an error. With such a duelling lord and one connected
        // friend, the members are the leader and the lord, and the friend waits in `invited`.
        if (sandbox::lords::isLord(*other)) {
            if (sandbox::lords::traitsOf(*other).answersDuel)
                team.members.push_back({other->id, FriendMsg_WaiteType_ready});
        } else if (world.sessionOf(other->id)) {
            team.invited.push_back(other->id);
        } else {
            ctx.sendError(kConditionError, other->role.name + " is not online.");
            return true;
        }
    }
    auto& stored = teamsOf(world)[me.id] = team;
    ctx.send(MessageType::Friend, teamUpdate(world, stored));
    for (const int id : stored.invited)
        push(world, id, teamUpdate(world, stored));
    return true;
}

bool onAgreePk(sandbox::Context& ctx, sandbox::Account& me, int leader) {
    sandbox::World& world = ctx.world();
    auto& teams = teamsOf(world);
    const auto it = teams.find(leader);
    if (it == teams.end()) {
        ctx.sendError(kConditionError, "That duel team has broken up.");
        return true;
    }
    Team& team = it->second;
    // Only a player still on the invited list may join, so agreeing a second time is refused.
    auto asked = std::find(team.invited.begin(), team.invited.end(), me.id);
    if (asked == team.invited.end()) {
        ctx.sendError(kConditionError, "You were not invited to that team.");
        return true;
    }
    // The player moves from one list to the other before the broadcast; otherwise he would be
    // missing from the update, or receive it twice.
    team.invited.erase(asked);
    team.members.push_back({me.id, FriendMsg_WaiteType_join});
    FriendMsg reply;
    reply.set_type(FriendMsg_Type_agreeFight);
    reply.set_friendid(leader);
    ctx.send(MessageType::Friend, reply);
    broadcast(world, team);
    return true;
}

bool onLeaveOrRefuse(sandbox::Context& ctx, sandbox::Account& me, const FriendMsg& msg) {
    sandbox::World& world = ctx.world();
    auto& teams = teamsOf(world);
    // One message type serves two purposes: a friendid names the leader whose invitation is
    // declined, and 0 means leaving the team the player is in. The reply is the same for both,
    // even when there was nothing to leave.
    if (msg.friendid() != 0) {
        // Declining an invitation.
        const auto it = teams.find(msg.friendid());
        if (it != teams.end()) {
            auto& invited = it->second.invited;
            invited.erase(std::remove(invited.begin(), invited.end(), me.id), invited.end());
        }
    } else if (Team* team = teamOf(world, me.id)) {
        // A team cannot go on without its leader, so his leaving dissolves it. The team pointer
        // must not be used after that call.
        if (team->leader == me.id) {
            dissolve(world, me.id);
        } else {
            // The member is marked rather than removed, so the update can show the others that he
            // left. The broadcast skips him, and teamOf no longer finds him here.
            for (Member& member : team->members)
                if (member.id == me.id) member.state = FriendMsg_WaiteType_leave;
            broadcast(world, *team);
        }
    }
    FriendMsg reply;
    reply.set_type(FriendMsg_Type_fightRefuseJoin);
    ctx.send(MessageType::Friend, reply);
    return true;
}

bool onReady(sandbox::Context& ctx, sandbox::Account& me, bool ready) {
    sandbox::World& world = ctx.world();
    Team* team = teamOf(world, me.id);
    if (!team) {
        ctx.sendError(kConditionError, "You are in no duel team.");
        return true;
    }
    for (Member& member : team->members) {
        if (member.id != me.id) continue;
        // Taking readiness back returns each to the state he started with: the leader to
        // createState, a guest to join.
        member.state =
            ready ? FriendMsg_WaiteType_ready
                  : (me.id == team->leader ? FriendMsg_WaiteType_createState : FriendMsg_WaiteType_join);
    }
    FriendMsg reply;
    reply.set_type(ready ? FriendMsg_Type_fightReady : FriendMsg_Type_fightCancelReady);
    ctx.send(MessageType::Friend, reply);
    broadcast(world, *team);
    return true;
}

bool onBegin(sandbox::Context& ctx, sandbox::Account& me) {
    Team* team = teamOf(ctx.world(), me.id);
    if (!team || team->leader != me.id) {
        ctx.sendError(kConditionError, "Only the team's leader begins the duel.");
        return true;
    }
    // The leader counts too: he starts in createState and has to report ready before he can begin.
    // Members who left do not hold up the duel, nor do invitations that are still unanswered.
    for (const Member& member : team->members) {
        if (member.state != FriendMsg_WaiteType_ready && member.state != FriendMsg_WaiteType_leave) {
            ctx.sendError(kConditionError, "Not everyone in the team is ready.");
            return true;
        }
    }
    // The duel is fought on the arena's grounds by everyone left in the team, split into two sides.
    std::vector<int> fighters;
    for (const Member& member : team->members)
        if (member.state != FriendMsg_WaiteType_leave) fighters.push_back(member.id);
    const bool practice = team->kind == FriendMsg_PkType_practice;
    sandbox::World& world = ctx.world();
    sandbox::arena::Arena& arena = sandbox::arena::Arena::of(world);
    // The arena is asked before anyone is told and before the team is erased, so after a refusal
    // the team still stands and the leader can try again.
    if (const std::string refusal = arena.duelRefusal(world, fighters); !refusal.empty()) {
        ctx.sendError(kConditionError, refusal);
        return true;
    }
    // The members hear that the duel begins, then the arena's battle begins for them.
    FriendMsg began;
    began.set_type(FriendMsg_Type_fightBegin);
    began.set_pktype(team->kind);
    for (const int id : fighters)
        if (id != me.id) push(world, id, began);
    ctx.send(MessageType::Friend, began);
    // `team` points to nothing after this line. The kind and the fighters' ids were copied
    // beforehand, and the arena works from those copies.
    teamsOf(world).erase(me.id); // the team has gone into its fight
    arena.duel(world, fighters, practice);
    return true;
}

bool onFriend(sandbox::Context& ctx, const FriendMsg& msg) {
    sandbox::Account* account = ctx.account();
    if (!account) return false;
    sandbox::Account& me = *account;
    // Stamped before the type is looked at, so any friend message, even a plain list request,
    // renews the time that awaySeconds counts from.
    me.setInt(kFeature, "seen", static_cast<int>(ctx.world().now()));
    switch (msg.type()) {
    case FriendMsg_Type_list:
        ctx.send(MessageType::Friend, fullList(ctx.world(), me));
        return true;
    case FriendMsg_Type_fInfo:
        return onLookUp(ctx, msg.friendid());
    case FriendMsg_Type_add:
        return onAdd(ctx, me, msg.friendid());
    case FriendMsg_Type_QUA_ADD_RECOMMEND:
        return onAdd(ctx, me, msg.friendid(), FriendMsg_Type_QUA_ADD_RECOMMEND);
    case FriendMsg_Type_agree:
        return onAnswer(ctx, me, msg.friendid(), true);
    case FriendMsg_Type_refuse:
        return onAnswer(ctx, me, msg.friendid(), false);
    case FriendMsg_Type_delect:
        return onDelete(ctx, me, msg.friendid());
    case FriendMsg_Type_sponsorFight:
        return onAskPk(ctx, me, msg);
    case FriendMsg_Type_agreeFight:
        return onAgreePk(ctx, me, msg.friendid());
    case FriendMsg_Type_fightRefuseJoin:
        return onLeaveOrRefuse(ctx, me, msg);
    case FriendMsg_Type_fightReady:
        return onReady(ctx, me, true);
    case FriendMsg_Type_fightCancelReady:
        return onReady(ctx, me, false);
    case FriendMsg_Type_fightBegin:
        return onBegin(ctx, me);
    case FriendMsg_Type_fightDissolveNotice: {
        Team* team = teamOf(ctx.world(), me.id);
        // Only the leader can dissolve the team. Anyone else gets the same reply, but nothing
        // changes.
        if (team && team->leader == me.id) dissolve(ctx.world(), me.id);
        FriendMsg reply;
        reply.set_type(FriendMsg_Type_fightDissolveNotice);
        ctx.send(MessageType::Friend, reply);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

// Friends and duel teams share a single message type, so one handler is enough.
KV_SANDBOX_FEATURE(friend) {
    registry.onMessage<FriendMsg>(MessageType::Friend, onFriend);
}
