// What this client tells the server of its own side of a live battle: its pushes, aims, places, attacks,
// crashes, skills, escape and giving up, each a PvpBattleMsg of its own type.
#include "battle/core/BattleGeometry.h"
#include "battle/hud/field/BattleGround.h"
#include "battle/net/PvpBattleInteract.h"
#include "core/net/NetworkMgr.h"
#include "cscommon/MessageType.h"
#include "cscommon/proto/CSMessage.pb.h"

namespace {
constexpr int kWeaponAndBelow = 16; // the body parts a hit may name

// Only scales a number; callers first turn a vector or angle into the server's view. Points go
// through toWire instead, whose result is written into the message as it stands.
float wire(float v) {
    return PvpUtils::toWireNumber(v);
}
} // namespace

void PvpBattleInteract::send(const PvpBattleMsg& msg) {
    NetworkMgr::getInstance()->send(cscommon::MessageType::PvpBattle, msg);
}

// A bare BEGIN with no battle data: the battle is rebuilt from the server's own BEGIN when that
// arrives.
void PvpBattleInteract::sendReCreateBattle() {
    PvpBattleMsg msg;
    msg.set_type(PvpBattleMsg::BEGIN);
    send(msg);
}

void PvpBattleInteract::sendGiveUpBattle() {
    PvpBattleMsg msg;
    msg.set_type(PvpBattleMsg::END);
    send(msg);
}

void PvpBattleInteract::sendCorrectBattle() {
    PvpBattleMsg msg;
    msg.set_type(PvpBattleMsg::UPDATE_PLAYERS);
    send(msg);
}

void PvpBattleInteract::sendSelfPush(PowerInfo push) {
    // vectorC2S changes its argument in place, so it must run before the two wire() calls. The
    // push was taken by value, so the caller's force stays in this client's view. Only the force
    // is sent, not the push point.
    PvpUtils::getInstance()->vectorC2S(push.force);
    PvpBattleMsg msg;
    msg.set_type(PvpBattleMsg::START);
    msg.set_powerx(wire(push.force.x));
    msg.set_powery(wire(push.force.y));
    send(msg);
}

void PvpBattleInteract::sendSelfChangePowerPoint(eng::Vec2 point) {
    const eng::Vec2 w = PvpUtils::getInstance()->toWire(point);
    PvpBattleMsg msg;
    msg.set_type(PvpBattleMsg::MOVE);
    msg.set_powerx(w.x);
    msg.set_powery(w.y);
    send(msg);
}

// Sends one posinfo per place; an empty list still sends a POSITION message, with no entries.
void PvpBattleInteract::sendSelfStopMove(const std::vector<HeroPosInfo>& places) {
    PvpBattleMsg msg;
    msg.set_type(PvpBattleMsg::POSITION);
    for (const HeroPosInfo& place : places) {
        const eng::Vec2 w = PvpUtils::getInstance()->toWire({place.x, place.y});
        // A copy, because angleC2S writes to its argument and the place is const.
        float angle = place.angle;
        PvpUtils::getInstance()->angleC2S(angle);
        auto* pos = msg.add_posinfo();
        pos->set_roleid(place.elementId);
        pos->set_posx(w.x);
        pos->set_posy(w.y);
        pos->set_angle(wire(angle));
    }
    send(msg);
}

void PvpBattleInteract::sendPlayersState() {
    PvpBattleMsg msg;
    msg.set_type(PvpBattleMsg::DANGER_AREA);
    // Which heroes the field's danger area has taken, and where each stands, in this client's view.
    if (auto* ground = dynamic_cast<BattleGround*>(BattleGroundView::current()))
        for (const auto& [roleId, state] : ground->checkPlayersState()) {
            // The state pair holds the taken flag first and the place second. Without a
            // BattleGround on the field the message still goes out, with no entries.
            auto* entry = msg.add_dangerarea();
            entry->set_roleid(roleId);
            entry->set_isarea(state.first);
            entry->set_posx(state.second.x);
            entry->set_posy(state.second.y);
        }
    send(msg);
}

// Each key is (attacker, target) and its set holds the body parts hit. Key (3, 7) with parts {2,
// 16, 17} becomes one entry with attackid 3, beattackid 7 and attackpos 2 and 16; 17 lies above
// the limit and is dropped. A pair left with no parts is still sent, and a null map sends an
// ATTACK with no entries.
void PvpBattleInteract::sendSelfAttack(const std::map<std::pair<int, int>, std::set<int>>* attacks) {
    PvpBattleMsg msg;
    msg.set_type(PvpBattleMsg::ATTACK);
    if (attacks)
        for (const auto& [pair, parts] : *attacks) {
            auto* attack = msg.add_attackinfo();
            attack->set_attackid(pair.first);
            attack->set_beattackid(pair.second);
            for (int part : parts)
                if (part <= kWeaponAndBelow) attack->add_attackpos(part);
        }
    send(msg);
}

void PvpBattleInteract::sendSelfCrash(int activeId, int passiveId) {
    PvpBattleMsg msg;
    msg.set_type(PvpBattleMsg::CRASH);
    msg.set_crashactive(activeId);
    msg.set_crashunactive(passiveId);
    send(msg);
}

// Unlike sendSelfCrash, which names its two roles in plain fields, this fills one entry of a
// repeated list.
void PvpBattleInteract::sendCrashInfo(int attackerId, int targetId) {
    PvpBattleMsg msg;
    msg.set_type(PvpBattleMsg::ROLE_CRASH);
    auto* crash = msg.add_rolecrash();
    crash->set_attackid(attackerId);
    crash->set_beattackid(targetId);
    send(msg);
}

// The level stays out of the message; the skill id alone names the skill.
void PvpBattleInteract::sendSelfSkill(const std::string& skillId, int) {
    PvpBattleMsg msg;
    msg.set_type(PvpBattleMsg::SKILL);
    msg.set_skillid(skillId);
    send(msg);
}

void PvpBattleInteract::sendSelfEscape() {
    PvpBattleMsg msg;
    msg.set_type(PvpBattleMsg::ESCAPE);
    send(msg);
}

void PvpBattleInteract::sendBoxGoods(int boxType) {
    PvpBattleMsg msg;
    msg.set_type(PvpBattleMsg::BOXGOODS);
    // The cast checks nothing, so the caller must pass a value of PvpBattleMsg::BoxType.
    msg.set_boxtype(static_cast<PvpBattleMsg::BoxType>(boxType));
    send(msg);
}
