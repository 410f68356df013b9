#include "battle/control/UserControlerManager.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleWorld.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/elements/Hero.h"
#include "battle/flow/BattleControl.h"
#include "battle/stats/PveBattleStatistics.h"
#include "core/PveScoreRecord.h"
#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/RoundMgr.h"
#include "cscommon/formula/FormulaManager.h"
#include "data/capture/PveCaptureManager.h"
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
#include "features/home/GuidesMgr.h"
#include "features/social/guild/GuildCopyManager.h"
#include "features/social/guild/GuildInteract.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;
constexpr float kCameraDelay = 0.3f;
constexpr float kCameraMove = 0.5f;
constexpr float kCameraCentredDelay = 0.05f;
constexpr float kCameraOverscroll = 300.0f;
constexpr float kCorrectEpsilon = 0.000001f;
constexpr int kGuideFirstDuel = 220; // the tutorial's first real-time battle guide
constexpr float kTutorialBonus = 0.3f;
// A hurt hero thrown off the field leaves and comes back: after a second it vanishes, and reappears.
constexpr const char* kReentryEffect = "tx_tx_zhanChangChuXaianXiaoShi.csb";
constexpr const char* kVanishClip = "animation_xiaoShi";
constexpr const char* kAppearClip = "animation_chuXian";
constexpr float kReentryDelay = 1.0f;
constexpr float kVanishFade = 0.3f;
constexpr float kReappearFade = 0.4f;
// Mission kinds of the chapter table, for the death sound.
constexpr int kNormalMission = 0;
constexpr int kEliteMission = 1;
constexpr int kBossMission = 2;

int captureUid() {
    return PveCaptureManager::exists() ? PveCaptureManager::getInstance()->getCaptureHeroUid() : -1;
}

void playOnce(const char* name) {
    eng::AudioEngine::getInstance()->playEffect(name, false, 1.0f, 0.0f, 1.0f);
}
} // namespace

eng::Ptr<UserControlerManager> UserControlerManager::create() {
    auto m = eng::make<UserControlerManager>();
    if (!m->init()) return nullptr;
    return m;
}

UserControlerManager::UserControlerManager() = default;

UserControlerManager::~UserControlerManager() {
    unregisteFunc();
}

BattleType UserControlerManager::getBattleType() const {
    auto* m = ElementsControlerManager::getInstance();
    return m ? m->getBattleType() : BattleType::Pve;
}

bool UserControlerManager::init() {
    if (!registeFunc()) return false;
    _roundMgr = std::make_unique<cscommon::RoundMgr>();
    _all.clear();
    _friends.clear();
    _enemies.clear();
    _snapshots.clear();
    if (auto* f = cscommon::FormulaManager::getInstance()) {
        cscommon::HeroAgent::_attackFormula = f->damageFormula();
        cscommon::HeroAgent::_headAttackRatio = f->headDamageRatio();
        cscommon::HeroAgent::_horseAttackRatio = f->horseDamageRatio();
        cscommon::HeroAgent::_crashRatio = f->heroCrashRatio();
    }
    registeFuncToRoundMgr();
    return true;
}

bool UserControlerManager::registeFunc() {
    return BattleNotification::getInstance()->registeEvent(
        BattleEventType::Push, this, [this](void* a, void* b, void* c) { onPush(a, b, c); });
}

void UserControlerManager::unregisteFunc() {
    if (auto* bus = BattleNotification::peekInstance()) bus->unregisteAll(this);
}

void UserControlerManager::start() {
    _state = Running;
    startCurControl();
}

void UserControlerManager::stop() {
    _state = Stopped;
    stopCurControl();
}

void UserControlerManager::suspend() {
    _state = Suspended;
    if (BattleHudView* hud = BattleHudView::current())
        if (AimControlView* aim = hud->aimControl()) aim->setEnable(false);
}

void UserControlerManager::resume() {
    _state = Running;
    if (_cur && !_cur->isActivePushed()) startCurControl();
}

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
    if (!_cur || _cur->isLifecycleEnd()) return;
    ++_turnSerial;
    _turnStarted = true;
    const int uid = _cur->getHCtrl();
    _roundMgr->setCurHero(uid);
    _roundMgr->onRoundBegin();
    _cur->step(1);
    moveOffenderToView(turnGuarded([this, uid] {
        if (!_cur || _cur->getHCtrl() != uid) return;
        const eng::Vec2 start = getPushStartPos();
        _cur->controlBegan(start);
        BattleNotification::getInstance()->notificationEvent(BattleEventType::RoundBegin, uidArg(uid));
    }));
}

