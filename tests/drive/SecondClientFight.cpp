// The second player's fights: an arena match or a ranked room, its own turns played by itself.

#include "SecondClient.h"

#include "cscommon/MessageType.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Account.h"
#include "sandbox/AccountStore.h"
#include "sandbox/Sandbox.h"
#include "sandbox/World.h"

#include <cmath>
#include <mutex>

namespace drive {
namespace {

// Scale of numbers on the wire: POSITION's places and angles are divided by it on arrival and the
// launch's power is multiplied by it on sending, while BEGIN's places are kept as they come.
constexpr float kWire = 10000.0f;
constexpr float kHalfTurn = 180.0f;
constexpr float kPush = 30.0f;      // the launch's strength: a nudge, which leaves the field as it stood
constexpr int kThinkingFrames = 48; // before its launch, and before its blow (1.2 s of the game's time)
constexpr int kBodyBlow = 1;
const std::string kNotLoggedIn = "the second player is not logged in (sandbox second NAME first)";

} // namespace

// Gives 0 when there is no server, no account for _user or no hero, and the callers send that 0 as
// it is. The world's mutex is held until the uid has been read.
int SecondClient::firstHeroUid() const {
    if (!_server) return 0;
    sandbox::World& world = _server->world();
    std::lock_guard lock(world.mutex());
    const sandbox::Account* account = world.accounts().findByUser(_user);
    return account && !account->heroes.empty() ? account->heroes.begin()->first : 0;
}

// Arena and room messages are counted in one table, so a type name that both protocols have, such
// as BEGIN, gives the sum. A name that never came gives 0 and adds no entry.
int SecondClient::seen(const std::string& typeName) const {
    auto found = _seen.find(typeName);
    return found == _seen.end() ? 0 : found->second;
}

bool SecondClient::askArena(std::string& error) {
    PvpListMsg ask;
    ask.set_type(PvpListMsg::STONE);
    ask.set_level(PvpListMsg::pvp2);
    ask.set_pvpherouid(firstHeroUid());
    _fight = Fight::Arena;
    _result.clear();
    if (sendFrame(static_cast<int>(cscommon::MessageType::PvpList), ask.SerializeAsString())) return true;
    error = kNotLoggedIn;
    return false;
}

bool SecondClient::joinRoom(std::string& error) {
    QualiyingBattleMsg list;
    list.set_type(QualiyingBattleMsg::GET_ALL_CELLCFGINFO);
    _fight = Fight::Room;
    // 0 marks that no room is chosen yet: only in that state does keepRoom() take one from a list,
    // ask for its details and go in. True from here means only that the list was asked for.
    _room = 0;
    _result.clear();
    if (sendFrame(static_cast<int>(cscommon::MessageType::QualiyingBattle), list.SerializeAsString()))
        return true;
    error = kNotLoggedIn;
    return false;
}

bool SecondClient::watchRoom(std::string& error) {
    if (!joinRoom(error)) return false;
    // Read in keepRoom(), where it turns ENTER_FIGHT into WATCH_FIGHT and keeps _myTurn from being
    // set.
    _watching = true;
    return true;
}

bool SecondClient::createRoom(std::string& error) {
    QualiyingBattleMsg create;
    create.set_type(QualiyingBattleMsg::CREATE_QUALIYINGCELL);
    create.set_fightherouid(firstHeroUid());
    create.set_celllevel(QualiyingBattleMsg::q_Nomal);
    _fight = Fight::Room;
    // The new room's id is not known yet; keepRoom() takes it from the BEGIN message.
    _room = 0;
    _result.clear();
    if (sendFrame(static_cast<int>(cscommon::MessageType::QualiyingBattle), create.SerializeAsString()))
        return true;
    error = kNotLoggedIn;
    return false;
}

bool SecondClient::leaveRoom(std::string& error) {
    if (_room == 0) {
        error = "the second player is in no room";
        return false;
    }
    QualiyingBattleMsg leave;
    leave.set_type(QualiyingBattleMsg::EXIT_FIGHT);
    leave.set_celluid(_room);
    // Cleared before the send, so play() makes no move in the room being left unless a later
    // message gives the turn back.
    _myTurn = false;
    if (sendFrame(static_cast<int>(cscommon::MessageType::QualiyingBattle), leave.SerializeAsString()))
        return true;
    error = kNotLoggedIn;
    return false;
}

void SecondClient::drop() {
    closeSocket();
}

bool SecondClient::comeBack(std::string& error) {
    if (!_server || !loginAs(_user, error)) return false;
    // Back in the arena: the fight as it stands.
    PvpBattleMsg begin;
    begin.set_type(PvpBattleMsg::BEGIN);
    // The turn may have passed on meanwhile, so no move is made until a BEGIN comes back, from
    // which keepArena() refills the places and the turn.
    _myTurn = false;
    return sendFrame(static_cast<int>(cscommon::MessageType::PvpBattle), begin.SerializeAsString());
}

void SecondClient::play() {
    if (_fd < 0) return;
    poll();
    // The countdown runs only during its own turn, because the first test stops the second. From
    // 48, 47 calls return here and the 48th makes the move.
    if (!_myTurn || --_thinking > 0) return;
    if (_fight == Fight::Arena) playArenaTurn();
    if (_fight == Fight::Room) playRoomTurn();
}

// ---------------------------------------------------------------- the arena

void SecondClient::keepArena(const std::string& payload) {
    PvpBattleMsg msg;
    if (!msg.ParseFromString(payload)) return;
    ++_seen[PvpBattleMsg::Type_Name(msg.type())];
    switch (msg.type()) {
    case PvpBattleMsg::BEGIN:
        if (msg.retcode() != PvpBattleMsg::PvpRetCode_OK) return;
        _places.clear();
        for (const auto& pos : msg.posinfo())
            _places[pos.roleid()] = {pos.posx(), pos.posy(), pos.angle()};
        // Turn, step and countdown are set together, here and on SWAP_CONTROL: a left-over step
        // would skip the launch, and a spent countdown would make the move at once.
        _myTurn = msg.curcontroler() == _self;
        _turnStep = 0;
        _thinking = kThinkingFrames;
        return;
    case PvpBattleMsg::POSITION:
        // Negating both coordinates is the half turn: a sent (1200000, -500000) at angle 900000
        // becomes (-120, 50) at 270. Heroes the message leaves out keep their last place.
        for (const auto& pos : msg.posinfo()) // the sender's places, turned about the origin
            _places[pos.roleid()] = {-pos.posx() / kWire, -pos.posy() / kWire,
                                     pos.angle() / kWire + kHalfTurn};
        return;
    // The plain SKILL count rises whoever used the skill; the entry with the skill's id is for the
    // other player's alone.
    case PvpBattleMsg::SKILL:
        // The other player's skills by name, as its own client would show them over his hero.
        if (msg.curcontroler() != _self) ++_seen["SKILL:" + msg.skillid()];
        return;
    case PvpBattleMsg::SWAP_CONTROL:
        _myTurn = msg.curcontroler() == _self;
        _turnStep = 0;
        _thinking = kThinkingFrames;
        return;
    case PvpBattleMsg::END: {
        _myTurn = false;
        _result = msg.result() == PvpBattleMsg::WIN    ? "won"
                  : msg.result() == PvpBattleMsg::LOSE ? "lost"
                                                       : "tie";
        return;
    }
    case PvpBattleMsg::BOXTYPE: {
        // Its chest is opened at once.
        PvpBattleMsg open;
        open.set_type(PvpBattleMsg::BOXGOODS);
        open.set_boxtype(msg.boxtype());
        sendFrame(static_cast<int>(cscommon::MessageType::PvpBattle), open.SerializeAsString());
        return;
    }
    default:
        return;
    }
}

void SecondClient::playArenaTurn() {
    // Stays 0 while no place but its own is known; the lookup below then adds a default place for
    // role 0.
    int other = 0;
    for (const auto& [roleId, place] : _places)
        if (roleId != _self) other = roleId;
    const Place me = _places[_self], him = _places[other];
    if (_turnStep == 0 && !_skill.empty()) {
        PvpBattleMsg skill;
        skill.set_type(PvpBattleMsg::SKILL);
        skill.set_skillid(_skill);
        sendFrame(static_cast<int>(cscommon::MessageType::PvpBattle), skill.SerializeAsString());
        // Cleared once sent, so a skill is used in one turn only; it goes out ahead of the launch,
        // in the same call.
        _skill.clear();
    }
    if (_turnStep == 0) {
        // A launch at the other hero, in the server's view (the own view turned about the origin); one
        // whose blows go wide keeps away from him.
        const float sense = _blows ? 1.0f : -1.0f;
        const float dx = sense * (him.x - me.x), dy = sense * (him.y - me.y);
        // The floor of 1 avoids a division by zero when both heroes stand on one spot.
        const float length = std::max(1.0f, std::hypot(dx, dy));
        PvpBattleMsg start;
        start.set_type(PvpBattleMsg::START);
        // Both signs are flipped to reach the server's view. For an offset (dx, dy) of (30, 40)
        // the length is 50 and the power sent is (-180000, -240000).
        start.set_powerx(-dx / length * kPush * kWire);
        start.set_powery(-dy / length * kPush * kWire);
        sendFrame(static_cast<int>(cscommon::MessageType::PvpBattle), start.SerializeAsString());
        _turnStep = 1;
        _thinking = kThinkingFrames;
        return;
    }
    // Its blow lands on the other's body; where the heroes came to rest is the other client's to show.
    PvpBattleMsg blow;
    blow.set_type(PvpBattleMsg::ATTACK);
    // Without _blows the ATTACK carries no hit, and the turn still ends below.
    if (_blows) {
        auto* hit = blow.add_attackinfo();
        hit->set_attackid(_self);
        hit->set_beattackid(other);
        hit->add_attackpos(kBodyBlow);
    }
    sendFrame(static_cast<int>(cscommon::MessageType::PvpBattle), blow.SerializeAsString());
    // Given up without waiting for the server: the countdown is spent, so play() would otherwise
    // send another blow on each following call.
    _myTurn = false;
    _turnStep = 2;
}

// ---------------------------------------------------------------- the ranked rooms

void SecondClient::keepRoom(const std::string& payload) {
    QualiyingBattleMsg msg;
    if (!msg.ParseFromString(payload)) return;
    ++_seen[QualiyingBattleMsg::Type_Name(msg.type())];
    const auto send = [this](const QualiyingBattleMsg& out) {
        sendFrame(static_cast<int>(cscommon::MessageType::QualiyingBattle), out.SerializeAsString());
    };
    switch (msg.type()) {
    case QualiyingBattleMsg::GET_ALL_CELLCFGINFO:
        // The first room listed is the one it joins.
        if (_fight == Fight::Room && _room == 0 && msg.allcellcfginfo_size() > 0) {
            _room = msg.allcellcfginfo(0).celluid();
            QualiyingBattleMsg ask;
            ask.set_type(QualiyingBattleMsg::GET_CELL_FIGHT_INFO);
            ask.set_celluid(_room);
            send(ask);
        }
        return;
    case QualiyingBattleMsg::GET_CELL_FIGHT_INFO: {
        QualiyingBattleMsg enter;
        enter.set_type(_watching ? QualiyingBattleMsg::WATCH_FIGHT : QualiyingBattleMsg::ENTER_FIGHT);
        enter.set_celluid(msg.celluid());
        if (!_watching) enter.set_fightherouid(firstHeroUid());
        send(enter);
        return;
    }
    // Taking the id here makes the room check below pass for BEGIN, while ENTER_FIGHT and
    // SWAP_CONTROL must carry the room already known.
    case QualiyingBattleMsg::BEGIN:
        _room = msg.celluid(); // its own room's battle
        [[fallthrough]];
    case QualiyingBattleMsg::ENTER_FIGHT:
    case QualiyingBattleMsg::SWAP_CONTROL:
        if (msg.celluid() != _room || _watching) return;
        _round = msg.curroundnum();
        _myTurn = msg.curcontroler() == _self;
        _turnStep = 0;
        _thinking = kThinkingFrames;
        return;
    // When this sets "watched" the message has no entries, so the shared part below leaves that
    // result alone.
    case QualiyingBattleMsg::ROLE_DIE:
        if (_watching && msg.baseinfo_size() == 0) _result = "watched"; // the room's battle is over
        [[fallthrough]];
    case QualiyingBattleMsg::EXIT_FIGHT:
        // Its own entry first: its battle is over.
        if (msg.baseinfo_size() > 0 && msg.baseinfo(0).roleid() == _self) {
            _myTurn = false;
            _result = msg.baseinfo(0).killnum() > 0 ? "won" : "lost";
        }
        return;
    default:
        return;
    }
}

// In a room it only passes its turn: a blow that reaches nobody.
void SecondClient::playRoomTurn() {
    // Carries no hit entries, only the room and the round last announced. Clearing _myTurn keeps
    // it to one blow until a message gives the turn back.
    QualiyingBattleMsg blow;
    blow.set_type(QualiyingBattleMsg::ATTACK);
    blow.set_celluid(_room);
    blow.set_curroundnum(_round);
    sendFrame(static_cast<int>(cscommon::MessageType::QualiyingBattle), blow.SerializeAsString());
    _myTurn = false;
}

} // namespace drive
