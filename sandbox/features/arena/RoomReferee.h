#pragma once
// The ranked rooms' referee. A room is elite (heroes of level 30 and above) or normal (below 30) and
// holds up to six fighters and six watchers. Its creator is its first fighter; others join it while its
// battle runs, or watch it. Every fighter plays for himself: the turn goes round the fighters with the
// round number, the hits are ruled with the shared battle rules, and each role keeps its kills and its
// score. A fighter leaves by asking, by dropping out or by falling; when a battle that had two fighters or
// more is down to one, that one has won and the room closes. Everybody logged in hears the room list
// change. Positions travel as the referee keeps them: there is one view of the field, and no wind.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cscommon/battle/RoundMgr.h"
#include "cscommon/proto/CSMessage.pb.h"

namespace sandbox {
class Context;
class World;
} // namespace sandbox

namespace sandbox::rooms {

constexpr int kRoomSeats = 6; // fighters, and watchers, a room holds
constexpr int kEliteLevel = 30;
constexpr int kRoundSeconds = 20;
constexpr int kRoundGraceSeconds = 3;
constexpr int kBattleSeconds = 600;
constexpr int kCompanySeconds = 1; // from a second fighter's entry to the turn it opens
constexpr int kHitScore = 2;
constexpr int kKillScore = 10;
constexpr int kBaseRoleExp = 10, kRoleExpPerKill = 5;
constexpr int kBaseHeroExp = 20, kHeroExpPerKill = 10;
constexpr int kRecommended = 3; // players offered to follow at the end
constexpr float kFieldCentreX = 720, kFieldCentreY = 720, kSeatRadius = 320;
constexpr const char* kBackground = "zc002";

struct RoomFighter {
    int roleId = 0;
    int agent = 0; // the rules' number for his hero, unique in the room
    std::string name;
    std::string headIcon;
    HeroMsg hero;
    int blood = 0;
    int bloodMax = 0;
    float x = 0, y = 0, angle = 0;
    int score = 0;
    int kills = 0;
    std::string lastKilled; // the name of the one he felled last
};

struct RoomWatcher {
    int roleId = 0;
    std::string name;
    std::string headIcon;
};

struct RuleReports {
    std::vector<std::pair<int, int>> blood; // agent, change
    std::vector<QualiyingBattleMsg::QualiyingBattleBuffMsg> buffs;
    std::vector<std::pair<int, int>> attributes; // agent, attribute id
};

struct Room {
    int uid = 0;
    bool elite = false;
    std::vector<RoomFighter> fighters; // in the order they came
    std::vector<RoomWatcher> watchers;
    std::set<int> met; // every role that fought here, for the recommendations
    int turn = 0;      // index into fighters
    int round = 1;
    bool ruled = false; // the turn's hits are ruled; later ones are ignored
    int nextAgent = 1;
    std::size_t mostFighters = 0;
    std::int64_t turnStarted = 0;
    std::int64_t begun = 0;
    std::int64_t swapAt = 0; // a turn change due then, 0 for none
    std::unique_ptr<cscommon::RoundMgr> rules;
    RuleReports reports;

    int indexOfRole(int roleId) const;
    int indexOfAgent(int agent) const;
    bool isWatcher(int roleId) const;
};

// A message of that type and nothing else; a watcher as the room's lists show him.
QualiyingBattleMsg ofType(QualiyingBattleMsg::Type type);
void fillWatcher(QualiyingBattleMsg::RoleConfigInfoMsg& out, const RoomWatcher& w);

// One world's ranked rooms. Everything runs under the world lock.
class Rooms {
public:
    static Rooms& of(World& world);

    bool handle(Context& ctx, const QualiyingBattleMsg& msg);
    void tick(World& world);
    void dropped(World& world, int roleId);

    const Room* roomOf(int roleId) const;
    const std::vector<std::shared_ptr<Room>>& rooms() const { return _rooms; }

private:
    void list(Context& ctx);
    void create(Context& ctx, const QualiyingBattleMsg& msg);
    void fightInfo(Context& ctx, const QualiyingBattleMsg& msg);
    void enter(Context& ctx, const QualiyingBattleMsg& msg);
    void watch(Context& ctx, const QualiyingBattleMsg& msg);
    void exitWatch(World& world, Room& room, int roleId);
    void exitFight(World& world, Room& room, int roleId);
    void battle(Context& ctx, Room& room, const QualiyingBattleMsg& msg);

    // A fighter from the account and one of its heroes; false with the refusal's text.
    bool fighterFor(Context& ctx, const Room& room, int heroUid, RoomFighter& out, std::string& refusal);
    void seat(World& world, Room& room, RoomFighter fighter);
    void rule(World& world, Room& room, const QualiyingBattleMsg& attack);
    void swap(World& world, Room& room);
    // The fighter leaves the battle: his own end, and the others see him go (felled by `killer`, or -1).
    void leave(World& world, Room& room, int index, int killer, int ownType);
    void closeIfWon(World& world, Room& room);
    void close(World& world, const Room& room);

    QualiyingBattleMsg snapshot(World& world, const Room& room, int type) const;
    QualiyingBattleMsg::QuaRolePkInfoMsg entryOf(const RoomFighter& f, bool withHero) const;
    void sendToRoom(World& world, const Room& room, const QualiyingBattleMsg& msg, int except = 0);
    void sendTo(World& world, int roleId, const QualiyingBattleMsg& msg);
    void tellEveryone(World& world, const QualiyingBattleMsg& msg);
    void tellChange(World& world, int roomUid, QualiyingBattleMsg::CellInfoChangedType change);
    QualiyingBattleMsg roomList() const;
    std::shared_ptr<Room> find(int uid);

    std::vector<std::shared_ptr<Room>> _rooms; // in the order they were made
    int _nextUid = 1;
};

} // namespace sandbox::rooms
