/*
 * Fills the window from the mission layout, the stage data and the score record, and turns its
 * buttons into server requests. setMissionSequence picks the stage and must come before the rest,
 * since most loaders return early or have nothing to show without it. Requests are answered
 * through data change notices, not return values; `_sweeping` tells whether shared notices belong
 * to a sweep or a challenge. The loaders are split by what can change: loadResetInfo for fights
 * and resets, loadCostInfo for tickets, stamina and stars, so a notice refreshes just its own
 * part.
 */
#include "features/pve/chapter/TollgateDetailWnd.h"

#include <fmt/format.h>

#include "battle/core/BattleSceneDef.h"
#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/view/CardWinLayer.h"
#include "core/DataChangeNotification.h"
#include "core/PveScoreRecord.h"
#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/capture/PveCaptureManager.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/stage/TollgateManager.h"
#include "data/tables/ChapterTables.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/pve/PveBattleStart.h"
#include "features/pve/PveDataInteract.h"
#include "features/pve/PveTips.h"
#include "features/pve/chapter/ChapterScene.h"
#include "features/pve/chapter/FailSweep.h"
#include "features/pve/chapter/PveResetWnd.h"
#include "features/pve/result/BattleWinLayer.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/WaitingFor.h"
#include "ui/shader/GrayShader.h"

namespace {

constexpr int kEnemyTeam = 4001;
constexpr int kMaxStars = 3;
constexpr int kMoneyIngots = 1;
// Glow numbers differ from money types: ingots are 1 for getMoneyAmout and 3 for moneyShow.
constexpr int kGlowStamina = 1, kGlowIngots = 3;
constexpr int kSweepBehaviour = 801;
constexpr size_t kBreakNameAt = 15;
const eng::Color4 kGreen{0, 197, 0, 255};
const eng::Color4 kRed{255, 53, 68, 255};
const eng::Vec2 kExpMarkAt{0.99f, 0.58f};

// The burst of a pressed button; `then` runs when it has played out (at once without the effect).
void playBurst(eng::Widget* button, std::function<void()> then) {
    eng::ArmatureDataManager::get().addArmatureFileInfo("tx_anNiuBaoDian.csb");
    eng::Ptr<eng::Armature> burst = eng::Armature::create("tx_anNiuBaoDian");
    eng::ArmatureDataManager::get().removeArmatureFileInfo("tx_anNiuBaoDian.csb");
    if (!burst) {
        if (then) then();
        return;
    }
    // A child is placed from the button's corner, so half of each side centres the burst: a button
    // of 200 by 80 gives (100, 40).
    burst->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(burst);
    burst->getAnimation()->setMovementEventCallFunc(
        [then = std::move(then)](eng::Armature* a, eng::MovementEventType type, const std::string&) {
            // The start event arrives before anything has been seen. Without this test the burst
            // would be removed, and `then` run, at once.
            if (type == eng::MovementEventType::Start) return;
            eng::Ptr<eng::Armature> keep(a); // the callback lives in the armature it removes
            a->removeFromParent();
            if (then) then();
        });
    burst->getAnimation()->playWithIndex(0, -1, 0);
}

// Tickets in the backpack; no entry for the ticket counts as 0, so callers need no null test.
int sweepTickets() {
    const GoodsInfo* ticket = backPack().getGoodsInfo(TollgateDetailWnd::kSweepTicket, cscommon::GoodsProp);
    return ticket ? ticket->count : 0;
}
} // namespace

TollgateDetailWnd::TollgateDetailWnd()
    : WndBase("ccsRes/ui_fuBen_GuanQiaXiangQing.csb", Placement::ByCreator) {}

