#include "cardbattle/view/CardBattleGround.h"

#include "cardbattle/buffshow/CardBuffUiCrtl.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/core/CardFormatPosCfg.h"
#include "cardbattle/duel/CardBattleActiveJiaoZhen.h"
#include "cardbattle/duel/CardBattleFight.h"
#include "cardbattle/view/CardBattleLook.h"
#include "cardbattle/view/CardPlayerAndBloodbar.h"
#include "cardbattle/view/CardPlayersManager.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Sprite.h"

using namespace cardlook;

namespace {
CardBattleNotification* bus() {
    return CardBattleNotification::getInstance();
}
int uidOf(void* pointer) {
    return pointer ? *static_cast<int*>(pointer) : -1;
}
constexpr float kColumnX[] = {150, 360, 570};
constexpr float kOwnFront = 470, kOwnBack = 300, kEnemyFront = 820, kEnemyBack = 990;
constexpr int kGroundZ = -10;                      // the field's picture or drawn ground, behind every card
constexpr int kTurnFlagZ = 2000;                   // the turn flag, over the cards and their raised state
constexpr eng::Color4 kBand{0x2a, 0x22, 0x1c};     // the band where the two lines meet
constexpr eng::Color4 kSlotEdge{0x5a, 0x4a, 0x36}; // the frame of an empty formation slot
constexpr float kSlotMargin = 6;                   // between a card and its slot's frame
} // namespace

namespace {
CardBattleGround*& currentField() {
    static CardBattleGround* field = nullptr;
    return field;
}
} // namespace

CardBattleGround::CardBattleGround(const CardBattleSceneDef& def) : _def(def) {}

CardBattleGround* CardBattleGround::current() {
    return currentField();
}

CardBattleGround::~CardBattleGround() {
    if (currentField() == this) currentField() = nullptr;
    _buffShow.reset(); // its displays reach the cards, which go with this layer
    if (auto* b = CardBattleNotification::existing()) b->unregisteAll(this);
}

eng::Vec2 CardBattleGround::slotPosition(int team, int position) {
    // The formation table when it has the slot; otherwise two rows of three, the front rows facing.
    const auto table = team == cardbattle::kTeamSelf
                           ? CardFormatPosCfg::getInstance()->getSelfFormatPosInfo()
                           : CardFormatPosCfg::getInstance()->getEnemyFormatPosInfo();
    if (auto it = table.find(position); it != table.end()) return {it->second.x, it->second.y};
    const int column = (position - 1) % 3;
    const bool front = position <= 3;
    const float y =
        team == cardbattle::kTeamSelf ? (front ? kOwnFront : kOwnBack) : (front ? kEnemyFront : kEnemyBack);
    return {kColumnX[column], y};
}

void CardBattleGround::drawGround() {
    if (!_def.background.empty())
        if (auto picture = eng::Sprite::create(_def.background + ".jpg")) {
            picture->setPosition(kScreen.x / 2, kScreen.y / 2);
            addChild(picture, kGroundZ);
            return;
        }
    // Ink ground with a paper band where the two lines meet.
    auto ground = eng::DrawNode::create();
    ground->drawSolidRect({0, 0}, kScreen, eng::Color4f(kInk));
    ground->drawSolidRect({0, 600}, {kScreen.x, 690}, eng::Color4f(kBand));
    ground->drawSegment({30, 645}, {kScreen.x - 30, 645}, 1.5f, eng::Color4f(kGold));
    for (int team : {cardbattle::kTeamSelf, cardbattle::kTeamEnemy})
        for (int position = 1; position <= 6; ++position) {
            const eng::Vec2 at = slotPosition(team, position);
            const eng::Vec2 half{kCardWidth / 2 + kSlotMargin, kCardHeight / 2 + kSlotMargin};
            ground->drawRect(at - half, at + half, eng::Color4f(kSlotEdge));
        }
    addChild(ground, kGroundZ);
}

