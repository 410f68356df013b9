// The turns: starting and ending them, choosing the next hero, counting rounds, noticing when everything
// rests, moving the camera to the hero whose turn it is, and the sound of a hero who falls.
#include "battle/control/UserControlerManager.h"

#include "battle/core/BattleGeometry.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleWorld.h"
#include "battle/elements/Hero.h"
#include "battle/elements/RigidBody.h"
#include "battle/flow/BattleControl.h"
#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/RoundMgr.h"
#include "data/stage/TollgateManager.h"
#include "data/tables/ChapterTables.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {
// One radian in degrees, 180 / pi.
constexpr float kRadToDeg = 57.29578f;
constexpr float kCameraDelay = 0.3f;
constexpr float kCameraMove = 0.5f;
// The wait when the camera has no way to go, so the completion still comes later and not inside
// the call itself.
constexpr float kCameraCentredDelay = 0.05f;
// A hurt hero thrown off the field leaves and comes back: after a second it vanishes, and reappears.
constexpr const char* kReentryEffect = "tx_tx_zhanChangChuXaianXiaoShi.csb";
constexpr const char* kVanishClip = "animation_xiaoShi";
constexpr const char* kAppearClip = "animation_chuXian";
constexpr float kReentryDelay = 1.0f;
constexpr float kVanishFade = 0.3f;
constexpr float kReappearFade = 0.4f;

void playOnce(const char* name) {
    eng::AudioEngine::getInstance()->playEffect(name, false, 1.0f, 0.0f, 1.0f);
}
} // namespace

// The state is set first because startCurControl does nothing while it reads Suspended or Stopped.
void UserControlerManager::start() {
    _state = Running;
    startCurControl();
}

// Ends the running turn without onRoundEnd and without choosing a next hero. While the state is
// Stopped, step, update, onSwitch, switchToNext and switchToUser return at once.
void UserControlerManager::stop() {
    _state = Stopped;
    stopCurControl();
}

// The turn serial stays as it is: a camera completion that arrives meanwhile is dropped by
// turnGuarded because the state is not Running.
void UserControlerManager::suspend() {
    _state = Suspended;
    if (BattleHudView* hud = BattleHudView::current())
        if (AimControlView* aim = hud->aimControl()) aim->setEnable(false);
}

// A hero not yet launched has its turn started over under a new serial, since the first completion
// may have been dropped during the pause. For a launched hero update carries the turn on.
void UserControlerManager::resume() {
    _state = Running;
    if (_cur && !_cur->isActivePushed()) startCurControl();
}

// The serial is copied here, so call this after startCurControl has raised it. The weak pointer is
// what lets fn capture a bare this: fn is not entered once the manager is gone.
std::function<void()> UserControlerManager::turnGuarded(std::function<void()> fn) {
    eng::WeakPtr<UserControlerManager> self(this);
    const unsigned serial = _turnSerial;
    return [self, serial, fn = std::move(fn)] {
        UserControlerManager* m = self.get();
        if (!m || m->_turnSerial != serial || m->_state != Running) return;
        fn();
    };
}

void UserControlerManager::startCurControl() {
    if (_state == Suspended || _state == Stopped) return;
    resetUsersState();
    switchLocalOrder();
    if (_cur && _cur == _self)
        if (BattleHudView* hud = BattleHudView::current()) hud->increaseSelfAnger();
    // With no hero, or a fallen one, no turn starts: the serial, _turnStarted and the round
    // manager stay untouched.
    if (!_cur || _cur->isLifecycleEnd()) return;
    // Raised before turnGuarded is called below, so the new completion belongs to this turn and
    // those of an earlier start go dead.
    ++_turnSerial;
    _turnStarted = true;
    const int uid = _cur->getHCtrl();
    _roundMgr->setCurHero(uid);
    _roundMgr->onRoundBegin();
    _cur->step(1);
    moveOffenderToView(turnGuarded([this, uid] {
        // switchToUser and initCurControler change _cur without touching the serial, so the uid is
        // compared as well.
        if (!_cur || _cur->getHCtrl() != uid) return;
        const eng::Vec2 start = getPushStartPos();
        _cur->controlBegan(start);
        BattleNotification::getInstance()->notificationEvent(BattleEventType::RoundBegin, uidArg(uid));
    }));
}

