#include "battle/launch/PendulumControl.h"

#include "battle/blow/BlowingCtrlLayer.h"
#include "battle/blow/SimpleRecordEngine.h"
#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/control/UserController.h"
#include "battle/core/BattleNotification.h"
#include "battle/elements/Hero.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/MyUserDefault.h"
#include "data/tables/BattleCfg.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/TimelineData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Listeners.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <tuple>

namespace {
constexpr int kClippingZ = 9998;
constexpr int kPointerZ = 10005;
constexpr int kCloudZ = 10011;
constexpr float kEffectScale = 1.8f;
constexpr float kBlowStep = 0.04f, kSwingStep = 0.016f, kChargeStep = 0.03f, kTimerStep = 0.1f;
constexpr size_t kTiltSamples = 10;
const eng::Size kPointerSize{120, 120};
constexpr const char* kPointerPicture = "ui/empty.png";
constexpr const char* kPointerName = "pointer"; // shown while the player aims
constexpr const char* kArrowAPicture = "page/battle/general/touchJianA1.png";
constexpr const char* kArrowBPicture = "page/battle/general/touchJianB1.png";
constexpr const char* kFigureFile = "page/animation/tx_chuiQiDeXiaoRen.csb";
constexpr const char* kAppearFile = "tx_xiaoRenChuXianXiaoShi.csb";
constexpr const char* kCloudFile = "tx_chuiQiDeYun.csb";
constexpr const char* kMarkerFile = "txDPdd.csb";
constexpr const char* kGuideFile = "tx_zhiYinJianTou.csb";
constexpr int kGuideZ = 5;
constexpr const char* kStencil = "page/battle/general/dpHeiSeZeiZhao.png";
constexpr const char* kCovers[3] = {"page/battle/general/dpKeDu.png", "page/battle/general/dpKeDuG.png",
                                    "page/battle/general/dpKeDuR.png"};
constexpr const char* kFlightSound = "music/flight.ogg";
constexpr float kFullTurn = 360;

// The figure's frame ranges by role sex (1 man, 2 woman) and aim state (aiming, charging).
struct FrameRange {
    int from, to;
};
constexpr FrameRange kFigureFrames[2][2] = {{{0, 110}, {112, 260}}, {{292, 390}, {392, 540}}};
} // namespace

PendulumType PendulumControl::settingType() {
    return MyUserDefault::getInstance()->getIntegerForKey(kTypeKey) == static_cast<int>(PendulumType::Blow)
               ? PendulumType::Blow
               : PendulumType::Touch;
}

PendulumControl* PendulumControl::current() {
    BattleHudView* hud = BattleHudView::current();
    return hud ? dynamic_cast<PendulumControl*>(hud->aimControl()) : nullptr;
}

eng::Ptr<PendulumControl> PendulumControl::create() {
    return eng::createNode<PendulumControl>();
}

PendulumControl::~PendulumControl() {
    if (BattleNotification* bus = BattleNotification::peekInstance()) bus->unregisteAll(this);
}

bool PendulumControl::init() {
    if (!eng::Layer::init()) return false;
    initPendulum();
    _type = settingType();
    if (_type == PendulumType::Blow) {
        _blow = BlowingCtrlLayer::create();
        if (_blow && BlowingCtrlLayer::isHasPerMission()) {
            addChild(_blow);
            _blow->addMatchBeginListener([this] { onBlowingMatchBegin(); });
            _blow->addListenerMatchBlowingFail([this] { endPush(); });
            _blow->addListenerMatchBlowingSucc([this] { enterPushState(); });
            auto tilt = eng::TiltListener::create();
            tilt->onTilt = [this](const eng::Tilt& t) {
                onAcceleration(static_cast<float>(t.x), static_cast<float>(t.y));
            };
            addTiltListener(tilt);
        } else {
            // No microphone: this battle aims in touch mode, and so do the next ones.
            MyUserDefault::getInstance()->setIntegerForKey(kTypeKey, static_cast<int>(PendulumType::Touch));
            BlowingCtrlLayer::setRuningState(false);
            _blow.reset();
            _type = PendulumType::Touch;
        }
    }
    const PendulumCfg& cfg = BattleCfg::getInstance()->pendulum;
    if (cfg.calcDelta > 0) {
        _minDistance = cfg.minDistance;
        _calcDelta = cfg.calcDelta;
        _touchDelay = cfg.delay;
    }
    scheduleUpdate();
    schedule([this](float dt) { onTimer(dt); }, kTimerStep, "pendulumTimer");
    switchPendulumType(_type);
    return true;
}

