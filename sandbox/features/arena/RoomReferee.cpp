/*
 * Keeps the list of rooms and handles coming and going, while battle, rule and tick play the
 * turns. handle passes each client message to its method; create and enter check a player with
 * fighterFor, take his token and place him with seat, which also puts his hero into the room's
 * rules. Every way out of a fight goes through leave, after which closeIfWon decides whether the
 * room ends. People in a room are told by sendToRoom, and changes to the list go to every session
 * by tellChange. Rooms are held by shared pointers, and code that may close one has to hold its
 * own.
 */
#include "sandbox/features/arena/RoomReferee.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cscommon/battle/HeroAgent.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/Session.h"
#include "sandbox/World.h"
#include "sandbox/features/arena/ArenaReferee.h"
#include "sandbox/features/pve/PveAccount.h"

namespace sandbox::rooms {
namespace {

using cscommon::MessageType;
using Msg = QualiyingBattleMsg;

constexpr int kConditionError = 2;

// Where the n-th seat of a room is: round the field's centre, every hero standing upright.
void seatAt(int seat, RoomFighter& f) {
    // Seat 0 is at the centre's x and the centre's y less the radius, and the others follow at
    // equal angles. With six seats that is 60 degrees apiece, so seat 3 lies opposite, at the
    // centre's y plus the radius.
    const float turn = 2 * std::numbers::pi_v<float> * static_cast<float>(seat) / kRoomSeats;
    f.x = kFieldCentreX + kSeatRadius * std::sin(turn);
    f.y = kFieldCentreY - kSeatRadius * std::cos(turn);
    f.angle = 0;
}

// One iron-blood token goes with every entry as a fighter.
void spendToken(Context& ctx) {
    Account& account = *ctx.account();
    // The count stops at 0. The client is sent the new total, not the change. Callers have had
    // fighterFor check for a token beforehand.
    account.role.tieXueLing = std::max(0, account.role.tieXueLing - 1);
    RoleMsg role;
    role.set_type(RoleMsg::TIEXUELING);
    role.set_tiexueling(account.role.tieXueLing);
    ctx.send(MessageType::Role, role);
    ctx.changed();
}

} // namespace

Msg ofType(Msg::Type type) {
    Msg msg;
    msg.set_type(type);
    return msg;
}

void fillWatcher(Msg::RoleConfigInfoMsg& out, const RoomWatcher& w) {
    out.set_roleid(w.roleId);
    out.set_rolename(w.name);
    out.set_roleheadicon(w.headIcon);
}

// Gives -1 for anyone not fighting, watchers included. An index holds until the next leave, which
// moves the later fighters down by one.
int Room::indexOfRole(int roleId) const {
    for (std::size_t i = 0; i < fighters.size(); ++i)
        if (fighters[i].roleId == roleId) return static_cast<int>(i);
    return -1;
}

// An agent number stays with its fighter while his index shifts, so the rules' reports are traced
// back to him through it.
int Room::indexOfAgent(int agent) const {
    for (std::size_t i = 0; i < fighters.size(); ++i)
        if (fighters[i].agent == agent) return static_cast<int>(i);
    return -1;
}

bool Room::isWatcher(int roleId) const {
    return std::any_of(watchers.begin(), watchers.end(),
                       [roleId](const RoomWatcher& w) { return w.roleId == roleId; });
}

Rooms& Rooms::of(World& world) {
    // The slot has no type of its own. The shared_ptr<void> still destroys a real Rooms, but the
    // cast below is right just as long as nothing else is stored under this key.
    std::shared_ptr<void>& slot = world.featureState("rankedRooms");
    if (!slot) slot = std::make_shared<Rooms>();
    return *static_cast<Rooms*>(slot.get());
}

// Hands out a shared pointer, so the caller can keep the room alive through a close; null when no
// room has that uid.
std::shared_ptr<Room> Rooms::find(int uid) {
    for (auto& room : _rooms)
        if (room->uid == uid) return room;
    return nullptr;
}

// Fighting and watching both count, which is how create, enter and watch keep a player to one
// room. The plain pointer does not keep the room alive, so it must not be held across a close.
const Room* Rooms::roomOf(int roleId) const {
    for (const auto& room : _rooms)
        if (room->indexOfRole(roleId) >= 0 || room->isWatcher(roleId)) return room.get();
    return nullptr;
}

// ---------------------------------------------------------------- the room list

Msg Rooms::roomList() const {
    Msg msg = ofType(Msg::GET_ALL_CELLCFGINFO);
    for (const auto& room : _rooms) {
        auto* cell = msg.add_allcellcfginfo();
        cell->set_celluid(room->uid);
        cell->set_celllevel(room->elite ? Msg::q_Elite : Msg::q_Nomal);
        cell->set_curfightnum(static_cast<int>(room->fighters.size()));
        cell->set_curwatchnum(static_cast<int>(room->watchers.size()));
        cell->set_isfight(!room->fighters.empty());
    }
    return msg;
}

void Rooms::list(Context& ctx) {
    ctx.send(MessageType::QualiyingBattle, roomList());
}

void Rooms::tellEveryone(World& world, const Msg& msg) {
    world.forEachSession([&](int, Session& session) { session.send(MessageType::QualiyingBattle, msg); });
}

// For c_Create the room must be in _rooms already, because the list is built here. Any other
// change names just the room and the kind of change.
void Rooms::tellChange(World& world, int roomUid, Msg::CellInfoChangedType change) {
    Msg msg = ofType(Msg::CELLCFGINFO_CHANGED);
    msg.set_cellchangedtype(change);
    msg.set_celluid(roomUid);
    if (change == Msg::c_Create) {
        // A new room comes with the whole list, itself last.
        Msg all = roomList();
        *msg.mutable_allcellcfginfo() = all.allcellcfginfo();
    }
    tellEveryone(world, msg);
}

// ---------------------------------------------------------------- coming and going

bool Rooms::fighterFor(Context& ctx, const Room& room, int heroUid, RoomFighter& out, std::string& refusal) {
    // Fills out when every check has passed; on false, refusal holds the text for the player.
    // Nothing is spent here, and seat still has to give the fighter his agent number and place.
    Account& account = *ctx.account();
    if (account.role.tieXueLing <= 0) {
        refusal = "You hold no iron-blood token.";
        return false;
    }
    auto hero = account.heroes.find(heroUid);
    if (hero == account.heroes.end()) {
        refusal = "That hero is not yours.";
        return false;
    }
    HeroMsg record = decodeRecord<HeroMsg>(hero->second);
    // One comparison covers both refusals. With the limit at 30, a level 30 hero in a normal room
    // gives true against false and is refused, and a level 29 hero in an elite room gives false
    // against true.
    if ((record.level() >= kEliteLevel) != room.elite) {
        refusal = room.elite ? "An elite room takes heroes of level 30 and above."
                             : "A normal room takes heroes below level 30.";
        return false;
    }
    // This has to come before the blood is read below, because the stored record carries no battle
    // attributes.
    arena::rateHero(record);
    out.roleId = account.id;
    out.name = account.role.name;
    out.headIcon = account.role.headIcon;
    out.hero = record;
    out.blood = out.bloodMax = static_cast<int>(record.xue());
    return true;
}

// Needs room.rules to be set up and f filled by fighterFor. The fighter is moved into the list, so
// callers read the seated one from room.fighters.back().
void Rooms::seat(World& world, Room& room, RoomFighter f) {
    // The first free seat of the six.
    std::vector<bool> taken(kRoomSeats, false);
    for (const RoomFighter& other : room.fighters)
        for (int s = 0; s < kRoomSeats; ++s) {
            RoomFighter probe;
            seatAt(s, probe);
            // A seat is taken while somebody stands less than 1 unit from it on both axes, whoever
            // sat there first. A hero who has been moved away frees his seat.
            if (std::abs(probe.x - other.x) < 1 && std::abs(probe.y - other.y) < 1) taken[s] = true;
        }
    const int free = static_cast<int>(std::find(taken.begin(), taken.end(), false) - taken.begin());
    // The remainder keeps the seat in range: were none free, the search would give kRoomSeats,
    // which becomes seat 0.
    seatAt(free % kRoomSeats, f);
    // Counts up and is not given out again when a fighter leaves, so in one room a number means
    // one fighter for good.
    f.agent = room.nextAgent++;
    // Every fighter is a side of his own.
    arena::enterRules(*room.rules->addHero(f.agent, f.agent), f.hero, f.blood, f.bloodMax, f.x, f.y);
    room.met.insert(f.roleId);
    room.fighters.push_back(std::move(f));
    // This does not fall when fighters leave, which lets closeIfWon tell a won fight from a
    // creator still alone.
    room.mostFighters = std::max(room.mostFighters, room.fighters.size());
    // The first fighter opens the first round; later ones join while a turn is running.
    if (room.fighters.size() == 1) {
        room.turn = 0;
        room.turnStarted = world.now();
        room.rules->setCurHero(room.fighters[0].agent);
        room.rules->onRoundBegin();
    }
}

void Rooms::create(Context& ctx, const Msg& msg) {
    World& world = ctx.world();
    const int roleId = ctx.account()->id;
    if (roomOf(roleId)) {
        ctx.sendError(kConditionError, "You are in a room already.");
        return;
    }
    auto room = std::make_shared<Room>();
    // The uid is used up even when the hero is refused below, so gaps between rooms are normal.
    room->uid = _nextUid++;
    // Anything other than q_Nomal makes an elite room.
    room->elite = msg.celllevel() != Msg::q_Nomal;
    RoomFighter creator;
    std::string refusal;
    if (!fighterFor(ctx, *room, msg.fightherouid(), creator, refusal)) {
        ctx.sendError(kConditionError, refusal);
        return;
    }
    arena::readyBattleRules(world);
    room->rules = std::make_unique<cscommon::RoundMgr>();
    // The callbacks keep a plain pointer into the Room, so the Room must stay at this address:
    // pass the shared pointer about, and do not copy or move the Room itself.
    RuleReports* reports = &room->reports; // the rules live no longer than their room
    room->rules->registerHeroHpChanged(
        [reports](int uid, int change, int, bool, int) { reports->blood.emplace_back(uid, change); });
    room->rules->registerHeroBuffChanged([reports](int uid, bool added, const std::string& buffId) {
        Msg::QualiyingBattleBuffMsg buff;
        // This is the rules' agent number for now; rule puts the role id in its place before
        // sending.
        buff.set_roleid(uid);
        buff.set_buffid(buffId);
        buff.set_isadd(added);
        reports->buffs.push_back(buff);
    });
    room->rules->registerHeroAttribChanged([reports](int uid, cscommon::AttributeId id) {
        reports->attributes.emplace_back(uid, static_cast<int>(id));
    });
    room->begun = world.now();
    // Paid after the last check that can refuse the room.
    spendToken(ctx);
    seat(world, *room, std::move(creator));
    // Drops whatever the rules reported while the hero was put in and the round begun, so it does
    // not go out with the first ruled attack.
    room->reports = {};
    _rooms.push_back(room);
    // The creator's battle begins at once; everybody hears of the new room.
    ctx.send(MessageType::QualiyingBattle, snapshot(world, *room, Msg::BEGIN));
    tellChange(world, room->uid, Msg::c_Create);
}

void Rooms::fightInfo(Context& ctx, const Msg& msg) {
    std::shared_ptr<Room> room = find(msg.celluid());
    // snapshot needs a fighter to name as the one in turn, so an empty room is answered as closed.
    // The asker does not have to be in the room.
    if (!room || room->fighters.empty()) {
        ctx.sendError(kConditionError, "That room has closed.");
        return;
    }
    ctx.send(MessageType::QualiyingBattle, snapshot(ctx.world(), *room, Msg::GET_CELL_FIGHT_INFO));
}

void Rooms::enter(Context& ctx, const Msg& msg) {
    World& world = ctx.world();
    const int roleId = ctx.account()->id;
    std::shared_ptr<Room> room = find(msg.celluid());
    if (!room || room->fighters.empty()) {
        ctx.sendError(kConditionError, "That room has closed.");
        return;
    }
    if (room->indexOfRole(roleId) >= 0) return; // in already
    const Room* elsewhere = roomOf(roleId);
    if (elsewhere && elsewhere != room.get()) {
        ctx.sendError(kConditionError, "You are in another room.");
        return;
    }
    if (static_cast<int>(room->fighters.size()) >= kRoomSeats) {
        ctx.sendError(kConditionError, "That room is full.");
        return;
    }
    RoomFighter fighter;
    std::string refusal;
    // Checked before he stops watching, so a refused hero costs no token and leaves him a watcher.
    if (!fighterFor(ctx, *room, msg.fightherouid(), fighter, refusal)) {
        ctx.sendError(kConditionError, refusal);
        return;
    }
    if (room->isWatcher(roleId)) {
        // A watcher who joins the fight stops watching first.
        Msg gone = ofType(Msg::EXIT_WATCH);
        gone.set_celluid(room->uid);
        for (const RoomWatcher& w : room->watchers)
            if (w.roleId == roleId) fillWatcher(*gone.add_watchinfo(), w);
        // Sent before the erase, so he gets the message as well.
        sendToRoom(world, *room, gone);
        std::erase_if(room->watchers, [roleId](const RoomWatcher& w) { return w.roleId == roleId; });
        tellChange(world, room->uid, Msg::c_ExitWathc);
    }
    spendToken(ctx);
    seat(world, *room, std::move(fighter));
    const RoomFighter& f = room->fighters.back();
    Msg entered = ofType(Msg::ENTER_FIGHT);
    entered.set_celluid(room->uid);
    *entered.add_baseinfo() = entryOf(f, true);
    auto* pos = entered.add_posinfo();
    pos->set_roleid(f.roleId);
    pos->set_posx(f.x);
    pos->set_posy(f.y);
    pos->set_angle(f.angle);
    auto* hp = entered.add_hpinfo();
    hp->set_roleid(f.roleId);
    hp->set_curhp(f.blood);
    hp->set_maxhp(f.bloodMax);
    // The newcomer is added behind the others, so the running turn keeps its index; he learns
    // whose it is and how long it still lasts.
    entered.set_curcontroler(room->fighters[room->turn].roleId);
    entered.set_curroundnum(room->round);
    entered.set_swaponetime(std::max(1, kRoundSeconds - static_cast<int>(world.now() - room->turnStarted)));
    sendToRoom(world, *room, entered);
    tellChange(world, room->uid, Msg::c_NewFightRole);
    // A fighter who stood alone could not begin his turn: company opens the next one, once the newcomer's
    // client has set the battle up.
    if (room->fighters.size() == 2) room->swapAt = world.now() + kCompanySeconds;
}

void Rooms::watch(Context& ctx, const Msg& msg) {
    World& world = ctx.world();
    const Account& account = *ctx.account();
    std::shared_ptr<Room> room = find(msg.celluid());
    if (!room || room->fighters.empty()) {
        ctx.sendError(kConditionError, "That room has closed.");
        return;
    }
    // Asking again is ignored without an error.
    if (room->isWatcher(account.id) || room->indexOfRole(account.id) >= 0) return;
    if (roomOf(account.id)) {
        ctx.sendError(kConditionError, "You are in another room.");
        return;
    }
    if (static_cast<int>(room->watchers.size()) >= kRoomSeats) {
        ctx.sendError(kConditionError, "Nobody more can watch that room.");
        return;
    }
    // Added before the message goes out, so he gets it too.
    room->watchers.push_back({account.id, account.role.name, account.role.headIcon});
    Msg came = ofType(Msg::WATCH_FIGHT);
    came.set_celluid(room->uid);
    fillWatcher(*came.add_watchinfo(), room->watchers.back());
    sendToRoom(world, *room, came);
    tellChange(world, room->uid, Msg::c_NewWatchFight);
}

void Rooms::exitWatch(World& world, Room& room, int roleId) {
    auto w = std::find_if(room.watchers.begin(), room.watchers.end(),
                          [roleId](const RoomWatcher& one) { return one.roleId == roleId; });
    if (w == room.watchers.end()) return;
    Msg gone = ofType(Msg::EXIT_WATCH);
    gone.set_celluid(room.uid);
    fillWatcher(*gone.add_watchinfo(), *w);
    sendToRoom(world, room, gone); // he hears it too: his watching ends
    room.watchers.erase(w);
    tellChange(world, room.uid, Msg::c_ExitWathc);
}

// When one of two fighters goes, closeIfWon finds a single one in a room that has held two, sends
// him out as well and closes the room. The caller must hold a shared pointer to it.
void Rooms::exitFight(World& world, Room& room, int roleId) {
    const int i = room.indexOfRole(roleId);
    if (i < 0) return;
    leave(world, room, i, -1, Msg::EXIT_FIGHT);
    closeIfWon(world, room);
}

// Tells and pays the fighter at index, takes him out of the rules and the list, tells the others
// and sets the turn right. killer is an index from before the removal, or -1 for none, and ownType
// is the type of the message he gets himself. Closing the room is left to the callers.
void Rooms::leave(World& world, Room& room, int index, int killer, int ownType) {
    // A copy, because the entry is erased below while its name, score and agent number are still
    // needed.
    const RoomFighter f = room.fighters[index];
    const bool hadTurn = room.turn == index;
    const int roleExp = kBaseRoleExp + kRoleExpPerKill * f.kills;
    const int heroExp = kBaseHeroExp + kHeroExpPerKill * f.kills;
    // His own end: his score, kills and gains, and whom he may follow.
    Msg own = ofType(static_cast<Msg::Type>(ownType));
    own.set_celluid(room.uid);
    auto entry = entryOf(f, false);
    entry.set_roleexp(roleExp);
    entry.set_heroexp(heroExp);
    *own.add_baseinfo() = entry;
    int offered = 0;
    // Those who have already left still count. He himself and ids without an account are passed
    // over, and the list stops at kRecommended.
    for (int roleId : room.met) {
        if (roleId == f.roleId || offered == kRecommended) continue;
        const Account* other = world.accounts().findById(roleId);
        if (!other) continue;
        auto* r = own.add_recommendfollow();
        r->set_roleid(roleId);
        r->set_rolename(other->role.name);
        r->set_roleheadicon(other->role.headIcon);
        ++offered;
    }
    // The gains need a Context of his own, since this often runs within another player's message
    // or in tick. Without a session he gets neither pay nor message.
    if (Session* session = world.sessionOf(f.roleId)) {
        Context ctx(world, *session);
        pve::Payout payout(ctx);
        payout.addRoleExp(roleExp);
        payout.addHeroExp(f.hero.uid(), heroExp);
        payout.flushRole();
        ctx.changed();
        session->send(MessageType::QualiyingBattle, own);
    }
    room.rules->delHero(f.agent);
    room.fighters.erase(room.fighters.begin() + index);
    // The others see him fall or go; a killer's score grows by the kill.
    Msg seen = ofType(Msg::EXIT_FIGHT);
    seen.set_celluid(room.uid);
    *seen.add_baseinfo() = entryOf(f, false);
    if (killer >= 0) {
        // killer was counted before the erase: with index 1 gone, a killer at 3 now stands at 2,
        // while one at 0 stays there.
        const RoomFighter& k = room.fighters[killer > index ? killer - 1 : killer];
        seen.set_lastattackroleuid(k.roleId);
        seen.set_lastattackrolename(k.name);
        seen.set_lastattackrolecurscore(kKillScore);
        Msg died = ofType(Msg::ROLE_DIE);
        died.set_celluid(room.uid);
        *died.add_baseinfo() = entryOf(f, false);
        sendToRoom(world, room, died);
    }
    sendToRoom(world, room, seen);
    tellChange(world, room.uid, Msg::c_ExitFight);
    // With nobody left there is no turn to pass, and left would be 0 in the remainder below.
    if (room.fighters.empty()) return;
    const int left = static_cast<int>(room.fighters.size());
    // Keeps the turn with the same fighter: if it was at 3 and index 1 has gone, he is now at 2.
    if (room.turn > index) --room.turn;
    // swap adds one, so the turn is first set one short. Of four fighters let index 1 go: left is
    // 3, (1 + 3 - 1) % 3 is 0, and swap makes it 1, where the next fighter now stands. If index 3
    // goes, 5 % 3 is 2 and swap wraps to 0.
    if (hadTurn) {
        // His turn goes to the one after him.
        room.turn = (index + left - 1) % left;
        swap(world, room);
    }
}

void Rooms::closeIfWon(World& world, Room& room) {
    // The caller keeps the room alive: closing drops the list's hold on it.
    if (room.fighters.size() > 1) return;
    if (room.fighters.size() == 1 && room.mostFighters < 2) return;          // its creator waits for company
    if (room.fighters.size() == 1) leave(world, room, 0, -1, Msg::ROLE_DIE); // the last one standing
    // The watchers' battle ends with a ROLE_DIE that names nobody.
    Msg over = ofType(Msg::ROLE_DIE);
    over.set_celluid(room.uid);
    // No fighter is left by now, so this reaches just the watchers, who are then dropped without
    // an EXIT_WATCH.
    sendToRoom(world, room, over);
    room.watchers.clear();
    close(world, room);
}

void Rooms::close(World& world, const Room& room) {
    // Copied first, because the erase destroys the room if the list held the last pointer to it,
    // and the uid is needed afterwards.
    const int uid = room.uid;
    std::erase_if(_rooms, [uid](const std::shared_ptr<Room>& r) { return r->uid == uid; });
    tellChange(world, uid, Msg::c_DelCell);
}

// ---------------------------------------------------------------- the messages

bool Rooms::handle(Context& ctx, const Msg& msg) {
    World& world = ctx.world();
    const int roleId = ctx.account()->id;
    // True means the message type belongs to the rooms, even when the request was refused or its
    // room was not found; false means nothing was done with it here.
    switch (msg.type()) {
    case Msg::GET_ALL_CELLCFGINFO:
        list(ctx);
        return true;
    case Msg::CREATE_QUALIYINGCELL:
        create(ctx, msg);
        return true;
    case Msg::GET_CELL_FIGHT_INFO:
        fightInfo(ctx, msg);
        return true;
    case Msg::ENTER_FIGHT:
        enter(ctx, msg);
        return true;
    case Msg::WATCH_FIGHT:
        watch(ctx, msg);
        return true;
    case Msg::EXIT_WATCH:
        if (auto room = find(msg.celluid())) exitWatch(world, *room, roleId);
        return true;
    case Msg::EXIT_FIGHT:
        if (auto room = find(msg.celluid())) exitFight(world, *room, roleId);
        return true;
    case Msg::START:
    case Msg::MOVE:
    case Msg::POSITION:
    case Msg::ATTACK:
    case Msg::SKILL:
    case Msg::CRASH:
        if (auto room = find(msg.celluid())) battle(ctx, *room, msg); // kept alive should it close
        return true;
    default:
        return false;
    }
}

void Rooms::dropped(World& world, int roleId) {
    // Walks a copy, since exitFight can close the room and erase it from _rooms; the copy also
    // keeps that room alive until the calls return.
    for (const auto& room : std::vector(_rooms)) {
        if (room->isWatcher(roleId)) exitWatch(world, *room, roleId);
        if (room->indexOfRole(roleId) < 0) continue;
        // A lost connection ends his fight at once, just as if he had asked to leave, and may
        // close the room.
        exitFight(world, *room, roleId);
    }
}

} // namespace sandbox::rooms
