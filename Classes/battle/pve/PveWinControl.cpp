/*
 * Turns battle events into a win or lose report through one callback, by the conditions the
 * current scene sets. Key enemies are noted by their place in the scene, turned into uids when the
 * action starts and struck off as deaths arrive. The end of the player's own rounds drives the
 * round limit and the safe zone test. Round and death events are ignored before startAction and
 * after stopAction.
 */
#include "battle/pve/PveWinControl.h"

#include <algorithm>

#include <box2d/box2d.h>

#include "battle/control/Controller.h"
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleDefs.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleSceneDef.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/elements/PlayersManager.h"
#include "battle/flow/BattleControl.h"
#include "battle/items/ItemsManager.h"
#include "battle/pve/PveBattleControl.h"
#include "battle/stats/PveBattleStatistics.h"
#include "data/stage/TollgateInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/scene/Director.h"

namespace {
constexpr int kStartEffectZ = 1000;
constexpr int kPanelZ = 99999;
constexpr float kStartHeightWithPanel = 0.8f;
constexpr float kStartHeight = 0.5f;
constexpr std::uint16_t kOutline = kFixtureOutline;

} // namespace

std::unique_ptr<PveWinControl> PveWinControl::createWithTollgateInfo(TollgateInfo* stage) {
    auto control = std::make_unique<PveWinControl>();
    if (!control->initWithTollgateInfo(stage)) return nullptr;
    return control;
}

PveWinControl::~PveWinControl() {
    // The panel hangs in the running scene, so it has to be taken off here when this object goes
    // before the panel's own timed removal.
    if (_panel) _panel->removeFromParent();
}

bool PveWinControl::initWithTollgateInfo(TollgateInfo* stage) {
    const BattleSceneDef* scene = stage ? stage->getCurScene() : nullptr;
    if (!scene) return false;
    _winType = static_cast<cscommon::BattleWinType>(scene->winType);
    _roundLimit = scene->round;
    // Only players of TeamCapturable are counted. With an own hero, an enemy and a key enemy in
    // the scene, the key enemy gets ordinal 1, which resolveTargets turns into the uid
    // TeamCapturable + 1.
    int ordinal = 0;
    for (const BattlePlayerDef& player : scene->players) {
        if (player.team != TeamCapturable) continue;
        if (player.isKey) _keyOrdinals.push_back(ordinal);
        ++ordinal;
    }
    _startEffect = eng::EffectLoader::load(kStartEffect);
    if (_startEffect)
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(_startEffect.get())) {
            eng::Node* node = _startEffect.get();
            timeline->setAnimationEndCallback(kStartClip, [node] { node->removeFromParent(); });
        }
    if (!scene->warningValues.empty()) {
        _hasPanel = true;
        _panel = PveWinCondition::create();
        if (_panel) {
            _panel->setShow(scene->warningValues);
            _panel->setVisible(false);
        }
    }
    return true;
}

void PveWinControl::resolveTargets() {
    if (_targetsResolved) return;
    // Set before the work, so the list is built once and a key hero struck off it is not put back
    // by a later call.
    _targetsResolved = true;
    // The scene's enemies get their uids in the order of the scene (4001, 4002 ...); every one of them
    // registers with element id -1, so the uid is how a key hero is told apart.
    ElementsManager* elements = ElementsManager::getInstance();
    PlayersManager* players = elements ? elements->getPlayersManager() : nullptr;
    for (int ordinal : _keyOrdinals) {
        const int uid = TeamCapturable + ordinal;
        // A key hero who is not on the field is left out, or the win would wait for a death that
        // cannot come. Without a players manager nothing can be looked up and the uid is kept.
        if (!players || players->getHero(uid)) _targets.push_back(uid);
    }
    if (_winType == cscommon::BattleWinType::PlayTo)
        if (ItemsManager* items = ItemsManager::current())
            if (ItemRigidBody* safe = items->getRigidById(kSafeItem)) {
                // Without the item the centre stays at zero, which checkSelfPos takes as no zone.
                _safeCentre = safe->getPosition();
                _safeRadius = safe->getContentSize().width / 2;
            }
}

void PveWinControl::startAction() {
    if (_running) return;
    _running = true;
    resolveTargets();
    const eng::Size win = eng::Director::get().getWinSize();
    BattleHudView* hud = BattleHudView::current();
    // The parent test keeps an effect that is still showing from being added twice. Once its clip
    // has ended it has no parent, so a start after stopAction plays it again.
    if (_startEffect && hud && hud->hudNode() && !_startEffect->getParent()) {
        const float height = _hasPanel ? kStartHeightWithPanel : kStartHeight;
        _startEffect->setPosition({win.width / 2, win.height * height});
        hud->hudNode()->addChild(_startEffect, kStartEffectZ);
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(_startEffect.get()))
            timeline->play(kStartClip, false);
        _startEffect->setVisible(true);
    }
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (_panel && scene && !_panel->getParent()) {
        scene->addChild(_panel, kPanelZ);
        _panel->open();
        _panel->setVisible(true);
        eng::Ptr<PveWinCondition> panel = _panel;
        _panel->runAction(
            eng::Sequence::create({eng::Delay::create(kPanelSeconds), eng::RemoveSelf::create()}));
    }
}