bool PendulumControl::initPendulum() {
    _pointer = eng::Node::create();
    _pointer->setName(kPointerName);
    _pointer->setContentSize(kPointerSize);
    _pointer->setAnchorPoint({0.5f, 0.5f});
    _pointer->setVisible(false);
    if (auto b = eng::Sprite::create(kArrowBPicture)) {
        _arrowB = b;
        b->setAnchorPoint({0.5f, 0.137f});
        b->setPosition({kPointerSize.width * 0.5f, kPointerSize.height * 1.11f});
        _pointer->addChild(b, -1);
    }
    if (auto a = eng::NineSlice::create(kArrowAPicture, {})) {
        _arrowA = a;
        _arrowBase = a->getOriginalSize();
        a->setAnchorPoint({0.5f, 0.137f});
        a->setPreferredSize({_arrowBase.width, _arrowBase.height / 2});
        a->setPosition({kPointerSize.width * 0.5f, kPointerSize.height * 1.1f});
        a->setVisible(false);
        _pointer->addChild(a, -1);
    }
    // The tap hint and, a quarter of its height above it, the drag hint.
    const float hintY = kPointerSize.height / 2 + (_arrowB ? _arrowB->getContentSize().height / 4 : 0);
    for (auto [name, z, slot] :
         {std::tuple{"tx_dianJiAnNiu", 4, &_tapHint}, std::tuple{"tx_huaDongAnNiu", 5, &_dragHint}}) {
        eng::ArmatureDataManager::get().addArmatureFileInfo(std::string(name) + ".csb");
        *slot = eng::Armature::create(name);
        eng::ArmatureDataManager::get().removeArmatureFileInfo(std::string(name) + ".csb");
        if (!*slot) continue;
        (*slot)->setName(z == 4 ? "armatureTemp1" : "armatureTemp2");
        (*slot)->setVisible(false);
        (*slot)->getAnimation()->playWithIndex(0);
        _pointer->addChild(*slot, z);
    }
    if (_tapHint) _tapHint->setPosition({kPointerSize.width / 2, hintY});
    if (_dragHint && _tapHint)
        _dragHint->setPosition({kPointerSize.width / 2, hintY + _tapHint->getContentSize().height / 4});
    _figure = eng::EffectLoader::load(kFigureFile);
    if (_figure) {
        _figure->setPosition({kPointerSize.width / 2, kPointerSize.height / 2});
        if (PvpBattleStatistics* stats = PvpBattleStatistics::getInstance())
            _figure->setVisible(stats->battleMode != PvpBattleStatistics::kModeRankedWatch);
        _pointer->addChild(_figure);
    }
    _appear = eng::EffectLoader::load(kAppearFile);
    _leave = eng::EffectLoader::load(kAppearFile);
    for (eng::Node* fx : {_appear.get(), _leave.get()})
        if (fx) {
            fx->setScale(kEffectScale);
            fx->setVisible(false);
        }
    if (eng::Timeline* t = _appear ? eng::EffectLoader::timelineOf(_appear.get()) : nullptr)
        for (const char* clip : {"animation_nanChuXian", "animation_nvChuXian"})
            t->setAnimationEndCallback(clip, [this] {
                _figureLeaving = false;
                if (_appear) _appear->setVisible(false);
                if (_figure) _figure->setVisible(true);
            });
    if (eng::Timeline* t = _leave ? eng::EffectLoader::timelineOf(_leave.get()) : nullptr)
        for (const char* clip : {"animation_nanXiaoShi", "animation_nvXiaoShi"})
            t->setAnimationEndCallback(clip, [this] {
                if (_leave) _leave->setVisible(false);
            });
    _cloud = eng::EffectLoader::load(kCloudFile);
    if (_cloud) _cloud->setVisible(false);
    _hitMarker = eng::EffectLoader::load(kMarkerFile);
    if (_hitMarker) _hitMarker->setVisible(false);
    for (int i = 0; i < 3; ++i) {
        _stencils[i] = eng::Sprite::create(kStencil);
        _clippings[i] = eng::ClippingNode::create(_stencils[i]);
        _clippings[i]->setAlphaThreshold(0.5f);
        if (auto cover = eng::Sprite::create(kCovers[i])) _clippings[i]->addChild(cover);
        _clippings[i]->setVisible(false);
    }
    eng::ArmatureDataManager::get().addArmatureFileInfo("tx_jianTouHong.csb");
    _redArrow = eng::Armature::create("tx_jianTouHong");
    eng::ArmatureDataManager::get().removeArmatureFileInfo("tx_jianTouHong.csb");
    if (_redArrow) _redArrow->setVisible(false);
    return true;
}

