// The ranked room's battle as its handler applies it: the battle built from the room's fighters, the
// fighters who enter it later, the turns, launches, hits, blood, buffs and resting places the server
// relays. Most rulings are those of the live arena; positions travel unmirrored here.
#include "battle/net/PWSBattleInteract.h"

#include "battle/control/Controller.h"
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleGeometry.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/elements/ElementsResourceManager.h"
#include "battle/elements/PlayersManager.h"
#include "battle/flow/Battle.h"
#include "battle/flow/BattleControl.h"
#include "battle/hud/BattleControlLayer.h"
#include "battle/hud/chat/ChatInBattle.h"
#include "battle/net/PvpBattleInteract.h"
#include "battle/net/ServerRulings.h"
#include "battle/pvp/NetAllStateUserControlManager.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"

namespace {
using Msg = QualiyingBattleMsg;
// Starting value of previousTeam for each message, before any role has been given a side.
constexpr int kNoTeam = -1;

void post(DataChange id) {
    DataChangeNotification::getInstance()->notification(id);
}

PvpBattleStatistics* stats() {
    return PvpBattleStatistics::getInstance();
}

// The cast gives null both when there is no manager and when the current one is of another kind,
// so callers need just one null test.
NetAllStateUserControlManager* room() {
    return dynamic_cast<NetAllStateUserControlManager*>(battleUsers());
}

// Null when no HUD is up or when it is of another kind; a fighter entering the room then simply
// skips the chat setup.
BattleControlLayer* hud() {
    return dynamic_cast<BattleControlLayer*>(BattleHudView::current());
}

// The definition of one fighter: the hero starts from the player's arena hero, or from an empty record
// when he has none (a watcher needs none).
BattlePlayerDef fighterOf(const Msg::QuaRolePkInfoMsg& role, int& previousTeam) {
    BattlePlayerDef player;
    player.isAi = role.isai();
    player.isAuto_Pws = role.isout();
    player.elementId = role.roleid();
    player.name = role.name();
    // The copy has to come before getHeroInfoFromMsg, which overwrites only the fields it knows.
    // Whatever it leaves alone keeps the value of the player's own hero, for opponents as well.
    if (const WuJiangInfo* own = wuJiangManager().getPVPWuJiang()) player.hero = *own;
    // previousTeam is a reference owned by the caller's loop, so a value left in it for one role
    // is there when the next role is placed. Roles must therefore be passed in message order.
    player.team = rulings::teamOfRole(role.roleid(), userInfo().id, role.team(), previousTeam);
    if (player.team == TeamSelf) stats()->setSelfTeamInServer(role.roleid(), role.team());
    PvpBattleInteract::getHeroInfoFromMsg(role.has_pkheroinfo() ? role.pkheroinfo() : HeroMsg(), player.hero,
                                          player.isAi);
    return player;
}

// Where each fighter stands and how much blood he has, as the server says.
void placeAndBleed(const Msg& msg, std::vector<BattlePlayerDef>& players) {
    // Entries are matched by role id. One that names nobody in the vector is skipped, and of two
    // for the same role the later wins. When fighters enter a running battle the vector holds just
    // the newcomers, so those already fighting are not moved.
    for (const auto& pos : msg.posinfo())
        for (BattlePlayerDef& player : players)
            if (player.elementId == pos.roleid()) {
                player.x = pos.posx();
                player.y = pos.posy();
                player.angle = pos.angle();
            }
    // This must follow fighterOf, because it replaces the blood computed there, configured bonuses
    // included. With curhp 300 and maxhp 500 the hero starts at {300, 500, -1} whatever the sums
    // came to.
    for (const auto& hp : msg.hpinfo())
        for (BattlePlayerDef& player : players)
            if (player.elementId == hp.roleid())
                player.hero.attribute.data.xue = {static_cast<float>(hp.curhp()),
                                                  static_cast<float>(hp.maxhp()), -1};
}
} // namespace

