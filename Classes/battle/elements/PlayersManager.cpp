/*
 * Builds the heroes of a battle from the scene definition, files them by uid and side, and takes
 * them out again when they die or the battle ends. For each player, initPlayInfo_Single() reserves
 * a uid, makes data, body, blood bar and badges, scales the body, and lets initHeroInfo() file the
 * finished hero. Every hero is in _elements; _self, _friends and _enemys are further references to
 * the same objects, so erase() and cleanup() must clear all of them. Joining the field and the
 * controllers are separate steps. In some battles the manager also shows chat emoticons as bubbles
 * over the heroes.
 */
#include "battle/elements/PlayersManager.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/core/BattleGeometry.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattleWorld.h"
#include "battle/core/ElementsUidMaker.h"
#include "core/ChineseCfg.h"
#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/capture/PveCaptureManager.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "ui/UICommonInterface.h"

#include <fmt/format.h>

namespace {
constexpr const char* kOfflinePicture = "lixian (1).png";
constexpr const char* kBubblePicture = "tx_biaoQingLiaoTian2.png";
constexpr float kBubbleLongSeconds = 3.0f;
constexpr float kBubbleShortSeconds = 2.0f;
constexpr int kBloodBarZ = 10;
constexpr int kBadgeZ = 100;        // the offline sign and the chat bubble, over the blood bar
constexpr int kOwnNameText = 10040; // the player's word for himself on his blood bar
constexpr int kChatChanged = 36914;

} // namespace

eng::Ptr<PlayersManager> PlayersManager::createWithSceneDef(const BattleSceneDef& def, BattleType type) {
    auto m = eng::make<PlayersManager>();
    if (!m->initWithSceneDef(def, type)) return nullptr;
    return m;
}

PlayersManager::~PlayersManager() {
    // The chat callback captures this, so it is withdrawn before anything is torn down.
    unregisterFunc();
    cleanup();
}

bool PlayersManager::initWithSceneDef(const BattleSceneDef& def, BattleType type) {
    if (def.players.empty()) return false;
    initPlayers(def, type);
    return registerFunc(type);
}

bool PlayersManager::initPlayers(const BattleSceneDef& def, BattleType type) {
    for (const BattlePlayerDef& player : def.players) {
        // Building may change the definition (a scene enemy's elementId becomes -1), so it works
        // on a copy. A hero that fails is skipped, and the scene goes on with the others.
        BattlePlayerDef copy = player;
        if (!initPlayInfo_Single(copy, type))
            eng::log::warn("battle", "hero {} of scene {} could not be built and is left out", player.hero.id,
                           def.sequence);
    }
    return true;
}

std::pair<eng::Vec2, float> PlayersManager::initPos_Angle(const BattlePlayerDef& def, bool isCaptureHero,
                                                          BattleType type) {
    eng::Vec2 pos(def.x, def.y);
    float angle = def.angle;
    if (isCaptureHero) {
        // A hero to be captured ignores the definition's place: it starts at a fixed point in
        // server coordinates, which PvpUtils converts in place. In PvE the angle is then set to 0
        // for every hero.
        pos = {kCaptureServerPoint, kCaptureServerPoint};
        angle = 0;
        PvpUtils::getInstance()->positionS2C(pos);
        PvpUtils::getInstance()->angleS2C(angle);
    }
    if (type == BattleType::Pve) angle = 0;
    return {pos, angle};
}