void PendulumControl::addPendulumToBackGround() {
    BattleGroundView* view = BattleGroundView::current();
    if (!view) return;
    eng::Node* ground = view->groundNode();
    auto add = [ground](eng::Node* n, int z) {
        if (n && !n->getParent()) ground->addChild(eng::Ptr<eng::Node>(n), z);
    };
    for (auto& c : _clippings)
        add(c.get(), kClippingZ);
    add(_hitMarker.get(), kPointerZ);
    add(_pointer.get(), kPointerZ);
    add(_appear.get(), kPointerZ);
    add(_leave.get(), kPointerZ);
    add(_cloud.get(), kCloudZ);
}

void PendulumControl::removePendulumFromBackGround() {
    eng::TimelineCache::get().remove(kCloudFile);
    eng::TimelineCache::get().remove("tx_boLiDongHua.csb");
    if (_figure) _figure->removeFromParent(true);
    for (eng::Node* n :
         {static_cast<eng::Node*>(_clippings[0].get()), static_cast<eng::Node*>(_clippings[1].get()),
          static_cast<eng::Node*>(_clippings[2].get()), _hitMarker.get(), _pointer.get(), _appear.get(),
          _leave.get(), _cloud.get()})
        if (n) n->removeFromParent(true);
}

void PendulumControl::startAction() {
    setVisible(true);
}

void PendulumControl::stopAction() {
    clearPushResult();
    setVisible(false);
    if (_type == PendulumType::Blow) {
        SimpleRecordEngine::getInstance()->stopRecord();
        stopBlowing();
    }
}

void PendulumControl::setEnable(bool on) {
    _state = on ? Ready : Off;
}

bool PendulumControl::isOwnTurn() const {
    ElementsControlerManager* m = ElementsControlerManager::getInstance();
    UserControlerManager* users = m ? m->getUserControlManager() : nullptr;
    return users && users->getSelf() && users->getCur() == users->getSelf();
}

bool PendulumControl::isEnable() const {
    return _state != Off && isOwnTurn() && _pointer && _pointer->isVisible();
}

HeroRigidBody* PendulumControl::getCurPlayerRigid() const {
    ElementsControlerManager* m = ElementsControlerManager::getInstance();
    UserControlerManager* users = m ? m->getUserControlManager() : nullptr;
    Controller* cur = users ? users->getCur() : nullptr;
    RigidControl* rigid = cur ? cur->getRigidCtrl() : nullptr;
    return rigid ? dynamic_cast<HeroRigidBody*>(rigid->getRigid()) : nullptr;
}

eng::Vec2 PendulumControl::heroPosition() const {
    HeroRigidBody* hero = getCurPlayerRigid();
    return hero ? hero->getPosition() : eng::Vec2{};
}

eng::Vec2 PendulumControl::toField(const eng::Vec2& hudPoint) const {
    BattleGroundView* view = BattleGroundView::current();
    return view ? view->groundNode()->convertToNodeSpace(hudPoint) : hudPoint;
}

