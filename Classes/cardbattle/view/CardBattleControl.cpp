#include "cardbattle/view/CardBattleControl.h"

#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/control/CardBattleGuide.h"
#include "cardbattle/control/CardGuildFight.h"
#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/control/CardTokenPool.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardBattle.h"
#include "cardbattle/view/CardBattleDialogWnd.h"
#include "cardbattle/view/CardBattleGround.h"
#include "cardbattle/view/CardBattleLook.h"
#include "cardbattle/view/CardEnergyControl.h"
#include "cardbattle/view/CardHeroTimeBar.h"
#include "cardbattle/view/CardPlayerAndBloodbar.h"
#include "cardbattle/view/CardPlayersManager.h"
#include "cardbattle/view/CardWinLayer.h"
#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/hero/HeroTables.h"
#include "data/capture/PveCaptureManager.h"
#include "data/stage/TollgateInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "features/pve/result/BattleLoseLayer.h"
#include "ui/BattleMessageBox.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"

using namespace cardlook;
using namespace cardbattle;

namespace {
constexpr float kCardsEnterDelay = 0.1f;
constexpr float kOpeningDelay = 0.2f;
constexpr float kExpressionsDelay = 1.6f;
constexpr const char* kOpeningEffect = "tx_kaiZhan.csb";
constexpr const char* kOpeningClip = "animation_kaiZhan";
constexpr const char* kInnerCourtEffect = "tx_houGongkaiQiZi.csb";
constexpr const char* kInnerCourtClip = "animation_houGongKaiQiZi";
constexpr float kTimeBarDelay = 0.3f;
constexpr int kBannerZ = 99999;
constexpr int kResultZ = 10002;
constexpr int kDialogueZ = 9999999;
constexpr float kNextSceneWait = 2.0f;
constexpr const char* kWinLayerName = "CardWinLayer";
constexpr const char* kLoseLayerName = "BattleLoseLayer";
constexpr int kCapturePromptBehaviour = 905;
// The capture panels show their own texts; the battle dialog still asks for one.
constexpr const char* kCapturePanelText = "11";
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
    CardBattle::playBattleMusic();
    CardBattleGround* ground = _battle.getBattleGround();
    // The cards take their places first; the opening banner follows and the rounds begin when it ends.
    ground->runAction(eng::Sequence::create(
        {eng::Delay::create(kCardsEnterDelay), eng::Call::create([] {
             if (CardPlayersManager* cards = CardPlayersManager::peekInstance()) cards->playStartAction();
         }),
         eng::Delay::create(kOpeningDelay), eng::Call::create([this] { playOpening(); })}));
    // The heroes' expressions once the cards have landed.
    ground->runAction(eng::Sequence::create({eng::Delay::create(kExpressionsDelay), eng::Call::create([] {
                                                 if (CardPlayersManager* cards =
                                                         CardPlayersManager::peekInstance())
                                                     cards->setPlayerExpressionVisible(true);
                                             })}));
}

void CardBattleControl::playOpening() {
    CardBattleGround* ground = _battle.getBattleGround();
    eng::Ptr<eng::Node> opening = eng::EffectLoader::load(kOpeningEffect);
    eng::Timeline* timeline = opening ? eng::EffectLoader::timelineOf(opening.get()) : nullptr;
    if (!timeline) {
        startBattle();
        return;
    }
    const eng::Size size = ground->getContentSize();
    opening->setPosition(size.width / 2, size.height / 2);
    ground->addChild(opening, kBannerZ);
    eng::AudioEngine::getInstance()->playEffect("Battle_Start.ogg", false, 1, 0, 1);
    eng::Node* node = opening.get();
    timeline->setAnimationEndCallback(kOpeningClip, [this, node] {
        node->runAction(eng::RemoveSelf::create());
        startBattle();
    });
    timeline->play(kOpeningClip, false);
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
    // A guild dungeon's fight has one scene and no capture: however it ended, its end goes to the server.
    if (cardguild::running()) {
        sendOutcome();
        return true;
    }
    // A won scene that has a next one in its stage leads there; only the stage's last scene reports.
    if (kind == kCardBattleWin && _battle.getTollgateInfo()) {
        if (CardBattleSceneDef* next = _battle.getTollgateInfo()->getNextCardScene()) {
            gotoNextCardBattleScene(*next);
            return true;
        }
    }
    if (kind == kCardBattleWin) {
        if (!judgeIsBattleEnd_Ture()) preBattleWin_True();
        return true;
    }
    sendOutcome();
    return true;
}