bool PlayersManager::initPlayInfo_Single(BattlePlayerDef& def, BattleType type) {
    auto* uids = ElementsUidMaker::getInstance();
    if (!uids) return false;
    const bool sceneEnemy = def.team == TeamCapturable && type != BattleType::RankedRoom;
    // A capturable hero outside a ranked room asks for its uid with elementId -1 instead of the
    // one in the definition. PveCaptureManager, when it exists, is told the uid that comes back.
    if (sceneEnemy) def.elementId = -1;
    const int uid = uids->getElemUid(def.team, def.elementId);
    if (uid < 0) return false;
    if (sceneEnemy && PveCaptureManager::exists()) PveCaptureManager::getInstance()->setCaptureUid(uid);
    const auto [pos, angle] = initPos_Angle(def, def.isCaptureHero, type);
    auto data = HeroBodyData::createWithHeroIfo(&def.hero);
    auto body =
        data ? HeroRigidBody::create(&def.hero, pos, angle, def.isCaptureHero, def.team != TeamCapturable)
             : nullptr;
    if (!data || !body) {
        // The uid was reserved above, so each failure after that point has to give it back.
        uids->eraseElemByUid(uid);
        return false;
    }
    body->setUserData(uid);
    if (!initHeroBloodBar(def, data.get(), body.get(), type, uid)) {
        uids->eraseElemByUid(uid);
        return false;
    }
    addOfflineImg(body.get());
    // The table gives a percentage: 120 becomes a scale of 1.2. A value of 0 or less makes
    // setScaleOfRigid() return without changing anything.
    const int phyScale =
        cscommon::cHeroCfg::getInstance()->anchors.getHeroPhyScale(def.hero.id, def.hero.shape);
    setScaleOfRigid(body.get(), static_cast<float>(phyScale) / 100.0f);
    if (def.team == TeamSelf || def.team == TeamFriend) body->addCircleArmToBody();
    initHeroInfo(def, data.get(), body.get(), uid);
    return true;
}

bool PlayersManager::initHeroBloodBar(BattlePlayerDef& def, HeroBodyData* data, HeroRigidBody* body,
                                      BattleType type, int uid) {
    if (!data || !body) return false;
    // A battle built without bars (tests of the rules alone) has no factory for them.
    if (!battleParts().makeBloodBar) return true;
    auto bar = battleParts().makeBloodBar(def, *data, *body, type, uid);
    if (!bar) return false;
    bar->setPosition({-70, body->getContentSize().height / 2 + 20});
    // placeNameBar() in Hero.cpp finds the bar by this tag and moves it whenever the hero's angle
    // is set, so the position above is only the starting one.
    body->addChild(bar, kBloodBarZ, kBloodBarTag);
    return true;
}

Hero* PlayersManager::initHeroInfo(BattlePlayerDef& def, HeroBodyData* data, HeroRigidBody* body, int uid) {
    auto hero = Hero::create(data, body);
    hero->sex = def.hero.sex;
    hero->isAi = def.isAi;
    hero->isAuto_Pws = def.isAuto_Pws;
    hero->setFettersResult(def.fetters ? &*def.fetters : nullptr);
    // From here on erase() and cleanup() can reach the hero; the uid must be the one stored in the
    // body's user data.
    _elements[uid] = hero;
    if (def.team == TeamSelf) {
        _self = hero;
        _selfUid = uid;
    }
    // The player's own hero is filed among the friends as well as in _self. A team not named here
    // is found through _elements alone.
    if (def.team == TeamSelf || def.team == TeamFriend)
        _friends[uid] = hero;
    else if (def.team == TeamEnemy || def.team == TeamCapturable)
        _enemys[uid] = hero;
    return hero.get();
}

// Outside PvE the player's own hero shows a fixed word instead of its name, after the level: level
// 12 gives "12 " and that word. All others show level and name.
std::string PlayersManager::bloodBarName(const BattlePlayerDef& def, BattleType type) {
    if (def.team == TeamSelf && type != BattleType::Pve)
        return fmt::format("{} {}", def.hero.level, ChineseCfg::getInstance()->getChinese(kOwnNameText));
    return fmt::format("{} {}", def.hero.level, def.name);
}

// For a capturable hero in PvE the bar counts the shape number as stars; everywhere else it uses
// the hero's star value.
int PlayersManager::bloodBarStars(const BattlePlayerDef& def, BattleType type) {
    return def.team == TeamCapturable && type == BattleType::Pve ? def.hero.shape : def.hero.star;
}

void PlayersManager::addOfflineImg(HeroRigidBody* body) {
    auto img = eng::Sprite::create(kOfflinePicture);
    if (!img) return;
    const eng::Size s = img->getContentSize();
    img->setVisible(false);
    // Up and to the left of the hero: a sign of 40 by 30 over a body 100 high goes to (-90, 100).
    // It starts hidden and can be found by kOfflineTag.
    img->setPosition({-(s.width / 2 + 70), body->getContentSize().height / 2 + s.height + 20});
    body->addChild(img, kBadgeZ, kOfflineTag);
}

