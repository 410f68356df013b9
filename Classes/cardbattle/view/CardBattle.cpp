#include "cardbattle/view/CardBattle.h"
#include "ui/UIShowMgr.h"

#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/control/CardBattleGuide.h"
#include "cardbattle/control/CardDuelReturn.h"
#include "cardbattle/control/CardGuildFight.h"
#include "cardbattle/duel/CardBattleActiveJiaoZhen.h"
#include "cardbattle/duel/CardBattleFight.h"
#include "cardbattle/duel/CardDuelShow.h"
#include "core/PveScoreRecord.h"
#include "data/capture/PveCaptureManager.h"
#include "data/tables/ChapterTables.h"
#include "engine/audio/AudioEngine.h"

#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/control/CardShowPacer.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/core/CardElementsUidMaker.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardBattleContent.h"
#include "cardbattle/view/CardBattleControl.h"
#include "cardbattle/view/CardBattleGround.h"
#include "cardbattle/view/CardBattleMusicMgr.h"
#include "cardbattle/view/CardEnergyControl.h"
#include "cardbattle/view/CardHeroTimeBar.h"
#include "cardbattle/view/CardLeavePrompt.h"
#include "cardbattle/view/CardPlayersManager.h"
#include "engine/actions/Instant.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/base/Log.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "features/home/GuidesInteract.h"
#include "features/home/GuidesMgr.h"
#include "features/social/chat/Chat.h"

namespace {
CardBattle*& current() {
    static CardBattle* battle = nullptr;
    return battle;
}
constexpr int kGroundZ = 101;
constexpr int kFightZ = 102;
constexpr int kTimeBarZ = 103;
constexpr int kActiveDuelZ = 104;
// The chat's strip lies under the time bar, where a guild fight's row of the members' heads comes down to:
// the heads stand over it.
constexpr int kChatZ = 12001;
constexpr int kGuildDamageZ = 12002;
constexpr int kPromptZ = 99990;
constexpr int kGuideOverlayZ = 99999999;
constexpr float kEnterLessonDuelWait = 0.3f;
constexpr const char* kDuelsOpenPicture = "tx_zhaoshouGirl.png";
constexpr const char* kDuelsOpenEffect = "tx_xsydGQKFdanTiaoKaiFangChuiQi.csb";
constexpr const char* kDuelsOpenClip = "animation_hunShiKeYiHeChengWuJiangA";
constexpr eng::Vec2 kDuelsOpenPicturePos{650, 550};
constexpr eng::Vec2 kDuelsOpenEffectPos{450, 640};
constexpr eng::Color4 kGuideDim{0, 0, 0, 120};
constexpr int kCaptureLessonGuide = 420;
constexpr std::pair<int, int> kLeaveOpensAfter{1, 3};
constexpr std::pair<int, int> kChatOpensAfter{1, 1};
constexpr std::pair<int, int> kAutoFightGuideAfter{1, 2};

// What this battle asks of the tutorial, read from the player's progress as the battle is built.
void readGuideProgress() {
    CardBattleGuide::State& guide = CardBattleGuide::state();
    GuidesMgr* guides = GuidesMgr::getInstance();
    const PveScoreRecord* scores = PveScoreRecord::getInstance();
    guide.guideOver = NoviceGuide::_guideOver;
    guide.guide220Played = guides->isGuidePlayed(CardBattleGuide::kDuelGuide);
    guide.guide10004Played = guides->isGuidePlayed(CardBattleGuide::kDuelOpensGuide);
    guide.mission11Finished = scores->isMissionFinished(1, 1);
    guide.mission12Finished = scores->isMissionFinished(1, 2);
    guide.mission13Finished = scores->isMissionFinished(1, 3);
    guide.mission = PveBattleStatistics::getInstance()->getCurMissionIdx();
    guide.currentGuide = [] { return GuidesMgr::getInstance()->getCurGuideIndex(); };
    guide.currentGuideStep = [] { return GuidesMgr::getInstance()->getCurGuideTargetIndex(); };
}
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
    // The windows of the scene left behind are no longer what the player looks at.
    UIShowMgr::getInstance()->clearUIList();
    readGuideProgress();
    auto* uids = CardElementsUidMaker::getInstance();
    for (const auto& hero : _def.heroes)
        uids->getElemUid(hero->team, hero->position, hero->hero.heroId);
    const bool built = [&] {
        if (_def.heroes.empty() || !Card_BattleUserManager::createWithDef(_def)) return false;
        if (!Card_HeroControlMgr::getInstance()->init()) return false;
        if (!CardPlayersManager::createWithSceneDef(_def)) return false;
        auto ground = eng::createNode<CardBattleGround>(_def);
        auto timeBar = eng::createNode<CardHeroTimeBar>(_def);
        auto fight = CardBattleFight::create();
        auto active = eng::createNode<CardBattleActiveJiaoZhen>();
        if (!ground || !timeBar || !fight || !active) return false;
        _fight = fight.get();
        _active = active.get();
        addChild(fight, kFightZ);
        addChild(active, kActiveDuelZ);
        _ground = ground.get();
        _timeBar = timeBar.get();
        _panel = _ground->getEnergyControl();
        addChild(ground, kGroundZ);
        CardPlayersManager::getInstance()->addToBackGround();
        addChild(timeBar, kTimeBarZ);
        if (cardguild::running()) {
            eng::Ptr<eng::Node> damage = cardguild::makeDamagePanel();
            if (!damage) return false;
            addChild(damage, kGuildDamageZ);
        }
        // Past the first stage the lord may chat during the battle; the panel shows once it starts.
        if (PveScoreRecord::getInstance()->isMissionFinished(kChatOpensAfter.first, kChatOpensAfter.second)) {
            eng::Ptr<Chat> chat = Chat::create(Chat::RootType::CardBattle);
            if (!chat) return false;
            chat->setVisible(false);
            addChild(chat, kChatZ);
            _chat = chat.get();
        }
        _pacer = std::make_unique<CardShowPacer>(&_ground->stage());
        _ground->stage().setPacer(_pacer.get());
        _control = std::make_unique<CardBattleControl>(*this, _sendResult);
        Card_HeroControlMgr::getInstance()->setView(_ground);
        _ground->setDuelWindows(_fight, _active);
        _timeBar->model().onBattleEnd = [this](int kind) { _control->onBattleEnd(kind); };
        // A challenge accepted while a round's action ran starts when that round ends.
        _timeBar->model().enterPendingDuel = [this] {
            if (!_fight->pending()) return false;
            _fight->clearPending();
            auto* control = Card_HeroControlMgr::getInstance();
            control->duelReturnPoint = Card_HeroControlMgr::kDuelAtRoundEnd;
            if (_fight->jiaoZhenSucc()) return true;
            control->duelReturnPoint = Card_HeroControlMgr::kDuelReturnNone;
            return false;
        };
        return true;
    }();
    if (!built) {
        // A half-built battle is never shown: everything it made goes again.
        tearDown();
        return false;
    }
    // The tutorial's next lesson, the automatic fight, comes once the second stage is won.
    if (!NoviceGuide::_guideOver && PveScoreRecord::getInstance()->isMissionFinished(
                                        kAutoFightGuideAfter.first, kAutoFightGuideAfter.second))
        GuidesMgr::getInstance()->setNextGuideIndex(kAutoFightGuide);
    scheduleUpdate();
    auto keys = eng::KeyListener::create();
    keys->onReleased = [this](eng::KeyCode code) {
        if (code == eng::KeyCode::Back) askToLeave();
    };
    addKeyListener(keys);
    return true;
}

