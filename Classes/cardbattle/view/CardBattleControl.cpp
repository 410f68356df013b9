#include "cardbattle/view/CardBattleControl.h"

#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/control/CardTokenPool.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardBattleDialogWnd.h"
#include "cardbattle/view/CardBattleGround.h"
#include "cardbattle/view/CardBattleLook.h"
#include "cardbattle/view/CardBattleResultLayer.h"
#include "cardbattle/view/CardHeroTimeBar.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/audio/AudioEngine.h"

using namespace cardlook;
using namespace cardbattle;

namespace {
constexpr float kOpeningSeconds = 1.2f;
constexpr float kTimeBarDelay = 0.3f;
constexpr int kBannerZ = 99999;
constexpr int kResultZ = 10002;
constexpr int kDialogueZ = 9999999;
} // namespace

CardBattleControl::CardBattleControl(CardBattle& battle, CardBattleResultSender sendResult)
    : _battle(battle), _sendResult(std::move(sendResult)) {}

bool CardBattleControl::onBattleStart() {
    if (_started) return false;
    _started = true;
    // The scene's start dialogue first, when it has one; the battle opens when the player closes it.
    if (!_battle.sceneDef().startDialogue.empty()) {
        if (auto dialogue = eng::createNode<CardBattleDialogWnd>()) {
            dialogue->setQuitCallback([this] { preStartBattle(); });
            _battle.addChild(dialogue, kDialogueZ);
            dialogue->setDlgContents(_battle.sceneDef().startDialogue);
            return true;
        }
    }
    preStartBattle();
    return true;
}

void CardBattleControl::preStartBattle() {
    eng::AudioEngine::getInstance()->playMusic("kaiPaiFight.ogg");
    _battle.getBattleGround()->playStartAction();
    auto banner = label("Battle!", 72, kCritical);
    if (!banner) {
        startBattle();
        return;
    }
    banner->setPosition(360, 645);
    banner->setScale(0.2f);
    _battle.addChild(banner, kBannerZ);
    eng::AudioEngine::getInstance()->playEffect("Battle_Start.ogg", false, 1, 0, 1);
    banner->runAction(
        eng::Sequence::create({eng::Ease::create(eng::EaseKind::BackOut, eng::ScaleTo::create(0.35f, 1.0f)),
                               eng::Delay::create(kOpeningSeconds - 0.6f), eng::FadeTo::create(0.25f, 0),
                               eng::Call::create([this] { startBattle(); }), eng::RemoveSelf::create()}));
}

void CardBattleControl::startBattle() {
    auto* control = Card_HeroControlMgr::getInstance();
    int start = static_cast<int>(_battle.sceneDef().startTokens) + CardTokenPool::kGrantBase;
    CardBattleNotification::getInstance()->notification(CardBattleNotificationType::GeneralToken, 0, &start);
    control->initHeroPassiveSkill();
    _battle.runAction(eng::Sequence::create({eng::Delay::create(kTimeBarDelay), eng::Call::create([this] {
                                                 _battle.getHeroTimeBar()->startAction();
                                             })}));
}

void CardBattleControl::collectOutcome(int kind) {
    _outcome = {};
    _outcome.endType = kind;
    _outcome.sceneSequence = _battle.sceneDef().sequence;
    auto* manager = Card_BattleUserManager::getInstance();
    _outcome.deadHeroes = manager->getCardCurDieHero(true);
    if (auto* self = manager->selfTeam()) {
        _outcome.tokensLeft = self->generalTokens;
        for (const auto& [position, hero] : self->heroes)
            _outcome.bloodByPosition[position] = std::max(0.0f, hero->hp());
    }
}

bool CardBattleControl::onBattleEnd(int kind) {
    if (!_started || _resultSent) return false;
    _resultSent = true;
    collectOutcome(kind);
    eng::AudioEngine::getInstance()->stopMusic(false);
    eng::AudioEngine::getInstance()->playEffect(
        kind == kCardBattleWin ? "music/Victory.ogg" : "music/Fail.ogg", false, 1, 0, 1);
    // The result goes to whoever started the battle; its answer shows the victory or the defeat. A battle
    // nobody waits on shows it at once.
    if (_sendResult)
        _sendResult(_outcome);
    else
        endBattle();
    return true;
}

bool CardBattleControl::endBattle() {
    if (!_started || !_resultSent) return false;
    _started = false;
    auto layer = eng::createNode<CardBattleResultLayer>(_outcome, _battle.sceneDef());
    if (layer) _battle.addChild(layer, kResultZ);
    return true;
}