void PlayersManager::setScaleOfRigid(HeroRigidBody* body, float scale) {
    // Written as !(scale > 0) so that NaN is refused along with zero and negative values;
    // isfinite() then stops infinity.
    if (!body || !body->getBody() || !(scale > 0) || !std::isfinite(scale)) return;
    if (scale != 1.0f) {
        for (b2Fixture* f = body->getBody()->GetFixtureList(); f; f = f->GetNext()) {
            if (f->GetType() != b2Shape::e_polygon) continue;
            auto* poly = static_cast<b2PolygonShape*>(f->GetShape());
            // Scales about the body's origin: at 1.5 the corner (2, 1) moves to (3, 1.5). The edge
            // normals need no change, since an even positive scale keeps their directions. The
            // range circle is no polygon and keeps its radius, so the aim ring still fits it.
            for (int i = 0; i < poly->m_count; ++i)
                poly->m_vertices[i] *= scale;
            poly->m_centroid *= scale;
        }
    }
    if (auto* picture = body->getHeroSprite()) picture->setScale(scale);
    auto& gain = body->rigidAttribute().powerGain;
    // A maximum of 2 at scale 1.2 gives value and maximum 2.4. This runs at scale 1 too, where it
    // sets the value to the maximum and the minimum to 1.
    gain.value = gain.max = gain.max * scale;
    gain.min = 1.0f;
}

// Chat is followed only outside PvE and while arenaMatchKind() reports 0; without that hook
// nothing is registered. Neither case is a failure.
bool PlayersManager::registerFunc(BattleType type) {
    const bool arenaWaiting = battleParts().arenaMatchKind && battleParts().arenaMatchKind() == 0;
    if (type != BattleType::Pve && arenaWaiting)
        DataChangeNotification::getInstance()->registe(static_cast<DataChange>(kChatChanged), this,
                                                       [this] { addChatInBattle(); });
    return true;
}

void PlayersManager::unregisterFunc() {
    if (Singleton<DataChangeNotification>::exists()) DataChangeNotification::getInstance()->unregiste(this);
}

void PlayersManager::addToControlManager() {
    for (const auto& [uid, element] : _elements)
        addToControlManager(uid);
}

// False when the uid has no hero or the battle has no user controller manager yet.
bool PlayersManager::addToControlManager(int uid) {
    Hero* hero = getHero(uid);
    UserControlerManager* manager = battleUsers();
    if (!hero || !manager) return false;
    return manager->addControlerWithHero(uid, hero);
}

void PlayersManager::removeFromControlManager(int uid) {
    if (UserControlerManager* manager = battleUsers()) manager->removeControler(uid);
}

void PlayersManager::erase(int uid) {
    if (_self && uid == _selfUid) {
        _self.reset();
        _selfUid = 0;
    }
    _friends.erase(uid);
    _enemys.erase(uid);
    // The field lookup goes through _elements, so this has to come before the entry is erased
    // below.
    removeFromBackGround(uid);
    removeFromControlManager(uid);
    auto it = _elements.find(uid);
    if (it != _elements.end()) {
        eng::Ptr<BattleElement> element = it->second;
        // The ghost lies on the field's layer and is reachable only through the body, so it is
        // removed before the body is detached.
        if (auto* body = dynamic_cast<HeroRigidBody*>(element->getRigidBody())) body->removeGhost();
        element->detachBodyData();
        element->detachRigidBody();
        _elements.erase(it);
    }
    // The uid is released last, when no map here refers to it any more, and also when no hero was
    // found under it.
    if (auto* uids = ElementsUidMaker::getInstance()) uids->eraseElemByUid(uid);
}

// Runs from the destructor and from ~ElementsManager(), so it must bear being called twice; the
// second time the maps are empty. Unlike erase(), it neither releases uids nor tells the
// controllers.
void PlayersManager::cleanup() {
    for (const auto& [uid, element] : _elements) {
        if (RigidBody* body = element->getRigidBody(); body && body->getParent()) body->removeFromParent();
        element->detachBodyData();
        element->detachRigidBody();
    }
    _elements.clear();
    _friends.clear();
    _enemys.clear();
    // _selfUid keeps its old number, so it has a meaning only while _self is set; getSelf() and
    // erase() check that first.
    _self.reset();
}