// _cur stays set afterwards: onSwitch still updates it, and switchToNext looks for the uid that
// follows it.
void UserControlerManager::stopCurControl() {
    if (!_cur) return;
    // The turn is over: pending completions of its start do nothing any more.
    ++_turnSerial;
    _turnStarted = false;
    _cur->controlEnd();
    BattleNotification::getInstance()->notificationEvent(BattleEventType::RoundEnd, uidArg(_cur->getHCtrl()));
}

// Finds the point kPushStartDistance behind the current hero, on the line away from a reference:
// the lowest enemy uid for _self, _self for anyone else. With the hero at (100, 0) and the
// reference at (500, 0), d is (-400, 0) and the result (-200, 0). As a side effect _destRotation
// takes the angle between d and straight up, in degrees; the early returns leave it unchanged.
eng::Vec2 UserControlerManager::getPushStartPos() {
    if (!_cur) return {};
    Controller* reference = _self.get();
    if (_cur == _self) {
        reference = _enemies.empty() ? nullptr : _enemies.begin()->second.get();
    }
    if (!reference) return {};
    const eng::Vec2 current = _cur->getRigidCtrl()->getRigidPos();
    const eng::Vec2 d = current - reference->getRigidCtrl()->getRigidPos();
    const float len = d.length();
    // Two bodies on the same spot give no direction, and dividing by a zero length would spoil the
    // position.
    if (len <= 0 || !std::isfinite(len)) return current;
    _destRotation = d.signedAngle(eng::Vec2(0, 1)) * kRadToDeg;
    return current + d / len * kPushStartDistance;
}

bool UserControlerManager::onSwitch() {
    if (_state == Stopped) return false;
    stopCurControl();
    _roundMgr->onRoundEnd();
    if (_cur) {
        _cur->update(0);
        // A fallen hero is not taken out of _all here; update does that.
        if (_cur->isLifecycleEnd()) eng::log::debug("battle", "cur control die or excute fetters");
    }
    // True means the re-entry will call switchToNext and startCurControl itself when it ends.
    // Going on here as well would start two turns.
    if (_heroHurt && showHurtHeroReentry()) return false;
    switchToNext();
    startCurControl();
    return true;
}

// The flag is cleared before any check, so one hurt is handled once. A hero that is gone, has no
// AttrXue left or has no sprite to show returns false, and onSwitch moves on within the same call.
bool UserControlerManager::showHurtHeroReentry() {
    _heroHurt = false;
    Controller* hurt = getUserControler(_hurtUid);
    if (!hurt || hurt->readReal(AttrXue) <= 0) return false;
    auto* body = dynamic_cast<HeroRigidBody*>(hurt->getRigidCtrl()->getRigid());
    if (!body || !body->getHeroSprite() || !body->getContainer()) return false;
    eng::Sprite* sprite = body->getHeroSprite();
    eng::WeakPtr<UserControlerManager> self(this);
    eng::WeakPtr<HeroRigidBody> weakBody(body);
    const eng::Vec2 target = _hurtPos;
    // The hero comes back where the effects layer said, and the turn moves on once it has.
    auto reenter = [self, weakBody, target] {
        HeroRigidBody* b = weakBody.get();
        if (b && b->getBody()) {
            // The physics body takes the position in Box2D units and the node takes it in points.
            // Both are set together with the content angle so that picture and body agree at once.
            RigidBody::placeBody(b->getBody(), Box2dUtils::convertToBox2d(target), b->getBody()->GetAngle());
            b->setPosition(target);
            b->setContentAngle(Box2dUtils::toScreenAngle(b->getBody()->GetAngle()));
            if (auto* s = b->getHeroSprite()) s->runAction(eng::FadeTo::create(kReappearFade, 255));
        }
        // The turn moves on even when the body has gone; without a manager there is no turn to
        // move.
        UserControlerManager* m = self.get();
        if (!m) return;
        m->_hurtUid = -1;
        m->_hurtPos = {-1, -1};
        m->switchToNext();
        m->startCurControl();
    };
    auto effect = eng::EffectLoader::load(kReentryEffect);
    eng::Timeline* timeline = effect ? eng::EffectLoader::timelineOf(effect.get()) : nullptr;
    if (!timeline) {
        // Without its clip the hero still leaves and comes back; the turn never waits on a missing file.
        sprite->runAction(
            eng::Sequence::create({eng::Delay::create(kReentryDelay), eng::FadeTo::create(kVanishFade, 0),
                                   eng::Call::create(std::move(reenter))}));
        return true;
    }
    effect->setVisible(false);
    // Cancels the rotation of the container that the effect is about to join.
    effect->setRotation(-body->getContainer()->getRotation());
    body->getContainer()->addChild(effect, HeroRigidBody::kHitWordZ);
    eng::WeakPtr<eng::Node> weakEffect(effect.get());
    // The end of the vanish clip, not the end of the sprite's fade, brings the hero back and
    // starts the next turn. The effect is held weakly because reenter runs first and the node may
    // be gone after it.
    timeline->setAnimationEndCallback(kVanishClip, [weakEffect, reenter] {
        reenter();
        if (eng::Node* e = weakEffect.get())
            if (eng::Timeline* t = eng::EffectLoader::timelineOf(e)) t->play(kAppearClip, false);
    });
    timeline->setAnimationEndCallback(kAppearClip, [weakEffect] {
        if (eng::Node* e = weakEffect.get()) e->runAction(eng::RemoveSelf::create());
    });
    // The sprite stands still for 1.0 s; then the effect appears with its vanish clip while the
    // sprite fades out until 1.3 s.
    sprite->runAction(
        eng::Sequence::create({eng::Delay::create(kReentryDelay), eng::Call::create([weakEffect] {
                                   if (eng::Node* e = weakEffect.get()) {
                                       e->setVisible(true);
                                       if (eng::Timeline* t = eng::EffectLoader::timelineOf(e))
                                           t->play(kVanishClip, false);
                                   }
                               }),
                               eng::FadeTo::create(kVanishFade, 0)}));
    return true;
}

