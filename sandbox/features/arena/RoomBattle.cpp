/*
 * Plays the fight inside a room turn by turn, each fighter being a side of his own. What the
 * fighter in turn sends is relayed to the room, and his skills and hits go through the shared
 * rules, whose callbacks gather results in room.reports. rule turns those into damage, blood, buff
 * and attribute messages, lets the fallen leave and has swap hand the turn on. tick moves things
 * along when no message does: it opens the first turn with company, passes on turns that ran out
 * and ends battles out of time. Turns are indexes into room.fighters, so they shift when someone
 * leaves.
 */
#include "sandbox/features/arena/RoomReferee.h"

#include <algorithm>

#include "cscommon/battle/HeroAgent.h"
#include "sandbox/Feature.h"
#include "sandbox/Session.h"
#include "sandbox/World.h"

namespace sandbox::rooms {
namespace {

using cscommon::MessageType;
using Msg = QualiyingBattleMsg;

// Resting places and angles arrive multiplied by this: a posx of 7200000 is read as 720.
constexpr float kWire = 10000.0f;

} // namespace

// ---------------------------------------------------------------- the battle

Msg::QuaRolePkInfoMsg Rooms::entryOf(const RoomFighter& f, bool withHero) const {
    // The agent number doubles as the team, since no two fighters of a room share one. The hero
    // record goes along where a client has to set the fighter up, not with a score or an exit.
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

// The whole state of a room for one client. The room must have a fighter, because room.turn is
// used as an index without a check.
Msg Rooms::snapshot(World& world, const Room& room, int type) const {
    Msg msg = ofType(static_cast<Msg::Type>(type));
    msg.set_celluid(room.uid);
    msg.set_pvpbg(kBackground);
    msg.set_curcontroler(room.fighters[room.turn].roleId);
    msg.set_curroundnum(room.round);
    // Seconds left, but at least 1: with turns of 20 seconds, 8 seconds in gives 12, and 22
    // seconds in, within the grace time, still gives 1.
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

// Someone without a session just misses the message; nothing is kept for him.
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
    // A message that names a round must name the running one, so a late one from a turn already
    // handed on is dropped; 0 counts as naming none.
    if (msg.curroundnum() != 0 && msg.curroundnum() != room.round) return;
    switch (msg.type()) {
    case Msg::START:
    case Msg::MOVE:
        sendToRoom(world, room, msg, roleId);
        break;
    case Msg::CRASH: {
        // The first crash pair is repeated in the message's own two fields; a message without
        // pairs goes out as it came.
        Msg out = msg;
        if (out.rolecrash_size() > 0) {
            out.set_crashactive(out.rolecrash(0).attackid());
            out.set_crashunactive(out.rolecrash(0).beattackid());
        }
        sendToRoom(world, room, out, roleId);
        break;
    }
    case Msg::POSITION:
        // The fighter in turn may report resting places for any of the heroes, not just his own;
        // ids of nobody in the fight are skipped.
        for (const auto& pos : msg.posinfo()) {
            const int i = room.indexOfRole(pos.roleid());
            if (i < 0) continue;
            RoomFighter& f = room.fighters[i];
            f.x = pos.posx() / kWire;
            f.y = pos.posy() / kWire;
            f.angle = pos.angle() / kWire;
            // The rules' hero holds a second copy of the place, and the two have to change
            // together.
            if (cscommon::HeroAgent* agent = room.rules->getHero(f.agent)) {
                agent->x = f.x;
                agent->y = f.y;
            }
        }
        sendToRoom(world, room, msg); // every client sets the resting places, the mover's too
        break;
    case Msg::SKILL: {
        // Built anew from the room's own uid, turn and round; just the skill id is taken from the
        // client.
        Msg used = ofType(Msg::SKILL);
        used.set_celluid(room.uid);
        used.set_curcontroler(roleId);
        used.set_skillid(msg.skillid());
        used.set_curroundnum(room.round);
        sendToRoom(world, room, used);
        room.rules->setCurHero(room.fighters[from].agent);
        // Whatever the rules report during a skill waits in room.reports for the next ATTACK that
        // is ruled. room.ruled stays as it is, so the turn's attack can still follow.
        room.rules->onSkill(room.fighters[from].agent, msg.skillid(), 1);
        break;
    }
    case Msg::ATTACK:
        // One ATTACK is ruled in a turn: rule sets the flag and swap clears it.
        if (!room.ruled) rule(world, room, msg);
        break;
    default:
        break;
    }
}

// The order matters: the hits are relayed before their results, the reports are translated from
// agent numbers to role ids while everyone is still listed, and then the fallen leave, which takes
// them out of both the rules and the list.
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
        // For a pair named twice both hits are relayed, but the rules get the later one's list.
        categories.assign(hit.attackpos().begin(), hit.attackpos().end());
    }
    sendToRoom(world, room, hits);
    rules.setCurHero(room.fighters[striker].agent);
    if (!positions.empty()) {
        rules.setAttackPosList(positions);
        rules.onAttack();
    }
    // The round ends in the rules even when nobody was hit, so a launch that missed closes the
    // turn too.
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
        // Points go by the report, not by the size of the loss: two heroes hurt once each give
        // twice kHitScore. The striker's own losses give nothing.
        if (change < 0 && i != striker) room.fighters[striker].score += kHitScore;
    }
    for (auto buff : room.reports.buffs) {
        const int i = room.indexOfAgent(buff.roleid());
        if (i < 0) continue;
        // Until here the field holds the agent number the rules' callback put there.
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
        // The report names just the attribute and its value is read now, so two reports of one
        // attribute carry the same final value.
        attr->set_val(hero->current(static_cast<cscommon::AttributeId>(id)));
    }
    // Emptied before the fallen leave: leave may call swap, and what the rules report as the next
    // round begins has to be kept for the next ruling.
    room.reports = {};
    // Indexes would not do here, because each leave erases an entry and moves those behind it.
    std::vector<int> fallen; // role ids
    for (RoomFighter& f : room.fighters) {
        cscommon::HeroAgent* hero = rules.getHero(f.agent);
        // A fighter the rules do not know counts as having no blood, and so falls.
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
        // Both are looked up anew for each of the fallen, since the indexes shift and the striker
        // may have left by now. A striker who fell himself is nobody's kill.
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
    // When the striker fell, leave has handed his turn on already; a second swap would skip a
    // fighter.
    if (fallen.empty() || std::find(fallen.begin(), fallen.end(), strikerRole) == fallen.end())
        swap(world, room);
}

