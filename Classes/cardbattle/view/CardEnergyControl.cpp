#include "cardbattle/view/CardEnergyControl.h"

#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/control/CardTokenPool.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/rules/CardRuleTexts.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardBattleLook.h"
#include "core/MyUserDefault.h"
#include "engine/input/Listeners.h"

using namespace cardlook;
using namespace cardbattle;

namespace {
CardBattleNotification* bus() {
    return CardBattleNotification::getInstance();
}
constexpr float kPip = 26;
constexpr eng::Vec2 kDuelSize{120, 72};
constexpr const char* kOperationModelKey = "cardBattleOperationModel";
constexpr int kManualModel = 1;
constexpr int kAutoModel = 2;
} // namespace

CardEnergyControl::CardEnergyControl() = default;

CardEnergyControl::~CardEnergyControl() {
    if (auto* b = CardBattleNotification::existing()) b->unregisteAll(this);
}

CardEnergyControl::Button CardEnergyControl::makeButton(eng::Node* parent, const std::string& text,
                                                        eng::Vec2 at, eng::Vec2 size,
                                                        std::function<void()> onTap) {
    Button button;
    auto node = eng::Node::create();
    node->setContentSize({size.x, size.y});
    node->setPosition(at);
    auto face = eng::DrawNode::create();
    node->addChild(face);
    auto title = label(text, 28, kPaper, size.x - 12);
    title->setPosition(size.x / 2, size.y / 2);
    title->setOverflow(eng::Overflow::Shrink);
    title->setDimensions(size.x - 12, size.y - 10);
    node->addChild(title);
    auto touch = eng::TouchListener::create();
    eng::Node* raw = node.get();
    touch->onBegan = [raw, size](eng::Touch& t) {
        if (!raw->isVisible() || !raw->getParent() || !raw->getParent()->isVisible()) return false;
        const eng::Vec2 local = raw->convertToNodeSpace(t.getLocation());
        return local.x >= 0 && local.y >= 0 && local.x <= size.x && local.y <= size.y;
    };
    touch->onEnded = [tap = std::move(onTap)](eng::Touch&) { tap(); };
    touch->setSwallowTouches(true);
    node->addTouchListener(touch);
    button.node = node.get();
    button.face = face.get();
    button.text = title.get();
    parent->addChild(node, 5);
    return button;
}

void CardEnergyControl::paint(Button& button, bool selected) {
    button.face->clear();
    const eng::Vec2 size{button.node->getContentSize().width, button.node->getContentSize().height};
    panel(*button.face, size, button.enabled ? (selected ? kRed : kLacquer) : kInk,
          selected ? kCritical : kGold, 3);
    button.text->setTextColor(button.enabled ? kPaper : kMuted);
}

bool CardEnergyControl::init() {
    if (!Layer::init()) return false;
    auto ground = eng::DrawNode::create();
    panel(*ground, {720, kPanelHeight}, kLacquer, kGold, 3);
    addChild(ground);
    auto tokens = eng::DrawNode::create();
    _tokens = tokens.get();
    addChild(tokens, 2);
    if (auto text = label("", 24, kCritical)) {
        text->setPosition(160, 118);
        _tokenText = text.get();
        addChild(text, 2);
    }
    _toggle = makeButton(this, "Auto", {500, 84}, {200, 56}, [this] { toggleAuto(); });
    auto actions = eng::Node::create();
    _actions = actions.get();
    addChild(actions, 4);
    _attack = makeButton(_actions, "Attack", {290, 6}, {120, 72}, [this] { choose(kAttackModeNormal); });
    _skill = makeButton(_actions, "Skill", {416, 6}, {170, 72}, [this] { choose(kAttackModeSkill); });
    _duel = makeButton(_actions, "Duel (3)", {592, 6}, kDuelSize, [this] { choose(kAttackModeDuel); });
    _actions->setVisible(false);
    // The player's last choice: 1 manual, 2 automatic; until the player chooses, battles fight themselves.
    const int model = MyUserDefault::getInstance()->getIntegerForKey(kOperationModelKey, 0);
    setAuto(model != kManualModel);
    bus()->registe(CardBattleNotificationType::AutoHeroInfo, this, [this] { updateTokens(); });
    bus()->registe(CardBattleNotificationType::SkillBtnVisible, this, [this] { handleBtnVisible(); });
    bus()->registeEvent(CardBattleEventType::CanAct, this, [this](void* uid, void*, void*) {
        onRoundBegin(uid ? *static_cast<int*>(uid) : -1);
    });
    bus()->registeEvent(CardBattleEventType::RoundEnd, this,
                        [this](void*, void*, void*) { handleBtnVisible(); });
    updateTokens();
    return true;
}