void PendulumControl::setCurHeroSex(int) {
    // The figure plays the idle frames of the role's sex, whatever the hero's.
    eng::Timeline* t = _figure ? eng::EffectLoader::timelineOf(_figure.get()) : nullptr;
    if (!t) return;
    const FrameRange r = kFigureFrames[_roleSex == 2 ? 1 : 0][0];
    t->gotoFrameAndPlay(r.from, r.to, true);
}

bool PendulumControl::calculateAngleRange(const eng::Vec2& pos) {
    HeroRigidBody* hero = getCurPlayerRigid();
    if (!hero) return false;
    const eng::Vec2 previous = _aimBase;
    auto range = aim::angleRange(pos, _firstStartPos, hero->getPosition(), hero->getContentSize().width);
    if (!range) return false;
    _range = *range;
    _leaveAt = previous;
    _aimBase = range->base;
    return true;
}

void PendulumControl::onPendulumBegan(const eng::Vec2& pos) {
    if (_state != Ready && _state != Aiming) return;
    if (ElementsControlerManager* m = ElementsControlerManager::getInstance())
        if (Controller* cur = m->getUserControlManager() ? m->getUserControlManager()->getCur() : nullptr)
            cur->csChangePowerPoint(pos);
    if (_firstStart) {
        _firstStartPos = pos;
        _firstStart = false;
    }
    startPendulum(pos);
}

void PendulumControl::startPendulum(const eng::Vec2& pos) {
    if (_appear) _appear->setVisible(true);
    if (_leave) _leave->setVisible(true);
    if (!calculateAngleRange(pos)) return;
    changePendulumState(0, 0);
    const bool woman = _roleSex == 2;
    if (_leave) _leave->setPosition(_leaveAt);
    if (_appear) {
        _appear->setPosition(_aimBase);
        if (eng::Timeline* t = eng::EffectLoader::timelineOf(_appear.get()))
            t->play(woman ? "animation_nvChuXian" : "animation_nanChuXian", false);
    }
    if (!_figureLeaving && _leave) {
        _figureLeaving = true;
        if (eng::Timeline* t = eng::EffectLoader::timelineOf(_leave.get()))
            t->play(woman ? "animation_nvXiaoShi" : "animation_nanXiaoShi", false);
    }
    if (_figure) _figure->setVisible(false);
    _pointer->setPosition(_aimBase);
    _pointer->setRotation(_range.centre);
    _pointer->setVisible(true);
    _state = Aiming;
    _swingTime = 0;
    const bool blow = _type == PendulumType::Blow;
    schedule([this](float dt) { updatePendulumRotate(dt); }, blow ? kBlowStep : kSwingStep, "pendulumRotate");
    if (blow) {
        showGuide(!isOwnAutoFight(), _range.centre);
        startBlowing();
    } else {
        showGuide(false);
    }
    showHints(false, false);
    if (_arrowA) _arrowA->setVisible(true);
    if (_arrowB) _arrowB->setVisible(true);
    BattleNotification::getInstance()->notification(BattleNotificationType::AimingStarted);
}

void PendulumControl::showHints(bool tap, bool drag) {
    if (_tapHint) _tapHint->setVisible(tap);
    if (_dragHint) _dragHint->setVisible(drag);
}

HeroRigidBody* PendulumControl::ownHero() const {
    ElementsControlerManager* m = ElementsControlerManager::getInstance();
    UserControlerManager* users = m ? m->getUserControlManager() : nullptr;
    Controller* self = users ? users->getSelf() : nullptr;
    RigidControl* rigid = self ? self->getRigidCtrl() : nullptr;
    return rigid ? dynamic_cast<HeroRigidBody*>(rigid->getRigid()) : nullptr;
}

void PendulumControl::showGuide(bool on, float rotation) {
    HeroRigidBody* own = ownHero();
    if (!on || !own || own != getCurPlayerRigid()) {
        if (_guide) _guide->setVisible(false);
        return;
    }
    if (!_guide) {
        _guide = eng::EffectLoader::load(kGuideFile);
        if (!_guide) return;
        _guide->setAnchorPoint({0.5f, 0.0f});
    }
    if (_guide->getParent() != own) {
        _guide->removeFromParent(false);
        const eng::Size s = own->getContentSize();
        _guide->setPosition({s.width / 2, s.height / 2});
        own->addChild(_guide, kGuideZ);
    }
    _guide->setRotation(rotation);
    _guide->setVisible(true);
}