std::optional<std::pair<int, Hero*>> PlayersManager::getSelf() const {
    if (!_self) return std::nullopt;
    return std::make_pair(_selfUid, _self.get());
}

Hero* PlayersManager::getHero(int uid) const {
    // The cast holds because initHeroInfo() files nothing but Hero objects in _elements.
    return static_cast<Hero*>(getElement(uid));
}

HeroRigidBody* PlayersManager::getSelfRigid() const {
    return _self ? _self->getHeroRigid() : nullptr;
}

// The player's own hero is in the list too. The pointers are borrowed and must not be kept beyond
// an erase() or cleanup().
std::vector<HeroRigidBody*> PlayersManager::getFriendRigids() const {
    std::vector<HeroRigidBody*> out;
    for (const auto& [uid, hero] : _friends)
        out.push_back(hero->getHeroRigid());
    return out;
}

std::vector<HeroRigidBody*> PlayersManager::getEnemyRigids() const {
    std::vector<HeroRigidBody*> out;
    for (const auto& [uid, hero] : _enemys)
        out.push_back(hero->getHeroRigid());
    return out;
}

void PlayersManager::addChatInBattle() {
    if (!battleParts().takeEmoticons) return;
    auto* uids = ElementsUidMaker::getInstance();
    for (const auto& [roleId, code] : battleParts().takeEmoticons()) {
        int uid = 0;
        // A role without a hero here ends the pass; the rest wait for the next change.
        if (!uids || !uids->getElemUid(roleId, uid)) return;
        // A role whose hero has already left is passed over, and the pass goes on with the next
        // message.
        if (!getHero(uid)) continue;
        showEmoticon(uid, code);
    }
}

bool PlayersManager::showEmoticon(int uid, int code) {
    Hero* hero = getHero(uid);
    HeroRigidBody* body = hero ? hero->getHeroRigid() : nullptr;
    if (!body || code < 0) return false;
    // The hundreds choose the effect file and the remainder the clip: 305 plays clip 5 of file 3,
    // and 7 plays clip 7 of file 0. File 0 stays for 2 seconds, the others for 3.
    const std::string file = fmt::format("tx_biaoQingLiaoTian{}.csb", code / 100);
    const std::string clip = fmt::format("animation_biaoQingLiaoTian{}", code % 100);
    if (!eng::FileUtils::getInstance()->isFileExist(file)) {
        eng::log::warn("battle", "emoticon {} names no effect; the message is skipped", code);
        return false;
    }
    // The old timer has to go with the old bubble, or it would remove the new one too early.
    if (eng::Node* old = body->getChildByTag(kBubbleTag)) {
        old->removeFromParent();
        body->stopActionByTag(kBubbleTimerTag);
    }
    auto bubble = eng::Sprite::create(kBubblePicture);
    auto anim = eng::EffectLoader::load(file);
    if (!bubble || !anim) return false;
    const eng::Size b = bubble->getContentSize();
    anim->setPosition({b.width / 2, b.height / 2});
    bubble->addChild(anim);
    bubble->setPosition({0, body->getContentSize().height + anim->getContentSize().height / 2});
    body->addChild(bubble, kBadgeZ, kBubbleTag);
    // Changes the hero's order among the others while the bubble is shown; the timer below puts it
    // back to kBodyZ.
    body->setLocalZOrder(kBubbleZ);
    UICommonInterface::playBiaoQing();
    if (auto* tl = eng::EffectLoader::timelineOf(anim.get())) tl->play(clip, false);
    // The timer's callback holds the body weakly, so a running bubble does not keep a removed hero
    // alive.
    eng::WeakPtr<HeroRigidBody> weak(body);
    auto timer =
        eng::Sequence::create({eng::Delay::create(code / 100 != 0 ? kBubbleLongSeconds : kBubbleShortSeconds),
                               eng::Call::create([weak] {
                                   if (HeroRigidBody* b2 = weak.get()) {
                                       b2->removeChildByTag(kBubbleTag);
                                       b2->setLocalZOrder(ElementsResourceManager::kBodyZ);
                                   }
                               })});
    timer->setTag(kBubbleTimerTag);
    body->runAction(timer);
    return true;
}
