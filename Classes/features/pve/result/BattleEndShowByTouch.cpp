/*
 * Runs what follows a finished battle or sweep: after a delay it shows in turn a level-up, a newly
 * opened chapter and new buildings, and then leaves for the place the player came from. Each step
 * that applies starts the next from its own callback, so the order is carried by those callbacks
 * and not by a loop. The level before the fight, the kind of result and the stage come from
 * PveBattleStatistics and TollgateManager, which must be filled before the layer is shown.
 * Fighting the same stage again is a separate path that goes through the server.
 */
#include "features/pve/result/BattleEndShowByTouch.h"

#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/bandit/CardJFBattle.h"
#include "core/PveScoreRecord.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/stage/TollgateManager.h"
#include "data/tables/ChapterTables.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Director.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/pve/PveBattleStart.h"
#include "features/pve/PveDataInteract.h"
#include "features/pve/PveHome.h"
#include "features/pve/PveTips.h"
#include "features/pve/result/NewChapterOpens.h"
#include "features/pve/result/RoleUpGrade.h"
#include "ui/MessageBoxKv.h"
#include "ui/UIText.h"
#include "ui/WaitingFor.h"

namespace {
constexpr int kLastAgainChapter = 19;
constexpr int kLastCampaignChapter = 99;
constexpr int kTextToTown = 98001, kTextToCampaign = 98002;
} // namespace

// Nothing is returned: once added, the layer belongs to the parent, and it goes when the parent
// goes.
void BattleEndShowByTouch::showPlayed(int type, eng::Node* parent, float delay) {
    if (!parent) return;
    eng::Ptr<BattleEndShowByTouch> layer = eng::createNode<BattleEndShowByTouch>();
    if (!layer || !layer->initWith(type, delay)) return;
    parent->addChild(layer);
}

bool BattleEndShowByTouch::initWith(int type, float delay) {
    _type = type;
    // The type is read from the member when the delay is over, so it is stored before the action
    // starts.
    runAction(eng::Sequence::create(
        {eng::Delay::create(delay), eng::Call::create([this] { showPlayByType(_type); })}));
    return true;
}

// True only for a real rise: 20 before and 21 now counts, 21 and 21 does not. The earlier level
// must have been noted before the experience was paid out.
bool BattleEndShowByTouch::isRoleUpGrade() const {
    return PveBattleStatistics::getInstance()->getPreRoleLev() < userInfo().level;
}

// A sweep never counts as opening a chapter, even if the statistics still say that one opened.
bool BattleEndShowByTouch::isNewChapterOpened() const {
    const PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    return stats->getPveChapterType() != PveChapterType::SweepResult && stats->isOpenNewChapter();
}

void BattleEndShowByTouch::showPlayByType(int type) {
    switch (type) {
    case Continue:
        return showPlayOfePve_BtnSure();
    case Again:
        return showPlayOfePve_BtnAgain();
    case Sweep:
    case SweepAgain:
        return showPlayOfePve_Sweep();
    default:
        return btnWithEachLayer();
    }
}

bool BattleEndShowByTouch::isNewBuildOpened() const {
    return HomeLayerOpenStateMgr::getInstance()->isNewBuildOpen();
}

void BattleEndShowByTouch::showPlayOfePve_BtnSure() {
    if (isRoleUpGrade()) return showRoleUpGrade();
    if (isNewChapterOpened()) return showNewChapterOpened();
    if (isNewBuildOpened()) return showNewBuildOpened();
    btnWithEachLayer();
}

// The same order as after a battle, but with nothing to announce it just removes the result
// window. This layer is a child of that window and goes with it, so nothing may follow the call.
void BattleEndShowByTouch::showPlayOfePve_Sweep() {
    if (isRoleUpGrade()) return showRoleUpGrade();
    if (isNewChapterOpened()) return showNewChapterOpened();
    if (isNewBuildOpened()) return showNewBuildOpened();
    if (eng::Node* window = getParent()) window->removeFromParent();
}

// The callback goes on with the chapter and the buildings and does not test the level again: the
// noted level is still the lower one, so the level-up would be shown over and over. It holds a
// weak pointer because the layer may be gone, along with its parent, by the time the player
// confirms.
void BattleEndShowByTouch::showRoleUpGrade() {
    eng::Ptr<RoleUpGrade> levelUp = RoleUpGrade::create([self = eng::WeakPtr<BattleEndShowByTouch>(this)] {
        BattleEndShowByTouch* layer = self.get();
        if (!layer) return;
        if (layer->isNewChapterOpened()) return layer->showNewChapterOpened();
        if (layer->isNewBuildOpened()) return layer->showNewBuildOpened();
        layer->btnWithEachLayer();
    });
    if (!levelUp) return btnWithEachLayer();
    // The button says where the chain ends: the town when a building opened, else the campaign.
    const int chapter = TollgateManager::getInstance()->getCurMissionSequence().first;
    const bool sweep = PveBattleStatistics::getInstance()->getPveChapterType() == PveChapterType::SweepResult;
    if (isNewBuildOpened())
        levelUp->setConfirmText(uitext::get(kTextToTown));
    else if (!sweep && chapter <= kLastCampaignChapter)
        levelUp->setConfirmText(uitext::get(kTextToCampaign));
    levelUp->open();
    levelUp->setLocalZOrder(kLevelUpZ);
}