void PWSBattleInteract::onHandlePvpBegin(const QualiyingBattleMsg& msg) {
    // A begin message that arrives while a battle exists is dropped, so it cannot replace the
    // running scene or wipe the room's statistics.
    if (Battle::getInstance()) return;
    if (stats()->isPkWithVirtualPlayer() && stats()->isExcutedBattleBegin()) return;
    // Set before anything is built and taken back below if the battle cannot be created.
    // onHandleNewHeroEnter relies on it to tell whether the room's battle has begun.
    stats()->setBattleBeginState(true);
    stats()->clearKillMsg();
    BattleSceneDef def;
    def.background.initWithBgName(PvpBattleInteract::isSafeName(msg.pvpbg()) ? msg.pvpbg() : std::string());
    // Read after initWithBgName and not from the message, so a name refused above does not reach
    // the picture either.
    def.background.picture = def.background.name;
    stats()->curRoomUid = msg.celluid();
    // The list is emptied and refilled before the notification goes out, so listeners find the new
    // watchers complete.
    stats()->clearHero_Watch();
    for (const auto& watcher : msg.watchinfo())
        stats()->addHero_Watch(
            {.headIcon = watcher.roleheadicon(), .name = watcher.rolename(), .roleId = watcher.roleid()});
    post(DataChange::RankedRoomWatchListReplaced);
    stats()->roleScoreChanges.clear();
    std::map<int, std::pair<int, int>> scores;
    int previousTeam = kNoTeam;
    for (const auto& role : msg.baseinfo()) {
        stats()->addBattleRoleInfo_PWS(
            {.headIcon = role.headicon(), .name = role.name(), .roleId = role.roleid()});
        // The pair is kills first, then score: role 7 with 2 kills and 30 points is stored as 7 ->
        // {2, 30}. try_emplace keeps the first entry if a role id comes twice.
        scores.try_emplace(role.roleid(), role.killnum(), role.score());
        def.players.push_back(fighterOf(role, previousTeam));
    }
    stats()->setRoleScore_PWS(scores);
    stats()->roleScoreChanges = scores;
    // Needs the finished list of fighters, since it finds them by role id.
    placeAndBleed(msg, def.players);
    for (const auto& unit : msg.battleunit())
        if (PvpBattleInteract::isSafeName(unit.id()))
            def.items.push_back(
                {.id = unit.id(), .x = static_cast<float>(unit.x()), .y = static_cast<float>(unit.y())});
    eng::Ptr<Battle> battle = Battle::createWithDef(def, BattleType::RankedRoom, nullptr);
    if (!battle) {
        eng::log::warn("pws", "the room's battle cannot be built");
        stats()->setBattleBeginState(false);
        return;
    }
    eng::Director::get().replaceScene(battle);
    post(DataChange::RankedRoomBattleCreated);
    rulings::roundLeftTime(msg.swaponetime());
    if (UserControlerManager* manager = battleUsers()) {
        manager->setIsScaleBattleGround(true);
        // The controllers are held back here and released in onBattleBegin, once the first turn is
        // set up.
        manager->setIsStartControllers(false);
    }
    // The turn is kept in members and not captured by the timer. If a switch message arrives
    // during the start delay, onHandlePvpSwitch overwrites them and onBattleBegin opens with the
    // newer turn.
    noteTurn(msg);
    // Copied out because the timer fires after this handler has returned, when the message
    // reference may no longer be valid.
    const int total = msg.battletotaltime();
    eng::Director::get().getScheduler().scheduleOnce([this, total](float) { onBattleBegin(total); }, this,
                                                     kStartDelay, kStartKey);
}

void PWSBattleInteract::noteTurn(const QualiyingBattleMsg& msg) {
    _turnRole = msg.curcontroler();
    _turnRound = msg.curroundnum();
}

// Second half of the begin, run by the timer. The battle may have gone during the delay, hence the
// fresh lookup instead of a captured pointer.
void PWSBattleInteract::onBattleBegin(int totalTime) {
    Battle* battle = Battle::getInstance();
    if (!battle) return;
    _exitSent = false;
    if (BattleHudView* view = BattleHudView::current()) view->setTotalTime(totalTime);
    const int uid = rulings::uidOfRole(_turnRole);
    if (NetAllStateUserControlManager* manager = room()) {
        // The turn holder, round and starting places are set before the controllers are released,
        // so none of them runs with an unset turn.
        manager->initCurControler(uid);
        manager->setCurRound_Pws(_turnRound);
        manager->setPreRoundsHeroPos();
        manager->setIsStartControllers(true);
        rulings::aimFollows(uid);
        // A body the server left outside the walls comes back inside.
        for (Controller* c : manager->getControlers())
            manager->croorectBackPos(c->getRigidCtrl()->getRigid());
    }
    // Comes after the manager is prepared, so the battle flow starts with the first turn already
    // in place.
    if (BattleControl* flow = battle->getBattleControl()) flow->onBattleStart();
    post(DataChange::RankedRoomScoresChanged);
}