bool CardBattle::backKeyHeard() {
    // While the tutorial leads (a step on screen, or the capture lesson next) the key is not heard, nor
    // before the third stage of the first chapter is won.
    GuidesMgr* guides = GuidesMgr::getInstance();
    if (!NoviceGuide::_guideOver && guides &&
        (guides->isGuidePlaying() || guides->getNextGuideIndex() == kCaptureLessonGuide))
        return false;
    return PveScoreRecord::getInstance()->isMissionFinished(kLeaveOpensAfter.first, kLeaveOpensAfter.second);
}

void CardBattle::askToLeave() {
    if (_asking || !backKeyHeard()) return;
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

void CardBattle::setChatPanelVisible(bool visible) {
    if (!_chat) return;
    // Put away while open, it folds first, so that it is no longer listed as the window in front.
    if (!visible) _chat->onBtnTakeBack();
    _chat->setVisible(visible);
}

void CardBattle::onEnter() {
    Scene::onEnter();
    if (_started) {
        onEnterAgain();
        return;
    }
    _started = true;
    scheduleOnce([this](float) { startAfterWait(); }, kStartWait, "battleStartWait");
}

void CardBattle::onEnterAgain() {
    if (PveBattleStatistics::getInstance()->isBackFromDanTiao()) {
        backCardBattleFromDT();
        return;
    }
    // The duel lesson stepped out to explain the drum; coming back, its duel is entered.
    if (CardBattleGuide::duelLessonWaitsToEnter())
        scheduleOnce(
            [this](float) {
                if (_fight) _fight->jiaoZhenSucc();
            },
            kEnterLessonDuelWait, "guideEnterDanTiaoWait");
}

void CardBattle::startAfterWait() {
    if (auto& opening = CardBattleGuide::hooks().opening) {
        eng::WeakPtr<CardBattle> self(this);
        if (opening(this, [self] {
                if (CardBattle* battle = self.get(); battle && battle->_control) battle->beginBattle();
            }))
            return;
    }
    if (!CardBattleGuide::announcesDuels()) {
        beginBattle();
        return;
    }
    // The sixth stage announces duels over a dimmed field that takes every touch; the battle starts when
    // the announcement is over. It is shown once.
    CardBattleGuide::state().guide10004Played = true;
    GuidesMgr::getInstance()->addGuideIdxPlayed(CardBattleGuide::kDuelOpensGuide);
    GuidesInteract::getInstance()->sendGuidePlayed(CardBattleGuide::kDuelOpensGuide);
    eng::Scene* running = eng::Director::get().getRunningScene();
    eng::Ptr<eng::Node> effect = eng::EffectLoader::load(kDuelsOpenEffect);
    eng::Timeline* timeline = effect ? eng::EffectLoader::timelineOf(effect.get()) : nullptr;
    auto dim = eng::ColorLayer::create(kGuideDim);
    if (!running || !timeline || !dim) {
        beginBattle();
        return;
    }
    auto swallow = eng::TouchListener::create();
    swallow->setSwallowTouches(true);
    swallow->onBegan = [](eng::Touch&) { return true; };
    dim->addTouchListener(swallow);
    if (auto picture = eng::Sprite::create(kDuelsOpenPicture)) {
        picture->setPosition(kDuelsOpenPicturePos);
        dim->addChild(picture);
    }
    effect->setPosition(kDuelsOpenEffectPos);
    dim->addChild(effect);
    running->addChild(dim, kGuideOverlayZ);
    eng::WeakPtr<CardBattle> self(this);
    eng::Node* overlay = dim.get();
    timeline->setLastFrameCallFunc([self, overlay] {
        overlay->runAction(eng::RemoveSelf::create());
        if (CardBattle* battle = self.get(); battle && battle->_control) battle->beginBattle();
    });
    timeline->play(kDuelsOpenClip, false);
}

void CardBattle::beginBattle() {
    _control->onBattleStart();
    registerWithWindowList();
}

void CardBattle::registerWithWindowList() {
    // The campaign's and the bandit lair's battles are the window the player looks at, each under its own
    // number; the other card battles take no part in the list.
    UIShowType type = UIShowType::None;
    switch (PveBattleStatistics::getInstance()->getPveChapterType()) {
    case PveChapterType::Chapter:
        type = UIShowType::CardBattle;
        break;
    case PveChapterType::BanditSuppression:
        type = UIShowType::CardBattleBandit;
        break;
    default:
        return;
    }
    UIShowMgr::getInstance()->setCurUIType(type, this, true);
}

void CardBattle::update(float dt) {
    if (_pacer) _pacer->update(dt);
    if (_fight) _fight->step(dt);
}

void CardBattle::backCardBattleFromDT() {
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    stats->setIsBackFromDanTiao(false);
    if (PveCaptureManager::getInstance()->getIsBattleWin()) {
        scheduleOnce([this](float) { captureOver(); }, kBackFromDuelWait, "captureOver");
        return;
    }
    // Both duel heroes take the blood they lost or gained back into the card battle.
    CardDuelReturn::applyBlood({.selfUid = stats->getSelfIndex(),
                                .enemyUid = stats->getEnemyIndex(),
                                .selfBloodChange = stats->getSelfBloodChange(),
                                .enemyBloodChange = stats->getEnemyBloodChange()});
    if (_ground) _ground->hideAllAims();
    scheduleOnce(
        [this](float) {
            playArm_buff();
            toCardBattle();
        },
        kBackFromDuelWait, "fromDanTiaoWait");
}

void CardBattle::playArm_buff() {
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    const int tip = stats->getWinTip();
    stats->setWinTip(0);
    const CardDuelReturn::Bonus bonus = CardDuelReturn::grantBonus(
        {.selfUid = stats->getSelfIndex(), .enemyUid = stats->getEnemyIndex(), .winTip = tip});
    stats->setBuffStackTimes(bonus.stacks);
    // Only the player's own winner is celebrated; the enemy's bonus comes without a show.
    if (bonus.roll > 0 && bonus.ownHero) cardduel::showLantern(true, bonus.roll, bonus.stacks);
}

void CardBattle::playBattleMusic() {
    CardBattleMusicMgr::start();
}

void CardBattle::toCardBattle() {
    playBattleMusic();
    CardDuelReturn::resume();
    cardguild::afterDuel();
    if (auto& check = CardBattleGuide::hooks().check) check(this);
    registerWithWindowList();
}

void CardBattle::captureOver() {
    // The capture fight settled and showed whether the hero was taken; the won stage now goes out, and its
    // victory page asks for the hero when he was.
    PveBattleStatistics::getInstance()->setWinTip(0);
    PveCaptureManager::getInstance()->setIsBattleWin(false);
    if (_control) _control->preBattleWin_True();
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
    _fight = nullptr;
    _active = nullptr;
    _chat = nullptr;
    CardPlayersManager::destroy();
    Card_HeroControlMgr::destroy();
    Card_BattleUserManager::releaseInfo();
    CardElementsUidMaker::destroy();
    CardBattleNotification::destory();
    CardBattleGuide::reset();
    if (current() == this) current() = nullptr;
}

CardBattle::~CardBattle() {
    // Only this scene's own entries go: the next scene may have registered its windows already.
    for (UIShowType type : {UIShowType::CardBattle, UIShowType::CardBattleBandit})
        UIShowMgr::getInstance()->removeUIType(type, this, false);
    tearDown();
}
