/*
 * Builds a card for the scene's heroes and keeps each under its uid in two maps, the one of its
 * side and the one of all, so a card has to leave both to be let go. initPlayers fills the maps
 * and sets the homes, addToBackGround then gives the cards their parent, and playStartAction runs
 * the entrance of the player's side, whose cards stay hidden until then. Detaching a card from the
 * battlefield leaves it in the maps, while erase and cleanup drop it from both.
 */
#include "cardbattle/view/CardPlayersManager.h"

#include "cardbattle/control/CardBattleGuide.h"
#include "cardbattle/control/CardDuelState.h"
#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/core/CardBattleTypes.h"
#include "cardbattle/core/CardElementsUidMaker.h"
#include "cardbattle/view/CardBattleGround.h"
#include "cardbattle/view/CardPlayerAndBloodbar.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"

#include <string_view>
#include <utility>

namespace {
constexpr eng::Vec2 kOffField{-200, -200};
constexpr eng::Color3 kBlack{0, 0, 0};
constexpr eng::Color3 kWhite{255, 255, 255};
constexpr float kLeapEaseRate = 3;
constexpr int kColumns = 3;

CardBattleGround* battlefield() {
    return CardBattleGround::current();
}

// Heroes without a lesson get the invalid tag, which setLessonTags takes as a sign to leave the
// card's tag alone.
int lessonTagOf(std::string_view heroId) {
    if (heroId == "huangJinXiaoZei") return CardPlayersManager::kLessonBanditTag;
    if (heroId == "huangJinNvBingA") return CardPlayersManager::kLessonSoldierTag;
    if (heroId == "zhangJiao") return CardPlayersManager::kLessonZhangJiaoTag;
    return eng::Node::kInvalidTag;
}
} // namespace

// A failed fill destroys the singleton again, so a manager without cards does not stay behind.
CardPlayersManager* CardPlayersManager::createWithSceneDef(const CardBattleSceneDef& def) {
    CardPlayersManager* manager = getInstance();
    if (manager->initWithSceneDef(def)) return manager;
    destroy();
    return nullptr;
}

CardPlayersManager::CardPlayersManager() = default;

CardPlayersManager::~CardPlayersManager() {
    cleanup();
}

bool CardPlayersManager::initWithSceneDef(const CardBattleSceneDef& def) {
    return initPlayers(def);
}

// Starts with cleanup, so a second call rebuilds the cards instead of adding to them. The result
// is false when no card was made, be it for lack of heroes or of uids.
bool CardPlayersManager::initPlayers(const CardBattleSceneDef& def) {
    cleanup();
    // The duel-result skills show their bonus on the hero's card.
    CardDuelState::duelText() = [](int uid, const std::string& skillId, int value) {
        // The manager is looked up when the text is shown, not captured, because this function is
        // stored outside the manager and may be called after it has gone.
        if (CardPlayersManager* cards = peekInstance())
            if (CardPlayerAndBloodbar* card = cards->getPlayerByUid(uid))
                card->playGetDanTiaoBuffShow(skillId, value);
    };
    CardElementsUidMaker* uids = CardElementsUidMaker::getInstance();
    for (const auto& hero : def.heroes) {
        int uid = -1;
        // The uid must already be registered for this team, hero and position; a hero without one
        // gets no card.
        if (!uids->getElemUid(hero->team, hero->hero.heroId, hero->position, uid)) continue;
        auto card = eng::createNode<CardPlayerAndBloodbar>(uid, hero->team, hero->position);
        if (!card) continue;
        card->setHomePosition(CardBattleGround::slotPosition(hero->team, hero->position));
        // The player's cards wait off screen for their entrance.
        if (hero->team == cardbattle::kTeamSelf) {
            card->setVisible(false);
            _self[uid] = card;
        } else {
            _enemys[uid] = card;
        }
        _all[uid] = card;
    }
    return !_all.empty();
}

CardPlayerAndBloodbar* CardPlayersManager::getPlayerByUid(int uid) const {
    auto it = _all.find(uid);
    return it == _all.end() ? nullptr : it->second.get();
}