bool CardBattleControl::judgeIsBattleEnd_Ture() {
    PveCaptureManager* capture = PveCaptureManager::getInstance();
    if (_capturePrompted || !capture->isTriggerCapture() || capture->getCaptureHeroId().empty()) return false;
    _capturePrompted = true;
    BehaviorRecordInteract::getInstance()->sendBehavior(kCapturePromptBehaviour);
    const std::string heroId = capture->getCaptureHeroId();
    const auto* base = cscommon::csHeroCfg::getInstance()->heroBase.getHeroBaseInfo(heroId);
    // The defeated side is named by its leader: the scene's key enemy, else its first.
    std::string enemyName = capture->getEnemyHeroName();
    for (const CardBattlePlayerDef* enemy : _battle.sceneDef().heroesOfTeam(kTeamEnemy))
        if (enemyName.empty() || enemy->isKey) {
            enemyName = enemy->name;
            if (enemy->isKey) break;
        }
    capture->setEnemyHeroName(enemyName);
    BattleMessageBox::setCapture({.enemyName = enemyName,
                                  .heroName = capture->getCaptureHeroName(),
                                  .heroId = heroId,
                                  .heroGrade = base ? base->pinJie : 1});
    CardBattle* battle = &_battle;
    auto accept = [battle] {
        if (CardBattle::getInstance() != battle) return;
        PveCaptureManager::getInstance()->setIsBattleWin(true);
        std::string id = PveCaptureManager::getInstance()->getCaptureHeroId();
        CardBattleNotification::getInstance()->notificationEvent(CardBattleEventType::Capture, &id);
    };
    auto decline = [battle] {
        if (CardBattle::getInstance() == battle && battle->getBattleCtrl())
            battle->getBattleCtrl()->preBattleWin_True();
    };
    if (MessageBoxKv::showDelay(kCapturePanelText, &_battle, MType::BattleMessageBox,
                                static_cast<BtnType>(BattleMessageBox::Kind::CaptureAsk), accept, decline))
        return true;
    return false;
}

void CardBattleControl::preBattleWin_True() {
    if (_confirmingWin || _outcomeSent) return;
    _confirmingWin = true;
    // The first battle of a new lord ends with the inner court's opening before the result goes out.
    eng::Scene* running = eng::Director::get().getRunningScene();
    eng::Ptr<eng::Node> show = CardBattleGuide::announcesInnerCourt() && running
                                   ? eng::EffectLoader::load(kInnerCourtEffect)
                                   : nullptr;
    eng::Timeline* timeline = show ? eng::EffectLoader::timelineOf(show.get()) : nullptr;
    if (!timeline) {
        sendOutcome();
        return;
    }
    const eng::Size win = eng::Director::get().getWinSize();
    show->setPosition(win.width / 2, win.height / 2);
    running->addChild(show, kBannerZ);
    eng::Node* node = show.get();
    CardBattle* battle = &_battle;
    timeline->setLastFrameCallFunc([battle, node] {
        node->setVisible(false);
        node->runAction(eng::RemoveSelf::create());
        if (CardBattle::getInstance() == battle && battle->getBattleCtrl())
            battle->getBattleCtrl()->sendOutcome();
    });
    timeline->play(kInnerCourtClip, false);
}

