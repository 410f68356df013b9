#include "features/guide/GuideWiring.h"

#include "battle/flow/Battle.h"
#include "battle/hud/HudParts.h"
#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/control/CardBattleGuide.h"
#include "cardbattle/view/CardBattle.h"
#include "cardbattle/view/CardBattleDialogWnd.h"
#include "data/DataHooks.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Director.h"
#include "features/guide/GuideEnterGame.h"
#include "features/guide/GuideOperate.h"
#include "features/guide/NoviceGuide.h"
#include "features/guide/PveGuideScene.h"
#include "features/home/GuidesMgr.h"
#include "features/home/HomeLayer.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/pve/result/BattleEndShowByTouch.h"
#include "features/pve/result/RoleUpGrade.h"
#include "ui/UIShowMgr.h"
#include "ui/menu/ConditionManager.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace guidewiring {
namespace {
constexpr int kOpeningGuide = 200;
constexpr int kDuelLesson = 220;
constexpr int kCardBattleType = 15, kCardBattleStartType = 16;
constexpr int kSynthGuide = 440, kAdvanceGuide = 380, kSecondAdvanceGuide = 381;
// A turn's panel has settled before its targets are looked for.
constexpr float kCheckDelay = 0.05f;
// How often a guide that waits for the stage's opening words looks whether they are over.
constexpr float kTalkCheckDelay = 0.1f;

bool tutorialRuns() {
    return !NoviceGuide::_guideOver;
}

bool talkShows(eng::Node* field) {
    for (const eng::Ptr<eng::Node>& child : field->getChildren())
        if (dynamic_cast<CardBattleDialogWnd*>(child.get()) && child->isVisible()) return true;
    return false;
}

// The battle's start guide once the stage's opening words are over: while they show, their speech box
// would lie over the guide's target.
void startGuideAfterTalk(eng::WeakPtr<eng::Node> weak) {
    auto field = weak.lock();
    if (!field || !tutorialRuns()) return;
    if (!talkShows(field.get())) {
        NoviceGuide::showGuideNew(kCardBattleStartType, field.get());
        return;
    }
    field->runAction(eng::Sequence::create(
        {eng::Delay::create(kTalkCheckDelay), eng::Call::create([weak] { startGuideAfterTalk(weak); })}));
}
} // namespace

// A guide just queued starts over the window in front: it registers again, which runs its guide check.
void startQueuedGuide() {
    UIShowMgr* shown = UIShowMgr::getInstance();
    const auto [type, node] = shown->getCurUIType();
    shown->setCurUIType(type, node, true);
}

// A hero that can advance: the first advance guide, then the second.
void queueHeroAdvanceGuide() {
    GuidesMgr* guides = GuidesMgr::getInstance();
    if (!tutorialRuns()) return;
    const bool firstPlayed = guides->isGuidePlayed(kAdvanceGuide);
    if (firstPlayed && guides->isGuidePlayed(kSecondAdvanceGuide)) return;
    const std::string hero = ConditionManager::getInstance()->isCanAdvance();
    if (hero.empty()) return;
    guides->advanceHeroId = hero;
    if (guides->setNextGuideIndex(firstPlayed ? kSecondAdvanceGuide : kAdvanceGuide)) startQueuedGuide();
}

// A soul stone came or changed: a hero it can make leads to the summoning guide; a hero that can advance
// now, to the advance guides.
void queueSoulStoneGuide() {
    GuidesMgr* guides = GuidesMgr::getInstance();
    if (!tutorialRuns()) return;
    if (!guides->isGuidePlayed(kSynthGuide)) {
        const std::string stone = NoviceGuide::summonableSoulStone();
        if (!stone.empty()) {
            guides->synthSoulStoneId = stone;
            if (guides->setNextGuideIndex(kSynthGuide)) startQueuedGuide();
        }
    }
    queueHeroAdvanceGuide();
}

// A level reached while the tutorial runs, outside battles and the windows that tell of the level
// themselves: the opened buildings count as told, the level-up window opens, and a hero the soul stones
// can make leads to the summoning guide.
void showLevelUp(int previousLevel) {
    constexpr float kAnnounceDelay = 0.5f, kWindowDelay = 0.15f, kSynthDelay = 0.3f;
    if (CardBattle::getInstance() || Battle::getInstance()) return;
    const UIShowType front = UIShowMgr::getInstance()->getCurUIType().first;
    if (front == UIShowType::CardWinType4 || front == UIShowType::TollgateDetail) return;
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!scene) return;
    auto after = [scene](float delay, std::function<void()> work) {
        scene->runAction(
            eng::Sequence::create({eng::Delay::create(delay), eng::Call::create(std::move(work))}));
    };
    // Several levels may come in one update: the window tells the level the lord had before it, not the
    // one below the new level.
    PveBattleStatistics::getInstance()->initPreRoleLev(previousLevel);
    after(kAnnounceDelay, [] { HomeLayerOpenStateMgr::getInstance()->markOpenBuildsAnnounced(); });
    after(kWindowDelay, [] {
        if (GuidesMgr::getInstance()->isGuidePlaying()) return;
        // Closed, the window hands the guides back to the window under it.
        auto self = std::make_shared<eng::WeakPtr<RoleUpGrade>>();
        eng::Ptr<RoleUpGrade> window = RoleUpGrade::create([self] {
            if (RoleUpGrade* closed = self->get())
                UIShowMgr::getInstance()->removeUIType(UIShowType::RoleUpGrade, closed, true);
        });
        if (!window) return;
        *self = eng::WeakPtr<RoleUpGrade>(window.get());
        window->open();
        window->setLocalZOrder(BattleEndShowByTouch::kLevelUpZ); // over whatever window the level came in
    });
    if (GuidesMgr::getInstance()->isGuidePlayed(kSynthGuide)) return;
    after(kSynthDelay, [] {
        const std::string stone = ConditionManager::getInstance()->isCanSynSoulStone();
        if (stone.empty()) return;
        GuidesMgr* guides = GuidesMgr::getInstance();
        guides->synthSoulStoneId = stone;
        if (guides->setNextGuideIndex(kSynthGuide)) startQueuedGuide();
    });
}