void PveWinControl::report(BattleEndType type) {
    if (_callback) _callback(type);
}

void PveWinControl::onRoundEnd(void* uid, void*, void*) {
    if (!_running) return;
    UserControlerManager* manager = battleUsers();
    Controller* self = manager ? manager->getSelf() : nullptr;
    // Other heroes' rounds do not count towards the limit.
    if (!self || argUid(uid) != self->getHCtrl()) return;
    ++_ownRounds;
    checkRound();
    checkSelfPos();
}

void PveWinControl::checkRound() {
    // A negative limit means none. With a limit of 3 the first two own rounds pass and the third
    // decides; the test is for equality, so a fourth round does not report again.
    if (_roundLimit < 0 || _ownRounds != _roundLimit) return;
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    const PveChapterType chapter = stats->getPveChapterType();
    const bool duel = chapter == PveChapterType::Chapter || chapter == PveChapterType::GuildCopy;
    if (UserControlerManager* manager = battleUsers();
        manager && duel && eng::Director::get().getSceneCount() > 1) {
        // A duel handed over by the card battle goes back to it with both heroes' blood.
        PveBattleControl::keepDuelBloods(*manager);
        PveBattleControl::disableBackButton();
        if (BattleControl* flow = BattleControl::getCurrent()) flow->stopBattle();
        eng::Director::get().popScene();
    }
    // Using up the rounds loses a scene that had to be won in time and wins one that had to be
    // survived. Other win types get no report here.
    if (_winType == cscommon::BattleWinType::RoundLimit) report(BattleEndType::Lose);
    if (_winType == cscommon::BattleWinType::Live) report(BattleEndType::Win);
}

void PveWinControl::onElemDie(void*, void*, void* arg) {
    if (!_running || !arg) return;
    resolveTargets();
    const auto* info = static_cast<const ElemDieInfo*>(arg);
    // A scene without key enemies has an empty list from the start. Without this return, its first
    // death would reach checkTargetEnemys and count as a win.
    if (_targets.empty()) return;
    auto found = std::find(_targets.begin(), _targets.end(), info->uid);
    if (found != _targets.end()) _targets.erase(found);
    checkTargetEnemys();
}

bool PveWinControl::checkTargetEnemys() {
    if (!_targets.empty()) return false;
    report(BattleEndType::Win);
    return true;
}

void PveWinControl::checkSelfPos() {
    if (_winType != cscommon::BattleWinType::PlayTo || _safeCentre == eng::Vec2{}) return;
    UserControlerManager* manager = battleUsers();
    Controller* self = manager ? manager->getSelf() : nullptr;
    RigidBody* body = self ? self->getRigidCtrl()->getRigid() : nullptr;
    if (!body || !body->getBody()) return;
    const eng::Size size = body->getContentSize();
    // A cheap distance test comes before the fixtures. For a body of 40 by 60, a zone radius of 50
    // and centres 95 apart, the gap is 55, which is 5 outside, and the method ends here.
    const float gap = body->getPosition().distance(_safeCentre) - std::min(size.width, size.height);
    if (gap - _safeRadius >= 0) return;
    ItemsManager* items = ItemsManager::current();
    ItemRigidBody* safe = items ? items->getRigidById(kSafeItem) : nullptr;
    if (!safe) return;
    const eng::Size zone = safe->getContentSize();
    // The box is centred on zero because each point below is taken relative to the zone's
    // position.
    const eng::Rect box({-zone.width / 2, -zone.height / 2}, zone);
    const b2Body* physics = body->getBody();
    for (const b2Fixture* fixture = physics->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (fixture->GetFilterData().categoryBits != kOutline || fixture->GetType() != b2Shape::e_polygon)
            continue;
        const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
        for (int i = 0; i < polygon->m_count; ++i) {
            const b2Vec2 world = physics->GetWorldPoint(polygon->m_vertices[i]);
            // Box2D works in metres, so the corner is scaled to the field's points first. One
            // outline corner inside the box is enough to win.
            const eng::Vec2 point = eng::Vec2{world.x, world.y} * kPointsPerMetre - safe->getPosition();
            if (box.contains(point)) {
                report(BattleEndType::Win);
                return;
            }
        }
    }
}