bool PendulumControl::isOwnAutoFight() const {
    ElementsControlerManager* m = ElementsControlerManager::getInstance();
    UserControlerManager* users = m ? m->getUserControlManager() : nullptr;
    auto* self = users ? dynamic_cast<UserController*>(users->getSelf()) : nullptr;
    return self && self->getIsAutoFightAi();
}

void PendulumControl::stopPointerMotion() {
    unschedule("pendulumRotate");
    unschedule("pendulumSimulate");
    unschedule("pendulumCharge");
}

void PendulumControl::restartPendulum() {
    _state = Ready;
    stopPointerMotion();
    if (_type == PendulumType::Blow) stopBlowing();
    startPendulum(_aimBase);
}

void PendulumControl::updatePendulumRotate(float dt) {
    if (!getCurPlayerRigid()) return;
    float rotation = 0;
    if (_type == PendulumType::Blow) {
        double mean = 0;
        for (const auto& [x, y] : _tilt)
            mean += x;
        if (!_tilt.empty()) mean /= static_cast<double>(_tilt.size());
        rotation = aim::tiltRotation(_range, static_cast<float>(mean), _aimBase.y > heroPosition().y);
    } else {
        _swingTime += dt;
        rotation = aim::swingRotation(_range, _swingTime);
    }
    _pointer->setRotation(rotation);
    if (_type == PendulumType::Blow && _guide && _guide->isVisible()) _guide->setRotation(rotation);
    changeArmOfBoLi();
}

void PendulumControl::onAcceleration(float x, float y) {
    if (_tilt.size() >= kTiltSamples) _tilt.pop_front();
    _tilt.emplace_back(x * 10.0, y * 10.0);
}

void PendulumControl::switchPendulumType(PendulumType type) {
    _type = type;
    MyUserDefault::getInstance()->setIntegerForKey(kTypeKey, static_cast<int>(type));
    _tilt.clear();
    restartPendulum();
}

void PendulumControl::startBlowing() {
    if (_blow) _blow->startBlowing();
}

void PendulumControl::stopBlowing() {
    if (_blow) _blow->stopBlowing();
}

void PendulumControl::onBlowingMatchBegin() {
    _capturedRotation = _pointer->getRotation();
}

void PendulumControl::enterPushState() {
    _state = Charging;
    eng::AudioEngine::getInstance()->playEffect(kFlightSound, false, 1.0f, 0.0f, 1.0f);
    stopPointerMotion();
    if (_type == PendulumType::Blow) {
        _charge = aim::kStartCharge;
        _pointer->setRotation(_capturedRotation);
        schedule([this](float dt) { increasePowerByTime(dt); }, kChargeStep, "pendulumCharge");
    }
    showHints(false, true);
    if (_arrowA) _arrowA->setVisible(true);
    if (_arrowB) _arrowB->setVisible(true);
    BattleNotification::getInstance()->notification(BattleNotificationType::PushStateEntered);
}

void PendulumControl::increasePowerByTime(float dt) {
    if (!isEnable() || _state != Charging) return;
    const float power = aim::chargeStep(_charge, dt);
    changePendulumState(power, _pointer->getRotation());
}

void PendulumControl::changePendulumState(float scale, float rotation) {
    if (_arrowA) _arrowA->setVisible(scale != 0);
    rotation = aim::clampRotation(_range, rotation);
    scale = aim::clampScale(scale);
    _charge = scale / aim::kPowerPerCharge;
    if (_arrowA)
        _arrowA->setPreferredSize({_arrowBase.width, aim::pendulumArrowHeight(_arrowBase.height, scale)});
    _pointer->setRotation(rotation);
    if (_guide && _guide->isVisible()) showGuide(true, rotation);
    changeArmOfBoLi();
    BattleNotification::getInstance()->notification(BattleNotificationType::AimingStateChanged);
}

