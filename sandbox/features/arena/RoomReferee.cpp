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

constexpr float kWire = 10000.0f;
constexpr int kConditionError = 2;

// Where the n-th seat of a room is: round the field's centre, every hero standing upright.
void seatAt(int seat, RoomFighter& f) {
    const float turn = 2 * std::numbers::pi_v<float> * static_cast<float>(seat) / kRoomSeats;
    f.x = kFieldCentreX + kSeatRadius * std::sin(turn);
    f.y = kFieldCentreY - kSeatRadius * std::cos(turn);
    f.angle = 0;
}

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

// One iron-blood token goes with every entry as a fighter.
void spendToken(Context& ctx) {
    Account& account = *ctx.account();
    account.role.tieXueLing = std::max(0, account.role.tieXueLing - 1);
    RoleMsg role;
    role.set_type(RoleMsg::TIEXUELING);
    role.set_tiexueling(account.role.tieXueLing);
    ctx.send(MessageType::Role, role);
    ctx.changed();
}

} // namespace

int Room::indexOfRole(int roleId) const {
    for (std::size_t i = 0; i < fighters.size(); ++i)
        if (fighters[i].roleId == roleId) return static_cast<int>(i);
    return -1;
}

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
    std::shared_ptr<void>& slot = world.featureState("rankedRooms");
    if (!slot) slot = std::make_shared<Rooms>();
    return *static_cast<Rooms*>(slot.get());
}

std::shared_ptr<Room> Rooms::find(int uid) {
    for (auto& room : _rooms)
        if (room->uid == uid) return room;
    return nullptr;
}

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
    if ((record.level() >= kEliteLevel) != room.elite) {
        refusal = room.elite ? "An elite room takes heroes of level 30 and above."
                             : "A normal room takes heroes below level 30.";
        return false;
    }
    arena::rateHero(record);
    out.roleId = account.id;
    out.name = account.role.name;
    out.headIcon = account.role.headIcon;
    out.hero = record;
    out.blood = out.bloodMax = static_cast<int>(record.xue());
    return true;
}

void Rooms::seat(World& world, Room& room, RoomFighter f) {
    // The first free seat of the six.
    std::vector<bool> taken(kRoomSeats, false);
    for (const RoomFighter& other : room.fighters)
        for (int s = 0; s < kRoomSeats; ++s) {
            RoomFighter probe;
            seatAt(s, probe);
            if (std::abs(probe.x - other.x) < 1 && std::abs(probe.y - other.y) < 1) taken[s] = true;
        }
    const int free = static_cast<int>(std::find(taken.begin(), taken.end(), false) - taken.begin());
    seatAt(free % kRoomSeats, f);
    f.agent = room.nextAgent++;
    cscommon::HeroAgent* agent = room.rules->addHero(f.agent, f.agent); // every fighter his own side
    auto set = [agent](cscommon::AttributeId id, float v) {
        agent->attribute(id).base = v;
        agent->attribute(id).current = v;
    };
    set(cscommon::AttrOffence, f.hero.gong());
    set(cscommon::AttrDefence, f.hero.fang());
    set(cscommon::AttrCrit, f.hero.minjie());
    set(cscommon::AttrBlood, f.hero.xue());
    agent->bloodMax = f.bloodMax;
    agent->setBloodCur(f.blood);
    agent->x = f.x;
    agent->y = f.y;
    room.met.insert(f.roleId);
    room.fighters.push_back(std::move(f));
    room.mostFighters = std::max(room.mostFighters, room.fighters.size());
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
    room->uid = _nextUid++;
    room->elite = msg.celllevel() != Msg::q_Nomal;
    RoomFighter creator;
    std::string refusal;
    if (!fighterFor(ctx, *room, msg.fightherouid(), creator, refusal)) {
        ctx.sendError(kConditionError, refusal);
        return;
    }
    arena::readyBattleRules(world);
    room->rules = std::make_unique<cscommon::RoundMgr>();
    RuleReports* reports = &room->reports; // the rules live no longer than their room
    room->rules->registerHeroHpChanged(
        [reports](int uid, int change, int, bool, int) { reports->blood.emplace_back(uid, change); });
    room->rules->registerHeroBuffChanged([reports](int uid, bool added, const std::string& buffId) {
        Msg::QualiyingBattleBuffMsg buff;
        buff.set_roleid(uid);
        buff.set_buffid(buffId);
        buff.set_isadd(added);
        reports->buffs.push_back(buff);
    });
    room->rules->registerHeroAttribChanged([reports](int uid, cscommon::AttributeId id) {
        reports->attributes.emplace_back(uid, static_cast<int>(id));
    });
    room->begun = world.now();
    spendToken(ctx);
    seat(world, *room, std::move(creator));
    room->reports = {};
    _rooms.push_back(room);
    // The creator's battle begins at once; everybody hears of the new room.
    ctx.send(MessageType::QualiyingBattle, snapshot(world, *room, Msg::BEGIN));
    tellChange(world, room->uid, Msg::c_Create);
}