bool TollgateDetailWnd::init() {
    _root = findNode("0");
    _panel = find<eng::ImageView>("Image_1");
    _panel->setTouchEnabled(true);
    _close = find<eng::Button>("Button_1_suoXiao");
    _sweep = find<eng::Button>("Button_2_suoXiao");
    _challenge = find<eng::Button>("Button_3_tiaoZhan");
    _challenge->setTag(kChallengeTag);
    _reset = find<eng::Button>("Button_4_suoXiao");
    _title = find<eng::Text>("Label_1");
    _desc = find<eng::Text>("Label_3");
    _bossName = find<eng::Text>("Label_76_1");
    _bossLevel = find<eng::Text>("Text_76_3");
    _bossImage = find<eng::ImageView>("Image_6");
    _roleExp = find<eng::Text>("Label_30_1");
    _heroExp = find<eng::Text>("Label_30_2");
    _copper = find<eng::Text>("Label_30_3_1");
    _fightsLeft = find<eng::Text>("Label_29_2");
    _resetCost = find<eng::Text>("Label_37_1");
    _tickets = find<eng::Text>("Label_31_1_1");
    _sweepStamina = find<eng::Text>("Label_31_1");
    _stamina = find<eng::Text>("Label_33_1");
    // The frames are numbered from 2 in the layout, so four of them give Image_15_2_2 to
    // Image_15_5_2, kept in that order in `_rewards`. loadGoodsInfo relies on it to put gain 0 in
    // the first frame.
    for (int i = 2; i < 2 + kRewardFrames; ++i) {
        Reward reward;
        reward.frame = find<eng::ImageView>(fmt::format("Image_15_{}_2", i));
        reward.image = findIn<eng::ImageView>(reward.frame, fmt::format("Image_15_{}_2_1", i));
        reward.name = findIn<eng::Text>(reward.frame, "Text_15_2_2_2");
        reward.frame->setTouchEnabled(true);
        listen(reward.frame);
        _rewards.push_back(reward);
    }
    // The root is found as a plain node, and only a widget can be listened to. Touching it closes
    // the window, while the panel, which is also listened to, has no action and so keeps a tap
    // inside from closing.
    if (auto* root = dynamic_cast<eng::Widget*>(_root)) listen(root);
    auto* staminaIcon = find<eng::ImageView>("Image_31");
    auto* challengeStaminaIcon = find<eng::ImageView>("Image_33");
    for (eng::Node* node :
         {static_cast<eng::Node*>(_panel), static_cast<eng::Node*>(_close), static_cast<eng::Node*>(_sweep),
          static_cast<eng::Node*>(_challenge), static_cast<eng::Node*>(_reset),
          static_cast<eng::Node*>(staminaIcon), static_cast<eng::Node*>(challengeStaminaIcon)})
        listen(node);
    UICommonInterface::moneyShow(staminaIcon, kGlowStamina, 1.0f);
    UICommonInterface::moneyShow(challengeStaminaIcon, kGlowStamina, 1.0f);
    UICommonInterface::moneyShow(findIn<eng::ImageView>(_reset, "Image_36"), kGlowIngots, 1.0f);

    // The empty label under the exp line stands at a fixed share of its row.
    if (eng::Node* mark = findNode("Label_30_1_1"); mark && mark->getParent()) {
        const eng::Size row = mark->getParent()->getContentSize();
        mark->setPosition(row.width * kExpMarkAt.x, row.height * kExpMarkAt.y);
    }

    listenTo(DataChange::PveBeginAccepted, [this] { onHandleBeginSucc(); });
    listenTo(DataChange::PveBeginRefused, [this] { onHandleBeginFail(); });
    // Results and failed conditions are not sent for sweeps alone: onBtnChallenge raises
    // ConditionFailed too. The flag keeps those notices from running the sweep handlers when the
    // last request was a challenge.
    listenTo(DataChange::PveResultReceived, [this] {
        if (_sweeping) onHandleSweepSucc();
    });
    listenTo(DataChange::ConditionFailed, [this] {
        if (_sweeping) onHandleSweepFail();
    });
    listenTo(DataChange::PveScoresReceived, [this] { loadResetInfo(); });
    listenTo(DataChange::PveResetAccepted, [this] { onHandleResetSucc(); });
    listenTo(DataChange::PveResetRefused, [this] { onHandleResetFail(); });
    // Stamina comes with the role and tickets with the backpack, so either change can alter the
    // colours of the cost line.
    listenTo(DataChange::RoleInfoChanged, [this] { loadCostInfo(); });
    listenTo(DataChange::BackpackChanged, [this] { loadCostInfo(); });
    setUIShowType(UIShowType::TollgateDetail);
    return true;
}

// Looks the layout up anew on each call, so it follows `_chapter` and `_mission`. It can be null,
// and each caller tests for that.
const MissionLayout* TollgateDetailWnd::mission() const {
    return ChapterCfg::getInstance()->getMission(_chapter, _mission);
}