bool UserControlerManager::switchToNext() {
    if (_state == Stopped) return false;
    // A hero with rounds left keeps the turn: _cur stays and no round is counted, even if its uid
    // is _stepIndex.
    if (cscommon::HeroAgent* agent = _roundMgr->curHero();
        agent && _cur && agent->roundsLeft > 0 && agent->uid == _cur->getHCtrl())
        return true;
    if (_all.empty()) {
        _cur.reset();
        return false;
    }
    // _skippedRound limits the recursion to one level. If still nobody is active after the skipped
    // round, the second call goes on and picks a hero all the same.
    if (isAllPlayersNotActive() && !_skippedRound) {
        // Nobody may move: a whole round passes once; the heroes' own round ends count the buffs down.
        _skippedRound = true;
        step(1);
        for (const auto& [uid, c] : _all)
            c->step(1);
        return switchToNext();
    }
    _skippedRound = false;
    eng::Ptr<Controller> next;
    // The hero named by the capture state goes next, and finding it clears the flag. If it is not
    // in _all, the lowest uid is taken.
    if (_captureExit) {
        for (const auto& [uid, c] : _all) {
            if (uid == captureHeroUid()) {
                next = c;
                _captureExit = false;
                break;
            }
        }
        if (!next) next = _all.begin()->second;
    } else {
        // Turns go by ascending uid and wrap round. With uids 3, 5 and 9, 5 is followed by 9 and 9
        // by 3. upper_bound needs no entry for the current uid, so 9 also follows when 5 has
        // already been erased.
        auto it = _cur ? _all.upper_bound(_cur->getHCtrl()) : _all.begin();
        if (it == _all.end()) it = _all.begin();
        auto capturable = [](Controller* c) {
            auto* body = dynamic_cast<HeroRigidBody*>(c->getRigidCtrl()->getRigid());
            return body && body->getIsCanCapture();
        };
        // Steps past a hero that can be captured, with the same wrap; if it is alone in the map,
        // the step leads back to it.
        if (capturable(it->second.get())) {
            ++it;
            if (it == _all.end()) it = _all.begin();
        }
        next = it->second;
    }
    if (_cur) _cur->setLocalOrder(kOtherZ);
    next->setLocalOrder(kCurrentZ);
    _cur = next;
    // _stepIndex is the uid that opens a round. With uids 3, 5 and 9 and _stepIndex 3, the counter
    // rises each time the turn comes back to 3.
    if (_cur->getHCtrl() == _stepIndex) step(1);
    return true;
}

// Only chooses the hero and counts the round if it opens one. Control and drawing order follow in
// startCurControl.
bool UserControlerManager::switchToUser(int uid) {
    if (_state == Stopped) return false;
    auto it = _all.find(uid);
    if (it == _all.end()) return false;
    _cur = it->second;
    if (uid == _stepIndex) step(1);
    return true;
}