void PendulumControl::changeArmOfBoLi() {
    if (!_figure) return;
    if (_state != Charging) _figure->setRotation(-_pointer->getRotation());
    eng::Timeline* t = eng::EffectLoader::timelineOf(_figure.get());
    if (!t || (_state != Aiming && _state != Charging)) return;
    const FrameRange r = kFigureFrames[_roleSex == 2 ? 1 : 0][_state == Charging ? 1 : 0];
    const int frame = t->getCurrentFrame();
    if (frame > r.to || frame < r.from) t->gotoFrameAndPlay(r.from, r.to, true);
}

float PendulumControl::getPendulumRotation() const {
    return _pointer ? _pointer->getRotation() : 0.0f;
}

bool PendulumControl::getPower(float& power, float& angle) {
    HeroRigidBody* hero = getCurPlayerRigid();
    if (!hero || _aimBase == eng::Vec2{}) return false;
    angle = aim::pendulumLaunchAngle(getPendulumRotation(), hero->getPosition().x <= _aimBase.x) *
            aim::kRadPerDeg;
    power = _charge * aim::kPowerPerCharge;
    return power != 0;
}

void PendulumControl::endPush() {
    if (_state != Charging) return;
    setEnable(false);
    if (_type == PendulumType::Blow) {
        unschedule("pendulumCharge");
        stopBlowing();
    }
    showGuide(false);
    float power = 0, angle = 0;
    if (getPower(power, angle)) {
        PowerInfo push{_aimBase, {power * std::cos(angle), power * std::sin(angle)}};
        BattleNotification::getInstance()->notificationEvent(BattleEventType::Push, nullptr, nullptr, &push);
        clearPushResult();
    } else {
        restartPendulum();
    }
}

void PendulumControl::clearPushResult() {
    if (_arrowA) _arrowA->setVisible(false);
    if (_pointer) _pointer->setVisible(false);
    if (_hitMarker) _hitMarker->setVisible(false);
    for (auto& c : _clippings)
        if (c) c->setVisible(false);
}

float PendulumControl::getScaleByDistance(const eng::Vec2& v) const {
    return aim::pullScale(v, _aimBase - heroPosition(), _minDistance, _calcDelta);
}

float PendulumControl::getRotationByVec(const eng::Vec2& v) const {
    return aim::pullRotation(_range, v, _aimBase - heroPosition());
}

void PendulumControl::onPendulumTouchPosBegan(const eng::Vec2& pos) {
    if (!isEnable()) return;
    _touchStart = _delayTimer < _touchDelay ? eng::Vec2{} : pos;
}

void PendulumControl::onPendulumTouchPosMoved(const eng::Vec2& pos) {
    if (!isEnable() || _type == PendulumType::Blow || _touchStart == eng::Vec2{} || !_pointer->isVisible())
        return;
    const eng::Vec2 v = pos - _touchStart;
    const float f = aim::pullLength(v, _aimBase - heroPosition());
    if (f < static_cast<float>(_minDistance)) {
        if (_state == Charging) {
            showHints(false, false);
            if (_arrowB) _arrowB->setVisible(false);
            changePendulumState(0, 0);
            showGuide(false);
        }
        return;
    }
    showGuide(true, getPendulumRotation());
    if (_state == Aiming) {
        enterPushState();
    } else if (_state == Charging) {
        showHints(false, true);
        if (_arrowB) _arrowB->setVisible(true);
        changePendulumState(getScaleByDistance(v), getRotationByVec(v));
    }
}

void PendulumControl::onPendulumTouchPosEnded(const eng::Vec2& pos) {
    if (!isEnable() || _touchStart == eng::Vec2{}) return;
    const eng::Vec2 v = pos - _touchStart;
    const float f = aim::pullLength(v, _aimBase - heroPosition());
    if (v.length() < static_cast<float>(_minDistance) && (_state == Ready || _state == Aiming)) {
        onPendulumBegan(toField(pos)); // a tap aims again from the tapped point
        return;
    }
    if (f < static_cast<float>(_minDistance)) {
        if (_state == Charging) restartPendulum();
        return;
    }
    if (_state != Charging) return;
    changePendulumState(getScaleByDistance(v), getRotationByVec(v));
    float power = 0, angle = 0;
    getPower(power, angle);
    showPowerCloud(_pointer->getPosition(), _pointer->getRotation(), power);
    clearPushResult();
    endPush();
}