// Selects the stage to show. For the stage already selected, only the parts that play can change
// are refreshed: fights, resets and costs. A different stage has its scene index reset, so that it
// starts from its first scene, and then everything is loaded.
void TollgateDetailWnd::setMissionSequence(int chapter, int mission) {
    if (chapter == _chapter && mission == _mission) {
        loadResetInfo();
        loadCostInfo();
        return;
    }
    _chapter = chapter;
    _mission = mission;
    _stage = TollgateManager::getInstance()->getTollgateInfoOrCreate(chapter, mission);
    if (_stage) _stage->resetSceneIndex();
    loadTollgateInfo();
}

// The title is cleared first, so a stage without layout or data does not keep the title of the one
// shown before. The other labels are left as they are in that case.
void TollgateDetailWnd::loadTollgateInfo() {
    _title->setString("");
    const MissionLayout* layout = mission();
    if (!layout || !_stage) return;
    _title->setString(layout->title);
    _roleExp->setString(fmt::format("{}", _stage->playerExp));
    _heroExp->setString(fmt::format("{}", _stage->wuJiangExp));
    _copper->setString(fmt::format("{}", _stage->tongBi));
    loadBossInfo();
    _desc->setString(_stage->explainText);
    loadResetInfo();
    loadGoodsInfo();
    loadCostInfo();
}

// Picks the enemy to present as boss from the card scenes. A key enemy is preferred, and one in a
// later scene replaces one from an earlier scene. Without any, the first enemy of the last scene
// that has enemies stands in. With scenes A (no key) and B (second enemy is key), B's second enemy
// is shown. If no card scene has enemies, the field scenes are searched instead.
void TollgateDetailWnd::loadBossInfo() {
    const CardBattlePlayerDef* boss = nullptr;
    const CardBattlePlayerDef* first = nullptr;
    for (const auto& scene : _stage->cardScenes) {
        const std::vector<CardBattlePlayerDef*> enemies = scene->heroesOfTeam(kEnemyTeam);
        if (enemies.empty()) continue;
        first = enemies.front();
        for (const CardBattlePlayerDef* enemy : enemies)
            if (enemy->isKey) {
                boss = enemy;
                break;
            }
    }
    if (!boss) boss = first;
    if (!boss) return loadFieldBossInfo();
    // A missing picture still shows this stage's boss by name and level, over the fallback picture.
    const std::string id = boss->hero.heroId;
    std::string picture = fmt::format("{}1.png", id);
    // The anchor is looked up under the picture's name without its ending and is set only when the
    // sprite exists. Id "x" gives the picture "x1.png" and the anchor key "x1".
    if (GameTools::checkSpriteName(picture)) {
        const auto [ax, ay] =
            cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(fmt::format("{}1", id));
        _bossImage->setAnchorPoint({ax, ay});
    }
    _bossImage->loadTexture(picture);
    _bossName->setString(boss->name);
    PveCaptureManager::getInstance()->setEnemyHeroName(boss->name);
    _bossLevel->setString(fmt::format("{}", boss->hero.level));
}

// A stage fought on the field names its enemies in its real-time scenes; their ids end with the figure.
void TollgateDetailWnd::loadFieldBossInfo() {
    const BattlePlayerDef* boss = nullptr;
    for (const auto& scene : _stage->scenes) {
        // Once a key enemy is found the later scenes are skipped, so here the first key enemy
        // wins. An ordinary enemy of the capturable team is kept only until a key one turns up.
        if (!scene || (boss && boss->isKey)) continue;
        for (const BattlePlayerDef& enemy : scene->players)
            if (enemy.team == TeamCapturable && (!boss || enemy.isKey)) {
                boss = &enemy;
                if (enemy.isKey) break;
            }
    }
    // With no enemy found the figure is empty, and the name and level are blanked below, so
    // nothing of the previous stage's boss stays in the labels.
    const std::string figure = boss ? boss->hero.id : std::string();
    std::string picture = figure + ".png";
    if (GameTools::checkSpriteName(picture)) {
        const auto [ax, ay] = cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(figure);
        _bossImage->setAnchorPoint({ax, ay});
    }
    _bossImage->loadTexture(picture);
    _bossName->setString(boss ? boss->name : "");
    _bossLevel->setString(boss ? fmt::format("{}", boss->hero.level) : "");
}