void UserControlerManager::stopCurControl() {
    if (!_cur) return;
    // The turn is over: pending completions of its start do nothing any more.
    ++_turnSerial;
    _turnStarted = false;
    _cur->controlEnd();
    BattleNotification::getInstance()->notificationEvent(BattleEventType::RoundEnd, uidArg(_cur->getHCtrl()));
}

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
        if (_cur->isLifecycleEnd()) eng::log::debug("battle", "cur control die or excute fetters");
    }
    if (_heroHurt && showHurtHeroReentry()) return false;
    switchToNext();
    startCurControl();
    return true;
}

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
            b->getBody()->SetTransform(Box2dUtils::convertToBox2d(target), b->getBody()->GetAngle());
            b->setPosition(target);
            b->setContentAngle(Box2dUtils::toScreenAngle(b->getBody()->GetAngle()));
            if (auto* s = b->getHeroSprite()) s->runAction(eng::FadeTo::create(kReappearFade, 255));
        }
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
    effect->setRotation(-body->getContainer()->getRotation());
    body->getContainer()->addChild(effect, HeroRigidBody::kHitWordZ);
    eng::WeakPtr<eng::Node> weakEffect(effect.get());
    timeline->setAnimationEndCallback(kVanishClip, [weakEffect, reenter] {
        reenter();
        if (eng::Node* e = weakEffect.get())
            if (eng::Timeline* t = eng::EffectLoader::timelineOf(e)) t->play(kAppearClip, false);
    });
    timeline->setAnimationEndCallback(kAppearClip, [weakEffect] {
        if (eng::Node* e = weakEffect.get()) e->runAction(eng::RemoveSelf::create());
    });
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
    if (cscommon::HeroAgent* agent = _roundMgr->curHero();
        agent && _cur && agent->roundsLeft > 0 && agent->uid == _cur->getHCtrl())
        return true;
    if (_all.empty()) {
        _cur.reset();
        return false;
    }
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
    if (_captureExit) {
        for (const auto& [uid, c] : _all) {
            if (uid == captureUid()) {
                next = c;
                _captureExit = false;
                break;
            }
        }
        if (!next) next = _all.begin()->second;
    } else {
        auto it = _cur ? _all.upper_bound(_cur->getHCtrl()) : _all.begin();
        if (it == _all.end()) it = _all.begin();
        auto capturable = [](Controller* c) {
            auto* body = dynamic_cast<HeroRigidBody*>(c->getRigidCtrl()->getRigid());
            return body && body->getIsCanCapture();
        };
        if (capturable(it->second.get())) {
            ++it;
            if (it == _all.end()) it = _all.begin();
        }
        next = it->second;
    }
    if (_cur) _cur->setLocalOrder(kOtherZ);
    next->setLocalOrder(kCurrentZ);
    _cur = next;
    if (_cur->getHCtrl() == _stepIndex) step(1);
    return true;
}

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
    eng::Ptr<UserControlerManager> keep(this);
    const ControllerMap all = _all;
    for (const auto& [uid, c] : all) {
        if (!_all.contains(uid)) continue;
        c->update(dt);
        if (!c->isLifecycleEnd()) continue;
        playEffectOfDie(uid);
        correctStepIndex(uid);
        const eng::Vec2 pos = c->getRigidCtrl()->getRigidPos();
        removeControler1(uid);
        _all.erase(uid);
        onElemDie(uid, pos);
        if (_state == Stopped) return;
    }
    if (_stopExecuted) {
        if (!isAllPlayerStopMove()) _stopExecuted = false;
    } else if (isAllPlayerStopMove()) {
        onAllPlayerStopMove();
    }
    if (_cur && _cur->isActivePushed() && _stopExecuted) activateAttackDetect(true);
}

