// The arena's matching on the sandbox. There are no other players here, so every match request is
// accepted and paired with a virtual opponent: the server asks for the challenge on its behalf with the
// player's own role id, and when the player's side agrees the live battle begins with that opponent
// (role id -1) facing the player's chosen hero.

#include <algorithm>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Records.h"
#include "sandbox/World.h"

namespace sandbox {
namespace {

using cscommon::MessageType;

const char* const kFeature = "arena";
constexpr int kVirtualRole = -1;
constexpr int kOwnServerTeam = 1;
constexpr int kOpponentServerTeam = 2;
constexpr int kSecondsPerHour = 3600;
constexpr int kRoundSeconds = 20;
constexpr int kBattleSeconds = 300;
constexpr const char* kOpponentHero = "zhangFei";
constexpr const char* kOpponentName = "Wandering Blade";
constexpr const char* kArenaGround = "zc002";
// Where the two heroes stand, in the server's view of the field (points).
constexpr float kOwnX = 360, kOwnY = 380, kOpponentX = 360, kOpponentY = 900;

// The stored hero records carry no battle attributes; the arena rates a fighter by its level.
constexpr float kBaseGong = 60, kGongPerLevel = 6;
constexpr float kBaseFang = 30, kFangPerLevel = 3;
constexpr float kMinJie = 10;
constexpr float kBaseXue = 800, kXuePerLevel = 60;
constexpr int kFullBlood = 100;

void rate(HeroMsg& hero) {
    const float level = static_cast<float>(std::max(1, hero.level()));
    if (hero.gong() <= 0) hero.set_gong(kBaseGong + kGongPerLevel * level);
    if (hero.fang() <= 0) hero.set_fang(kBaseFang + kFangPerLevel * level);
    if (hero.minjie() <= 0) hero.set_minjie(kMinJie);
    if (hero.xue() <= 0) hero.set_xue(kBaseXue + kXuePerLevel * level);
    hero.set_xuepercent(kFullBlood);
}

// The player's hero for the fight: the one named in the match request, else the first owned.
HeroMsg chosenHero(const Account& account) {
    const int uid = account.getInt(kFeature, "hero");
    auto found = account.heroes.find(uid);
    if (found == account.heroes.end()) found = account.heroes.begin();
    if (found == account.heroes.end()) return {};
    return decodeRecord<HeroMsg>(found->second);
}

void addRole(PvpBattleMsg& begin, int roleId, int team, const std::string& name, const HeroMsg& hero, float x,
             float y) {
    PvpBattleMsg::RolePkInfoMsg* role = begin.add_baseinfo();
    role->set_isvirtualrole(roleId == kVirtualRole);
    role->set_roleid(roleId);
    role->set_team(team);
    role->set_name(name);
    *role->add_heroinfo() = hero;
    PvpBattleMsg::PvpBattleHeroPosMsg* pos = begin.add_posinfo();
    pos->set_roleid(roleId);
    pos->set_posx(x);
    pos->set_posy(y);
    PvpBattleMsg::PvpBattleHeroHpMsg* hp = begin.add_hpinfo();
    hp->set_roleid(roleId);
    hp->set_curhp(static_cast<int>(hero.xue()));
    hp->set_maxhp(static_cast<int>(hero.xue()));
}

PvpBattleMsg beginFor(const Account& account) {
    PvpBattleMsg begin;
    begin.set_type(PvpBattleMsg::BEGIN);
    begin.set_retcode(PvpBattleMsg::PvpRetCode_OK);
    begin.set_pvpmapid(kArenaGround);
    begin.set_pvpbg(kArenaGround);
    begin.set_curcontroler(account.id);
    begin.set_swaponetime(kRoundSeconds);
    begin.set_battletotaltime(kBattleSeconds);
    HeroMsg own = chosenHero(account);
    rate(own);
    addRole(begin, account.id, kOwnServerTeam, account.role.name, own, kOwnX, kOwnY);
    HeroMsg opponent = own;
    opponent.set_id(kOpponentHero);
    opponent.set_uid(0);
    addRole(begin, kVirtualRole, kOpponentServerTeam, kOpponentName, opponent, kOpponentX, kOpponentY);
    return begin;
}

} // namespace
} // namespace sandbox

using namespace sandbox;

KV_SANDBOX_FEATURE(battleArena) {
    registry.onMessage<PvpListMsg>(MessageType::PvpList, [](Context& ctx, const PvpListMsg& msg) {
        Account* account = ctx.account();
        if (!account) return false;
        if (msg.leavepvplist()) return true; // leaving the list needs no answer
        if (msg.type() == PvpListMsg::WAITENUM) return false;
        account->setInt(kFeature, "hero", msg.pvpherouid());
        ctx.changed();
        PvpListMsg accepted;
        accepted.set_type(msg.type());
        accepted.set_level(msg.level());
        accepted.set_isaccess(true);
        ctx.send(MessageType::PvpList, accepted);
        PvpListMsg waiting;
        waiting.set_type(PvpListMsg::WAITENUM);
        waiting.set_waitpeople(1);
        ctx.send(MessageType::PvpList, waiting);
        PvpRequestMsg request;
        request.set_type(PvpRequestMsg::REQUEST);
        request.set_requestroleid(account->id);
        request.set_requestrolename(kOpponentName);
        request.set_requestheroid(kOpponentHero);
        ctx.send(MessageType::PvpRequest, request);
        return true;
    });
    registry.onMessage<PvpRequestMsg>(MessageType::PvpRequest, [](Context& ctx, const PvpRequestMsg& msg) {
        Account* account = ctx.account();
        if (!account || msg.type() != PvpRequestMsg::AGREE) return false;
        // Only the agreement to the virtual opponent's own request leads to a battle here.
        if (msg.requestroleid() != account->id) return false;
        PvpRequestMsg agreed;
        agreed.set_type(PvpRequestMsg::AGREE);
        agreed.set_requestroleid(account->id);
        ctx.send(MessageType::PvpRequest, agreed);
        ctx.send(MessageType::PvpBattle, beginFor(*account));
        return true;
    });
    registry.onMessage<JJCMsg>(MessageType::Jjc, [](Context& ctx, const JJCMsg& msg) {
        if (!ctx.account() || msg.type() != JJCMsg::TXL_REFRESH_TIME) return false;
        // The iron-blood tokens come back on the hour.
        const auto now = ctx.world().now();
        JJCMsg reply;
        reply.set_type(JJCMsg::TXL_REFRESH_TIME);
        reply.set_txlrefreshtime(static_cast<int>(kSecondsPerHour - now % kSecondsPerHour));
        ctx.send(MessageType::Jjc, reply);
        return true;
    });
}