// Works out the fights left and switches between the two faces of the window: challenge and sweep
// while fights remain, the reset button once they are used up. With a limit of 3 and 1 fight done
// it shows 2 in green; after 3 fights it shows 0 in red with the reset button and its price.
void TollgateDetailWnd::loadResetInfo() {
    const MissionLayout* layout = mission();
    if (!layout) return;
    PveScoreRecord* record = PveScoreRecord::getInstance();
    const int left = layout->challengeLimit - record->getFightTimes(_chapter, _mission);
    _fightsLeft->setString(fmt::format("{}", left));
    _fightsLeft->setTextColor(left > 0 ? kGreen : kRed);
    _reset->setVisible(left <= 0);
    _challenge->setVisible(left > 0);
    _sweep->setVisible(left > 0);
    if (left > 0) return;
    const ResetAndCostCfg* costs = ResetAndCostCfg::getInstance();
    const int resets = record->getResetTimes(_chapter, _mission);
    // Once the highest number of resets for this stage type is reached, the button stays in sight
    // but is disabled.
    _reset->setEnabled(resets < costs->getMaxResetTimes(layout->gqType));
    // Prices go by the number of the reset about to be bought, hence the plus one: after 2 resets
    // the price of the third is shown. onBtnReset works it out the same way, and the two must
    // agree, or the player is asked for another sum than the one shown.
    const int cost = costs->getResetCost(layout->gqType, resets + 1);
    _resetCost->setString(fmt::format("{}", cost));
    _resetCost->setTextColor(userInfo().getMoneyAmout(kMoneyIngots) < cost ? kRed : kGreen);
}

void TollgateDetailWnd::loadGoodsInfo() {
    // All frames are hidden first because they are reused from stage to stage. With 2 gains after
    // a stage with 4, the last two would otherwise keep the old rewards.
    for (Reward& reward : _rewards)
        reward.frame->setVisible(false);
    const cscommon::csGoodsCfg* goods = cscommon::csGoodsCfg::getInstance();
    // Stops at the shorter of the two lists: gains beyond the fourth get no frame.
    for (size_t i = 0; i < _rewards.size() && i < _stage->gains.size(); ++i) {
        const std::string& id = _stage->gains[i].id;
        Reward& reward = _rewards[i];
        reward.frame->setUserObject(nullptr);
        reward.image->loadTexture(GameTools::checkedSpriteName(id + ".png"));
        UICommonInterface::correctGoodSize(reward.image, kGoodsSize);
        std::string name = goods->getGoodsName(id);
        const int type = GameTools::getGoodsTypeByGoodsId(id);
        // Puts the part in brackets on a second line if the name is longer than 15 bytes, or at
        // any length for equipment. "Iron Sword (Rare)" has 17 bytes, so the break goes in before
        // the bracket at position 11. The length is in bytes, so names in multi-byte characters
        // reach the limit with fewer characters.
        if (const size_t paren = name.find('(');
            paren != std::string::npos && (name.size() > kBreakNameAt || type == GameTools::GoodsEquip))
            name.insert(paren, 1, '\n');
        reward.name->setString(name);
        reward.frame->setVisible(true);
        UICommonInterface::setImgBgOfGoods(type == GameTools::GoodsEquip ? 3 : goods->getGoodsPinJie(id),
                                           reward.frame, type);
    }
}

void TollgateDetailWnd::loadCostInfo() {
    // Role and backpack notices can arrive before a stage has been picked.
    if (!_stage) return;
    _tickets->setString("1");
    _tickets->setTextColor(sweepTickets() > 0 ? kGreen : kRed);
    const bool enough = userInfo().getManual() >= _stage->liangCao;
    for (eng::Text* text : {_sweepStamina, _stamina}) {
        text->setString(fmt::format("{}", _stage->liangCao));
        text->setTextColor(enough ? kGreen : kRed);
    }
    // Sweeping needs the full three stars. The button is greyed without them and takes no touches;
    // with them this call also turns its touch back on after a sweep has switched it off.
    const bool threeStars = PveScoreRecord::getInstance()->getScoreFromMem(_chapter, _mission) >= kMaxStars;
    if (threeStars) {
        GrayShader::resumeFromGray(_sweep);
    } else {
        GrayShader::convertToGray(_sweep);
    }
    _sweep->setTouchEnabled(threeStars);
}