void Rooms::fightInfo(Context& ctx, const Msg& msg) {
    std::shared_ptr<Room> room = find(msg.celluid());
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
    if (room->isWatcher(account.id) || room->indexOfRole(account.id) >= 0) return;
    if (roomOf(account.id)) {
        ctx.sendError(kConditionError, "You are in another room.");
        return;
    }
    if (static_cast<int>(room->watchers.size()) >= kRoomSeats) {
        ctx.sendError(kConditionError, "Nobody more can watch that room.");
        return;
    }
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

void Rooms::exitFight(World& world, Room& room, int roleId) {
    const int i = room.indexOfRole(roleId);
    if (i < 0) return;
    leave(world, room, i, -1, Msg::EXIT_FIGHT);
    closeIfWon(world, room);
}

void Rooms::leave(World& world, Room& room, int index, int killer, int ownType) {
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
    if (room.fighters.empty()) return;
    const int left = static_cast<int>(room.fighters.size());
    if (room.turn > index) --room.turn;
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
    sendToRoom(world, room, over);
    room.watchers.clear();
    close(world, room);
}

void Rooms::close(World& world, const Room& room) {
    const int uid = room.uid;
    std::erase_if(_rooms, [uid](const std::shared_ptr<Room>& r) { return r->uid == uid; });
    tellChange(world, uid, Msg::c_DelCell);
}

// ---------------------------------------------------------------- the battle

Msg::QuaRolePkInfoMsg Rooms::entryOf(const RoomFighter& f, bool withHero) const {
    Msg::QuaRolePkInfoMsg e;
    e.set_isai(false);
    e.set_roleid(f.roleId);
    e.set_team(f.agent);
    e.set_name(f.name);
    e.set_headicon(f.headIcon);
    e.set_score(f.score);
    e.set_killnum(f.kills);
    e.set_curbekillusername(f.lastKilled);
    if (withHero) *e.mutable_pkheroinfo() = f.hero;
    return e;
}

Msg Rooms::snapshot(World& world, const Room& room, int type) const {
    Msg msg = ofType(static_cast<Msg::Type>(type));
    msg.set_celluid(room.uid);
    msg.set_pvpbg(kBackground);
    msg.set_curcontroler(room.fighters[room.turn].roleId);
    msg.set_curroundnum(room.round);
    msg.set_swaponetime(std::max(1, kRoundSeconds - static_cast<int>(world.now() - room.turnStarted)));
    msg.set_battletotaltime(std::max(1, kBattleSeconds - static_cast<int>(world.now() - room.begun)));
    for (const RoomFighter& f : room.fighters) {
        *msg.add_baseinfo() = entryOf(f, true);
        auto* pos = msg.add_posinfo();
        pos->set_roleid(f.roleId);
        pos->set_posx(f.x);
        pos->set_posy(f.y);
        pos->set_angle(f.angle);
        auto* hp = msg.add_hpinfo();
        hp->set_roleid(f.roleId);
        hp->set_curhp(std::max(0, f.blood));
        hp->set_maxhp(f.bloodMax);
    }
    for (const RoomWatcher& w : room.watchers)
        fillWatcher(*msg.add_watchinfo(), w);
    return msg;
}

void Rooms::sendTo(World& world, int roleId, const Msg& msg) {
    if (Session* session = world.sessionOf(roleId)) session->send(MessageType::QualiyingBattle, msg);
}

void Rooms::sendToRoom(World& world, const Room& room, const Msg& msg, int except) {
    for (const RoomFighter& f : room.fighters)
        if (f.roleId != except) sendTo(world, f.roleId, msg);
    for (const RoomWatcher& w : room.watchers)
        if (w.roleId != except) sendTo(world, w.roleId, msg);
}

void Rooms::battle(Context& ctx, Room& room, const Msg& msg) {
    World& world = ctx.world();
    const int roleId = ctx.account()->id;
    const int from = room.indexOfRole(roleId);
    // Only the fighter whose turn it is acts, in the turn's round.
    if (from < 0 || from != room.turn) return;
    if (msg.curroundnum() != 0 && msg.curroundnum() != room.round) return;
    switch (msg.type()) {
    case Msg::START:
    case Msg::MOVE:
        sendToRoom(world, room, msg, roleId);
        break;
    case Msg::CRASH: {
        Msg out = msg;
        if (out.rolecrash_size() > 0) {
            out.set_crashactive(out.rolecrash(0).attackid());
            out.set_crashunactive(out.rolecrash(0).beattackid());
        }
        sendToRoom(world, room, out, roleId);
        break;
    }
    case Msg::POSITION:
        for (const auto& pos : msg.posinfo()) {
            const int i = room.indexOfRole(pos.roleid());
            if (i < 0) continue;
            RoomFighter& f = room.fighters[i];
            f.x = pos.posx() / kWire;
            f.y = pos.posy() / kWire;
            f.angle = pos.angle() / kWire;
            if (cscommon::HeroAgent* agent = room.rules->getHero(f.agent)) {
                agent->x = f.x;
                agent->y = f.y;
            }
        }
        sendToRoom(world, room, msg); // every client sets the resting places, the mover's too
        break;
    case Msg::SKILL: {
        Msg used = ofType(Msg::SKILL);
        used.set_celluid(room.uid);
        used.set_curcontroler(roleId);
        used.set_skillid(msg.skillid());
        used.set_curroundnum(room.round);
        sendToRoom(world, room, used);
        room.rules->setCurHero(room.fighters[from].agent);
        room.rules->onSkill(room.fighters[from].agent, msg.skillid(), 1);
        break;
    }
    case Msg::ATTACK:
        if (!room.ruled) rule(world, room, msg);
        break;
    default:
        break;
    }
}

void Rooms::rule(World& world, Room& room, const Msg& attack) {
    room.ruled = true;
    cscommon::RoundMgr& rules = *room.rules;
    cscommon::RoundMgr::AttackPositions positions;
    Msg hits = ofType(Msg::ATTACK);
    hits.set_celluid(room.uid);
    const int striker = room.turn;
    for (const auto& hit : attack.attackinfo()) {
        const int a = room.indexOfRole(hit.attackid()), b = room.indexOfRole(hit.beattackid());
        if (a < 0 || b < 0 || a == b) continue;
        *hits.add_attackinfo() = hit;
        auto& categories = positions[{room.fighters[a].agent, room.fighters[b].agent}];
        categories.assign(hit.attackpos().begin(), hit.attackpos().end());
    }
    sendToRoom(world, room, hits);
    rules.setCurHero(room.fighters[striker].agent);
    if (!positions.empty()) {
        rules.setAttackPosList(positions);
        rules.onAttack();
    }
    rules.onRoundEnd();

    Msg damage = ofType(Msg::DAMAGE), blood = ofType(Msg::HP), buffs = ofType(Msg::BUFF),
        attributes = ofType(Msg::ATTRIBUTE);
    for (const auto& [agent, change] : room.reports.blood) {
        const int i = room.indexOfAgent(agent);
        if (i < 0 || change == 0) continue;
        const RoomFighter& f = room.fighters[i];
        auto* d = damage.add_damageinfo();
        d->set_roleid(f.roleId);
        d->set_hpoffset(change);
        d->set_posx(f.x);
        d->set_posy(f.y);
        if (change < 0 && i != striker) room.fighters[striker].score += kHitScore;
    }
    for (auto buff : room.reports.buffs) {
        const int i = room.indexOfAgent(buff.roleid());
        if (i < 0) continue;
        buff.set_roleid(room.fighters[i].roleId);
        *buffs.add_buffinfo() = buff;
    }
    for (const auto& [agent, id] : room.reports.attributes) {
        cscommon::HeroAgent* hero = rules.getHero(agent);
        const int i = room.indexOfAgent(agent);
        if (!hero || i < 0) continue;
        auto* attr = attributes.add_attrinfo();
        attr->set_roleid(room.fighters[i].roleId);
        attr->set_attrid(id);
        attr->set_val(hero->current(static_cast<cscommon::AttributeId>(id)));
    }
    room.reports = {};
    std::vector<int> fallen; // role ids
    for (RoomFighter& f : room.fighters) {
        cscommon::HeroAgent* hero = rules.getHero(f.agent);
        f.blood = hero ? std::max(0, hero->blood) : 0;
        auto* hp = blood.add_hpinfo();
        hp->set_roleid(f.roleId);
        hp->set_curhp(f.blood);
        hp->set_maxhp(f.bloodMax);
        if (f.blood <= 0) fallen.push_back(f.roleId);
    }
    for (Msg* m : {&damage, &blood, &buffs, &attributes})
        m->set_celluid(room.uid);
    if (damage.damageinfo_size() > 0) sendToRoom(world, room, damage);
    sendToRoom(world, room, blood);
    if (buffs.buffinfo_size() > 0) sendToRoom(world, room, buffs);
    if (attributes.attrinfo_size() > 0) sendToRoom(world, room, attributes);

    const int strikerRole = room.fighters[striker].roleId;
    bool killed = false;
    for (int roleId : fallen) {
        const int i = room.indexOfRole(roleId);
        const int k = room.indexOfRole(strikerRole);
        if (i < 0) continue;
        const bool byStriker = k >= 0 && k != i;
        if (byStriker) {
            room.fighters[k].kills += 1;
            room.fighters[k].score += kKillScore;
            room.fighters[k].lastKilled = room.fighters[i].name;
            killed = true;
        }
        leave(world, room, i, byStriker ? k : -1, Msg::ROLE_DIE);
    }
    // Every entry of a score change is a kill the clients announce: only the killer's goes out.
    const int k = room.indexOfRole(strikerRole);
    if (killed && k >= 0) {
        Msg scores = ofType(Msg::ROLE_BASEINFO_CHANGED);
        scores.set_celluid(room.uid);
        *scores.add_baseinfo() = entryOf(room.fighters[k], false);
        sendToRoom(world, room, scores);
    }
    if (room.fighters.size() <= 1 && room.mostFighters >= 2) {
        closeIfWon(world, room);
        return;
    }
    if (fallen.empty() || std::find(fallen.begin(), fallen.end(), strikerRole) == fallen.end())
        swap(world, room);
}

void Rooms::swap(World& world, Room& room) {
    if (room.fighters.empty()) return;
    room.swapAt = 0;
    room.turn = (room.turn + 1) % static_cast<int>(room.fighters.size());
    room.round += 1;
    room.ruled = false;
    room.turnStarted = world.now();
    Msg next = ofType(Msg::SWAP_CONTROL);
    next.set_celluid(room.uid);
    next.set_curcontroler(room.fighters[room.turn].roleId);
    next.set_curroundnum(room.round);
    next.set_swaponetime(kRoundSeconds);
    sendToRoom(world, room, next);
    room.rules->setCurHero(room.fighters[room.turn].agent);
    room.rules->onRoundBegin();
}

// ---------------------------------------------------------------- the messages and the clock

bool Rooms::handle(Context& ctx, const Msg& msg) {
    World& world = ctx.world();
    const int roleId = ctx.account()->id;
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

void Rooms::tick(World& world) {
    const std::int64_t now = world.now();
    for (const auto& room : std::vector(_rooms)) {
        if (room->fighters.size() < 2) {
            room->turnStarted = now; // alone, the creator's turn waits for company
            continue;
        }
        if (room->swapAt && now >= room->swapAt) {
            room->swapAt = 0;
            swap(world, *room);
            continue;
        }
        if (now - room->begun > kBattleSeconds) {
            // Out of time: the fighters leave in score order, the best last, and the room closes.
            while (room->fighters.size() > 1) {
                const auto lowest = std::min_element(
                    room->fighters.begin(), room->fighters.end(),
                    [](const RoomFighter& a, const RoomFighter& b) { return a.score < b.score; });
                leave(world, *room, static_cast<int>(lowest - room->fighters.begin()), -1, Msg::EXIT_FIGHT);
            }
            closeIfWon(world, *room);
        } else if (now - room->turnStarted > kRoundSeconds + kRoundGraceSeconds) {
            swap(world, *room);
        }
    }
}

void Rooms::dropped(World& world, int roleId) {
    for (const auto& room : std::vector(_rooms)) {
        if (room->isWatcher(roleId)) exitWatch(world, *room, roleId);
        if (room->indexOfRole(roleId) < 0) continue;
        exitFight(world, *room, roleId);
    }
}

} // namespace sandbox::rooms
