/*
 * Turns battle events into what the player sees on the field: the round banner, rising damage
 * digits, blood, tombstones, and heroes that grow with their kills. The handlers are registered in
 * init() and receive unit uids, which small helpers turn into controllers and bodies; a unit that
 * cannot be found ends the handler quietly. Digits wait in one queue per unit so that they rise
 * one after another. The layer also counts a new player's contacts and hits in story battles. In
 * ranked rooms it feeds the kill overlay, one message at a time.
 */
#include "battle/skills/BattleCommonUi.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/control/UserController.h"
#include "battle/core/BattleNotification.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleWorld.h"
#include "battle/core/ElementsUidMaker.h"
#include "battle/elements/Hero.h"
#include "battle/elements/RigidBody.h"
#include "battle/hud/field/BattleGround.h"
#include "battle/room/PWSKillTip.h"
#include "battle/stats/PveBattleStatistics.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "cscommon/battle/AgentTypes.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/TimelineData.h"
#include "engine/scene/Director.h"
#include "features/pve/PveDataInteract.h"
#include "ui/widgets/NumberCache.h"

#include <box2d/box2d.h>

#include <cmath>

namespace {
// The slot does not own the layer: init() fills it as its last step and the destructor empties it.
BattleCommonUi*& instance() {
    static BattleCommonUi* layer = nullptr;
    return layer;
}
constexpr const char* kBannerFile = "tx_diFangHuiHe30.csb";
constexpr int kBannerZ = 100;
constexpr const char* kSplashFile = "txBXa";
constexpr const char* kSplashLandFile = "txBXaLuoDi";
constexpr const char* kTombFile = "tx_muBei";
constexpr float kPi = 3.1415926f;
constexpr int kNoviceContactLimit = 14, kNoviceLevel = 6, kNoviceHitLevel = 11;
constexpr float kCritScale = 1.5f;
constexpr int kShakes = 8;
constexpr float kShake = 2.5f, kShakeTime = 0.05f;
const eng::Vec2 kLandOffset{50, 50};

Controller* controlerOf(int uid) {
    ElementsControlerManager* m = ElementsControlerManager::getInstance();
    return m ? m->getControler(uid) : nullptr;
}
// Null if the unit, its body controller or the body itself is not there, so callers need a single
// check.
RigidBody* bodyOf(int uid) {
    Controller* c = controlerOf(uid);
    return c && c->getRigidCtrl() ? c->getRigidCtrl()->getRigid() : nullptr;
}
eng::Node* groundNode() {
    BattleGroundView* view = BattleGroundView::current();
    return view ? view->groundNode() : nullptr;
}
// The file description is registered just long enough to create the armature, so each call
// registers it again. The result may be null and callers check it.
eng::Ptr<eng::Armature> armature(const std::string& name) {
    eng::ArmatureDataManager::get().addArmatureFileInfo(name + ".csb");
    auto a = eng::Armature::create(name);
    eng::ArmatureDataManager::get().removeArmatureFileInfo(name + ".csb");
    return a;
}

// Installed with the battle's other parts when the game starts.
struct Install {
    Install() { BattleCommonUi::install(); }
} installOnLoad;
} // namespace

// The battle core creates the layer through this factory and so needs no knowledge of the class.
void BattleCommonUi::install() {
    battleParts().makeEffectsLayer = []() -> eng::Ptr<eng::Node> { return BattleCommonUi::create(); };
}

eng::Ptr<BattleCommonUi> BattleCommonUi::create() {
    return eng::createNode<BattleCommonUi>();
}

// Null before init() has succeeded and after the layer is destroyed, so callers have to check.
BattleCommonUi* BattleCommonUi::getInstance() {
    return instance();
}

BattleCommonUi::~BattleCommonUi() {
    eng::TimelineCache::get().remove("tx_pengZhuangA.csb");
    unrigisteFunc();
    // The slot is emptied only if it still names this layer; a newer one that has taken it over is
    // left in place.
    if (instance() == this) instance() = nullptr;
}

