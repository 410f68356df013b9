/*
 * Shows a defeat, offers the buttons that suit the chapter type and carries out where they lead.
 * init binds the widgets, then onJudgeShowBtn decides from PveBattleStatistics which buttons
 * appear; the touch handlers read the same statistics again at the press. Fighting a campaign
 * stage again takes two steps: onAgainButton checks the limits and sends the request, and the
 * accepted answer comes back as a data change that starts the stage.
 */
#include "features/pve/result/BattleLoseLayer.h"

#include <fmt/format.h>

#include "battle/control/ElementsControlerManager.h"
#include "battle/flow/Battle.h"
#include "battle/stats/PveBattleStatistics.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "cardbattle/bandit/CardJFBattle.h"
#include "cardbattle/view/CardBattle.h"
#include "core/PveScoreRecord.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/stage/TollgateManager.h"
#include "data/tables/ChapterTables.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "features/pve/PveBattleStart.h"
#include "features/pve/PveDataInteract.h"
#include "features/pve/PveTips.h"
#include "features/pve/bandit/JFCampBattle.h"
#include "features/pve/blood/HRDBattle.h"
#include "features/pve/result/PveResults.h"
#include "ui/UICommonInterface.h"
#include "ui/UISwitchMgr.h"
#include "ui/transition/TransitionLayer.h"

namespace {
constexpr float kStampHeight = 0.797f;
constexpr int kLastCampaignChapter = 99;
// Where the four pieces of advice lead.
constexpr UISwitchTargetType kAdviceTargets[] = {UISwitchTargetType::YouShang, UISwitchTargetType::Pve,
                                                 UISwitchTargetType::BackPack, UISwitchTargetType::HeroList};
} // namespace

BattleLoseLayer::BattleLoseLayer() : WndBase("ccsRes/ui_tongYong_ShiBaiJieMian.csb") {}

bool BattleLoseLayer::init() {
    _continue = find<eng::Button>("Button_53_suoXiao");
    _again = find<eng::Button>("Button_52_suoXiao");
    // Both buttons start hidden, so a chapter type that onJudgeShowBtn does not know leaves
    // neither on show.
    _continue->setVisible(false);
    _again->setVisible(false);
    listen(_continue);
    listen(_again);
    for (int i = 0; i < 4; ++i) {
        // The pictures are Image_2 to Image_5, in the order of kAdviceTargets: Image_4 is index 2
        // and leads to BackPack.
        _advice[i] = find<eng::ImageView>(fmt::format("Image_{}", i + 2));
        _advice[i]->setTouchEnabled(true);
        listen(_advice[i]);
    }
    onArmatureFail();
    onJudgeShowBtn();
    if (TollgateInfo* stage = TollgateManager::getInstance()->getCurTollgate()) stage->resetCardSceneIndex();
    listenTo(DataChange::PveBeginAccepted, [this] { onResponsePveBeginSucc(); });
    listenTo(DataChange::PveBeginRefused, [this] { onResponsePveBeginFail(); });
    const ElementsControlerManager* field = ElementsControlerManager::getInstance();
    // With no battle field left, the defeat counts as a PvE one and the chapter type decides.
    setUIShowType(uiShowTypeOf(field && field->getBattleType() != BattleType::Pve,
                               static_cast<int>(PveBattleStatistics::getInstance()->getPveChapterType()),
                               PvpBattleStatistics::getInstance()->battleMode));
    return true;
}

// After a PvP battle the chapter type is ignored: mode 0 gives kLoseAfterPvp, 1 gives
// kLoseAfterPractice, and 2 or more gives None.
UIShowType BattleLoseLayer::uiShowTypeOf(bool afterPvp, int chapterType, int pvpMode) {
    if (afterPvp) return pvpMode == 0 ? kLoseAfterPvp : pvpMode == 1 ? kLoseAfterPractice : UIShowType::None;
    return chapterType == static_cast<int>(PveChapterType::Chapter)       ? kLoseAfterStage
           : chapterType == static_cast<int>(PveChapterType::BloodBattle) ? kLoseAfterBloodBattle
                                                                          : UIShowType::None;
}

void BattleLoseLayer::onResponsePveBeginSucc() {
    // The again of a campaign stage: the battle is built anew behind its veil.
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    // The answer is heard whatever kind of battle was lost, so the other chapter types are turned
    // away here.
    if (stats->getPveChapterType() != PveChapterType::Chapter) return;
    const auto [chapter, mission] = stats->getCurMissionIdx();
    pvebattle::startStageAgain(chapter, mission);
}