void Rooms::swap(World& world, Room& room) {
    // Without fighters the remainder below would divide by zero.
    if (room.fighters.empty()) return;
    room.swapAt = 0;
    // Wraps round: of three fighters, index 2 is followed by 0. A lone fighter follows himself.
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

// ---------------------------------------------------------------- the clock

void Rooms::tick(World& world) {
    const std::int64_t now = world.now();
    // Walks a copy, whose shared pointers keep each room alive, because closeIfWon can erase a
    // room from _rooms in the middle of the loop.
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
                // Chosen afresh each time, since leave erases from the list. Of scores 30, 10 and
                // 20, the 10 goes first, then the 20, and closeIfWon sends out the 30; of equal
                // scores the one earlier in the list goes first.
                const auto lowest = std::min_element(
                    room->fighters.begin(), room->fighters.end(),
                    [](const RoomFighter& a, const RoomFighter& b) { return a.score < b.score; });
                leave(world, *room, static_cast<int>(lowest - room->fighters.begin()), -1, Msg::EXIT_FIGHT);
            }
            closeIfWon(world, *room);
        } else if (now - room->turnStarted > kRoundSeconds + kRoundGraceSeconds) {
            // The comparison is strict: with 20 seconds and 3 of grace, the turn passes at 24.
            swap(world, *room);
        }
    }
}

} // namespace sandbox::rooms
