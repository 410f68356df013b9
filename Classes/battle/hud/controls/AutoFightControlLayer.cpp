#include "battle/hud/controls/AutoFightControlLayer.h"

#include "battle/control/ElementsControlerManager.h"
#include "battle/control/UserControlerManager.h"
#include "battle/control/UserController.h"
#include "engine/anim/EffectLoader.h"
#include "engine/input/Listeners.h"
#include "ui/UICommonInterface.h"

namespace {
constexpr const char* kTickKey = "autoFightTick";
constexpr eng::Vec2 kPosition{80, 1130};
constexpr eng::Size kSize{146, 107};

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

void AutoFightControlLayer::timeCnt(float) {
    if (_counting) ++_seconds;
}

bool AutoFightControlLayer::onBtTouchBegan(eng::Touch& touch) {
    if (!isVisible()) return false;
    if (_seconds > kReportAfterSeconds) {
        _seconds = 0;
        DataChangeNotification::getInstance()->notification(DataChange::BattleAutoFight);
    }
    // The hit area: the content rectangle centred on the node's position.
    const eng::Vec2 p = convertToNodeSpace(touch.getLocation());
    const eng::Vec2 c = _node->getPosition();
    const eng::Size s = _node->getContentSize();
    const eng::Rect area{c.x - s.width / 2, c.y - s.height / 2, s.width, s.height};
    if (!area.contains(p)) return true;
    UserController* hero = ownHero();
    if (!hero) return false;
    const bool on = !hero->getIsAutoFightAi();
    hero->setAutoFightAi(on);
    showState(on);
    UICommonInterface::playEffectOfGeneralBtn();
    return false;
}