void BattleEndShowByTouch::showNewChapterOpened() {
    // Only the plain chapter type gets the banner; other kinds go straight to their way back.
    if (PveBattleStatistics::getInstance()->getPveChapterType() != PveChapterType::Chapter)
        return btnWithEachLayer();
    eng::Scene* running = eng::Director::get().getRunningScene();
    eng::Ptr<NewChapterOpens> banner =
        NewChapterOpens::create(getChapterTo(), [self = eng::WeakPtr<BattleEndShowByTouch>(this)] {
            BattleEndShowByTouch* layer = self.get();
            if (!layer) return;
            if (layer->isNewBuildOpened()) return layer->showNewBuildOpened();
            layer->btnWithEachLayer();
        });
    if (!banner || !running) return btnWithEachLayer();
    running->addChild(banner, kNewChapterZ);
}

// What the new buildings are for, told once; the town where they stand is where the player goes next.
void BattleEndShowByTouch::showNewBuildOpened() {
    HomeLayerOpenStateMgr::getInstance()->onShowBuildDesc(eng::Director::get().getRunningScene(),
                                                          [] { pvehome::goHome(); });
}

// Finds the chapter to go to. The next one is chosen only if the current one is finished, a next
// one exists (-1 means none) and the record reports its mission as still to be finished. Finishing
// chapter 3 for the first time can lead to chapter 4; replaying chapter 3 with that mission of
// chapter 4 already done stays in 3.
std::pair<int, int> BattleEndShowByTouch::getChapterTo() const {
    const auto current = TollgateManager::getInstance()->getCurMissionSequence();
    const ChapterCfg* chapters = ChapterCfg::getInstance();
    if (!chapters->isCurChapterFinished(current.first, current.second)) return current;
    const auto next = chapters->getNextChapter(current.first);
    if (next.first == -1 || next.second == -1) return current;
    if (!userInfo().getPlayerRecordHandle().isMissionToBeFinished(next.first, next.second)) return current;
    return next;
}

// The end of the chain: leads out by the kind of stage. The chapter number is tested first, so a
// lair never reaches the campaign's way back.
void BattleEndShowByTouch::btnWithEachLayer() {
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    // Chapters from 100 on are not the campaign's: the card bandit lairs lead back to the lairs.
    const int chapter = TollgateManager::getInstance()->getCurMissionSequence().first;
    if (chapter > kLastCampaignChapter) {
        if (pvebattle::isCardBanditChapter(chapter)) cardjf::backToLairs();
        return;
    }
    if (stats->getPveChapterType() == PveChapterType::SweepResult) {
        if (eng::Node* window = getParent()) window->removeFromParent();
        return;
    }
    // Set before leaving, so that whatever backToChapter brings up already finds the mark.
    stats->setIsBackBattle(true);
    pvebattle::backToChapter(getChapterTo().first);
}

void BattleEndShowByTouch::onResponsePveBeginSucc(int chapter, int mission) {
    // This layer lives in the finished battle, which the new one clears away.
    eng::Ptr<BattleEndShowByTouch> keep(this);
    if (PveBattleStatistics::getInstance()->getPveChapterType() == PveChapterType::Chapter)
        pvebattle::startStageAgain(chapter, mission);
    removeFromParent();
}

void BattleEndShowByTouch::onBattleAgain() {
    const auto [chapter, mission] = PveBattleStatistics::getInstance()->getCurMissionIdx();
    // Lairs are handled before the range test below, which lets only chapters 1 to 19 through and
    // would turn them away.
    if (pvebattle::isCardBanditChapter(chapter)) return pvebattle::againCardBandit(this, chapter, mission);
    if (chapter < 1 || chapter > kLastAgainChapter) return;
    const MissionLayout* layout = ChapterCfg::getInstance()->getMission(chapter, mission);
    TollgateInfo* stage = TollgateManager::getInstance()->getCurTollgate();
    if (!layout || !stage) return;
    // The same limits as for a first challenge, tested again because the battle just finished may
    // have used up the last fight or the stamina.
    if (PveScoreRecord::getInstance()->getFightTimes(chapter, mission) >= layout->challengeLimit)
        return pvetips::show(pvetips::kNoFightsLeft);
    if (userInfo().getManual() < stage->liangCao) return pvetips::show(pvetips::kNoStamina);
    PveDataInteract::getInstance()->sendPveBeginMsg(chapter, mission);
    // Acceptance starts the stage again through onResponsePveBeginSucc, and no answer in time
    // brings a tip. The chapter and mission are copied into the callback, since the local names
    // are gone when it runs.
    WaitingFor::show({.owner = this,
                      .success = DataChange::PveBeginAccepted,
                      .onSuccess = [this, chapter = chapter,
                                    mission = mission] { onResponsePveBeginSucc(chapter, mission); },
                      .failure = DataChange::PveBeginRefused,
                      .onTimeout = [] { pvetips::showTip(pvetips::kNoAnswer); }});
}
