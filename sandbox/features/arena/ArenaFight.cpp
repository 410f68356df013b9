#include "sandbox/features/arena/ArenaReferee.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "cscommon/Log.h"
#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/Random.h"
#include "cscommon/formula/FormulaManager.h"
#include "cscommon/table/XmlTable.h"
#include "sandbox/Feature.h"
#include "sandbox/Session.h"
#include "sandbox/World.h"
#include "sandbox/features/pve/PveAccount.h"
#include "sandbox/features/rewards/TaskProgress.h"

namespace sandbox::arena {
namespace {

using cscommon::MessageType;

constexpr float kWire = 10000.0f;
constexpr float kHalfTurn = 180.0f;
constexpr float kFullTurn = 360.0f;
constexpr const char* kRanking = "ranking";
constexpr const char* kChests = "config/arena/chests.xml";
constexpr int kWinRoleExp = 30, kTieRoleExp = 15, kLoseRoleExp = 10;
constexpr int kWinHeroExp = 40, kTieHeroExp = 20, kLoseHeroExp = 10;
constexpr const char* kPvpDeed = "pvp";
constexpr int kWinStones = 1;
constexpr int kFallen = -1; // the blood of a fallen hero

float between(std::mt19937& dice, float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(dice);
}

float turnedAngle(float wire) {
    float angle = wire + kHalfTurn * kWire;
    if (angle >= kFullTurn * kWire) angle -= kFullTurn * kWire;
    return angle;
}

// The rules know a fighter by his place in the fight, counted from 1.
int agentOf(int index) {
    return index + 1;
}

} // namespace

// The damage rule is read once from the content when nobody in this process has set it up yet.
void readyBattleRules(const World& world) {
    if (!cscommon::HeroAgent::_attackFormula.empty()) return;
    cscommon::FormulaManager formulas;
    if (!formulas.init(world.content())) {
        cscommon::logf("sandbox: the arenas cannot read the damage formula");
        return;
    }
    cscommon::HeroAgent::_attackFormula = formulas.damageFormula();
    cscommon::HeroAgent::_headAttackRatio = formulas.headDamageRatio();
    cscommon::HeroAgent::_horseAttackRatio = formulas.horseDamageRatio();
    cscommon::HeroAgent::_crashRatio = formulas.heroCrashRatio();
}

float turnedWireX(float x) {
    return -2 * kFieldCentreX * kWire - x;
}

float turnedWireY(float y) {
    return -2 * kFieldCentreY * kWire - y;
}

PvpBattleMsg::PvpBattleHeroPosMsg turned(PvpBattleMsg::PvpBattleHeroPosMsg pos) {
    pos.set_posx(2 * kFieldCentreX - pos.posx());
    pos.set_posy(2 * kFieldCentreY - pos.posy());
    pos.set_angle(std::fmod(pos.angle() + kHalfTurn, kFullTurn));
    return pos;
}

// The clocks of the running fights: a turn or a fight whose time is up.
void Arena::tickFights(World& world) {
    const std::int64_t now = world.now();
    std::set<Fight*> seen;
    for (auto& [accountId, fight] : std::map(_fights)) {
        if (!seen.insert(fight.get()).second || fight->over) continue;
        const bool nobodyPlays =
            std::all_of(fight->fighters.begin(), fight->fighters.end(),
                        [](const Fighter& f) { return f.accountId == 0 || f.away || f.gaveUp; });
        if (nobodyPlays) {
            // Nobody can play a turn: the clocks wait for a player to come back.
            fight->turnStarted = now;
            continue;
        }
        if (now - fight->begun > kBattleSeconds) {
            // Out of time: the side with more of its blood left wins.
            double share[2] = {0, 0};
            for (const Fighter& f : fight->fighters)
                if (f.bloodMax > 0 && !f.gaveUp)
                    share[f.side] += static_cast<double>(std::max(0, f.blood)) / f.bloodMax;
            finish(world, *fight, share[0] == share[1] ? -1 : (share[0] > share[1] ? 0 : 1));
        } else if (now - fight->turnStarted > kRoundSeconds + kRoundGraceSeconds) {
            swap(world, *fight);
        }
    }
}

// ---------------------------------------------------------------- the fight

void Arena::begin(World& world, std::shared_ptr<Fight> fight) {
    readyBattleRules(world);
    fight->rules = std::make_unique<cscommon::RoundMgr>();
    cscommon::RoundMgr* rules = fight->rules.get();
    RuleReports* reports = &fight->reports; // the rules live no longer than their fight
    rules->registerHeroHpChanged(
        [reports](int uid, int change, int, bool, int) { reports->blood.emplace_back(uid, change); });
    rules->registerHeroBuffChanged([reports](int uid, bool added, const std::string& buffId) {
        PvpBattleMsg::PvpBattleBuffMsg buff;
        buff.set_roleid(uid);
        buff.set_buffid(buffId);
        buff.set_isadd(added);
        reports->buffs.push_back(buff);
    });
    rules->registerHeroAttribChanged([reports](int uid, cscommon::AttributeId id) {
        reports->attributes.emplace_back(uid, static_cast<int>(id));
    });
    // The first side stands at the bottom of the kept view, the second at the top; the turns pass from
    // side to side, each side's through its fighters in their order.
    auto& ofSide = fight->ofSide;
    for (auto& side : ofSide)
        side.clear();
    for (std::size_t i = 0; i < fight->fighters.size(); ++i) {
        Fighter& f = fight->fighters[i];
        f.side = f.serverTeam == fight->fighters[0].serverTeam ? 0 : 1;
        ofSide[f.side].push_back(static_cast<int>(i));
    }
    for (const auto& side : ofSide) {
        for (std::size_t k = 0; k < side.size(); ++k) {
            Fighter& f = fight->fighters[static_cast<std::size_t>(side[k])];
            f.blood = f.bloodMax = static_cast<int>(f.hero.xue());
            const auto [x, y] = startOf(static_cast<int>(k), static_cast<int>(side.size()));
            f.x = f.side == 0 ? x : 2 * kFieldCentreX - x;
            f.y = f.side == 0 ? y : 2 * kFieldCentreY - y;
            f.angle = f.side == 0 ? 0 : kHalfTurn;
            enterRules(*rules->addHero(f.serverTeam, agentOf(side[k])), f.hero, f.blood, f.bloodMax, f.x,
                       f.y);
        }
    }
    fight->reports = {};
    const Account* first = world.accounts().findById(fight->fighters[0].accountId);
    fight->dice = diceOf(first, kWindRolls);
    fight->chances = diceOf(first, kRuleRolls);
    fight->turn = ofSide[0].front();
    fight->lastOf[0] = 0;
    fight->lastOf[1] = -1;
    fight->begun = fight->turnStarted = world.now();
    rules->setCurHero(agentOf(fight->turn));
    for (const Fighter& f : fight->fighters) {
        if (!f.accountId) continue;
        _fights[f.accountId] = fight;
        _outcomes.erase(f.accountId);
    }
    for (std::size_t i = 0; i < fight->fighters.size(); ++i)
        sendTo(world, fight->fighters[i], beginFor(*fight, static_cast<int>(i)));
}

PvpBattleMsg Arena::beginFor(const Fight& fight, int recipient) const {
    PvpBattleMsg begin;
    begin.set_type(PvpBattleMsg::BEGIN);
    begin.set_retcode(PvpBattleMsg::PvpRetCode_OK);
    begin.set_pvpmapid("zc002");
    begin.set_pvpbg("zc002");
    begin.set_pvphavedangerarea(false);
    begin.set_curcontroler(fight.fighters[fight.turn].roleId);
    begin.set_swaponetime(kRoundSeconds);
    begin.set_battletotaltime(kBattleSeconds);
    // The recipient first, then his side, then the other; positions as they stand, in his view, unscaled.
    const int side = fight.fighters[static_cast<std::size_t>(recipient)].side;
    std::vector<int> order{recipient};
    for (const bool own : {true, false})
        for (int i = 0; i < static_cast<int>(fight.fighters.size()); ++i)
            if (i != recipient && (fight.fighters[static_cast<std::size_t>(i)].side == side) == own)
                order.push_back(i);
    for (int i : order) {
        const Fighter& f = fight.fighters[static_cast<std::size_t>(i)];
        if (f.gaveUp) continue;
        PvpBattleMsg::RolePkInfoMsg* role = begin.add_baseinfo();
        role->set_isvirtualrole(f.accountId == 0);
        role->set_roleid(f.roleId);
        role->set_team(f.serverTeam);
        role->set_name(f.name);
        role->set_headicon(f.headIcon);
        *role->add_heroinfo() = f.hero;
        PvpBattleMsg::PvpBattleHeroPosMsg pos;
        pos.set_roleid(f.roleId);
        pos.set_posx(f.x);
        pos.set_posy(f.y);
        pos.set_angle(f.angle);
        *begin.add_posinfo() = side == 0 ? pos : turned(pos);
        PvpBattleMsg::PvpBattleHeroHpMsg* hp = begin.add_hpinfo();
        hp->set_roleid(f.roleId);
        hp->set_curhp(f.blood); // below zero for the fallen, whom the clients take off the field
        hp->set_maxhp(f.bloodMax);
    }
    return begin;
}

void Arena::sendTo(World& world, const Fighter& fighter, const PvpBattleMsg& msg) {
    if (!fighter.accountId || fighter.away) return;
    if (Session* session = world.sessionOf(fighter.accountId)) session->send(MessageType::PvpBattle, msg);
}

void Arena::sendToAll(World& world, const Fight& fight, const PvpBattleMsg& first,
                      const PvpBattleMsg& second) {
    for (const Fighter& f : fight.fighters)
        if (!f.gaveUp) sendTo(world, f, f.side == 0 ? first : second);
}

bool Arena::battle(Context& ctx, const PvpBattleMsg& msg) {
    Account& account = *ctx.account();
    World& world = ctx.world();
    if (msg.type() == PvpBattleMsg::BOXGOODS) {
        openBox(ctx, msg.boxtype());
        return true;
    }
    auto found = _fights.find(account.id);
    if (found == _fights.end()) {
        if (msg.type() == PvpBattleMsg::BEGIN || msg.type() == PvpBattleMsg::UPDATE_PLAYERS) {
            // Back after the fight ended without him: the end he missed, else word that it is over.
            auto outcome = _outcomes.find(account.id);
            if (outcome != _outcomes.end() && !outcome->second.endSeen) {
                deliverEnd(ctx, outcome->second);
                return true;
            }
        }
        PvpBattleMsg over;
        over.set_type(msg.type());
        over.set_retcode(PvpBattleMsg::PvpRetCode_ERR_PVP_OVER);
        ctx.send(MessageType::PvpBattle, over);
        return true;
    }
    std::shared_ptr<Fight> fight = found->second;
    const int from = fight->indexOfAccount(account.id);
    if (from < 0) return false;
    const bool firstSide = fight->fighters[static_cast<std::size_t>(from)].side == 0;
    // Against a virtual opponent the player's client plays both heroes.
    const bool mover = from == fight->turn || fight->isVirtual();
    switch (msg.type()) {
    case PvpBattleMsg::BEGIN: {
        // A player back in his fight gets it as it stands; the other side sees him return.
        fight->fighters[from].away = false;
        PvpBattleMsg begin = beginFor(*fight, from);
        begin.set_swaponetime(
            std::max(1, kRoundSeconds - static_cast<int>(world.now() - fight->turnStarted)));
        ctx.send(MessageType::PvpBattle, begin);
        PvpBattleMsg back;
        back.set_type(PvpBattleMsg::ROLEARP);
        back.set_arproleid(account.id);
        back.set_isarp(false);
        for (std::size_t i = 0; i < fight->fighters.size(); ++i)
            if (static_cast<int>(i) != from) sendTo(world, fight->fighters[i], back);
        break;
    }
    case PvpBattleMsg::UPDATE_PLAYERS:
        correct(world, *fight, from);
        break;
    case PvpBattleMsg::START:
    case PvpBattleMsg::MOVE:
    case PvpBattleMsg::CRASH:
    case PvpBattleMsg::ROLE_CRASH:
        if (mover) relay(world, *fight, from, msg);
        break;
    case PvpBattleMsg::POSITION:
        if (!mover) break;
        for (const auto& pos : msg.posinfo()) {
            const int i = fight->indexOfRole(pos.roleid());
            if (i < 0) continue;
            Fighter& f = fight->fighters[i];
            // The wire holds the sender's view turned about the origin.
            const float x = -pos.posx() / kWire, y = -pos.posy() / kWire;
            const float angle = pos.angle() / kWire + kHalfTurn;
            f.x = firstSide ? x : 2 * kFieldCentreX - x;
            f.y = firstSide ? y : 2 * kFieldCentreY - y;
            f.angle = firstSide ? angle : angle + kHalfTurn;
        }
        relay(world, *fight, from, msg);
        break;
    case PvpBattleMsg::DANGER_AREA:
        // Where every hero came to rest, in the sender's view, unscaled.
        for (const auto& area : msg.dangerarea()) {
            const int i = fight->indexOfRole(area.roleid());
            if (i < 0) continue;
            fight->fighters[i].x = firstSide ? area.posx() : 2 * kFieldCentreX - area.posx();
            fight->fighters[i].y = firstSide ? area.posy() : 2 * kFieldCentreY - area.posy();
        }
        break;
    case PvpBattleMsg::SKILL:
        if (mover) skill(world, *fight, fight->turn, msg.skillid());
        break;
    case PvpBattleMsg::ATTACK:
        if (mover && !fight->ruled) rule(world, *fight, msg);
        break;
    case PvpBattleMsg::ESCAPE:
    case PvpBattleMsg::END:
        // Giving up, after a lost connection or instead of taking the fight up again.
        giveUp(world, *fight, from);
        break;
    default:
        return false;
    }
    return true;
}

// A player whose battle kept running on his screen while he was away asks for it to be corrected: the
// other side sees him back, a turn of his own that ran while he was away is over, and he is told where
// every hero stands and how much blood each has left.
void Arena::correct(World& world, Fight& fight, int from) {
    Fighter& back = fight.fighters[from];
    if (back.away) {
        back.away = false;
        PvpBattleMsg returned;
        returned.set_type(PvpBattleMsg::ROLEARP);
        returned.set_arproleid(back.roleId);
        returned.set_isarp(false);
        for (std::size_t i = 0; i < fight.fighters.size(); ++i)
            if (static_cast<int>(i) != from) sendTo(world, fight.fighters[i], returned);
    }
    // His client takes a correction only in a turn that is not his own.
    if (fight.turn == from) swap(world, fight);
    PvpBattleMsg places, blood;
    places.set_type(PvpBattleMsg::POSITION);
    blood.set_type(PvpBattleMsg::HP);
    const bool firstSide = back.side == 0;
    for (const Fighter& f : fight.fighters) {
        if (f.gaveUp) continue;
        // His view, as his client sends it: turned about the origin and scaled.
        const float x = firstSide ? f.x : 2 * kFieldCentreX - f.x;
        const float y = firstSide ? f.y : 2 * kFieldCentreY - f.y;
        const float angle = firstSide ? f.angle : f.angle + kHalfTurn;
        auto* pos = places.add_posinfo();
        pos->set_roleid(f.roleId);
        pos->set_posx(-x * kWire);
        pos->set_posy(-y * kWire);
        pos->set_angle(std::fmod(angle - kHalfTurn + kFullTurn, kFullTurn) * kWire);
        auto* hp = blood.add_hpinfo();
        hp->set_roleid(f.roleId);
        hp->set_curhp(f.blood); // below zero for the fallen, whom the clients take off the field
        hp->set_maxhp(f.bloodMax);
    }
    sendTo(world, back, places);
    sendTo(world, back, blood);
}

void Arena::relay(World& world, Fight& fight, int from, const PvpBattleMsg& msg) {
    PvpBattleMsg out = msg;
    if (out.type() == PvpBattleMsg::ROLE_CRASH && out.rolecrash_size() > 0) {
        out.set_crashactive(out.rolecrash(0).attackid());
        out.set_crashunactive(out.rolecrash(0).beattackid());
    }
    PvpBattleMsg other = out;
    // What crosses to the other side is turned into his view.
    if (other.type() == PvpBattleMsg::START) {
        other.set_powerx(-other.powerx());
        other.set_powery(-other.powery());
    } else if (other.type() == PvpBattleMsg::MOVE) {
        other.set_powerx(turnedWireX(other.powerx()));
        other.set_powery(turnedWireY(other.powery()));
    }
    for (auto& pos : *other.mutable_posinfo()) {
        pos.set_posx(turnedWireX(pos.posx()));
        pos.set_posy(turnedWireY(pos.posy()));
        pos.set_angle(turnedAngle(pos.angle()));
    }
    // The sender's own side shares his view.
    const int side = fight.fighters[static_cast<std::size_t>(from)].side;
    for (std::size_t i = 0; i < fight.fighters.size(); ++i)
        if (static_cast<int>(i) != from && !fight.fighters[i].gaveUp)
            sendTo(world, fight.fighters[i], fight.fighters[i].side == side ? out : other);
}

void Arena::skill(World& world, Fight& fight, int who, const std::string& skillId) {
    PvpBattleMsg used;
    used.set_type(PvpBattleMsg::SKILL);
    used.set_curcontroler(fight.fighters[who].roleId);
    used.set_skillid(skillId);
    sendToAll(world, fight, used, used);
    fight.rules->setCurHero(agentOf(who));
    cscommon::seedRandom(fight.chances());
    fight.rules->onSkill(agentOf(who), skillId, 1);
}

void Arena::rule(World& world, Fight& fight, const PvpBattleMsg& attack) {
    fight.ruled = true;
    cscommon::RoundMgr& rules = *fight.rules;
    RuleReports& reports = fight.reports;
    cscommon::RoundMgr::AttackPositions positions;
    PvpBattleMsg hits;
    hits.set_type(PvpBattleMsg::ATTACK);
    for (const auto& hit : attack.attackinfo()) {
        const int a = fight.indexOfRole(hit.attackid()), b = fight.indexOfRole(hit.beattackid());
        // A blow between fighters of one side counts for nothing.
        if (a < 0 || b < 0 || fight.fighters[a].side == fight.fighters[b].side) continue;
        *hits.add_attackinfo() = hit;
        auto& categories = positions[{agentOf(a), agentOf(b)}];
        categories.assign(hit.attackpos().begin(), hit.attackpos().end());
    }
    sendToAll(world, fight, hits, hits);
    rules.setCurHero(agentOf(fight.turn));
    // The rules' chances come from the fight's own dice: the same fight rules the same way each time.
    cscommon::seedRandom(fight.chances());
    if (!positions.empty()) {
        rules.setAttackPosList(positions);
        rules.onAttack();
    }
    rules.onRoundEnd();

    PvpBattleMsg damage[2], blood[2], buffs[2], attributes[2];
    for (int side = 0; side < 2; ++side) {
        damage[side].set_type(PvpBattleMsg::DAMAGE);
        blood[side].set_type(PvpBattleMsg::HP);
        buffs[side].set_type(PvpBattleMsg::BUFF);
        attributes[side].set_type(PvpBattleMsg::ATTRIBUTE);
    }
    for (const auto& [agent, change] : reports.blood) {
        const int i = agent - 1;
        if (i < 0 || i >= static_cast<int>(fight.fighters.size()) || change == 0) continue;
        const Fighter& f = fight.fighters[i];
        for (int side = 0; side < 2; ++side) {
            auto* d = damage[side].add_damageinfo();
            d->set_roleid(f.roleId);
            d->set_hpoffset(change);
            d->set_posx(side == 0 ? f.x : 2 * kFieldCentreX - f.x);
            d->set_posy(side == 0 ? f.y : 2 * kFieldCentreY - f.y);
        }
    }
    for (auto buff : reports.buffs) {
        const int i = buff.roleid() - 1;
        if (i < 0 || i >= static_cast<int>(fight.fighters.size())) continue;
        buff.set_roleid(fight.fighters[i].roleId);
        for (auto& msg : buffs)
            *msg.add_buffinfo() = buff;
    }
    for (const auto& [agent, id] : reports.attributes) {
        cscommon::HeroAgent* hero = rules.getHero(agent);
        if (!hero) continue;
        for (auto& msg : attributes) {
            auto* attr = msg.add_attrinfo();
            attr->set_roleid(fight.fighters[agent - 1].roleId);
            attr->set_attrid(id);
            attr->set_val(hero->current(static_cast<cscommon::AttributeId>(id)));
        }
    }
    reports = {};
    for (std::size_t i = 0; i < fight.fighters.size(); ++i) {
        Fighter& f = fight.fighters[i];
        if (f.gaveUp) continue;
        cscommon::HeroAgent* hero = rules.getHero(agentOf(static_cast<int>(i)));
        f.blood = hero ? hero->blood : kFallen; // the rules keep a fallen hero below zero
        for (auto& msg : blood) {
            auto* hp = msg.add_hpinfo();
            hp->set_roleid(f.roleId);
            hp->set_curhp(f.blood);
            hp->set_maxhp(f.bloodMax);
        }
    }
    const int fallen = fight.fallenSide();
    if (damage[0].damageinfo_size() > 0) sendToAll(world, fight, damage[0], damage[1]);
    sendToAll(world, fight, blood[0], blood[1]);
    if (buffs[0].buffinfo_size() > 0) sendToAll(world, fight, buffs[0], buffs[1]);
    if (attributes[0].attrinfo_size() > 0) sendToAll(world, fight, attributes[0], attributes[1]);
    if (fallen >= 0) {
        finish(world, fight, fallen == 2 ? -1 : 1 - fallen);
        return;
    }
    swap(world, fight);
}

void Arena::swap(World& world, Fight& fight) {
    // The other side's next who still stands, after its last turn; when none of them stands, his own.
    const int from = fight.fighters[static_cast<std::size_t>(fight.turn)].side;
    for (const int side : {1 - from, from}) {
        const std::vector<int>& members = fight.ofSide[side];
        const int n = static_cast<int>(members.size());
        int k = -1;
        for (int step = 1; step <= n && k < 0; ++step) {
            const int at = ((fight.lastOf[side] + step) % n + n) % n;
            const Fighter& next =
                fight.fighters[static_cast<std::size_t>(members[static_cast<std::size_t>(at)])];
            if (next.blood > 0 && !next.gaveUp) k = at;
        }
        if (k < 0) continue;
        fight.lastOf[side] = k;
        fight.turn = members[static_cast<std::size_t>(k)];
        break;
    }
    fight.ruled = false;
    fight.turnStarted = world.now();
    fight.windAngle = between(fight.dice, 0, kFullTurn);
    fight.windPower = between(fight.dice, 0, kMaxWind) * 0.5f;
    PvpBattleMsg next;
    next.set_type(PvpBattleMsg::SWAP_CONTROL);
    next.set_curcontroler(fight.fighters[fight.turn].roleId);
    next.set_swaponetime(kRoundSeconds);
    next.set_windpower(fight.windPower);
    next.set_windangle(fight.windAngle);
    PvpBattleMsg turnedNext = next;
    // The wind blows the other way in the turned view.
    turnedNext.set_windangle(std::fmod(fight.windAngle + kHalfTurn, kFullTurn));
    sendToAll(world, fight, next, turnedNext);
    fight.rules->setCurHero(agentOf(fight.turn));
    fight.rules->onRoundBegin();
    // What the new turn's start did (buffs that tick) shows with the turn's first ruling.
}

void Arena::finish(World& world, Fight& fight, int winner) {
    if (fight.over) return;
    fight.over = true;
    fight.winner = winner;
    for (std::size_t i = 0; i < fight.fighters.size(); ++i) {
        const Fighter& f = fight.fighters[i];
        if (!f.accountId || f.gaveUp) continue;
        settle(world, fight, static_cast<int>(i), outcomeOf(world, fight, static_cast<int>(i), winner));
    }
}

void Arena::giveUp(World& world, Fight& fight, int who) {
    Fighter& f = fight.fighters[static_cast<std::size_t>(who)];
    f.blood = kFallen;
    if (cscommon::HeroAgent* hero = fight.rules->getHero(agentOf(who))) hero->setBloodCur(kFallen);
    PvpBattleMsg escaped;
    escaped.set_type(PvpBattleMsg::ESCAPE);
    for (std::size_t i = 0; i < fight.fighters.size(); ++i)
        if (static_cast<int>(i) != who && !fight.fighters[i].gaveUp)
            sendTo(world, fight.fighters[i], escaped);
    // The fight ends when his side has gone, or when no other player is left to play it.
    const int fallen = fight.fallenSide();
    const bool othersPlay = std::any_of(fight.fighters.begin(), fight.fighters.end(), [&f](const Fighter& o) {
        return &o != &f && o.accountId != 0 && !o.gaveUp;
    });
    if (fallen >= 0 || !othersPlay) {
        finish(world, fight, fallen == 2 ? -1 : fallen >= 0 ? 1 - fallen : 1 - f.side);
        return;
    }
    // His side fights on: he has lost, and the others see his hero fall.
    settle(world, fight, who, outcomeOf(world, fight, who, 1 - f.side));
    f.gaveUp = true;
    PvpBattleMsg blood;
    blood.set_type(PvpBattleMsg::HP);
    auto* hp = blood.add_hpinfo();
    hp->set_roleid(f.roleId);
    hp->set_curhp(kFallen);
    hp->set_maxhp(f.bloodMax);
    sendToAll(world, fight, blood, blood);
    if (fight.turn == who) swap(world, fight);
}

Outcome Arena::outcomeOf(World& world, const Fight& fight, int who, int winner) {
    const Fighter& f = fight.fighters[static_cast<std::size_t>(who)];
    const bool won = winner == f.side, tie = winner < 0;
    Outcome outcome;
    PvpBattleMsg& end = outcome.end;
    end.set_type(PvpBattleMsg::END);
    end.set_result(won ? PvpBattleMsg::WIN : tie ? PvpBattleMsg::TIE : PvpBattleMsg::LOSE);
    if (fight.friendly) {
        // Between friends nothing is won but the honour: no chest, no gains, no arena score.
        end.set_pktype(fight.practice ? 1 : 0);
        outcome.friendly = true;
        return outcome;
    }
    outcome.boxType = won && f.blood == f.bloodMax ? PvpBattleMsg::GOLD_BOX
                      : won                        ? PvpBattleMsg::SILVER_BOX
                      : tie                        ? PvpBattleMsg::IRON_BOX
                                                   : PvpBattleMsg::BRONZE_BOX;
    end.set_pktype(0);
    outcome.roleExp = won ? kWinRoleExp : tie ? kTieRoleExp : kLoseRoleExp;
    outcome.heroUid = f.hero.uid();
    outcome.heroExp = won ? kWinHeroExp : tie ? kTieHeroExp : kLoseHeroExp;
    // The winner takes a soul stone of the first hero of the other side.
    const auto beaten = std::find_if(fight.fighters.begin(), fight.fighters.end(),
                                     [&f](const Fighter& o) { return o.side != f.side; });
    if (won && beaten != fight.fighters.end() && !beaten->hero.id().empty())
        outcome.stone = "hs_" + beaten->hero.id();
    auto* exp = end.add_giftinfo();
    exp->set_giftid("roleExp");
    exp->set_giftnum(outcome.roleExp);
    auto* heroExp = end.add_giftinfo();
    heroExp->set_giftid("heroExp");
    heroExp->set_giftnum(outcome.heroExp);
    if (!outcome.stone.empty()) {
        auto* gift = end.add_giftinfo();
        gift->set_giftid(outcome.stone);
        gift->set_giftnum(kWinStones);
    }
    // The arena score and the wins behind the rankings.
    if (Account* account = world.accounts().findById(f.accountId)) {
        const int score = account->getInt(kRanking, "arena");
        account->setInt(kRanking, "arena",
                        won   ? score + kWinScore
                        : tie ? score
                              : std::max(0, score - kLoseScore));
        if (won) account->setInt(kRanking, "arenaWins", account->getInt(kRanking, "arenaWins") + 1);
        world.accounts().save(*account);
    }
    return outcome;
}

void Arena::settle(World& world, const Fight& fight, int who, Outcome outcome) {
    const Fighter& f = fight.fighters[static_cast<std::size_t>(who)];
    if (!f.accountId) return;
    // A player who is away gets his gains with the end he missed, when he comes back.
    if (Session* session = f.away ? nullptr : world.sessionOf(f.accountId)) {
        Context ctx(world, *session);
        deliverEnd(ctx, outcome);
    }
    _outcomes[f.accountId] = std::move(outcome);
    _fights.erase(f.accountId);
}

void Arena::deliverEnd(Context& ctx, Outcome& outcome) {
    if (outcome.friendly) {
        ctx.send(MessageType::PvpBattle, outcome.end);
        outcome.endSeen = true;
        return;
    }
    pve::Payout payout(ctx);
    payout.addRoleExp(outcome.roleExp);
    payout.addHeroExp(outcome.heroUid, outcome.heroExp);
    if (!outcome.stone.empty()) payout.addGoods(outcome.stone, kWinStones);
    payout.flushRole();
    ctx.changed();
    tasks::count(ctx, kPvpDeed);
    PvpBattleMsg box;
    box.set_type(PvpBattleMsg::BOXTYPE);
    box.set_boxtype(static_cast<PvpBattleMsg::BoxType>(outcome.boxType));
    ctx.send(MessageType::PvpBattle, box);
    ctx.send(MessageType::PvpBattle, outcome.end);
    outcome.endSeen = true;
}

void Arena::openBox(Context& ctx, int boxType) {
    Account& account = *ctx.account();
    auto outcome = _outcomes.find(account.id);
    if (outcome == _outcomes.end() || outcome->second.boxOpened || outcome->second.boxType != boxType ||
        boxType == PvpBattleMsg::BoxType_NIL) {
        ctx.sendError(2, "There is no chest to open.");
        return;
    }
    const auto table = cscommon::XmlTable::open(ctx.world().content(), kChests);
    if (!table.ok()) {
        ctx.sendError(0, "the arena's chests are missing");
        return;
    }
    for (const auto row : table.rows("chest")) {
        if (row.integer("type") != boxType) continue;
        outcome->second.boxOpened = true;
        pve::Payout payout(ctx);
        const int copper = row.integer("copper");
        const std::string goods = row.text("goods");
        const int count = row.integer("num");
        PvpBattleMsg reply;
        reply.set_type(PvpBattleMsg::BOXGOODS);
        reply.set_boxtype(static_cast<PvpBattleMsg::BoxType>(boxType));
        if (copper > 0) {
            payout.addCopper(copper);
            auto* money = reply.add_boxgoods();
            money->set_goodsid("JB");
            money->set_goodsnum(copper);
        }
        if (!goods.empty() && count > 0) {
            const pve::Granted granted = payout.addGoods(goods, count);
            auto* item = reply.add_boxgoods();
            item->set_goodsid(goods);
            item->set_goodsnum(count);
            item->set_goodsuid(granted.uid);
        }
        payout.flushRole();
        ctx.changed();
        ctx.send(MessageType::PvpBattle, reply);
        return;
    }
    ctx.sendError(0, "the arena's chests are missing");
}

void Arena::dropped(World& world, int accountId) {
    leave(world, accountId);
    auto found = _fights.find(accountId);
    if (found == _fights.end()) return;
    Fight& fight = *found->second;
    const int i = fight.indexOfAccount(accountId);
    if (i < 0) return;
    fight.fighters[i].away = true;
    PvpBattleMsg away;
    away.set_type(PvpBattleMsg::ROLEARP);
    away.set_arproleid(accountId);
    away.set_isarp(true);
    for (std::size_t j = 0; j < fight.fighters.size(); ++j)
        if (static_cast<int>(j) != i) sendTo(world, fight.fighters[j], away);
}

} // namespace sandbox::arena