bool CardPlayersManager::addToBackGround() {
    CardBattleGround* field = battlefield();
    if (!field) return false;
    for (const auto& [uid, card] : _all)
        if (!card->getParent()) field->addChild(card, CardPlayerAndBloodbar::kCardZ);
    if (CardBattleGuide::inFirstMissionTutorial()) setLessonTags();
    return true;
}

bool CardPlayersManager::addToBackGround(int uid) {
    CardBattleGround* field = battlefield();
    CardPlayerAndBloodbar* card = getPlayerByUid(uid);
    if (!field || !card || card->getParent()) return false;
    field->addChild(eng::Ptr<CardPlayerAndBloodbar>(card), CardPlayerAndBloodbar::kCardZ);
    return true;
}

// The card stays in the maps, so addToBackGround(uid) can put the same card back.
bool CardPlayersManager::removeFromBackGround(int uid) {
    CardPlayerAndBloodbar* card = getPlayerByUid(uid);
    if (!card || !card->getParent()) return false;
    card->removeFromParent(true);
    return true;
}

void CardPlayersManager::erase(int uid) {
    _self.erase(uid);
    _enemys.erase(uid);
    auto it = _all.find(uid);
    if (it == _all.end()) return;
    // The local pointer keeps the card alive after both maps have let go of it, until it is off
    // the field.
    eng::Ptr<CardPlayerAndBloodbar> card = std::move(it->second);
    _all.erase(it);
    if (card->getParent()) card->removeFromParent(true);
}

void CardPlayersManager::cleanup() {
    _self.clear();
    _enemys.clear();
    // The map is emptied before the cards are detached, so a lookup made during the removal finds
    // nothing and cannot disturb this loop.
    Cards all = std::move(_all);
    _all.clear();
    for (const auto& [uid, card] : all)
        if (card->getParent()) card->removeFromParent(true);
}

void CardPlayersManager::setLessonTags() {
    for (const auto& [uid, card] : _all)
        if (const int tag = lessonTagOf(card->getHeroId()); tag != eng::Node::kInvalidTag) card->setTag(tag);
}

void CardPlayersManager::playStartAction() {
    // The player's cards leap in from below, black, and take their colour as they land; the front and back
    // cards of a column land together, the columns one after another.
    for (const auto& [uid, card] : _self) {
        // Positions count from 1 and a row has three: 2 and 5 both give column 1.
        const int column = (card->getPosition() - 1) % kColumns;
        const float s = static_cast<float>(column);
        // Shorter for later columns, so that all finish together: column 0 lands at 0.35 s and
        // tints for 0.45, column 2 lands at 0.65 and tints for 0.15, both done at 0.80.
        const float tintSeconds = static_cast<float>(kColumns - column) * kColumnDelay;
        // Moved away before it becomes visible, otherwise the card would flash at its home during
        // the column's delay.
        card->setPosition(kOffField);
        eng::Node* portrait = card->getPortrait();
        if (portrait) portrait->setColor(kBlack);
        card->setVisible(true);
        // The portrait may be null or gone by the time the card lands; the tint is then skipped.
        eng::WeakPtr<eng::Node> face(portrait);
        // For column 1 the leap starts after 0.15 s and is 630 high (120 + 510). The final hop
        // returns to the same spot and the two turns cancel out, so the card ends upright at home.
        card->runAction(eng::Sequence::create(
            {eng::Delay::create(s * kColumnDelay),
             eng::Ease::create(eng::EaseKind::In,
                               eng::JumpTo::create(kLeapSeconds, card->homePosition(),
                                                   s * kLeapHeightPerColumn + kLeapHeight, 1),
                               kLeapEaseRate),
             eng::Call::create([face, tintSeconds] {
                 if (auto f = face.lock()) f->runAction(eng::TintTo::create(tintSeconds, kWhite));
             }),
             eng::Delay::create(tintSeconds),
             eng::JumpBy::create(kHopSeconds, {0, 0}, s * kHopHeightPerColumn + kHopHeight, 1),
             eng::RotateBy::create(kTurnSeconds, -kTurnDegrees),
             eng::RotateBy::create(kTurnBackSeconds, kTurnDegrees)}));
    }
}

void CardPlayersManager::setPlayerExpressionVisible(bool visible) {
    for (const auto& [uid, card] : _all)
        card->setExpressionVisible(visible);
}