void UserControlerManager::correctStepIndex(int uid) {
    if (_all.empty()) {
        _stepIndex = 0;
        return;
    }
    auto it = _all.upper_bound(uid);
    if (!_all.contains(uid) || it == _all.end()) it = _all.begin();
    _stepIndex = it->first;
}

bool UserControlerManager::initCurControler(int uid) {
    auto it = _all.find(uid);
    if (it == _all.end()) return false;
    _stepIndex = uid;
    _cur = it->second;
    _roundMgr->setCurHero(uid);
    switchLocalOrder();
    return true;
}

void UserControlerManager::addHeroToRoundMgr(int team, int uid) {
    cscommon::HeroAgent* agent = _roundMgr->addHero(team, uid);
    if (!agent) agent = _roundMgr->getHero(uid);
    if (Controller* c = getUserControler(uid); c && agent) initAgentAttr(c, agent);
}

void UserControlerManager::initAgentAttr(Controller* c, cscommon::HeroAgent* agent) {
    auto set = [agent](cscommon::AttributeId id, float v) {
        agent->attribute(id).base = v;
        agent->attribute(id).current = v;
    };
    set(cscommon::AttrOffence, c->readReal(AttrGong));
    set(cscommon::AttrDefence, c->readReal(AttrFang));
    const float xue = c->readReal(AttrXue);
    set(cscommon::AttrBlood, xue);
    set(cscommon::AttrCrit, c->readReal(AttrMinjie));
    set(cscommon::AttrPower, c->readReal(AttrPower));
    set(cscommon::AttrSteering, c->readReal(AttrSteering));
    set(cscommon::AttrBonus, c->readReal(AttrAttackDamageBonus));
    set(cscommon::AttrFilter, static_cast<float>(static_cast<int>(c->readReal(AttrCollideMask))));
    set(cscommon::AttrAnger, c->readReal(AttrAnger));
    // The rules' energy is the hero's energy gain each turn.
    set(cscommon::AttrEnergy, c->readReal(AttrAngerDeltaEnergy));
    agent->bloodMax = static_cast<int>(c->readReal(AttrXueMax));
    agent->setBloodCur(static_cast<int>(xue));
    if (UserController* u = userCtrl(c)) {
        set(cscommon::AttrForbidControl, u->forbid_control ? 1.f : 0.f);
        set(cscommon::AttrForbidMove, u->forbid_move ? 1.f : 0.f);
        set(cscommon::AttrForbidSkill, u->forbid_skill ? 1.f : 0.f);
        set(cscommon::AttrIgnoreWind, u->ignore_wind ? 1.f : 0.f);
        set(cscommon::AttrInvincible, u->invincible ? 1.f : 0.f);
        set(cscommon::AttrImmortal, u->immortal ? 1.f : 0.f);
    }
    // The first steps of the tutorial give the player's blows a bonus.
    if (getBattleType() == BattleType::Pve && !NoviceGuide::_guideOver &&
        !GuidesMgr::getInstance()->isGuidePlayed(kGuideFirstDuel) && PveScoreRecord::getInstance() &&
        !PveScoreRecord::getInstance()->isMissionFinished(1, 1))
        set(cscommon::AttrBonus, kTutorialBonus);
    const eng::Vec2 pos = c->getRigidCtrl()->getRigidPos();
    agent->x = pos.x;
    agent->y = pos.y;
    // A duel carries its heroes' blood: the own hero's to 1001, the enemy's to the duel's enemy. A capture
    // fight's enemy and a record with maximum 0 keep their own blood.
    auto* stats = PveBattleStatistics::getInstance();
    if (getBattleType() == BattleType::Pve && stats &&
        stats->getPveChapterType() == PveChapterType::Chapter) {
        const bool own = c->getHCtrl() == TeamSelf;
        const bool duelEnemy = c->getTeam() == TeamCapturable && c->getHCtrl() != captureUid();
        const PveBattleStatistics::BloodInfo blood = own         ? stats->getSelfBloodInfo()
                                                     : duelEnemy ? stats->getEnemyBloodInfo()
                                                                 : PveBattleStatistics::BloodInfo{};
        if ((own || duelEnemy) && blood.second > 0) {
            agent->attribute(cscommon::AttrBlood).base = static_cast<float>(blood.second);
            agent->attribute(cscommon::AttrBlood).current = static_cast<float>(blood.first);
            agent->bloodMax = blood.second;
            agent->setBloodCur(blood.first);
        }
    }
}