bool BattleCommonUi::init() {
    if (!eng::Layer::init()) return false;
    // Comes before the handlers are registered, so a layer without its digits never receives an
    // event.
    if (!initNumberCache()) return false;
    _role = &userInfo();
    registeFunc();
    _banner = eng::EffectLoader::load(kBannerFile);
    if (_banner) {
        const eng::Size win = eng::Director::get().getWinSize();
        // Centred at three quarters of the height: (640, 540) on a 1280 x 720 window.
        _banner->setPosition({win.width * 0.5f, win.height * 0.75f});
        _banner->setVisible(false);
        addChild(_banner, kBannerZ);
    }
    eng::TimelineCache::get().remove(kBannerFile);
    instance() = this;
    return true;
}

// A missing set makes init() fail, because onDamage() uses whichever it picks without a null
// check.
bool BattleCommonUi::initNumberCache() {
    _own = NumberCache::create("page/battle/general/uiZCyNum.plist", "uiZCy");
    _other = NumberCache::create("page/battle/general/uiZCbNum.plist", "uiZCb");
    _heal = NumberCache::create("page/battle/general/uiZCgNum.plist", "uiZCg");
    return _own && _other && _heal;
}

// The bus passes untyped arguments whose meaning depends on the event, and the casts here must
// match what the sender puts in. The layer itself is the key under which the handlers are taken
// off again.
void BattleCommonUi::registeFunc() {
    BattleNotification* bus = BattleNotification::getInstance();
    bus->registeEvent(BattleEventType::Attack, this, [this](void* a, void* b, void* c) {
        onAttack(argUid(a), argUid(b), static_cast<const AttackInfo*>(c));
    });
    bus->registeEvent(BattleEventType::Collision, this,
                      [this](void* a, void* b, void*) { onCollision(argUid(a), argUid(b)); });
    bus->registeEvent(BattleEventType::Damage, this, [this](void*, void* b, void* c) {
        onDamage(argUid(b), static_cast<const DamageShow*>(c));
    });
    bus->registeEvent(BattleEventType::ElemDie, this,
                      [this](void*, void*, void* c) { onElemDie(static_cast<const ElemDieInfo*>(c)); });
    bus->registeEvent(BattleEventType::RoundBegin, this, [this](void*, void*, void*) { onRoundBegin(); });
    bus->registeEvent(BattleEventType::RoundEnd, this, [](void*, void*, void*) {});
    DataChangeNotification::getInstance()->registe(DataChange::RankedRoomScoresChanged, this,
                                                   [this] { kill_PWS(); });
    DataChangeNotification::getInstance()->registe(DataChange::RankedRoomPositionRestore, this,
                                                   [this] { backPos(); });
}

void BattleCommonUi::unrigisteFunc() {
    // The bus may already be gone when the layer is destroyed, hence the check.
    if (BattleNotification* bus = BattleNotification::peekInstance()) bus->unregisteAll(this);
    DataChangeNotification::getInstance()->unregiste(this);
}

// The hero of the last recorded launch goes back to where and how it stood for it.
void BattleCommonUi::backPos() {
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    RigidBody* rigid = stats ? bodyOf(stats->getAiControl()) : nullptr;
    b2Body* body = rigid ? rigid->getBody() : nullptr;
    if (!body) return;
    const auto [x, y] = stats->getPos();
    // The record holds screen points and degrees, while Box2D wants its own units and radians: 90
    // degrees become about 1.571.
    RigidBody::placeBody(body, Box2dUtils::convertToBox2d(x, y), stats->getAGAngle() * kPi / 180);
}

void BattleCommonUi::onRoundBegin() {
    UserControlerManager* u = battleUsers();
    if (!u || !_banner) return;
    eng::Timeline* t = eng::EffectLoader::timelineOf(_banner.get());
    if (!t) return;
    // Without the first test, a missing player and a missing current unit would compare equal and
    // play the player's own clip.
    const std::string clip =
        u->getSelf() && u->getSelf() == u->getCur() ? "animation_woFang" : "animation_diFang";
    eng::WeakPtr<eng::Node> banner(_banner);
    // Set before the clip starts, and with a weak pointer, since the banner may be gone when the
    // clip ends.
    t->setAnimationEndCallback(clip, [banner] {
        if (auto b = banner.lock()) b->setVisible(false);
    });
    t->play(clip, false);
    _banner->setVisible(true);
}