void install() {
    UIShowMgr::getInstance()->setGuideHooks({
        .isGuideOver = [] { return NoviceGuide::_guideOver; },
        .showGuideNew =
            [](int type, eng::Node* node, std::function<void()> done) {
                return NoviceGuide::showGuideNew(type, node, std::move(done));
            },
        .nextGuideIndex = [] { return GuidesMgr::getInstance()->getNextGuideIndex(); },
    });
    DataHooks& hooks = dataHooks();
    // After the login's data a lord still in the tutorial is led to where his next guide waits.
    hooks.enterGame = [] {
        constexpr int kLoginType = 1;
        if (NoviceGuide::_guideOver || !NoviceGuide::showGuideNew(kLoginType, nullptr))
            HomeLayer::showHomeScene();
    };
    hooks.soulStoneGuide = queueSoulStoneGuide;
    // The field battle's help: the operation guide of campaign battles. The position hint is never shown.
    battleHudParts().makeGuideOperate = []() -> eng::Ptr<eng::Node> { return GuideOperate::create(); };
    battleHudParts().makeGuideModifyPos = []() -> eng::Ptr<eng::Node> { return nullptr; };
    hooks.heroAdvanceGuide = queueHeroAdvanceGuide;
    // A level reached brings its guides, in battle too: the level's page after a won stage leads to them.
    // Outside battles the level-up window says so at once.
    hooks.levelGuides = [](int previousLevel) {
        if (!tutorialRuns()) return;
        GuidesMgr::getInstance()->updateUserLevelGuide();
        showLevelUp(previousLevel);
    };

    CardBattleGuide::Hooks& battle = CardBattleGuide::hooks();
    battle.opening = [](eng::Node* field, std::function<void()> start) {
        if (!tutorialRuns() || !field) return false;
        // The battle queued its automatic-fight guide as it was built.
        const int pending = GuidesMgr::getInstance()->getNextGuideIndex();
        const bool opening = pending == kOpeningGuide;
        auto* battle = dynamic_cast<CardBattle*>(field);
        if (pending == CardBattle::kAutoFightGuide && battle && !battle->sceneDef().startDialogue.empty()) {
            // The battle starts with its words; the guide follows them.
            field->runAction(eng::Sequence::create(
                {eng::Delay::create(kTalkCheckDelay),
                 eng::Call::create([weak = eng::WeakPtr<eng::Node>(field)] { startGuideAfterTalk(weak); })}));
            return false;
        }
        if (!NoviceGuide::showGuideNew(kCardBattleStartType, field)) return false;
        if (!opening) return false; // a guide over the starting battle: the battle starts under it
        auto* dialogue = dynamic_cast<GuideEnterGame*>(field->getChildByName(GuideEnterGame::kNodeName));
        if (!dialogue) return false;
        dialogue->setOnOver(std::move(start));
        return true;
    };
    battle.dashLesson = [] {
        // Once per battle: back from the lesson, the same challenge leads into the duel.
        static eng::WeakPtr<eng::Node> taughtIn;
        CardBattle* field = CardBattle::getInstance();
        if (!tutorialRuns() || !field || GuidesMgr::getInstance()->getCurGuideIndex() != kDuelLesson)
            return false;
        if (taughtIn.get() == field) return false;
        PveGuideScene* lesson = PveGuideScene::getInstance();
        if (!lesson) return false;
        taughtIn = eng::WeakPtr<eng::Node>(field);
        eng::Director::get().pushScene(eng::Ptr<eng::Scene>(lesson));
        return true;
    };
    battle.check = [](eng::Node* field) {
        if (!tutorialRuns()) return;
        if (!field) field = CardBattle::getInstance();
        if (!field) return;
        eng::WeakPtr<eng::Node> weak(field);
        field->runAction(
            eng::Sequence::create({eng::Delay::create(kCheckDelay), eng::Call::create([weak] {
                                       // Only over the battle itself, not over a duel or a
                                       // lesson that stands in front of it.
                                       auto node = weak.lock();
                                       if (node && eng::Director::get().getRunningScene() == node.get())
                                           NoviceGuide::showGuideNew(kCardBattleType, node.get());
                                   })}));
    };
}

} // namespace guidewiring