void UserControlerManager::switchLocalOrder() {
    for (const auto& [uid, c] : _all)
        c->setLocalOrder(c == _cur ? kCurrentZ : kOtherZ);
}

// The wind event goes out on even rounds from the second on: 2, 4, 6. The base class must add the
// rounds first, since getEscaped is read afterwards.
void UserControlerManager::step(float rounds) {
    if (_state == Stopped) return;
    Interval::step(rounds);
    if (BattleControl* flow = BattleControl::getCurrent()) flow->step(rounds);
    const int round = static_cast<int>(getEscaped());
    if (round > 1 && round % 2 == 0)
        BattleNotification::getInstance()->notificationEvent(BattleEventType::Wind, nullptr, nullptr,
                                                             nullptr);
}

void UserControlerManager::onAllPlayerStopMove() {
    _stopExecuted = true;
}

void UserControlerManager::update(float dt) {
    if (_state == Stopped) return;
    // Holds the manager until the end of this call, in case a callback below drops the last other
    // reference.
    eng::Ptr<UserControlerManager> keep(this);
    // Heroes are erased from _all inside the loop, so it walks a copy. The copy also keeps each
    // controller alive until the pass is over, and the contains test skips one that was removed
    // earlier in the same pass.
    const ControllerMap all = _all;
    for (const auto& [uid, c] : all) {
        if (!_all.contains(uid)) continue;
        c->update(dt);
        if (!c->isLifecycleEnd()) continue;
        // The order matters: the sound looks the controller up by uid and correctStepIndex looks
        // for its successor, so both need the hero still in _all. The position is read before
        // removal too.
        playEffectOfDie(uid);
        correctStepIndex(uid);
        const eng::Vec2 pos = c->getRigidCtrl()->getRigidPos();
        removeControler1(uid);
        _all.erase(uid);
        onElemDie(uid, pos);
        // onElemDie may have stopped the battle; nothing more is done then.
        if (_state == Stopped) return;
    }
    // Turns rest into a single event: movement clears _stopExecuted, and the first update that
    // finds everything at rest again calls onAllPlayerStopMove, which sets it.
    if (_stopExecuted) {
        if (!isAllPlayerStopMove()) _stopExecuted = false;
    } else if (isAllPlayerStopMove()) {
        onAllPlayerStopMove();
    }
    // Attacks are looked for once the current hero has been launched and the bodies rest; rest
    // before a launch does not count.
    if (_cur && _cur->isActivePushed() && _stopExecuted) activateAttackDetect(true);
}

// Moves the round's opening to the uid after the given one, wrapping to the lowest: with 3, 5 and
// 9, 5 gives 9 and 9 gives 3. An unknown uid gives the lowest, an empty map 0.
void UserControlerManager::correctStepIndex(int uid) {
    if (_all.empty()) {
        _stepIndex = 0;
        return;
    }
    auto it = _all.upper_bound(uid);
    if (!_all.contains(uid) || it == _all.end()) it = _all.begin();
    _stepIndex = it->first;
}

// Makes this hero the one that opens each round, without counting a round now. An unknown uid
// changes nothing.
bool UserControlerManager::initCurControler(int uid) {
    auto it = _all.find(uid);
    if (it == _all.end()) return false;
    _stepIndex = uid;
    _cur = it->second;
    _roundMgr->setCurHero(uid);
    switchLocalOrder();
    return true;
}

// Slides the ground under a fixed window, then calls done, which may be empty. Without a
// controller or a ground, done runs at once, inside this call.
void UserControlerManager::moveAimControlerToView(Controller* controller, std::function<void()> done) {
    BattleGroundView* ground = BattleGroundView::current();
    eng::Node* node = ground ? ground->groundNode() : nullptr;
    if (!controller || !node) {
        if (done) done();
        return;
    }
    const eng::Size win = eng::Director::get().getWinSize();
    const eng::Vec2 view = ground->convertToViewPort(controller->getRigidCtrl()->getRigidPos());
    std::optional<eng::Vec2> others = getOpponentsFocus(controller);
    if (others) others = ground->convertToViewPort(*others);
    // Framed with the other side, as near as the field's edges allow: nothing beyond the field shows.
    const eng::Vec2 target =
        fieldview::clampPosition(node->getPosition() + fieldview::framePoint(view, others, win) - view,
                                 node->getContentSize(), win, node->getScale());
    // The ground moves by the gap between where the hero is seen and where it should be seen. A
    // ground at x -200 with the hero seen at 700 and framed at 500 goes to -400, unless the clamp
    // holds it back.
    const eng::Vec2 delta = target - node->getPosition();
    std::vector<eng::Ptr<eng::FiniteTimeAction>> steps;
    // Half a point or less is not worth a move. A real move takes 0.3 s of waiting and 0.5 s of
    // travel before done runs.
    if (delta.length() > 0.5f) {
        steps = {eng::Delay::create(kCameraDelay), eng::MoveBy::create(kCameraMove, delta)};
    } else if (done) {
        steps = {eng::Delay::create(kCameraCentredDelay)};
    } else {
        return;
    }
    if (done) steps.push_back(eng::Call::create(std::move(done)));
    node->runAction(eng::Sequence::create(steps));
}