void BattleCommonUi::onDamage(int target, const DamageShow* damage) {
    if (!damage) return;
    // The spikes of the danger area burst under the hero they hurt, whether it shows a digit or not.
    if (damage->damageType == DamageShow::kSpikes)
        if (auto* field = dynamic_cast<BattleGround*>(BattleGroundView::current()))
            if (ElementsUidMaker* uids = ElementsUidMaker::getInstance()) {
                int elementId = 0;
                if (uids->getElemId(target, elementId))
                    field->playAnimate({{elementId, {true, eng::Vec2{damage->x, damage->y}}}});
            }
    // Uid 0 gets no digit, but the spikes above have already been played for it.
    if (target == 0) return;
    eng::Node* ground = groundNode();
    Controller* c = controlerOf(target);
    RigidBody* body = bodyOf(target);
    if (!ground || !c || !body) return;
    if (auto* u = dynamic_cast<UserController*>(c); u && u->immortal && damage->change != 0) return;
    const int change = damage->change;
    if (change == 0) return;
    const int team = ElementsUidMaker::teamOfUid(target);
    // A gain uses the healing digits whatever the team. A loss of 30 uses the own digits for the
    // player's side and his friends, and the other set for the rest.
    const NumberCache* cache =
        change > 0 ? _heal.get() : (team == TeamSelf || team == TeamFriend ? _own.get() : _other.get());
    eng::Ptr<eng::Sprite> digit = cache->createSpriteWithInteger(change);
    if (!digit) return;
    if (damage->flag) digit->setScale(kCritScale);
    // The place is fixed at the moment of the hit, at the upper edge of the body. The digit is a
    // child of the ground, so it does not follow the hero while it waits its turn.
    digit->setPosition(body->getPosition() + eng::Vec2{0, body->getContentSize().height / 2});
    digit->setVisible(false);
    ground->addChild(digit, kDigitZ);
    // An existing flag is left as it is; setting it to false would start a second chain while one
    // is running.
    _scrolling.try_emplace(target, false);
    _digits[target].push_back(digit);
    startScollSp(target);
}

// A digit counts until the end of its first step, because it is popped only then.
size_t BattleCommonUi::queuedDigits(int uid) const {
    auto it = _digits.find(uid);
    return it == _digits.end() ? 0 : it->second.size();
}

// Does nothing while a chain is running for this unit, since that chain reaches the new digit by
// itself.
void BattleCommonUi::startScollSp(int uid) {
    auto flag = _scrolling.find(uid);
    auto queue = _digits.find(uid);
    if (flag == _scrolling.end() || queue == _digits.end() || flag->second || queue->second.empty()) return;
    flag->second = true;
    scollNumSp(uid);
}

// Raises the front digit by 35 points, then pops it and starts the next one. The popped digit goes
// on by itself for another 75 points, rests 0.25 s and removes itself, so neighbouring digits
// overlap in time.
void BattleCommonUi::scollNumSp(int uid) {
    auto queue = _digits.find(uid);
    if (queue == _digits.end()) {
        stopScollSp(uid);
        return;
    }
    // A digit whose field is gone is dropped; the next one rises instead.
    while (!queue->second.empty() && !queue->second.front()->getParent())
        queue->second.pop_front();
    if (queue->second.empty()) {
        stopScollSp(uid);
        return;
    }
    eng::Ptr<eng::Node> digit = queue->second.front();
    digit->setVisible(true);
    digit->setOpacity(100);
    digit->runAction(eng::Sequence::create(
        {eng::Parallel::create(
             {eng::FadeTo::create(kDigitStep, 255), eng::MoveBy::create(kDigitStep, {0, 35})}),
         eng::Call::create([this, uid] {
             // Looked up again instead of keeping the iterator from above, because the queue may
             // have changed by the time this runs.
             auto q = _digits.find(uid);
             if (q != _digits.end() && !q->second.empty()) q->second.pop_front();
             if (q == _digits.end() || q->second.empty())
                 stopScollSp(uid);
             else
                 scollNumSp(uid);
         }),
         eng::Parallel::create({eng::FadeTo::create(0.25f, 150), eng::MoveBy::create(0.25f, {0, 75})}),
         eng::Delay::create(0.25f), eng::RemoveSelf::create(true)}));
}

void BattleCommonUi::stopScollSp(int uid) {
    if (auto flag = _scrolling.find(uid); flag != _scrolling.end()) flag->second = false;
}

