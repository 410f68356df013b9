/*
 * Turns the server's messages about a live arena battle into changes on this client. handle()
 * filters by return code and routes by message type; most types that act on fighters are dropped
 * unless a battle exists. onHandlePvpBegin builds the scene and leaves the first turn to a timer,
 * switch messages then pass the turn on, and onHandlePvpEnd closes the battle or just shows the
 * result. Forces, angles and places relayed during play go through PvpUtils into this client's
 * view before they are applied. The static name and hero helpers also serve the ranked room.
 */
#include "battle/net/PvpBattleInteract.h"

#include "battle/control/Controller.h"
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/control/UserController.h"
#include "battle/core/BattleGeometry.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/core/HeroFettersResult.h"
#include "battle/elements/ElementsResourceManager.h"
#include "battle/elements/Hero.h"
#include "battle/elements/PlayersManager.h"
#include "battle/flow/Battle.h"
#include "battle/flow/BattleControl.h"
#include "battle/hud/field/BattleGround.h"
#include "battle/net/ServerRulings.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/ChineseCfg.h"
#include "core/DataChangeNotification.h"
#include "core/login/ReconnectManager.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"
#include "features/pvp/arena/PvpWinLayer.h"
#include "ui/BattleMessageBox.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UIShowMgr.h"

using rulings::controllerOfRole;
using rulings::uidOfRole;

namespace {
constexpr int kNoTeam = -1;
// Role id that marks a virtual opponent; one such role turns the whole battle into
// BattleType::VirtualPvp.
constexpr int kVirtualRole = -1;
constexpr int kEscapeText = 10064;
constexpr float kEscapeSeconds = 2.0f;
constexpr const char* kEscapeKey = "escapeNotice";
// This and kRankedMode are the pktype values that onHandlePvpEnd accepts; any other leaves pvpMode
// as it was.
constexpr int kArenaMode = 0;
constexpr int kRankedMode = 1;
constexpr int kHeroEntry = 0;
// Index of the bonded hero in a role's hero list, counted from 0.
constexpr int kBondedEntry = 1;
constexpr int kFullPercent = 100;
constexpr float kDegreesToRadians = 0.017453292f;

float unwire(float v) {
    return PvpUtils::fromWireNumber(v);
}

// The name test comes first, so an unfit id is never built into a file path. Both the shape sprite
// and its plist must exist for the hero to be shown.
bool heroPicturesExist(const std::string& id, int shape) {
    const eng::FileUtils* files = eng::FileUtils::getInstance();
    return PvpBattleInteract::isSafeName(id) &&
           files->isFileExist(GameTools::getHeroShapeSpriteName(id, shape)) &&
           files->isFileExist(GameTools::getHeroPlistName(id, shape));
}
} // namespace

PvpBattleInteract::PvpBattleInteract() : MessageHandler<PvpBattleMsg>(cscommon::MessageType::PvpBattle) {}

// The start and notice timers capture this, so they must be cancelled before the object goes; a
// pending one would otherwise call into freed memory.
PvpBattleInteract::~PvpBattleInteract() {
    eng::Director::get().getScheduler().unscheduleAllForTarget(this);
}