void CardBattleControl::sendOutcome() {
    if (_outcomeSent) return;
    _outcomeSent = true;
    const int kind = _outcome.endType;
    eng::AudioEngine::getInstance()->stopMusic(false);
    eng::AudioEngine::getInstance()->playEffect(
        kind == kCardBattleWin ? "music/Victory.ogg" : "music/Fail.ogg", false, 1, 0, 1);
    // The result goes to whoever started the battle; its answer shows the victory or the defeat. A battle
    // nobody waits on shows it at once.
    if (_sendResult)
        _sendResult(_outcome);
    else
        endBattle();
}

void CardBattleControl::gotoNextCardBattleScene(CardBattleSceneDef& next) {
    // The player's heroes go on with the blood they have left, and the team with its tokens.
    next.startTokens = _outcome.tokensLeft;
    std::map<int, std::pair<float, bool>> carried;
    if (auto* self = Card_BattleUserManager::getInstance()->selfTeam())
        for (const auto& [position, hero] : self->heroes)
            carried[position] = {std::max(0.0f, hero->hp()), hero->autoSkill};
    auto go = [this, &next, carried] {
        CardBattle& battle = _battle;
        TollgateInfo* stage = battle.getTollgateInfo();
        CardBattleResultSender sender = _sendResult;
        auto onLeave = battle.onLeave();
        next.replaceSelfHeroes();
        for (auto& hero : next.heroes) {
            auto it = carried.find(hero->position);
            if (hero->team != kTeamSelf || it == carried.end()) continue;
            hero->setBlood(it->second.first);
            hero->firstSkill = it->second.second;
        }
        // The finished scene goes first, so that the next one can be built.
        eng::Ptr<CardBattle> keep(&battle);
        battle.tearDownForNext();
        auto nextBattle = CardBattle::createWithDef(next, stage, sender);
        if (!nextBattle) return;
        nextBattle->setOnLeave(onLeave);
        eng::Director::get().replaceScene(nextBattle);
    };
    auto show = [this, go] {
        const auto& lines = _battle.sceneDef().endDialogue;
        if (lines.empty()) return go();
        auto dialogue = eng::createNode<CardBattleDialogWnd>();
        if (!dialogue) return go();
        dialogue->setQuitCallback(go);
        _battle.addChild(dialogue, kDialogueZ);
        dialogue->setDlgContents(lines);
    };
    _battle.runAction(eng::Sequence::create({eng::Delay::create(kNextSceneWait), eng::Call::create(show)}));
}

bool CardBattleControl::endBattle() {
    if (!_started || !_resultSent) return false;
    _started = false;
    if (_outcome.endType == kCardBattleWin)
        onBattleWin();
    else
        onBattleLose();
    return true;
}

void CardBattleControl::onBattleWin() {
    UICommonInterface::playEffectOfCardBattle(kCardBattleWin);
    eng::Scene* running = eng::Director::get().getRunningScene();
    eng::Ptr<CardWinLayer> layer = running ? CardWinLayer::create(PveChapterType::Chapter) : nullptr;
    if (!layer) return;
    // The battle is over: its bottom panel, which stands above the victory page, would cover the page's
    // buttons once a long list of spoils pushes them down.
    if (CardEnergyControl* panel = _battle.getEnergyControl()) panel->setVisible(false);
    // Nor do the last blows' notes, which would rise behind the banner and the stars.
    if (CardBattleGround* ground = _battle.getBattleGround())
        for (const auto& [uid, card] : ground->cards())
            card->clearFloatingText();
    layer->setName(kWinLayerName);
    running->addChild(layer, CardWinLayer::kZOrder);
    layer->open();
}

void CardBattleControl::onBattleLose() {
    UICommonInterface::playEffectOfCardBattle(kCardBattleLose);
    if (eng::Ptr<BattleLoseLayer> lose = BattleLoseLayer::create()) {
        lose->setName(kLoseLayerName);
        lose->open();
    }
}