// Gives the tilt of the blood effect in degrees. Equal x is handled apart because the slope would
// divide by zero. From (0, 0) to (100, 100) the slope gives 45 and the result 0; with a straight
// above b it is 90 - 45 = 45.
float BattleCommonUi::calculateRotationForBlood(eng::Vec2 a, eng::Vec2 b) {
    float angle = 0;
    if (a.x == b.x)
        angle = a.y >= b.y ? 90 : -90;
    else if (a.y == b.y)
        angle = a.x >= b.x ? 180 : 0;
    else
        angle = std::atan((a.y - b.y) / (a.x - b.x)) * 180 / kPi;
    return angle - 45;
}

// Both units need a body, since the angle is taken from their two positions.
void BattleCommonUi::onAttack(int attacker, int attacked, const AttackInfo* info) {
    if (!info) return;
    RigidBody* from = bodyOf(attacker);
    RigidBody* to = bodyOf(attacked);
    if (!from || !to) return;
    const float angle = calculateRotationForBlood(from->getPosition(), to->getPosition());
    const int category = info->hitKind;
    // A hit on the head, the body or the horse bleeds; the weapon's clash does not.
    if (category == cscommon::FixtureHead || category == cscommon::FixtureBody ||
        category == cscommon::FixtureHorse) {
        playArmOfBlood(to, angle);
        recordAttackTimes(attacker);
    }
    // Runs for each kind of hit, the weapon's clash included.
    playDamageArm(attacker, attacked, category);
}

void BattleCommonUi::playDamageArm(int /*attacker*/, int attacked, int category) {
    if (auto* hero = dynamic_cast<HeroRigidBody*>(bodyOf(attacked))) hero->playHurtedWordArm(false, category);
}

// Shakes the display of a hero and plays a splash on the body; a body that is not a hero gets the
// splash alone.
void BattleCommonUi::playArmOfBlood(RigidBody* body, float angle) {
    auto* hero = dynamic_cast<HeroRigidBody*>(body);
    if (eng::Node* display = hero ? hero->getContainer() : nullptr) {
        std::vector<eng::Ptr<eng::FiniteTimeAction>> shakes;
        // Eight rounds of 0.05 s out and 0.05 s back take 0.8 s. Each ends by placing the display
        // at (0, 0), so overlapping shakes leave no drift; the display must therefore rest at the
        // origin.
        for (int i = 0; i < kShakes; ++i) {
            shakes.push_back(eng::easeBackIn(eng::MoveBy::create(kShakeTime, {kShake, kShake})));
            shakes.push_back(eng::MoveBy::create(kShakeTime, {-kShake, -kShake}));
            shakes.push_back(eng::Place::create({0, 0}));
        }
        display->runAction(eng::Sequence::create(std::move(shakes)));
    }
    auto splash = armature(kSplashFile);
    if (!splash) return;
    // Taken now, so the landing effect appears near the place of the hit even if the body has
    // moved on meanwhile.
    const eng::Vec2 at = body->getPosition();
    splash->setRotation(angle);
    body->addChild(splash);
    splash->getAnimation()->setMovementEventCallFunc(
        [at, angle](eng::Armature* a, eng::MovementEventType type, const std::string&) {
            if (type == eng::MovementEventType::Start) return;
            a->getAnimation()->setMovementEventCallFunc(nullptr);
            // The armature is still inside its own animation call here; without this hold,
            // removing it from its parent could destroy it too early.
            eng::Director::get().keepUntilFrameEnd(eng::Ptr<eng::Node>(a));
            a->removeFromParent(true);
            eng::Node* ground = groundNode();
            auto land = ground ? armature(kSplashLandFile) : nullptr;
            if (!land) return;
            land->setPosition(at + kLandOffset);
            land->setRotation(angle);
            ground->addChild(land, kSplashZ);
            land->getAnimation()->setMovementEventCallFunc(
                [](eng::Armature* l, eng::MovementEventType t, const std::string&) {
                    if (t != eng::MovementEventType::Start) l->removeFromParent(true);
                });
            land->getAnimation()->playWithIndex(0);
        });
    splash->getAnimation()->playWithIndex(0);
}

// A contact is put down to the first unit, unless the second one is the unit whose turn it is.
void BattleCommonUi::onCollision(int first, int second) {
    if (!bodyOf(first) || !bodyOf(second)) return;
    UserControlerManager* u = battleUsers();
    if (u && u->getCur() && u->getCur()->getHCtrl() == second) return;
    recordContackTimes(first);
}