void UserControlerManager::registeFuncToRoundMgr() {
    _roundMgr->registerHeroAttribChanged([this](int uid, cscommon::AttributeId id) { onHeroAttri(uid, id); });
    _roundMgr->registerHeroHpChanged([this](int uid, int change, int source, bool flag, int kind) {
        onHeroHp(uid, change, source, flag, kind);
    });
    _roundMgr->registerHeroBuffChanged(
        [this](int uid, bool added, const std::string& buffId) { onHeroBuff(uid, added, buffId); });
    _roundMgr->registerHeroSkillUsed(
        [this](int uid, const std::string& skillId) { onHeroSkill(uid, skillId); });
}

void UserControlerManager::onUseSkill(int uid, const std::string& skillId, int n) {
    _roundMgr->onSkill(uid, skillId, n);
}

void UserControlerManager::onPush(void*, void*, void* power) {
    if (_cur && power) _cur->onPush(static_cast<PowerInfo*>(power));
}

void UserControlerManager::onHeroAttri(int uid, cscommon::AttributeId id) {
    Controller* c = getUserControler(uid);
    cscommon::HeroAgent* agent = _roundMgr->getHero(uid);
    if (!c || !agent) return;
    onHeroAttri(uid, id, id == cscommon::AttrNone ? 0.f : agent->current(id));
}

void UserControlerManager::onHeroAttri(int uid, cscommon::AttributeId id, float value) {
    Controller* c = getUserControler(uid);
    UserController* u = userCtrl(c);
    if (!u) return;
    const bool on = static_cast<int>(value) != 0;
    switch (id) {
    case cscommon::AttrPower:
        u->setAttribute(AttrPower, common::Value::ofReal(value));
        break;
    case cscommon::AttrEnergy:
        u->setAttribute(AttrAngerDeltaEnergy, common::Value::ofReal(value));
        break;
    case cscommon::AttrBonus: {
        int percent = static_cast<int>((value - 1) * 100);
        BattleNotification::getInstance()->notification(BattleNotificationType::AttribChanged, uid, &percent);
        break;
    }
    case cscommon::AttrFilter:
        if (RigidBody* body = u->getRigidCtrl()->getRigid(); body && body->getBody())
            for (b2Fixture* f = body->getBody()->GetFixtureList(); f; f = f->GetNext()) {
                b2Filter filter = f->GetFilterData();
                filter.maskBits = on ? 0xFFFF : 0x8000;
                f->SetFilterData(filter);
            }
        break;
    case cscommon::AttrForbidControl:
        u->forbid_control = on;
        break;
    case cscommon::AttrForbidMove:
        u->forbid_move = on;
        break;
    case cscommon::AttrForbidSkill:
        u->forbid_skill = on;
        break;
    case cscommon::AttrIgnoreWind:
        u->ignore_wind = on;
        break;
    case cscommon::AttrInvincible:
        u->invincible = on;
        break;
    case cscommon::AttrImmortal:
        u->immortal = on;
        break;
    default:
        break;
    }
}

void UserControlerManager::onHeroSkill(int uid, const std::string& skillId) {
    Controller* c = getUserControler(uid);
    if (!c || !battleParts().makeSkill) return;
    if (auto skill = battleParts().makeSkill(uid, skillId + "_client"))
        c->getSkillCtrl()->addSkill(std::move(skill));
}

void UserControlerManager::onHeroHp(int uid, int change, int, bool flag, int) {
    Controller* c = getUserControler(uid);
    cscommon::HeroAgent* agent = _roundMgr->getHero(uid);
    if (!c || !agent) return;
    c->setAttribute(AttrXueAdd, common::Value::ofReal(change));
    c->setAttribute(AttrXue, common::Value::ofInt(agent->blood));
    HpShow hp{agent->blood, static_cast<int>(c->readReal(AttrXueMax))};
    BattleNotification::getInstance()->notification(BattleNotificationType::HpChanged, uid, &hp);
    DamageShow damage{flag, agent->blood, change, 0, 0};
    BattleNotification::getInstance()->notificationEvent(BattleEventType::Damage, nullptr, uidArg(uid),
                                                         &damage);
    // A guild dungeon's boss reports every blow while the fight's time lasts; of a killing blow only the
    // part above zero counts.
    if (change != 0 && c->getTeam() == TeamCapturable && GuildCopyManager::exists()) {
        GuildCopyManager* guild = GuildCopyManager::getInstance();
        if (guild->isGuildFight && !guild->isTimeOverPending) {
            const int bossDamage = agent->blood >= 0 ? -change : std::abs(change) + agent->blood;
            if (auto* net = GuildInteract::getInstance())
                net->sendDamageToBoss(guild->duelBossSequence, bossDamage);
        }
    }
}

