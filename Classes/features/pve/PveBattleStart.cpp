#include "features/pve/PveBattleStart.h"

#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "battle/pve/PveStageStart.h"
#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/bandit/CardJFBattle.h"
#include "cardbattle/bandit/CardJFChapterWnd.h"
#include "cardbattle/bandit/CardJFTollgateWnd.h"
#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/duel/CardCaptureStart.h"
#include "cardbattle/view/CardBattle.h"
#include "cardbattle/view/CardBattleControl.h"
#include "core/MyUserDefault.h"
#include "core/login/ReconnectManager.h"
#include "data/UserInfoAccess.h"
#include "data/capture/PveCaptureManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/stage/TollgateManager.h"
#include "engine/scene/Director.h"
#include "features/home/GuidesMgr.h"
#include "features/pve/CardJFDataInteract.h"
#include "features/pve/PveDataInteract.h"
#include "features/pve/PveTips.h"
#include "features/pve/chapter/ChapterScene.h"
#include "ui/WaitingFor.h"
#include "ui/transition/TransitionLayer.h"

namespace pvebattle {
namespace {
constexpr float kStartTokens = 2.0f;
constexpr float kGuideTokens = 10.0f;
constexpr int kGuideChapter = 1, kGuideMission = 1;
constexpr int kFormationLesson = 21; // the guide that teaches the card formation
constexpr int kGuideHeroLevel = 1;
struct GuideHero {
    int position;
    const char* heroIdWithStar; // the lent heroes come at one star
};
constexpr GuideHero kGuideHeroes[] = {{4, "daQiao1"}, {2, "zhangChunHua1"}, {6, "sunCe1"}};
constexpr int kCardWin = 1;

// After the server's answer the battle shows its victory or its defeat; their buttons lead on.
void showOutcome() {
    if (CardBattle* battle = CardBattle::getInstance())
        if (CardBattleControl* control = battle->getBattleCtrl()) control->endBattle();
}

void waitForAnswer();

// The card battle's end goes to the server; its END answer pays the reward.
void sendResult(const CardBattleOutcome& outcome) {
    const bool won = outcome.endType == kCardWin;
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    stats->setBattleEndType(won ? BattleEndType::Win : BattleEndType::Lose);
    PveDataInteract* pve = PveDataInteract::getInstance();
    // A card battle is never fought by blowing.
    if (won)
        pve->sendCardFightingWinMsg(outcome.deadHeroes, static_cast<int>(stats->getBattleWinType()), false);
    else
        pve->sendPveLoseMsg(stats->getLoseOrTieStatistics());
    waitForAnswer();
}

// The answer pays the reward and shows the outcome. Unanswered, the same result goes again: after a lost
// connection the reconnect sends it too, and the server credits the battle once.
void waitForAnswer() {
    ReconnectManager::setUserStateDuringGame(UserStateDuringGame::PveResultSent);
    WaitingFor::show({.owner = CardBattle::getInstance(),
                      .success = DataChange::PveGainsReceived,
                      .onSuccess = [] { showOutcome(); },
                      .onTimeout =
                          [] {
                              PveDataInteract::getInstance()->resendLastEnd();
                              waitForAnswer();
                          }});
}

} // namespace

namespace {

// Records the stage, the hero and the role before the battle; the stage's first card scene, or null.
CardBattleSceneDef* prepareStage(TollgateInfo& stage, int chapter, int mission) {
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    stats->setPveChapterType(PveChapterType::Chapter);
    TollgateManager::getInstance()->setCurTollgateIndex(chapter, mission);
    stats->cleanup();
    if (const WuJiangInfo* hero = wuJiangManager().getPVEWuJiang())
        stats->initPreHeroInfo(hero->level, hero->attribute);
    stats->setCurMissionIdx(chapter, mission);
    stats->initPreRoleLev(userInfo().level);
    stage.resetSceneIndex();
    stage.resetCardSceneIndex();
    return stage.getCurCardScene();
}

bool runCardStage(CardBattleSceneDef& scene, TollgateInfo* stage, int chapter) {
    // Fighting again from a result screen: the finished battle is still the running scene and must end
    // before the next one can be built.
    if (CardBattle* finished = CardBattle::getInstance()) finished->tearDownForNext();
    PveCaptureManager::getInstance()->setIsBattleWin(false);
    eng::Ptr<CardBattle> battle = CardBattle::createWithDef(scene, stage, sendResult);
    if (!battle) return false;
    // Leaving by the back key: the stage starts again from its first scene, back at the chapter.
    battle->setOnLeave([stage, chapter] {
        // No result is on its way: a connection lost from now on is asked about at once, not held back
        // for the outcome of a battle that was left.
        ReconnectManager::setUserStateDuringGame(UserStateDuringGame::Nothing);
        stage->resetCardSceneIndex();
        PveBattleStatistics::getInstance()->setIsBackBattle(true);
        backToChapter(chapter);
    });
    eng::Director::get().replaceScene(battle);
    return true;
}

} // namespace

bool startCardStage(int chapter, int mission) {
    if (isRealTimeChapter(chapter)) {
        CardCaptureStart::rollForStage(chapter, mission);
        return startRealTimeStage(chapter, mission);
    }
    TollgateInfo* stage = TollgateManager::getInstance()->getTollgateInfoOrCreate(chapter, mission);
    if (!stage) return false;
    CardBattleSceneDef* scene = prepareStage(*stage, chapter, mission);
    if (!scene) return false;
    // Whether this fight offers a capture is settled before the formation goes in.
    CardCaptureStart::rollForStage(chapter, mission);
    // The scene was read with the formation of that moment; the battle fights with today's.
    scene->replaceSelfHeroes();
    scene->startTokens = kStartTokens;
    return runCardStage(*scene, stage, chapter);
}

namespace {
// Leaves the finished battle for a plain veil, which builds the next scene as it comes on; when that fails
// the player is taken `back` rather than left on the veil.
void behindVeil(std::function<bool()> build, std::function<void()> back) {
    auto next = [build = std::move(build), back = std::move(back)] {
        if (!build()) back();
    };
    eng::Ptr<TransitionLayer> veil = TransitionLayer::create(next, "", false);
    if (!veil) return next();
    eng::Director::get().replaceScene(veil->createScene());
}
} // namespace

bool startStageAgain(int chapter, int mission) {
    if (isRealTimeChapter(chapter)) return startCardStage(chapter, mission);
    TollgateInfo* stage = TollgateManager::getInstance()->getTollgateInfoOrCreate(chapter, mission);
    if (!stage) return false;
    CardBattleSceneDef* scene = prepareStage(*stage, chapter, mission);
    if (!scene) return false;
    CardCaptureStart::rollForAgain(chapter, mission);
    scene->replaceSelfHeroes();
    scene->startTokens = kStartTokens;
    behindVeil(
        [stage, chapter] {
            CardBattleSceneDef* again = stage->getCurCardScene();
            stage->resetSceneIndex();
            return again && runCardStage(*again, stage, chapter);
        },
        [chapter] { backToChapter(chapter); });
    return true;
}

bool startFirstGuideStage() {
    TollgateInfo* stage =
        TollgateManager::getInstance()->getTollgateInfoOrCreate(kGuideChapter, kGuideMission);
    if (!stage) return false;
    CardBattleSceneDef* scene = prepareStage(*stage, kGuideChapter, kGuideMission);
    if (!scene) return false;
    PveCaptureManager::getInstance()->clearTriggerCapTip();
    if (GuidesMgr::getInstance()->isGuidePlayed(kFormationLesson)) {
        scene->replaceSelfHeroes();
        scene->startTokens = kStartTokens;
        return runCardStage(*scene, stage, kGuideChapter);
    }
    // Before the formation lesson the stage is fought by three lent heroes, with tokens to spare.
    scene->removeSelfHeroes();
    scene->startTokens = kGuideTokens;
    std::vector<std::unique_ptr<CardBattlePlayerDef>> lent;
    for (const GuideHero& guide : kGuideHeroes) {
        auto def = std::make_unique<CardBattlePlayerDef>();
        if (def->initWithData_Guide(guide.position, guide.heroIdWithStar, kGuideHeroLevel,
                                    static_cast<int>(lent.size())))
            lent.push_back(std::move(def));
    }
    scene->heroes.insert(scene->heroes.begin(), std::make_move_iterator(lent.begin()),
                         std::make_move_iterator(lent.end()));
    return runCardStage(*scene, stage, kGuideChapter);
}

bool runGuidedStage(CardBattleSceneDef& scene, TollgateInfo* stage) {
    return runCardStage(scene, stage, kGuideChapter);
}

void backToChapter(int chapter) {
    ChapterScene* scene = ChapterScene::getInstance();
    if (!scene) return;
    if (eng::Director::get().getRunningScene() != scene)
        eng::Director::get().replaceScene(eng::Ptr<eng::Scene>(scene));
    scene->showChapter(chapter);
}

void againCardBandit(eng::Node* owner, int chapter, int mission) {
    TollgateInfo* stage = TollgateManager::getInstance()->getTollgateInfoOrCreate(chapter, mission);
    if (!stage) return;
    if (userInfo().getManual() < stage->liangCao) return pvetips::show(pvetips::kNoStamina);
    const int levelCode = CardJFTollgateWnd::levelCode(CardJFChapterWnd::kindOfChapter(chapter));
    if (!CardJFDataInteract::getInstance()->sendCardJFBegin(levelCode, mission - 1))
        return pvetips::showTip(pvetips::kNoAnswer);
    WaitingFor::show({.owner = owner,
                      .success = DataChange::CardBanditBeginAccepted,
                      .onSuccess =
                          [chapter, mission] {
                              // This wait goes with the finished battle: the lair is copied out of it.
                              onResponseJiaoFeiSucc(chapter, mission);
                          },
                      .failure = DataChange::ConditionFailed,
                      .onTimeout = [] { pvetips::showTip(pvetips::kNoAnswer); }});
}

void onResponseJiaoFeiSucc(int chapter, int mission) {
    behindVeil(
        [chapter, mission] {
            if (CardBattle* finished = CardBattle::getInstance()) finished->tearDownForNext();
            return cardjf::startBattle(chapter, mission);
        },
        [] { cardjf::backToLairs(); });
}

} // namespace pvebattle