// True only in a story chapter battle, and only for the player's own unit.
bool BattleCommonUi::countsForNovice(int uid) const {
    ElementsControlerManager* m = ElementsControlerManager::getInstance();
    PveBattleStatistics* pve = PveBattleStatistics::getInstance();
    UserControlerManager* u = battleUsers();
    return m && m->getBattleType() == BattleType::Pve && pve &&
           pve->getPveChapterType() == PveChapterType::Chapter && u && u->getSelf() &&
           u->getSelf()->getHCtrl() == uid;
}

// The limit is tested before counting: at 14 the contact still counts and makes 15, after which
// nothing more is added. Above level 6 contacts are not counted.
void BattleCommonUi::recordContackTimes(int uid) {
    if (!countsForNovice(uid) || _role->pveContactTime > kNoviceContactLimit || _role->level > kNoviceLevel)
        return;
    if (PveDataInteract* pve = PveDataInteract::getInstance()) pve->sendContactTimes();
    _role->pveContactTime += 1; // the skill panel's badge follows the count
}

// While contacts are still being counted, a hit counts as a contact. At level 5 with 10 contacts a
// hit makes 11 contacts; with 15 contacts, or at level 8, it raises the hit count; at level 12 it
// counts for nothing.
void BattleCommonUi::recordAttackTimes(int uid) {
    if (!countsForNovice(uid) || _role->level > kNoviceHitLevel) return;
    if (_role->pveContactTime <= kNoviceContactLimit && _role->level <= kNoviceLevel) {
        recordContackTimes(uid);
        return;
    }
    if (PveDataInteract* pve = PveDataInteract::getInstance()) pve->sendHitTimes();
    _role->pveHitTime += 1; // the skill panel's badge follows the count
}

void BattleCommonUi::onElemDie(const ElemDieInfo* info) {
    if (!info) return;
    // Copied, because the tombstone's animation ends after this call has returned and the event's
    // data may be gone by then.
    std::function<void()> done = info->onDone;
    PveBattleStatistics* pve = PveBattleStatistics::getInstance();
    eng::Node* ground = groundNode();
    // Bandit suppression battles show no tombstones; a battle without PvE statistics does.
    auto tomb = ground && !(pve && pve->getPveChapterType() == PveChapterType::BanditSuppression)
                    ? armature(kTombFile)
                    : nullptr;
    if (!tomb) {
        if (done) done(); // no tombstone to wait for
        return;
    }
    tomb->setPosition({info->x, info->y});
    ground->addChild(tomb, kTombZ);
    tomb->getAnimation()->setMovementEventCallFunc(
        [done](eng::Armature* a, eng::MovementEventType type, const std::string&) {
            if (type == eng::MovementEventType::Start) return;
            a->getAnimation()->setMovementEventCallFunc(nullptr);
            eng::Director::get().keepUntilFrameEnd(eng::Ptr<eng::Node>(a));
            a->removeFromParent(true);
            // Runs once the tombstone has been removed, so whoever waits for the death to finish
            // goes on with it off the field.
            if (done) done();
        });
    tomb->getAnimation()->playWithIndex(0);
}

// Gives the scale a hero should grow to, or nothing if he should stay as he is. The target grows
// by a constant factor per kill and is held at a cap relative to the base scale. With base 0.5 and
// no kills the target is 0.5, so a hero already at 0.5 gets nothing. This lets kill_PWS() ask
// again at each score change without starting a new animation for an unchanged count.
std::optional<float> BattleCommonUi::killScale(float base, float kills, float current) {
    float target = base * std::pow(kKillGrowth, kills);
    if (target < current) return std::nullopt; // heroes never shrink
    const float cap = base * kKillCap;
    if (std::fabs(target - cap) < 1e-6f) return std::nullopt;
    if (target > cap) target = cap;
    if (target - current <= 1e-6f) return std::nullopt;
    return target;
}