void UserControlerManager::onHeroBuff(int uid, bool added, const std::string& buffId) {
    Controller* c = getUserControler(uid);
    if (!c) return;
    SkillControl::onStatePic(uid, added, buffId);
    if (added) {
        c->getSkillCtrl()->addBuff(buffId);
    } else {
        c->getSkillCtrl()->removeBuff(buffId);
        c->getSkillCtrl()->removeSkill(buffId + "_client");
    }
}

bool UserControlerManager::addControler(Controller* controller) {
    if (!controller) return false;
    const int uid = controller->getHCtrl();
    if (_all.contains(uid)) return false;
    int team = TeamNone;
    auto* uids = ElementsUidMaker::getInstance();
    if (!uids || !uids->getTeam(uid, team)) return false;
    eng::Ptr<Controller> c(controller);
    switch (team) {
    case TeamSelf:
        _self = c;
        _friends[uid] = c;
        break;
    case TeamFriend:
        _friends[uid] = c;
        break;
    case TeamEnemy:
    case TeamCapturable:
        _enemies[uid] = c;
        break;
    default:
        return false;
    }
    _all[uid] = c;
    return true;
}

bool UserControlerManager::addControlerWithHero(int uid, Hero* hero) {
    if (!hero) return false;
    auto link = [hero](Controller* c) {
        c->attachBodyData(hero->getBodyData());
        c->attachRigid(hero->getRigidBody());
        if (auto* u = dynamic_cast<UserController*>(c)) {
            u->setSex(hero->sex);
            u->setIsAi(hero->isAi);
            u->setIsAuto_Pws(hero->isAuto_Pws);
            u->setFettersResult(hero->fetters ? &*hero->fetters : nullptr);
        }
    };
    if (Controller* existing = getUserControler(uid)) {
        link(existing);
        _roundMgr->delHero(uid);
        addHeroToRoundMgr(existing->getTeam(), uid);
        return true;
    }
    const int team = ElementsUidMaker::teamOfUid(uid);
    eng::Ptr<UserController> c;
    if (team == TeamCapturable && battleParts().makeAiController) c = battleParts().makeAiController(uid);
    if (!c) c = UserController::create(uid);
    if (!c) return false;
    link(c.get());
    if (!addControler(c.get())) return false;
    addHeroToRoundMgr(team, uid);
    return true;
}

void UserControlerManager::removeControler(int uid) {
    removeControler1(uid);
    _all.erase(uid);
    _roundMgr->delHero(uid);
}

void UserControlerManager::removeControler1(int uid) {
    if (_self && _self->getHCtrl() == uid) _self.reset();
    if (_cur && _cur->getHCtrl() == uid) {
        onSwitch();
        if (_cur && _cur->getHCtrl() == uid) _cur.reset();
    }
    _friends.erase(uid);
    _enemies.erase(uid);
}

Controller* UserControlerManager::getUserControler(int uid) const {
    auto it = _all.find(uid);
    return it == _all.end() ? nullptr : it->second.get();
}

std::vector<Controller*> UserControlerManager::getFriends() const {
    std::vector<Controller*> out;
    for (const auto& [uid, c] : _friends)
        out.push_back(c.get());
    return out;
}

std::vector<Controller*> UserControlerManager::getEnemys() const {
    std::vector<Controller*> out;
    for (const auto& [uid, c] : _enemies)
        out.push_back(c.get());
    return out;
}

std::vector<Controller*> UserControlerManager::getControlers() const {
    std::vector<Controller*> out;
    for (const auto& [uid, c] : _all)
        out.push_back(c.get());
    return out;
}