// Adds fighters to a running battle in two passes: the first turns roles into definitions, the
// second creates them once placeAndBleed has filled in position and blood. It needs a battle that
// has begun, and gives up before touching the statistics if a manager is missing.
void PWSBattleInteract::onHandleNewHeroEnter(const QualiyingBattleMsg& msg) {
    if (!Battle::getInstance() || !stats()->isExcutedBattleBegin()) return;
    NetAllStateUserControlManager* manager = room();
    ElementsManager* elements = ElementsManager::getInstance();
    PlayersManager* players = elements ? elements->getPlayersManager() : nullptr;
    if (!manager || !players) return;
    BattleControlLayer* layer = hud();
    std::vector<BattlePlayerDef> entered;
    int previousTeam = kNoTeam;
    for (const auto& role : msg.baseinfo()) {
        const bool own = role.roleid() == userInfo().id;
        // The player's own role is skipped once he has a controller, so a message that lists him
        // again does not enter him twice.
        if (own && manager->getSelf()) continue;
        stats()->setRoleScore_PWS(role.roleid(), role.killnum(), role.score());
        stats()->addBattleRoleInfo_PWS(
            {.headIcon = role.headicon(), .name = role.name(), .roleId = role.roleid()});
        stats()->addNewRoleName(role.name());
        BattlePlayerDef player = fighterOf(role, previousTeam);
        // When the newcomer is the player himself, this client becomes a fighter: the mode
        // changes, the turn is noted, and onNewHeroEnter is scheduled to join that turn after the
        // delay.
        if (own) {
            stats()->battleMode = PvpBattleStatistics::kModeRankedFight;
            rulings::roundLeftTime(msg.swaponetime());
            manager->setIsScaleBattleGround(true);
            noteTurn(msg);
            eng::Director::get().getScheduler().scheduleOnce([this](float) { onNewHeroEnter(); }, this,
                                                             kStartDelay, kEnterKey);
            post(DataChange::RankedRoomSelfEntered);
        }
        if (layer)
            if (ChatInBattle* chat = layer->getChatInBattle()) chat->initPlayerInfo(player);
        // The move empties player, so the chat has to be given its data first.
        entered.push_back(std::move(player));
    }
    placeAndBleed(msg, entered);
    for (BattlePlayerDef& player : entered) {
        // A fighter who cannot be created is left out and the rest still enter; only created ones
        // go on to the background and the control manager.
        if (!players->initPlayInfo_Single(player, BattleType::RankedRoom)) continue;
        const int uid = rulings::uidOfRole(player.elementId);
        players->addToBackGround(uid);
        players->addToControlManager(uid);
    }
    post(DataChange::RankedRoomFighterEntered);
}

// Joins the turn in progress after the player's own entry. It mirrors the turn setup of
// onBattleBegin but does not call onBattleStart, as the battle is already running.
void PWSBattleInteract::onNewHeroEnter() {
    if (!Battle::getInstance()) return;
    NetAllStateUserControlManager* manager = room();
    if (!manager) return;
    const int uid = rulings::uidOfRole(_turnRole);
    manager->initCurControler(uid);
    manager->setCurRound_Pws(_turnRound);
    manager->setPreRoundsHeroPos();
    rulings::aimFollows(uid);
    post(DataChange::RankedRoomHeroEntered);
}

void PWSBattleInteract::onHandlePvpSwitch(const QualiyingBattleMsg& msg) {
    NetAllStateUserControlManager* manager = room();
    if (!manager) return;
    // Keeps the members current, so that a start or entry timer still pending picks up this turn.
    noteTurn(msg);
    rulings::endTurn();
    // Asked before startTurnOf hands the turn over, while the manager has not yet moved to the new
    // fighter.
    manager->checkIsSelfControl_2Times(msg.curcontroler());
    const bool changed = rulings::startTurnOf(msg.curcontroler());
    manager->setPreRoundsHeroPos();
    manager->setCurRound_Pws(msg.curroundnum());
    rulings::roundLeftTime(msg.swaponetime());
    rulings::aimFollows(rulings::uidOfRole(msg.curcontroler()));
    // Comes last, so the new fighter takes control with round, time and aim already set, and is
    // skipped when startTurnOf reports no change.
    if (changed) manager->startCurControl();
}