// Hiding takes effect at once and takes the window off the list of shown UI types. Showing grows
// it from nothing to full size in 0.3 seconds, with a slight overshoot, and registers the type
// only when that has finished.
void TollgateDetailWnd::setVisible(bool visible) {
    WndBase::setVisible(visible);
    _desc->setVisible(visible);
    if (!visible) {
        UIShowMgr::getInstance()->removeUIType(UIShowType::TollgateDetail, this, true);
        return;
    }
    setScale(0);
    runAction(eng::Sequence::create(
        {eng::easeBackOut(eng::ScaleTo::create(kOpenSeconds, 1.0f)), eng::Call::create([this] {
             UIShowMgr::getInstance()->setCurUIType(UIShowType::TollgateDetail, this, true);
         })}));
}

void TollgateDetailWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _challenge) {
        // Touch goes off right away so that a second press during the burst cannot send the
        // challenge twice. Failure of the wait, a refused begin, an accepted one or closing the
        // window turns it on again.
        _challenge->setTouchEnabled(false);
        UICommonInterface::playEffectOfClickTollgateOrLabel();
        WaitingFor::show({.owner = this,
                          .success = DataChange::PveBeginAccepted,
                          .failure = DataChange::ConditionFailed,
                          .onFailure = [this] { _challenge->setTouchEnabled(true); }});
        // The challenge goes out once the button's burst has played.
        playBurst(_challenge, [this] { onBtnChallenge(); });
    } else if (widget == _sweep) {
        UICommonInterface::playEffectOfClickTollgateOrLabel();
        // The level has to be noted before the sweep pays out experience: BattleEndShowByTouch
        // compares it with the current level to decide whether to show a level-up.
        PveBattleStatistics::getInstance()->initPreRoleLev(userInfo().level);
        playBurst(_sweep, {});
    } else if (widget == _close) {
        UICommonInterface::playEffectOfClickTollgateOrLabel();
    }
}

// The challenge button is missing here on purpose: its action was already set off by onTouchBegan
// and follows the burst.
void TollgateDetailWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _close || widget == _root) return onBtnClose();
    if (widget == _reset) return onBtnReset();
    if (widget == _sweep) return onBtnSweep();
}

// Checks the fights left, then stamina, then the chosen hero, and shows a tip for the first that
// fails. The checks run after the burst, on the values of that moment. When the message is sent
// the function returns early, leaving the wait from onTouchBegan to end with the server's answer.
void TollgateDetailWnd::onBtnChallenge() {
    const MissionLayout* layout = mission();
    if (layout && _stage) {
        if (PveScoreRecord::getInstance()->getFightTimes(_chapter, _mission) >= layout->challengeLimit) {
            pvetips::show(pvetips::kNoFightsLeft);
        } else if (userInfo().getManual() < _stage->liangCao) {
            pvetips::show(pvetips::kNoStamina);
        } else if (!wuJiangManager().getPVEWuJiang()) {
            pvetips::show(pvetips::kNoPveHero);
        } else {
            _sweeping = false;
            PveDataInteract::getInstance()->sendPveBeginMsg(_chapter, _mission);
            return;
        }
    }
    // Every refusal ends the wait and gives the button back.
    DataChangeNotification::getInstance()->notification(DataChange::ConditionFailed);
}

void TollgateDetailWnd::onHandleBeginSucc() {
    // The same notice answers a begin sent for a replay from BattleEndShowByTouch, so a hidden
    // window must not start a stage because of it.
    if (_sweeping || !_stage || !isVisible()) return;
    _challenge->setTouchEnabled(true);
    pvebattle::startCardStage(_chapter, _mission);
}