// With no current hero or no enemies left, done is not called, so a turn started then does not
// reach controlBegan.
void UserControlerManager::moveOffenderToView(std::function<void()> done) {
    if (!_cur || _enemies.empty()) return;
    if (_moveTwice) {
        // The same hero moves again: the camera stays, the turn begins.
        if (done) done();
        return;
    }
    _cameraMoving = true;
    BattleGroundView* ground = BattleGroundView::current();
    if (!ground || !ground->groundNode()) {
        _cameraMoving = false;
        if (done) done();
        return;
    }
    // The flag is this move's own: it ends with it, also when the hero stood centred already. Other
    // camera moves (a ranked room showing who came in) leave it alone.
    eng::WeakPtr<UserControlerManager> self(this);
    // done runs before the flag falls, so getIsCameraMoving still answers true while control is
    // being started. The manager is held weakly because it may be gone by then.
    moveAimControlerToView(_cur.get(), [self, done = std::move(done)] {
        if (done) done();
        if (auto* m = self.get()) m->_cameraMoving = false;
    });
}

// Moves the camera only if the hero is seen outside the middle of the window; otherwise it returns
// without calling done. In a 1000 by 600 window the middle is x 300 to 800 and y 180 to 480.
void UserControlerManager::judgeAndMoveOffenderToView(std::function<void()> done) {
    BattleGroundView* ground = BattleGroundView::current();
    if (!_cur || !ground) return;
    const eng::Size win = eng::Director::get().getWinSize();
    const eng::Vec2 v = ground->convertToViewPort(_cur->getRigidCtrl()->getRigidPos());
    if (v.x >= 0.3f * win.width && v.x <= 0.8f * win.width && v.y >= 0.3f * win.height &&
        v.y <= 0.8f * win.height)
        return;
    _cameraMoving = false;
    moveOffenderToView(std::move(done));
}

// Tells whether the same uid comes twice running, and moveOffenderToView then leaves the camera
// alone. Calls with 4, 4, 7 give false, true, false. A uid of -1 clears the memory, so the next
// call gives false.
bool UserControlerManager::checkIsSelfControl_2Times(int uid) {
    if (uid != -1 && _lastSelfControlUid != -1) {
        _moveTwice = uid == _lastSelfControlUid;
        if (!_moveTwice) _lastSelfControlUid = uid;
    } else {
        _moveTwice = false;
        _lastSelfControlUid = uid;
    }
    return _moveTwice;
}

// On elite and boss stages the sound depends on the stage, not on who fell. On normal stages the
// controller is looked up, so call this before it is removed.
void UserControlerManager::playEffectOfDie(int uid) {
    if (!TollgateManager::exists() || !ChapterCfg::exists()) return;
    const auto [chapter, mission] = TollgateManager::getInstance()->getCurMissionSequence();
    const MissionLayout* layout = ChapterCfg::getInstance()->getMission(chapter, mission);
    if (!layout) return;
    switch (layout->gqType) {
    case MissionLayout::EliteStage:
        playOnce("music/Battle_Elite_Fail.ogg");
        return;
    case MissionLayout::BossStage:
        playOnce("music/Battle_Boss_Fail.ogg");
        return;
    case MissionLayout::NormalStage: {
        // A man's voice comes from his own controller as he falls; a woman's from here.
        UserController* u = userCtrl(getUserControler(uid));
        if (!u || u->getSex() != cscommon::SexFemale) return;
        const int r = eng::random().between(0, 98);
        playOnce(r <= 33 ? "Female_Death.ogg" : r <= 66 ? "Female_Death2.ogg" : "Female_Death3.ogg");
        return;
    }
    default:
        return;
    }
}