void PWSBattleInteract::onHandlePush(const QualiyingBattleMsg& msg) {
    UserControlerManager* manager = battleUsers();
    // The auto and AI flags are read through UserController, so a launch is dropped when nobody
    // has the turn or the holder is of another kind.
    auto* cur = manager ? dynamic_cast<UserController*>(manager->getCur()) : nullptr;
    if (!cur) return;
    eng::Vec2 force{PvpUtils::fromWireNumber(msg.powerx()), PvpUtils::fromWireNumber(msg.powery())};
    PvpUtils::getInstance()->vectorS2C(force);
    const bool watchingAuto =
        stats()->battleMode == PvpBattleStatistics::kModeRankedWatch && cur->getIsAuto_Pws();
    if (watchingAuto || cur->getIsAi()) {
        // The deciding client's AI launch, which the controller replays after its delay.
        stats()->setTimeDelta(msg.swaponetime());
        // The aipower fields are used as a position here, not a force. The cast through int drops
        // the fraction: 12.9 becomes 12 and -12.9 becomes -12.
        stats()->setPos({static_cast<float>(static_cast<int>(PvpUtils::fromWireNumber(msg.aipowerx()))),
                         static_cast<float>(static_cast<int>(PvpUtils::fromWireNumber(msg.aipowery())))});
        stats()->setPower({force.x, force.y});
    }
    rulings::push(force);
}

void PWSBattleInteract::onHandleStopMove(const QualiyingBattleMsg& msg) {
    UserControlerManager* manager = battleUsers();
    if (!manager) return;
    std::vector<HeroPosInfo> places;
    for (const auto& pos : msg.posinfo())
        places.push_back({.elementId = pos.roleid(),
                          .angle = PvpUtils::fromWireNumber(pos.angle()),
                          .x = PvpUtils::fromWireNumber(pos.posx()),
                          .y = PvpUtils::fromWireNumber(pos.posy())});
    // Both steps run at once, so the places are handed over and applied within this message.
    manager->preCorrectUsersPos(places);
    manager->correctUsersPos();
}

void PWSBattleInteract::onHandleChangePowerPoint(const QualiyingBattleMsg& msg) {
    const eng::Vec2 point = PvpUtils::getInstance()->fromWire({msg.powerx(), msg.powery()});
    if (UserControlerManager* manager = battleUsers(); manager && manager->getCur())
        manager->getCur()->scChangePowerPoint(point);
}

void PWSBattleInteract::onHandleAttack(const QualiyingBattleMsg& msg) {
    std::map<EventCache, std::set<int>> attacks;
    for (const auto& attack : msg.attackinfo()) {
        // Keyed by attacker and victim. The set folds repeated parts together, and a repeated pair
        // keeps the parts of its first entry.
        attacks.try_emplace({rulings::uidOfRole(attack.attackid()), rulings::uidOfRole(attack.beattackid())},
                            std::set<int>(attack.attackpos().begin(), attack.attackpos().end()));
        rulings::attacks(attacks);
    }
}

// Passes on the rulings that need no state of this class. Entries are applied in message order,
// and a type not listed here is ignored.
void PWSBattleInteract::applyRulings(const QualiyingBattleMsg& msg) {
    switch (msg.type()) {
    case Msg::DAMAGE:
        for (const auto& d : msg.damageinfo())
            rulings::damage(d.roleid(), d.crit(), d.damagetype(), d.hpoffset(), {d.posx(), d.posy()});
        return;
    case Msg::SKILL:
        rulings::skill(msg.curcontroler(), msg.skillid());
        return;
    case Msg::HP:
        for (const auto& hp : msg.hpinfo())
            rulings::blood(hp.roleid(), hp.curhp(), hp.maxhp());
        return;
    case Msg::BUFF:
        for (const auto& b : msg.buffinfo())
            rulings::buff(b.roleid(), b.isadd(), b.buffid());
        return;
    case Msg::ATTRIBUTE:
        for (const auto& a : msg.attrinfo())
            rulings::attribute(a.roleid(), a.attrid(), a.val());
        return;
    default:
        return;
    }
}

void PWSBattleInteract::sendSelfAttack(const std::map<std::pair<int, int>, std::set<int>>* attacks) {
    Msg msg;
    if (!prepareAction(msg, Msg::ATTACK)) return;
    // Null still sends an attack message, one with no entries.
    if (attacks)
        for (const auto& [pair, parts] : *attacks) {
            auto* attack = msg.add_attackinfo();
            attack->set_attackid(pair.first);
            attack->set_beattackid(pair.second);
            // Parts numbered above FixtureWeapon are left out. The pair itself was already added,
            // so it is sent even if no part remains.
            for (int part : parts)
                if (part <= cscommon::FixtureWeapon) attack->add_attackpos(part);
        }
    send(msg);
}