void BattleCommonUi::setScaleOfRigid(RigidBody* body, float kills) {
    auto* hero = dynamic_cast<HeroRigidBody*>(body);
    eng::Sprite* sprite = hero ? hero->getHeroSprite() : nullptr;
    if (!sprite || !hero->getBody()) return;
    // The table holds percent: 80 becomes a base scale of 0.8.
    const float base = static_cast<float>(cscommon::cHeroCfg::getInstance()->anchors.getHeroPhyScale(
                           hero->getHeroId(), hero->getShapeNumber())) /
                       100;
    const float current = sprite->getScaleX();
    auto target = killScale(base, kills, current);
    if (!target || current <= 0) return;
    // The collision shapes already have the current size, so they are multiplied by the change and
    // not by the target: from 0.8 to 1.2 the ratio is 1.5.
    const float ratio = *target / current;
    for (b2Fixture* f = hero->getBody()->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetType() == b2Shape::e_circle) {
            auto* c = static_cast<b2CircleShape*>(f->GetShape());
            c->m_radius *= ratio;
            c->m_p *= ratio;
        } else if (f->GetType() == b2Shape::e_polygon) {
            // Centre and corners are scaled together; the edge normals are pure directions and
            // stay valid when the size changes evenly.
            auto* p = static_cast<b2PolygonShape*>(f->GetShape());
            p->m_centroid *= ratio;
            for (int i = 0; i < b2_maxPolygonVertices; ++i)
                p->m_vertices[i] *= ratio;
        }
    }
    // The sprite swells, shrinks back and swells again over 0.35 s, while the collision shapes
    // have their new size at once.
    sprite->runAction(
        eng::Sequence::create({eng::ScaleTo::create(0.1f, *target), eng::ScaleTo::create(0.15f, current),
                               eng::ScaleTo::create(0.1f, *target)}));
    cscommon::HeroRigidAttribute& attr = hero->rigidAttribute();
    // Worked out from the maximum each time, so repeated kills do not compound: a maximum of 200
    // at scale 1.5 gives 300.
    attr.powerGain.value = attr.powerGain.max * *target;
}

// Runs at each score change: first the living heroes with kills are resized, then the oldest kill
// message is shown. Scores are kept by role, hence the step from uid to element id.
void BattleCommonUi::kill_PWS() {
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    UserControlerManager* u = battleUsers();
    ElementsUidMaker* uids = ElementsUidMaker::getInstance();
    if (!stats || !u || !uids) return;
    for (Controller* c : u->getControlers()) {
        if (!c || c->isLifecycleEnd()) continue;
        int elementId = 0;
        if (!uids->getElemId(c->getHCtrl(), elementId)) continue;
        const int kills = stats->getRoleScore_PWS(elementId).first;
        if (kills > 0 && c->getRigidCtrl())
            setScaleOfRigid(c->getRigidCtrl()->getRigid(), static_cast<float>(kills));
    }
    const auto messages = stats->getKillMsg_PWS();
    if (!messages.empty()) {
        // The message is only read here; it leaves the queue when its banner has ended.
        const auto& [killed, roleId, kills] = messages.front();
        showKillUI(killed, roleId, kills);
    }
}

// Without the HUD or its kill overlay it returns and leaves the message in the queue.
void BattleCommonUi::showKillUI(const std::string& killed, int killerRoleId, int kills) {
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    BattleHudView* hud = BattleHudView::current();
    if (!stats || !hud) return;
    PWSKillTip* tip = nullptr;
    for (const auto& child : hud->hudNode()->getChildren())
        if ((tip = dynamic_cast<PWSKillTip*>(child.get()))) break;
    if (!tip) return;
    const PWS_RecommendInfo a = stats->getIconByName(killed);
    const PWS_RecommendInfo b = stats->getIconByRoleId(killerRoleId);
    // If the killed player's entry has no name, the name from the message is used.
    tip->show(a.headIcon, a.name.empty() ? killed : a.name, b.headIcon, b.name, kills, [] {
        PvpBattleStatistics* s = PvpBattleStatistics::getInstance();
        if (!s) return;
        // Popped before the queue is read again, or the same kill would be shown over and over.
        // The next one goes through getInstance() because this layer may be gone when the banner
        // ends.
        s->killMsg_pop();
        const auto rest = s->getKillMsg_PWS();
        if (rest.empty() || !BattleCommonUi::getInstance()) return;
        const auto& [name, role, n] = rest.front();
        BattleCommonUi::getInstance()->showKillUI(name, role, n);
    });
}