bool UserControlerManager::isAllPlayerStopMove() {
    bool all = true;
    for (const auto& [uid, c] : _all)
        if (!c->isStopMove()) all = false;
    return all;
}

bool UserControlerManager::isAllPlayersNotActive() const {
    if (_all.empty()) return false;
    for (const auto& [uid, c] : _all) {
        auto* u = dynamic_cast<UserController*>(c.get());
        if (!u || !u->forbid_control) return false;
    }
    return true;
}

bool UserControlerManager::isEnemysEmpty() const {
    for (const auto& [uid, c] : _enemies) {
        auto* body = dynamic_cast<HeroRigidBody*>(c->getRigidCtrl()->getRigid());
        if (!body || !body->getIsCanCapture()) return false;
    }
    return true;
}

void UserControlerManager::onElemDie(int uid, const eng::Vec2& position) {
    ElemDieInfo info{uid, position.x, position.y, {}, ElementsUidMaker::teamOfUid(uid), 0};
    if (auto* uids = ElementsUidMaker::getInstance()) uids->getElemId(uid, info.elementId);
    BattleNotification::getInstance()->notificationEvent(BattleEventType::ElemDie, nullptr, nullptr, &info);
}

void UserControlerManager::resetUsersState() {
    for (const auto& [uid, c] : _all) {
        c->updateActivePushedState(false);
        c->updateMovedState(false);
    }
}

void UserControlerManager::moveAimControlerToView(Controller* controller, std::function<void()> done) {
    BattleGroundView* ground = BattleGroundView::current();
    eng::Node* node = ground ? ground->groundNode() : nullptr;
    if (!controller || !node) {
        if (done) done();
        return;
    }
    const eng::Size win = eng::Director::get().getWinSize();
    const eng::Size field = node->getContentSize();
    const eng::Vec2 view = ground->convertToViewPort(controller->getRigidCtrl()->getRigidPos());
    eng::Vec2 target = node->getPosition() + eng::Vec2(win.width / 2 - view.x, win.height / 2 - view.y);
    auto clampAxis = [](float v, float w, float g) {
        const float centre = (w - g) / 2;
        const float reach = std::fabs((g - w) / 2) + kCameraOverscroll;
        return std::clamp(v, centre - reach, centre + reach);
    };
    target.x = clampAxis(target.x, win.width, field.width);
    target.y = clampAxis(target.y, win.height, field.height);
    const eng::Vec2 delta = target - node->getPosition();
    std::vector<eng::Ptr<eng::FiniteTimeAction>> steps;
    if (delta.length() > 0.5f) {
        steps = {eng::Delay::create(kCameraDelay), eng::MoveBy::create(kCameraMove, delta)};
    } else if (done) {
        steps = {eng::Delay::create(kCameraCentredDelay)};
    } else {
        return;
    }
    eng::WeakPtr<UserControlerManager> self(this);
    steps.push_back(eng::Call::create([self, done] {
        if (done) done();
        if (auto* m = self.get()) m->_cameraMoving = false;
    }));
    node->runAction(eng::Sequence::create(steps));
}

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
    moveAimControlerToView(_cur.get(), std::move(done));
}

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

HeroPosInfo UserControlerManager::posInfoOf(Controller* c) const {
    HeroPosInfo info;
    if (auto* uids = ElementsUidMaker::getInstance()) uids->getElemId(c->getHCtrl(), info.elementId);
    RigidBody* body = c->getRigidCtrl()->getRigid();
    if (body && body->getBody()) {
        const b2Vec2 p = body->getBody()->GetPosition();
        info.x = p.x * kPointsPerMetre;
        info.y = p.y * kPointsPerMetre;
        info.angle = body->getBody()->GetAngle() * kRadToDeg;
    }
    return info;
}

void UserControlerManager::getUsersPosInfo(std::vector<HeroPosInfo>& out) const {
    for (const auto& [uid, c] : _all)
        out.push_back(posInfoOf(c.get()));
}

void UserControlerManager::setPreRoundsHeroPos() {
    _prevRoundPositions.clear();
    getUsersPosInfo(_prevRoundPositions);
}