bool CardBattleGround::init() {
    if (!Layer::init()) return false;
    currentField() = this;
    drawGround();
    _stage = std::make_unique<CardBattleStage>(this, [this](int uid) { return getPlayerByUid(uid); });
    _buffShow = CardBuffUiCrtl::create(this, [this](int uid) { return getPlayerByUid(uid); });
    bus()->registeEvent(CardBattleEventType::RoundBegin, this,
                        [this](void* uid, void*, void*) { onRoundBegin(uidOf(uid)); });
    bus()->registeEvent(CardBattleEventType::RoundEnd, this,
                        [this](void* uid, void*, void*) { onRoundEnd(uidOf(uid)); });
    return true;
}

CardPlayerAndBloodbar* CardBattleGround::getPlayerByUid(int uid) const {
    CardPlayersManager* cards = CardPlayersManager::peekInstance();
    return cards ? cards->getPlayerByUid(uid) : nullptr;
}

const std::map<int, eng::Ptr<CardPlayerAndBloodbar>>& CardBattleGround::cards() const {
    static const CardPlayersManager::Cards none;
    CardPlayersManager* cards = CardPlayersManager::peekInstance();
    return cards ? cards->getPlayerElements() : none;
}

void CardBattleGround::onRoundBegin(int uid) {
    if (auto* old = getPlayerByUid(_acting)) old->setActing(false);
    _acting = uid;
    auto* card = getPlayerByUid(uid);
    if (card) card->setActing(true);
    // The turn flag over the acting card, then the round goes on.
    auto flag = label(card && card->getTeam() == cardbattle::kTeamSelf ? "Your move" : "Enemy move", 30,
                      card && card->getTeam() == cardbattle::kTeamSelf ? kHeal : kDamage);
    if (flag && card) {
        flag->setPosition(card->homePosition() + eng::Vec2{0, kCardHeight / 2 + 24});
        addChild(flag, kTurnFlagZ);
        flag->runAction(
            eng::Sequence::create({eng::Delay::create(kTurnFlagSeconds), eng::RemoveSelf::create()}));
    }
    runAction(eng::Sequence::create({eng::Delay::create(kTurnFlagSeconds), eng::Call::create([uid] {
                                         int acting = uid;
                                         bus()->notificationEvent(CardBattleEventType::CurAttackHero,
                                                                  &acting);
                                     })}));
}

void CardBattleGround::onRoundEnd(int uid) {
    runAction(eng::Sequence::create({eng::Delay::create(kRoundEndSeconds), eng::Call::create([this, uid] {
                                         if (auto* card = getPlayerByUid(uid)) card->setActing(false);
                                         int acting = uid;
                                         bus()->notificationEvent(CardBattleEventType::RoundEndToTimeBar,
                                                                  &acting);
                                     })}));
}

void CardBattleGround::setSelectAimVisible(int uid, bool visible) {
    if (auto* card = getPlayerByUid(uid)) card->setSelectAimVisible(visible);
}

void CardBattleGround::hideAllAims() {
    for (const auto& [uid, card] : cards())
        card->setSelectAimVisible(false);
}

void CardBattleGround::setDuelWindows(CardBattleFight* fight, CardBattleActiveJiaoZhen* active) {
    _fight = fight;
    _active = active;
    _stage->setEnemyAttackHook([this](int attackerUid, int targetUid) {
        if (_fight) _fight->onJiaoZhen(attackerUid, targetUid);
    });
}

bool CardBattleGround::hasPendingDuel() const {
    return _fight && _fight->pending();
}

bool CardBattleGround::startPendingDuel() {
    if (!_fight || !_fight->pending()) return false;
    _fight->clearPending();
    return _fight->jiaoZhenSucc();
}

bool CardBattleGround::startActiveDuel(int attackerUid, int targetUid) {
    return _active && _active->handleJiaoZhenActive(attackerUid, targetUid);
}
