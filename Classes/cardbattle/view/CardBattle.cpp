#include "cardbattle/view/CardBattle.h"

#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/control/CardShowPacer.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/core/CardElementsUidMaker.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardBattleContent.h"
#include "cardbattle/view/CardBattleControl.h"
#include "cardbattle/view/CardBattleGround.h"
#include "cardbattle/view/CardEnergyControl.h"
#include "cardbattle/view/CardHeroTimeBar.h"
#include "cardbattle/view/CardLeavePrompt.h"
#include "engine/base/Log.h"
#include "engine/input/Listeners.h"

namespace {
CardBattle*& current() {
    static CardBattle* battle = nullptr;
    return battle;
}
constexpr int kGroundZ = 101;
constexpr int kTimeBarZ = 103;
constexpr int kPanelZ = 12000;
constexpr int kPromptZ = 99990;
} // namespace

CardBattle* CardBattle::getInstance() {
    return current();
}

CardBattle::CardBattle(const CardBattleSceneDef& def, TollgateInfo* stage, CardBattleResultSender sendResult)
    : _def(def), _stage(stage), _sendResult(std::move(sendResult)) {}

eng::Ptr<CardBattle> CardBattle::createWithDef(const CardBattleSceneDef& def, TollgateInfo* stage,
                                               CardBattleResultSender sendResult) {
    if (current()) {
        eng::log::warn("cardbattle", "a card battle is already running");
        return nullptr;
    }
    CardBattleContent::ensureLoaded();
    auto battle = eng::createNode<CardBattle>(def, stage, std::move(sendResult));
    if (!battle) eng::log::warn("cardbattle", "the card battle of scene {} could not be built", def.sequence);
    return battle;
}

bool CardBattle::init() {
    if (!Scene::init()) return false;
    setName(kSceneName);
    current() = this;
    auto* uids = CardElementsUidMaker::getInstance();
    for (const auto& hero : _def.heroes)
        uids->getElemUid(hero->team, hero->position, hero->hero.heroId);
    const bool built = [&] {
        if (_def.heroes.empty() || !Card_BattleUserManager::createWithDef(_def)) return false;
        if (!Card_HeroControlMgr::getInstance()->init()) return false;
        auto ground = eng::createNode<CardBattleGround>(_def);
        auto timeBar = eng::createNode<CardHeroTimeBar>(_def);
        auto panel = eng::createNode<CardEnergyControl>();
        if (!ground || !timeBar || !panel) return false;
        _ground = ground.get();
        _timeBar = timeBar.get();
        _panel = panel.get();
        addChild(ground, kGroundZ);
        addChild(timeBar, kTimeBarZ);
        addChild(panel, kPanelZ);
        _pacer = std::make_unique<CardShowPacer>(&_ground->stage());
        _ground->stage().setPacer(_pacer.get());
        _control = std::make_unique<CardBattleControl>(*this, _sendResult);
        Card_HeroControlMgr::getInstance()->setView(_ground);
        _timeBar->model().onBattleEnd = [this](int kind) { _control->onBattleEnd(kind); };
        return true;
    }();
    if (!built) {
        // A half-built battle is never shown: everything it made goes again.
        tearDown();
        return false;
    }
    scheduleUpdate();
    auto keys = eng::KeyListener::create();
    keys->onReleased = [this](eng::KeyCode code) {
        if (code == eng::KeyCode::Back) askToLeave();
    };
    addKeyListener(keys);
    return true;
}

void CardBattle::askToLeave() {
    if (_asking) return;
    _asking = true;
    auto prompt = eng::createNode<CardLeavePrompt>(
        [this] {
            _asking = false;
            if (_onLeave) _onLeave();
        },
        [this] { _asking = false; });
    if (prompt)
        addChild(prompt, kPromptZ);
    else
        _asking = false;
}

void CardBattle::onEnter() {
    Scene::onEnter();
    if (_started) return;
    _started = true;
    scheduleOnce([this](float) { _control->onBattleStart(); }, kStartWait, "battleStartWait");
}

void CardBattle::update(float dt) {
    if (_pacer) _pacer->update(dt);
}

void CardBattle::tearDown() {
    // The battle's singletons belong to the running card battle; a scene that already handed over to the
    // next scene of its stage leaves them to that one.
    if (current() != this) return;
    _pacer.reset();
    _control.reset();
    removeAllChildren();
    _ground = nullptr;
    _timeBar = nullptr;
    _panel = nullptr;
    Card_HeroControlMgr::destroy();
    Card_BattleUserManager::releaseInfo();
    CardElementsUidMaker::destroy();
    CardBattleNotification::destory();
    if (current() == this) current() = nullptr;
}

CardBattle::~CardBattle() {
    tearDown();
}