void BattleLoseLayer::onArmatureFail() {
    const eng::Size win = eng::Director::get().getWinSize();
    // Centred across the screen and 0.797 of the way up: on a screen 1000 high the stamp stands at
    // 797.
    pveresults::playEffect(this, "tx_tongGuanShiBai.csb", {win.width * 0.5f, win.height * kStampHeight},
                           kStampZ, "animation_tongGuanShiBai1", "animation_tongGuanShiBai2");
}

void BattleLoseLayer::onJudgeShowBtn() {
    switch (PveBattleStatistics::getInstance()->getPveChapterType()) {
    case PveChapterType::BanditSuppression:
        // A camp is attacked again from the camps window, where its tries are counted.
        if (jfbattle::isCampFight()) {
            _continue->setVisible(true);
            centreContinue();
            break;
        }
        // A bandit fight that is not a camp fight gets both buttons, as a campaign stage does.
        [[fallthrough]];
    case PveChapterType::Chapter:
        _continue->setVisible(true);
        _again->setVisible(true);
        break;
    case PveChapterType::BloodBattle:
        _continue->setVisible(true);
        centreContinue();
        break;
    default:
        break;
    }
}

// The lone continue button stands in the middle of the screen, wherever its row puts it.
void BattleLoseLayer::centreContinue() {
    const float middle = eng::Director::get().getWinSize().width / 2;
    const eng::Node* row = _continue->getParent();
    // The position is relative to the parent, so the middle of the screen is first converted into
    // the row's own space.
    _continue->setPositionX(row ? row->convertToNodeSpace({middle, 0}).x : middle);
}

void BattleLoseLayer::onTouchBegan(eng::Widget* widget) {
    UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void BattleLoseLayer::onTouchEnded(eng::Widget* widget) {
    if (widget == _continue) return btnWithEachLayer();
    if (widget == _again) return onAgainButton();
    for (int i = 0; i < 4; ++i) {
        if (widget != _advice[i]) continue;
        UISwitchMgr::getInstance()->switchTo(kAdviceTargets[i]);
        return;
    }
}

// The bandit types go back by their own routes and return before the veil is made; the rest share
// the veil below.
void BattleLoseLayer::btnWithEachLayer() {
    const int chapter = PveBattleStatistics::getInstance()->getCurMissionIdx().first;
    const PveChapterType type = PveBattleStatistics::getInstance()->getPveChapterType();
    close(true);
    if (type == PveChapterType::BanditSuppression)
        return jfbattle::isCampFight() ? jfbattle::backToCamps() : cardjf::backToLairs();
    // The lost battle is left for a plain veil, which clears both battles away and then builds the place
    // the player goes back to.
    auto back = [type, chapter] {
        Battle::destroy();
        if (CardBattle* finished = CardBattle::getInstance()) finished->tearDownForNext();
        if (type == PveChapterType::BloodBattle) return hrdbattle::backToHeroChoice(); // the run resets there
        pvebattle::backToChapter(chapter);
    };
    eng::Ptr<TransitionLayer> veil = TransitionLayer::create(back, "", false);
    // Without a veil the clearing and the way back still run, at once and in the current scene.
    if (!veil) return back();
    eng::Director::get().replaceScene(veil->createScene());
}

void BattleLoseLayer::onAgainButton() {
    const auto [chapter, mission] = PveBattleStatistics::getInstance()->getCurMissionIdx();
    // From chapter 100 on the stages are not the campaign's: only the card bandit lairs fight again here.
    if (chapter > kLastCampaignChapter) {
        if (pvebattle::isCardBanditChapter(chapter)) pvebattle::againCardBandit(this, chapter, mission);
        return;
    }
    const MissionLayout* layout = ChapterCfg::getInstance()->getMission(chapter, mission);
    TollgateInfo* stage = TollgateManager::getInstance()->getCurTollgate();
    // A stage missing from the tables, or no current stage, makes the press do nothing.
    if (!layout || !stage) return;
    // With a limit of 3, two recorded fights still allow another and three do not.
    if (PveScoreRecord::getInstance()->getFightTimes(chapter, mission) >= layout->challengeLimit)
        return pvetips::show(pvetips::kNoFightsLeft);
    // Stamina equal to the cost is enough; only less is refused.
    if (userInfo().getManual() < stage->liangCao) return pvetips::show(pvetips::kNoStamina);
    // This only asks. The window stays until the answer comes, and onResponsePveBeginSucc then
    // starts the fight.
    PveDataInteract::getInstance()->sendPveBeginMsg(chapter, mission);
}