void UserControlerManager::preCorrectUsersPos(const std::vector<HeroPosInfo>& list) {
    if (_cur && _cur == _self && getBattleType() != BattleType::RankedRoom) return;
    _snapshots.clear();
    _snapshots.push_back(list);
}

void UserControlerManager::correctUsersPos() {
    if (_snapshots.empty()) return;
    const std::vector<HeroPosInfo> list = _snapshots.back();
    _snapshots.pop_back();
    auto* uids = ElementsUidMaker::getInstance();
    BattleGroundView* ground = BattleGroundView::current();
    const float scale = ground && ground->groundNode() ? ground->groundNode()->getScaleX() : 1.0f;
    for (const HeroPosInfo& info : list) {
        int uid = 0;
        if (!uids || !uids->getElemUid(info.elementId, uid)) continue;
        Controller* c = getUserControler(uid);
        RigidBody* body = c ? c->getRigidCtrl()->getRigid() : nullptr;
        if (!body || !body->getBody()) continue;
        if (!std::isfinite(info.x) || !std::isfinite(info.y) || !std::isfinite(info.angle)) continue;
        const b2Vec2 target(info.x * scale / kPointsPerMetre, info.y * scale / kPointsPerMetre);
        const b2Vec2 old = body->getBody()->GetPosition();
        body->getBody()->SetTransform(target, info.angle * kDegToRad);
        croorectBackPos(body);
        if (std::fabs(target.x - old.x) > kCorrectEpsilon)
            if (auto* hero = dynamic_cast<HeroRigidBody*>(body))
                hero->runAction_Move(0, old, body->getBody()->GetPosition());
        if (cscommon::HeroAgent* agent = _roundMgr->getHero(uid)) {
            agent->x = body->getBody()->GetPosition().x * kPointsPerMetre;
            agent->y = body->getBody()->GetPosition().y * kPointsPerMetre;
            agent->angle = info.angle;
        }
    }
}

void UserControlerManager::croorectBackPos(RigidBody* body) {
    BattleGroundView* ground = BattleGroundView::current();
    if (!body || !body->getBody() || !ground || !ground->groundNode()) return;
    auto* box = dynamic_cast<RigidBody*>(ground->groundNode()->getChildByName("boundBox"));
    if (!box || !box->getBody()) return;
    bool haveBounds = false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const b2Fixture* f = box->getBody()->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetType() != b2Shape::e_edge) continue;
        const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
        for (const b2Vec2& local : {edge->m_vertex1, edge->m_vertex2}) {
            const b2Vec2 p = box->getBody()->GetWorldPoint(local);
            if (!haveBounds) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                haveBounds = true;
            }
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    }
    if (!haveBounds) return;
    float dx = 0, dy = 0;
    bool any = false;
    for (const b2Fixture* f = body->getBody()->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetFilterData().categoryBits != kFixtureOutline || f->GetType() != b2Shape::e_polygon)
            continue;
        const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
        for (int i = 0; i < poly->m_count; ++i) {
            const b2Vec2 p = body->getBody()->GetWorldPoint(poly->m_vertices[i]);
            any = true;
            if (p.x < minX) dx = std::max(dx, minX - p.x);
            if (p.x > maxX) dx = std::min(dx, maxX - p.x);
            if (p.y < minY) dy = std::max(dy, minY - p.y);
            if (p.y > maxY) dy = std::min(dy, maxY - p.y);
        }
    }
    if (!any) return;
    if (std::fabs(dx) > kCorrectEpsilon || std::fabs(dy) > kCorrectEpsilon) {
        b2Body* b = body->getBody();
        b->SetTransform(b->GetPosition() + b2Vec2(dx, dy), b->GetAngle());
    }
}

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

void UserControlerManager::playEffectOfDie(int uid) {
    if (!TollgateManager::exists() || !ChapterCfg::exists()) return;
    const auto [chapter, mission] = TollgateManager::getInstance()->getCurMissionSequence();
    const MissionLayout* layout = ChapterCfg::getInstance()->getMission(chapter, mission);
    if (!layout) return;
    switch (layout->gqType) {
    case kEliteMission:
        playOnce("music/Battle_Elite_Fail.ogg");
        return;
    case kBossMission:
        playOnce("music/Battle_Boss_Fail.ogg");
        return;
    case kNormalMission: {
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