void CardEnergyControl::updateTokens() {
    auto* pool = Card_HeroControlMgr::getInstance()->getTokenPool();
    const int count = pool ? pool->getGeneralToken() : 0;
    const int points = pool ? pool->energyPoints() : 0;
    _tokens->clear();
    for (int n = 0; n < kMaxGeneralTokens; ++n) {
        const eng::Vec2 at{40 + n * kPip, 70};
        _tokens->drawSolidCircle(at, 10, 16, eng::Color4f(n < count ? kCritical : kInk));
        _tokens->drawCircle(at, 10, 16, eng::Color4f(kGold));
    }
    for (int n = 0; n < CardTokenPool::kPointsPerConversion; ++n)
        _tokens->drawSolidRect({40 + n * 30.0f - 10, 30}, {40 + n * 30.0f + 12, 40},
                               eng::Color4f(n < points ? kHeal : kInk));
    _tokenText->setString("Tokens " + std::to_string(count));
}

void CardEnergyControl::toggleAuto() {
    setAuto(!_auto);
    MyUserDefault::getInstance()->setIntegerForKey(kOperationModelKey, _auto ? kAutoModel : kManualModel);
}

void CardEnergyControl::setAuto(bool autoFight) {
    _auto = autoFight;
    _toggle.text->setString(autoFight ? "Auto: on" : "Auto: off");
    paint(_toggle, autoFight);
    if (autoFight) _actions->setVisible(false);
    Card_HeroControlMgr::getInstance()->setIsAutoFight(autoFight);
    bus()->notification(CardBattleNotificationType::AutoHeroInfo);
}

void CardEnergyControl::onRoundBegin(int uid) {
    auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(uid);
    _actingUid = uid;
    if (!hero || hero->teamId != kTeamSelf || _auto ||
        (!Card_HeroControlMgr::isCanAttackByAttr(hero) && !Card_HeroControlMgr::isCanSkillByAttr(hero))) {
        int acting = uid;
        bus()->notificationEvent(CardBattleEventType::ControlBegin, &acting);
        return;
    }
    _mode = kAttackModeNormal;
    auto* pool = Card_HeroControlMgr::getInstance()->getTokenPool();
    const bool hasSkill = !hero->activeSkill.skillId.empty();
    const int cost = hero->activeSkill.tokenCost;
    _attack.enabled = Card_HeroControlMgr::isCanAttackByAttr(hero);
    _skill.enabled =
        hasSkill && Card_HeroControlMgr::isCanSkillByAttr(hero) && pool && pool->getGeneralToken() >= cost;
    const std::string name =
        hasSkill ? CardRuleTexts::getInstance()->name(hero->activeSkill.skillId) : "No skill";
    _skill.text->setString(hasSkill ? name + " (" + std::to_string(cost) + ")" : name);
    // A duel costs 3 tokens and is barred with the hero's skills.
    _duel.enabled =
        pool && pool->getGeneralToken() >= kDuelTokenCost && Card_HeroControlMgr::isCanSkillByAttr(hero);
    paint(_attack, true);
    paint(_skill, false);
    paint(_duel, false);
    _actions->setVisible(true);
    int acting = uid;
    bus()->notificationEvent(CardBattleEventType::ControlBegin, &acting);
}

void CardEnergyControl::choose(int mode) {
    if (!_actions->isVisible() || mode == _mode) return;
    Button& picked = mode == kAttackModeSkill ? _skill : mode == kAttackModeDuel ? _duel : _attack;
    if (!picked.enabled) return;
    _mode = mode;
    paint(_attack, mode == kAttackModeNormal);
    paint(_skill, mode == kAttackModeSkill);
    paint(_duel, mode == kAttackModeDuel);
    int chosen = mode;
    bus()->notificationEvent(CardBattleEventType::AttackMode, nullptr, nullptr, &chosen);
}

void CardEnergyControl::handleBtnVisible() {
    _actions->setVisible(false);
}