void TollgateDetailWnd::onBtnSweep() {
    TollgateManager::getInstance()->setCurTollgateIndex(_chapter, _mission);
    const MissionLayout* layout = mission();
    if (!layout || !_stage) return;
    PveScoreRecord* record = PveScoreRecord::getInstance();
    if (record->getFightTimes(_chapter, _mission) >= layout->challengeLimit)
        return pvetips::show(pvetips::kNoFightsLeft);
    if (record->getScoreFromMem(_chapter, _mission) < kMaxStars)
        return pvetips::show(pvetips::kNotThreeStars);
    // Fights and stars were refused with a tip above. A lack of tickets or stamina goes on to the
    // FailSweep window instead, since the player can do something about those.
    if (sweepTickets() > 0 && userInfo().getManual() >= _stage->liangCao) {
        // The flag must be set before the request goes out, or the result would be ignored by the
        // listener in init. The hero's level and attributes are also noted now, while they are
        // still those from before the sweep.
        _sweeping = true;
        if (const WuJiangInfo* hero = wuJiangManager().getPVEWuJiang())
            PveBattleStatistics::getInstance()->initPreHeroInfo(hero->level, hero->attribute);
        PveBattleStatistics::getInstance()->setCurMissionIdx(_chapter, _mission);
        CardWinLayer::prepareSweepTeams(*_stage);
        BehaviorRecordInteract::getInstance()->sendBehavior(kSweepBehaviour, "");
        WaitingFor::show({.owner = this, .success = DataChange::PveResultReceived});
        PveDataInteract::getInstance()->sendSweep(_chapter, _mission, 1);
        // Stays off until loadCostInfo runs again, which keeps one press from spending two
        // tickets.
        _sweep->setTouchEnabled(false);
        return;
    }
    UICommonInterface::playEffectOnFailStrengthOrAdvance();
    if (eng::Ptr<FailSweep> why = FailSweep::create(_chapter, _mission)) {
        // Added beside this window, one step higher, so that it covers it.
        getParent()->addChild(why, getLocalZOrder() + 1);
        why->open();
    }
}

void TollgateDetailWnd::onHandleBeginFail() {
    _challenge->setTouchEnabled(true);
}

// A sweep that failed keeps its button off until the cost line is refreshed.
void TollgateDetailWnd::onHandleSweepFail() {
    _sweep->setTouchEnabled(false);
}

void TollgateDetailWnd::onHandleResetSucc() {
    _reset->setTouchEnabled(true);
}

void TollgateDetailWnd::onHandleResetFail() {
    _reset->setTouchEnabled(true);
}

void TollgateDetailWnd::onHandleSweepSucc() {
    PveBattleStatistics::getInstance()->setPveChapterType(PveChapterType::SweepResult);
    BattleWinLayer::createByType(PveChapterType::SweepResult);
    // The sweep has used up a fight, a ticket and stamina. With the last fight gone, loadResetInfo
    // swaps the sweep button for the reset button.
    loadResetInfo();
    loadCostInfo();
}

void TollgateDetailWnd::onBtnReset() {
    const MissionLayout* layout = mission();
    if (!layout) return;
    const int resets = PveScoreRecord::getInstance()->getResetTimes(_chapter, _mission);
    const ResetAndCostCfg* costs = ResetAndCostCfg::getInstance();
    const int cost = costs->getResetCost(layout->gqType, resets + 1);
    if (userInfo().getMoneyAmout(kMoneyIngots) < cost) return pvetips::showTip(pvetips::kNoIngots);
    eng::Ptr<PveResetWnd> ask = PveResetWnd::create();
    if (!ask) return;
    // Passes the resets still open before this one: with at most 5 and 2 used, the window says 3.
    ask->setResetInfo(cost, costs->getMaxResetTimes(layout->gqType) - resets);
    ask->setCallBack(
        [this] {
            // Only a confirmed reset is sent. The button is then off until the server accepts or
            // refuses, and both handlers turn it on again.
            PveDataInteract::getInstance()->sendResetMission(_chapter, _mission);
            _reset->setTouchEnabled(false);
        },
        {});
    getParent()->addChild(ask, getLocalZOrder() + 1);
    ask->open();
}

void TollgateDetailWnd::onBtnClose() {
    setVisible(false);
    if (ChapterScene* scene = ChapterScene::getInstance()) scene->setState(ChapterScene::ShowingDetail);
    // The window is hidden and not destroyed, so the button must be usable for the next stage it
    // shows.
    _challenge->setTouchEnabled(true);
}