void PendulumControl::showPowerCloud(const eng::Vec2& at, float rotation, float power) {
    if (!_cloud) return;
    _cloud->setPosition(at);
    _cloud->setRotation(rotation);
    _cloud->setVisible(true);
    const int level = aim::cloudLevel(power);
    if (eng::Timeline* t = eng::EffectLoader::timelineOf(_cloud.get()); t && level > 0)
        t->play("animation_chuiQiDeYun" + std::to_string(level) + "Ji", false);
}

void PendulumControl::simulatePush(const eng::Vec2& pos) {
    if (!calculateAngleRange(pos)) return;
    changePendulumState(0, 0);
    if (_appear) {
        _appear->setPosition(_aimBase);
        _appear->setVisible(_pointer->isVisible());
        if (eng::Timeline* t = eng::EffectLoader::timelineOf(_appear.get()))
            t->play(_roleSex == 2 ? "animation_nvChuXian" : "animation_nanChuXian", false);
    }
    if (_figure) _figure->setVisible(false);
    _pointer->setPosition(_aimBase);
    _pointer->setRotation(_range.centre);
    _pointer->setVisible(true);
    _state = Aiming;
    changeArmOfBoLi();
    if (_arrowA) _arrowA->setVisible(true);
    if (_arrowB) _arrowB->setVisible(true);
    _swingTime = 0;
    showHints(false, false);
    _simulating = true;
    schedule(
        [this](float dt) {
            _swingTime += dt;
            _pointer->setRotation(aim::swingRotation(_range, _swingTime));
            changeArmOfBoLi();
            updateCoverPosition();
        },
        kSwingStep, "pendulumSimulate");
}

void PendulumControl::endSimulate() {
    unschedule("pendulumSimulate");
    _simulating = false;
    clearPushResult();
}

void PendulumControl::update(float) {
    if (_state == Aiming || _state == Charging) updateCoverPosition();
}

void PendulumControl::onTimer(float dt) {
    _delayTimer += dt;
}

void PendulumControl::updateCoverPosition() {
    HeroRigidBody* hero = getCurPlayerRigid();
    if (!hero || !hero->getBody() || _aimBase == eng::Vec2{}) return;
    const b2Vec2 p = hero->getBody()->GetPosition();
    const eng::Vec2 centre{p.x * kPointsPerMetre, p.y * kPointsPerMetre};
    auto hit = aim::rayHitsCircle(_aimBase, getPendulumRotation(), centre,
                                  hero->getCircleRadius() * kPointsPerMetre);
    if (!hit) return;
    const bool shown = _pointer->isVisible();
    if (_hitMarker) {
        _hitMarker->setPosition(*hit);
        _hitMarker->setVisible(shown);
    }
    if (auto& clip = _clippings[_curClipping]) {
        clip->setPosition(centre);
        if (_stencils[_curClipping]) _stencils[_curClipping]->setPosition((*hit - centre) * -0.5f);
        clip->setVisible(shown);
    }
}

void PendulumControl::switchBelong(int team) {
    setEnable(false);
    stopPointerMotion();
    endSimulate();
    const int before = _curClipping;
    if (team == TeamSelf)
        _curClipping = 0;
    else if (team == TeamFriend)
        _curClipping = 1;
    else if (team == TeamEnemy)
        _curClipping = 2;
    if (before != _curClipping && _clippings[before]) _clippings[before]->setVisible(false);
}

void PendulumControl::switchPointAnmOfCur(int) {
    if (!_redArrow) return;
    HeroRigidBody* hero = getCurPlayerRigid();
    _redArrow->removeFromParent(false);
    if (!hero) {
        _redArrow->getAnimation()->stop();
        _redArrow->setVisible(false);
        return;
    }
    const eng::Size s = hero->getContentSize();
    _redArrow->setPosition({s.width * 0.5f - 80, s.height * 0.5f + 80});
    hero->addChild(_redArrow);
    _redArrow->getAnimation()->playWithIndex(0);
    _redArrow->setVisible(true);
}