// Accepts relative names only: "hero/a1" passes, while an empty name, "/a1", "a/../b" and anything
// with a backslash are refused. The test for two dots is plain text search, so "a..b" is refused
// too.
bool PvpBattleInteract::isSafeName(const std::string& name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// Fills the hero from the message and adds the configured bonuses. False means the pictures were
// missing and the fallback id was put in; the hero is usable either way.
bool PvpBattleInteract::getHeroInfoFromMsg(const HeroMsg& msg, WuJiangInfo& hero, bool ai) {
    hero.id = msg.id();
    hero.star = msg.star();
    hero.level = msg.level();
    hero.exp = msg.exp();
    hero.state = msg.state();
    hero.shape = msg.shape();
    cscommon::WuJiangAttribute wireAttr;
    const float gong = static_cast<float>(static_cast<int>(msg.gong()));
    const float fang = static_cast<float>(static_cast<int>(msg.fang()));
    const int xue = static_cast<int>(msg.xue());
    wireAttr.data.gong = {gong, gong, 0};
    wireAttr.data.fang = {fang, fang, 0};
    wireAttr.data.minjie = {msg.minjie(), msg.minjie(), -1};
    // Current blood is a share of the full value: 250 at 50 percent gives 250 * 50 / 100 = 125,
    // stored as {125, 250, -1}. The configured attributes are added afterwards.
    wireAttr.data.xue = {static_cast<float>(xue * msg.xuepercent() / kFullPercent), static_cast<float>(xue),
                         -1};
    const auto* heroCfg = cscommon::cHeroCfg::getInstance();
    const auto* aiCfg = cscommon::cAiHeroCfg::getInstance();
    // The total is the message's values, plus the hero configuration, plus one physique. An AI
    // fighter takes the AI table's physique, but falls back to the hero table's when the AI table
    // is missing. A missing table adds nothing.
    cscommon::WuJiangAttribute sum = wireAttr;
    if (heroCfg) sum = sum + heroCfg->configAttribute;
    if (ai && aiCfg)
        sum = sum + aiCfg->physicAttribute;
    else if (heroCfg)
        sum = sum + heroCfg->physicAttribute;
    hero.attribute = sum;
    hero.changeShape(msg.shape());
    // Checked after changeShape, because the picture names depend on the hero's shape as well as
    // the id.
    if (heroPicturesExist(hero.id, hero.shape)) return true;
    eng::log::warn("pvp", "hero {} has no pictures; {} stands in", hero.id, kFallbackHero);
    hero.id = kFallbackHero;
    return false;
}

void PvpBattleInteract::handle(const PvpBattleMsg& msg) {
    // Handled before the type is looked at: the fight is already over on the server, so the user
    // state is reset and the waiting side is told, whatever the message was about.
    if (msg.retcode() == PvpBattleMsg::PvpRetCode_ERR_PVP_OVER) {
        ReconnectManager::setUserStateDuringGame(UserStateDuringGame::PvpOver);
        DataChangeNotification::getInstance()->notification(DataChange::ConditionFailed);
        return;
    }
    if (msg.retcode() != PvpBattleMsg::PvpRetCode_OK) return;
    // Looked up once for the cases below. BEGIN does without it because it creates the battle, and
    // END because it can show a result with no battle on screen.
    const bool battle = Battle::getInstance() != nullptr;
    switch (msg.type()) {
    case PvpBattleMsg::BEGIN:
        onHandlePvpBegin(msg);
        return;
    case PvpBattleMsg::START:
        if (battle) onHandlePush(msg);
        return;
    case PvpBattleMsg::POSITION:
        if (battle) onHandleStopMove(msg);
        return;
    case PvpBattleMsg::MOVE:
        if (battle) onHandleChangePowerPoint(msg);
        return;
    case PvpBattleMsg::ATTACK:
        if (battle) onHandleAttack(msg);
        return;
    case PvpBattleMsg::DAMAGE:
        if (battle) onHandleDamage(msg);
        return;
    case PvpBattleMsg::SKILL:
        if (battle) rulings::skill(msg.curcontroler(), msg.skillid());
        return;
    case PvpBattleMsg::HP:
        if (battle) onHandleBlood(msg);
        return;
    case PvpBattleMsg::SWAP_CONTROL:
        if (battle) onHandlePvpSwitch(msg);
        return;
    case PvpBattleMsg::END:
        onHandlePvpEnd(msg);
        return;
    case PvpBattleMsg::BUFF:
        if (battle)
            for (const auto& buff : msg.buffinfo())
                rulings::buff(buff.roleid(), buff.isadd(), buff.buffid());
        return;
    case PvpBattleMsg::CRASH:
        if (battle) onHandleCrash(msg);
        return;
    case PvpBattleMsg::ATTRIBUTE:
        if (battle)
            for (const auto& attr : msg.attrinfo())
                rulings::attribute(attr.roleid(), attr.attrid(), attr.val());
        return;
    case PvpBattleMsg::ESCAPE:
        onHandleEscape();
        return;
    // The temporary eng::Ptr holds the controller for the length of the call. A role whose
    // controller is not a UserController is ignored.
    case PvpBattleMsg::CHANGE_HERO:
        // The role's bonded hero takes the field.
        if (battle)
            if (auto* hero = dynamic_cast<UserController*>(controllerOfRole(msg.curcontroler())))
                eng::Ptr<UserController>(hero)->onExcuteFetters();
        return;
    case PvpBattleMsg::ROLEARP:
        onHandleOffline(msg.arproleid(), msg.isarp());
        return;
    case PvpBattleMsg::BOXTYPE:
        PvpBattleStatistics::getInstance()->setBoxType(msg.boxtype());
        return;
    case PvpBattleMsg::BOXGOODS: {
        // A goods id that comes twice keeps its first count. The map is stored before the
        // notification, so listeners can read it at once.
        std::map<std::string, int> goods;
        for (const auto& g : msg.boxgoods())
            goods.try_emplace(g.goodsid(), g.goodsnum());
        PvpBattleStatistics::getInstance()->initBoxGoodsInfo(std::move(goods));
        DataChangeNotification::getInstance()->notification(DataChange::PvpBoxGoodsReceived);
        return;
    }
    case PvpBattleMsg::ROLE_CRASH:
        rulings::collisionHurt(msg.crashactive(), msg.crashunactive());
        return;
    default:
        return; // wind and weather come with the turn switch; the rest needs nothing here
    }
}

// Builds the battle from the message and puts it on screen; onBattleBegin starts the play after
// kStartDelay.
void PvpBattleInteract::onHandlePvpBegin(const PvpBattleMsg& msg) {
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    if (Battle::getInstance()) return;
    // This flag was set by an earlier begin. It stops a repeated begin against a virtual opponent
    // even when no battle exists at the moment.
    if (stats->isPkWithVirtualPlayer() && stats->isExcutedBattleBegin()) return;
    stats->setBattleBeginState(true);
    BattleSceneDef def;
    def.background.battleRange = msg.pvphavedangerarea();
    def.background.initWithBgName(isSafeName(msg.pvpmapid()) ? msg.pvpmapid() : std::string());
    if (isSafeName(msg.pvpbg())) def.background.picture = msg.pvpbg();
    // Every fighter starts from an empty hero record when the player has no arena hero.
    const WuJiangInfo* own = wuJiangManager().getPVPWuJiang();
    int previousTeam = kNoTeam;
    bool virtualOpponent = false;
    for (const auto& role : msg.baseinfo()) {
        BattlePlayerDef player;
        player.isAi = role.isvirtualrole();
        player.elementId = role.roleid();
        player.name = role.name();
        // Laid down first, so fields the message does not carry keep the own hero's values. A role
        // with no hero entries at all keeps this copy whole.
        if (own) player.hero = *own;
        player.team = rulings::teamOfRole(role.roleid(), userInfo().id, role.team(), previousTeam);
        if (player.team == TeamSelf) stats->setSelfTeamInServer(role.roleid(), role.team());
        // Every entry except the bonded one is written into the same hero, so with entries 0, 1
        // and 2 it is entry 2 that remains.
        for (int i = 0; i < role.heroinfo_size(); ++i)
            if (i != kBondedEntry) getHeroInfoFromMsg(role.heroinfo(i), player.hero, player.isAi);
        // The second hero is the bonded one, who takes the field when the first falls.
        if (role.heroinfo_size() > kBondedEntry) {
            // Starts from an empty record, not from the player's arena hero as the first hero
            // does.
            WuJiangInfo bonded;
            getHeroInfoFromMsg(role.heroinfo(kBondedEntry), bonded, player.isAi);
            HeroFettersResult fetters;
            fetters.set(FettersResultType::Change, bonded);
            player.setHeroFettersResult(&fetters);
        }
        if (role.roleid() == kVirtualRole) virtualOpponent = true;
        def.players.push_back(std::move(player));
    }
    // Called with false as well, which clears the mark of an earlier virtual fight.
    stats->pkWithVirtualPlayer(virtualOpponent);
    // Runs after all roles are read, since fighters are matched by role id; entries for unknown
    // roles are skipped. These values are taken as sent, without the conversion that later
    // position messages go through.
    for (const auto& pos : msg.posinfo())
        for (BattlePlayerDef& player : def.players)
            if (player.elementId == pos.roleid()) {
                player.x = pos.posx();
                player.y = pos.posy();
                player.angle = pos.angle();
            }
    // Replaces the blood computed from the hero entries, bonuses included, so the server's figures
    // are the ones the fighters start with.
    for (const auto& hp : msg.hpinfo())
        for (BattlePlayerDef& player : def.players)
            if (player.elementId == hp.roleid())
                player.hero.attribute.data.xue = {static_cast<float>(hp.curhp()),
                                                  static_cast<float>(hp.maxhp()), -1};
    for (const auto& unit : msg.battleunit())
        if (isSafeName(unit.id()))
            def.items.push_back(
                {.id = unit.id(), .x = static_cast<float>(unit.x()), .y = static_cast<float>(unit.y())});
    const BattleType type = virtualOpponent ? BattleType::VirtualPvp : BattleType::LivePvp;
    eng::Ptr<Battle> battle = Battle::createWithDef(def, type, nullptr);
    if (!battle) {
        eng::log::warn("pvp", "the live battle cannot be built");
        // Taken back so that the next begin is not refused: with a virtual opponent, the check at
        // the top would otherwise drop it.
        stats->setBattleBeginState(false);
        return;
    }
    eng::Director::get().replaceScene(battle);
    ReconnectManager::setUserStateDuringGame(UserStateDuringGame::PvpFighting);
    DataChangeNotification::getInstance()->notification(DataChange::PvpBattleBegan);
    // Plain copies for the timer, because the message reference may not outlive this handler.
    const int cur = msg.curcontroler();
    const int total = msg.battletotaltime();
    eng::Director::get().getScheduler().scheduleOnce([this, cur, total](float) { onBattleBegin(cur, total); },
                                                     this, kStartDelay, kStartKey);
    if (UserControlerManager* manager = battleUsers()) manager->setPreRoundsHeroPos();
}

// Starts the play once the scene has had its delay. It looks the battle up again, since it may
// have ended in the meantime, and sets the turn holder before the flow starts.
void PvpBattleInteract::onBattleBegin(int curControler, int totalTime) {
    Battle* battle = Battle::getInstance();
    if (!battle) return;
    if (BattleHudView* hud = BattleHudView::current()) hud->setTotalTime(totalTime);
    const int uid = uidOfRole(curControler);
    if (UserControlerManager* manager = battleUsers()) manager->initCurControler(uid);
    rulings::aimFollows(uid);
    if (BattleControl* flow = battle->getBattleControl()) flow->onBattleStart();
    // Tested first so that getInstance is not reached while no manager exists.
    if (UIShowMgr::exists())
        UIShowMgr::getInstance()->setCurUIType(PvpBattleStatistics::getInstance()->pvpMode == kArenaMode
                                                   ? UIShowType::PvpBattle
                                                   : UIShowType::PvpBattlePractice,
                                               battle, false);
}

void PvpBattleInteract::onHandlePush(const PvpBattleMsg& msg) {
    eng::Vec2 force{unwire(msg.powerx()), unwire(msg.powery())};
    // Decoded from wire numbers first, then turned into this client's view, so that rulings::push
    // gets a local force.
    PvpUtils::getInstance()->vectorS2C(force);
    rulings::push(force);
}

void PvpBattleInteract::onHandleStopMove(const PvpBattleMsg& msg) {
    UserControlerManager* manager = battleUsers();
    // Places are taken only while another fighter has the turn. In the player's own turn the
    // message is ignored, and so is one that comes with no current controller.
    if (!manager || !manager->getCur() || manager->getCur() == manager->getSelf()) return;
    DataChangeNotification::getInstance()->notification(DataChange::PvpStopMoveAnswered);
    std::vector<HeroPosInfo> places;
    for (const auto& pos : msg.posinfo()) {
        float angle = unwire(pos.angle());
        // The angle has to be converted along with the point below; changing one alone would leave
        // the body facing wrongly for its mirrored place.
        PvpUtils::getInstance()->angleS2C(angle);
        const eng::Vec2 at = PvpUtils::getInstance()->fromWire({pos.posx(), pos.posy()});
        places.push_back({.elementId = pos.roleid(), .angle = angle, .x = at.x, .y = at.y});
    }
    // Only hands the places over; unlike the ranked room, correctUsersPos is not called in this
    // handler.
    manager->preCorrectUsersPos(places);
}

void PvpBattleInteract::onHandleChangePowerPoint(const PvpBattleMsg& msg) {
    const eng::Vec2 point = PvpUtils::getInstance()->fromWire({msg.powerx(), msg.powery()});
    if (UserControlerManager* manager = battleUsers(); manager && manager->getCur())
        manager->getCur()->scChangePowerPoint(point);
}

void PvpBattleInteract::onHandleAttack(const PvpBattleMsg& msg) {
    if (!ElementsControlerManager::getInstance()) return;
    // Grows across the loop: with entries A and B, the first ruling gets {A} and the second {A,
    // B}. A repeated attacker and victim pair keeps its first set of parts.
    std::map<EventCache, std::set<int>> attacks;
    for (const auto& attack : msg.attackinfo()) {
        std::set<int> parts(attack.attackpos().begin(), attack.attackpos().end());
        attacks.try_emplace({uidOfRole(attack.attackid()), uidOfRole(attack.beattackid())}, std::move(parts));
        // Each entry goes on with every entry before it.
        rulings::attacks(attacks);
    }
}

void PvpBattleInteract::onHandleDamage(const PvpBattleMsg& msg) {
    for (const auto& damage : msg.damageinfo())
        rulings::damage(damage.roleid(), damage.crit(), damage.damagetype(), damage.hpoffset(),
                        {damage.posx(), damage.posy()});
}

void PvpBattleInteract::onHandleBlood(const PvpBattleMsg& msg) {
    for (const auto& hp : msg.hpinfo())
        rulings::blood(hp.roleid(), hp.curhp(), hp.maxhp());
}

// Closes the old turn, applies the new danger area, then opens the next turn. The order matters:
// the state report must go out before the turn moves, and control starts only when everything else
// is set.
void PvpBattleInteract::onHandlePvpSwitch(const PvpBattleMsg& msg) {
    UserControlerManager* manager = battleUsers();
    if (!manager) return;
    Controller* previous = rulings::endTurn();
    // Only the client whose own turn has just ended reports the fighters' state.
    if (previous && previous == manager->getSelf()) sendPlayersState();
    // The danger area closes in by the server's steps.
    if (msg.dangeraddwidth() > 0 || msg.dangeraddheight() > 0)
        if (auto* ground = dynamic_cast<BattleGround*>(BattleGroundView::current()))
            ground->setRangeXYDelta(static_cast<float>(msg.dangeraddwidth()),
                                    static_cast<float>(msg.dangeraddheight()));
    const bool changed = rulings::startTurnOf(msg.curcontroler());
    rulings::aimFollows(uidOfRole(msg.curcontroler()));
    // Starting places are recorded at the player's own turns; against a virtual opponent they are
    // recorded at each turn, by the next test.
    if (manager->getCur() == manager->getSelf()) manager->setPreRoundsHeroPos();
    if (Battle* battle = Battle::getInstance(); battle && battle->getBattleType() == BattleType::VirtualPvp)
        manager->setPreRoundsHeroPos();
    rulings::roundLeftTime(msg.swaponetime());
    // Skipped when startTurnOf reports no change, so a repeated switch does not start the same
    // control again.
    if (changed) manager->startCurControl();
    // The wind of the new turn: its power, turned clockwise by its angle, in this client's view.
    eng::Vec2 wind = eng::Vec2{0, msg.windpower()}.rotated(-msg.windangle() * kDegreesToRadians);
    // Before this call a power of 2 at 90 degrees is {0, 2} turned clockwise to about {2, 0}; the
    // call then fits it to this client's side.
    PvpUtils::getInstance()->vectorS2C(wind);
    // The event carries a pointer to a local variable, so a listener that needs the wind later
    // must copy it during the call.
    BattleNotification::getInstance()->notificationEvent(BattleEventType::Wind, nullptr, nullptr, &wind);
}

void PvpBattleInteract::onHandlePvpEnd(const PvpBattleMsg& msg) {
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    // Cleared on every end, so that a later begin is not taken for a repeat.
    stats->setBattleBeginState(false);
    std::vector<std::pair<std::string, int>> gain;
    for (const auto& gift : msg.giftinfo())
        gain.emplace_back(gift.giftid(), gift.giftnum());
    stats->initBattleGain(std::move(gain));
    // The server counts results one lower than BattleEndType: result 0 becomes end type 1.
    const auto type = static_cast<BattleEndType>(static_cast<int>(msg.result()) + 1);
    // Every end leaves the battle behind, so that the lobby may match again.
    ReconnectManager::setUserStateDuringGame(UserStateDuringGame::PvpOver);
    // With a battle on screen its flow ends it. Without one, the mode and end type are stored here
    // first and the result window is shown directly.
    if (Battle* battle = Battle::getInstance()) {
        if (BattleControl* flow = battle->getBattleControl()) {
            flow->onBattleEnd(type);
            flow->endBattle();
        }
    } else {
        if (msg.pktype() == kArenaMode || msg.pktype() == kRankedMode) stats->pvpMode = msg.pktype();
        stats->setBattleEndType(type);
        PvpWinLayer::showResult(type);
    }
    // Sent on both paths, after the gains and the end type have been dealt with.
    DataChangeNotification::getInstance()->notification(DataChange::PvpBattleEnded);
}

void PvpBattleInteract::onHandleCrash(const PvpBattleMsg& msg) {
    rulings::crash(msg.crashactive(), msg.crashunactive());
}

// Shows or hides the offline mark on a hero's body. The mark is only looked up by tag, not
// created, and if any link from manager to mark is missing nothing happens.
void PvpBattleInteract::onHandleOffline(int roleId, bool offline) {
    ElementsManager* elements = ElementsManager::getInstance();
    PlayersManager* players = elements ? elements->getPlayersManager() : nullptr;
    Hero* hero = players ? players->getHero(uidOfRole(roleId)) : nullptr;
    HeroRigidBody* body = hero ? hero->getHeroRigid() : nullptr;
    if (eng::Node* mark = body ? body->getChildByTag(PlayersManager::kOfflineTag) : nullptr)
        mark->setVisible(offline);
}

void PvpBattleInteract::onHandleEscape() {
    const std::string text = ChineseCfg::getInstance()->getChinese(kEscapeText);
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (text.empty() || !scene) return;
    // Takes down a notice that is still showing, so repeated escapes do not stack boxes.
    if (eng::Node* shown = _escapeNotice.get()) shown->removeFromParent();
    eng::Ptr<BattleMessageBox> box = BattleMessageBox::create(text, BattleMessageBox::Kind::Continue);
    if (!box) return;
    scene->addChild(box, WndBase::_zOrder + WndBase::kTextBoxAbove, MessageBoxKv::kNodeName);
    box->open();
    // Remembered so that both the timer and the next escape message can find this box.
    _escapeNotice = box;
    // The notice goes by itself, from whatever scene runs by then.
    eng::Director::get().getScheduler().scheduleOnce(
        [this](float) {
            if (eng::Node* shown = _escapeNotice.get()) shown->removeFromParent();
            // Forgets the box, so that the next escape does not act on one already taken down.
            _escapeNotice.reset();
        },
        this, kEscapeSeconds, kEscapeKey);
}
