/*
 * Shows a plaque that switches the own hero's auto-fight on and off. A tap flips the flag on the
 * hero's controller, then brings the plaque's clip, a short text and a click sound in line with
 * it. Besides that, a one-second tick counts time from BattleCountingStart on, and a touch after a
 * long enough count posts BattleAutoFight. The layer starts hidden and ignores touches until its
 * owner shows it.
 */
#include "battle/hud/controls/AutoFightControlLayer.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/control/UserController.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/input/Listeners.h"
#include "engine/ui/Text.h"
#include "ui/UICommonInterface.h"
#include "ui/UIText.h"

namespace {
constexpr const char* kTickKey = "autoFightTick";
constexpr eng::Vec2 kPosition{80, 1130};
constexpr eng::Size kSize{146, 107};
constexpr eng::Vec2 kSaidAt{20, 1110}; // left end, under the plaque
constexpr float kSaidSize = 24, kSaidFor = 1.6f, kSaidFade = 0.3f;
constexpr int kTextOn = 98021, kTextOff = 98022;

// Null when there is no user manager, or when its own entry is no UserController. isAutoFight then
// reports off and a tap on the plaque changes nothing.
UserController* ownHero() {
    UserControlerManager* users = battleUsers();
    return users ? dynamic_cast<UserController*>(users->getSelf()) : nullptr;
}
} // namespace

eng::Ptr<AutoFightControlLayer> AutoFightControlLayer::create() {
    return eng::createNode<AutoFightControlLayer>();
}

AutoFightControlLayer::~AutoFightControlLayer() {
    unschedule(kTickKey);
}

bool AutoFightControlLayer::init() {
    if (!eng::Layer::init() || !ElementsControlerManager::getInstance()) return false;
    _events.listen(DataChange::BattleCountingStart, [this] { _counting = true; });
    _node = eng::EffectLoader::load(kLayout);
    if (!_node) return false;
    _node->setAnchorPoint({0, 0});
    _node->setPosition(kPosition);
    _node->setContentSize(kSize);
    _node->setTag(kTag);
    _node->setName(kName);
    addChild(_node);
    auto listener = eng::TouchListener::create();
    listener->onBegan = [this](eng::Touch& touch) { return onBtTouchBegan(touch); };
    _node->addTouchListener(listener);
    _timeline = eng::EffectLoader::timelineOf(_node.get());
    // Has to come after the timeline is fetched, because showState does nothing without one. It
    // reads the hero's flag, so a layer made while auto-fight is already on starts with the right
    // clip.
    showState(isAutoFight());
    setVisible(false);
    schedule([this](float dt) { timeCnt(dt); }, 1.0f, kTickKey);
    return true;
}

bool AutoFightControlLayer::isAutoFight() const {
    UserController* hero = ownHero();
    return hero && hero->getIsAutoFightAi();
}

void AutoFightControlLayer::showState(bool on) {
    if (_timeline) _timeline->play(on ? kOnClip : kOffClip, true);
}

// A switch says what it did, so that the player who taps it during the enemy's round, or in a duel whose
// hero moves only on his own round, knows it took.
void AutoFightControlLayer::say(bool on) {
    // A text lives 1.6 + 0.3 = 1.9 s. A second tap within that time replaces it, so the on and off
    // messages do not lie over each other.
    if (_said) _said->removeFromParent();
    eng::Ptr<eng::Text> text = eng::Text::create(uitext::get(on ? kTextOn : kTextOff), "", kSaidSize);
    text->setAnchorPoint({0, 0.5f});
    text->setPosition(kSaidAt);
    text->setTextColor({244, 234, 214, 255});
    text->enableOutline({31, 26, 23, 255}, 3);
    text->setName("autoFightSaid");
    addChild(text);
    text->runAction(eng::Sequence::create(
        {eng::Delay::create(kSaidFor), eng::FadeOut::create(kSaidFade), eng::RemoveSelf::create()}));
    _said = text;
}

void AutoFightControlLayer::timeCnt(float) {
    // The schedule runs from init on, but seconds count only after BattleCountingStart has
    // arrived.
    if (_counting) ++_seconds;
}

bool AutoFightControlLayer::onBtTouchBegan(eng::Touch& touch) {
    if (!isVisible()) return false;
    // This comes before the hit test, so a touch beside the plaque reports too. Resetting the
    // counter means the next report needs more than kReportAfterSeconds counted seconds again.
    if (_seconds > kReportAfterSeconds) {
        _seconds = 0;
        DataChangeNotification::getInstance()->notification(DataChange::BattleAutoFight);
    }
    // The hit area: the content rectangle centred on the node's position.
    const eng::Vec2 p = convertToNodeSpace(touch.getLocation());
    const eng::Vec2 c = _node->getPosition();
    const eng::Size s = _node->getContentSize();
    // With the node at (80, 1130) and a size of 146 x 107, the area spans x from 7 to 153 and y
    // from 1076.5 to 1183.5.
    const eng::Rect area{c.x - s.width / 2, c.y - s.height / 2, s.width, s.height};
    if (!area.contains(p)) return true;
    UserController* hero = ownHero();
    if (!hero) return false;
    // The new state is derived from the hero's own flag, not from a copy in this layer, so the tap
    // still flips the right way if auto-fight was changed elsewhere.
    const bool on = !hero->getIsAutoFightAi();
    hero->setAutoFightAi(on);
    showState(on);
    say(on);
    UICommonInterface::playEffectOfGeneralBtn();
    return false;
}
