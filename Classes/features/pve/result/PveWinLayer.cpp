/*
 * Builds the whole page in one pass from init: bind the widgets, find out whether the hero rose a
 * level, place the buttons, then start the counting numbers and list the goods. The level-up
 * question comes first because banner, stars and buttons take their height from its answer through
 * raise(). The same class serves as the sweep's result, which has no victory sound, banner or
 * stars. Touches on continue and again lead off the page, and _leaving lets only the first of them
 * through.
 */
#include "features/pve/result/PveWinLayer.h"

#include <fmt/format.h>

#include "battle/stats/PveBattleStatistics.h"
#include "core/PveScoreRecord.h"
#include "data/UserInfoAccess.h"
#include "data/capture/PveCaptureManager.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/stage/TollgateInfo.h"
#include "data/stage/TollgateManager.h"
#include "data/tables/ChapterTables.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "features/pve/PveDataInteract.h"
#include "features/pve/PveTips.h"
#include "features/pve/chapter/FailSweep.h"
#include "features/pve/result/BattleEndShowByTouch.h"
#include "features/pve/result/WinLayerRules.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/UIText.h"
#include "ui/goods/GoodIntro_common.h"
#include "ui/widgets/NumGrowth.h"

namespace {
constexpr int kTextSweepAgain = 49;
constexpr int kTextFightAgain = 50;
// The first two are shares of the window's height, to which raise() is added: on a screen 1000
// high without a level-up the banner stands at 600 + 200 = 800 and the stars at 850.
constexpr float kBannerHeight = 0.6f, kStarHeight = 0.65f, kNoLevelUpRaise = 200;
constexpr int kBannerZ = 500000;
constexpr float kCountDelay = 0.5f;
constexpr float kLeaveDelay = 0.01f;
constexpr float kHeroPictureDrop = 230;
constexpr float kUpGradeSpeed = 1.5f;
constexpr float kArrowScale = 0.6f;
constexpr float kPercent = 100;
constexpr float kIngotLiftRows = 1.3f;
constexpr int kThreeStars = 3;
constexpr const char* kSweepTicket = "dj_saoDang";

// The six attributes of the level-up panel, by row key: attack, defence, blood, agility times 100,
// launch power and steering times 100.
int attributeOf(const cscommon::WuJiangAttribute& a, int key) {
    // The cast drops the decimals, so a value going from 120.2 to 120.9 counts as unchanged. Times
    // 100 keeps two decimals of the small values: 0.25 becomes 25.
    switch (key) {
    case 1:
        return static_cast<int>(a.data.gong.value);
    case 2:
        return static_cast<int>(a.data.fang.value);
    case 3:
        return static_cast<int>(a.data.xue.value);
    case 4:
        return static_cast<int>(a.data.minjie.value * 100);
    case 5:
        return static_cast<int>(a.rigid.power.value);
    case 6:
        return static_cast<int>(a.rigid.steering.value * 100);
    // An unknown key yields 0 both before and after, which loadHeroInfo treats as no growth.
    default:
        return 0;
    }
}

const WuJiangInfo* pveHero() {
    return wuJiangManager().getPVEWuJiang();
}
} // namespace

PveWinLayer::~PveWinLayer() = default;

bool PveWinLayer::init() {
    if (!bindWidgets()) return false;
    // Has to be set before onShow, since correctUi measures its shifts in rows of this height.
    _cellHeight = _rowModel->getContentSize().height;
    const bool sweep = _mode == PveChapterType::SweepResult;
    _againLabel->setString(uitext::get(sweep ? kTextSweepAgain : kTextFightAgain));
    if (!sweep) eng::AudioEngine::getInstance()->playEffect("Level_Up.ogg", false, 1.0f, 0, 1.0f);
    onShow();
    PveCaptureManager* capture = PveCaptureManager::getInstance();
    // The request goes out only when a capture was under way and succeeded. The capture is cleared
    // in either case, so the next page cannot report the same hero again.
    if (!capture->getCaptureHeroId().empty() && capture->getIsSuccGetHero())
        PveCaptureInteract::getInstance()->sendGetNewHeroId(capture->getCaptureHeroId());
    capture->clearCurTollgateCaptureHero();
    return true;
}

// The extra height of banner, stars and buttons when the hero did not rise a level. It is
// meaningful only after onShow has set _heroLevelled.
float PveWinLayer::raise() const {
    return _heroLevelled ? 0 : kNoLevelUpRaise;
}

void PveWinLayer::onShow() {
    if (isHeroUpGrade()) {
        _heroLevelled = true;
        loadHeroInfo();
        showUpGradeAnm();
        _heroPanel->setVisible(true);
    }
    // The stars hang on the end of the banner's first clip, so skipping the banner for a sweep
    // skips them too.
    if (_mode != PveChapterType::SweepResult) showWinAnm();
    correctUi();
    showGainDetail();
}

void PveWinLayer::showWinAnm() {
    const eng::Size size = eng::Director::get().getWinSize();
    eng::Ptr<eng::Node> banner = eng::EffectLoader::load("tx_chengGongTongGuan.csb");
    eng::Timeline* timeline = banner ? eng::EffectLoader::timelineOf(banner.get()) : nullptr;
    if (!timeline) return;
    banner->setPosition(size.width / 2, size.height * kBannerHeight + raise());
    addChild(banner, kBannerZ);
    timeline->play("animation_chengGongTongGuan1", false);
    timeline->setAnimationEndCallback("animation_chengGongTongGuan1", [this, timeline] {
        timeline->play("animation_chengGongTongGuan2", true);
        // The battle type comes from the battle statistics here, not from _mode; any type but
        // Chapter gets the banner without stars.
        if (PveBattleStatistics::getInstance()->getPveChapterType() == PveChapterType::Chapter)
            loadBattleScore();
    });
}

// Three empty stars, and over the first ones earned a star that lands one after the other.
void PveWinLayer::loadBattleScore() {
    const eng::Size size = eng::Director::get().getWinSize();
    _stars.show(this, size.width / 2, size.height * kStarHeight + raise(),
                PveBattleStatistics::getInstance()->getScore());
}

// Fits the page to the number of goods. The buttons and the divider start from their saved
// positions, but the ingot mark and the paper move from where they stand, so a second run would
// shift those two twice.
void PveWinLayer::correctUi() {
    const int goods = static_cast<int>(_gain.goods.size());
    const float offset = winrules::buttonLift(goods, _gain.ingots, _cellHeight);
    // With ingots but no goods the mark moves up by 1.3 rows: 130 for a row 100 high.
    if (goods == 0 && _gain.ingots > 0)
        _ingotMark->setPositionY(_ingotMark->getPositionY() + _cellHeight * kIngotLiftRows);
    for (eng::Node* node : {static_cast<eng::Node*>(_again), static_cast<eng::Node*>(_continue),
                            static_cast<eng::Node*>(_divider)}) {
        const eng::Vec2 at = _saved[node];
        node->setPosition(at.x, at.y + offset + raise());
    }
    // The paper ends below the buttons, so the rows they rose into go with it.
    if (auto* sheet = findIn<eng::ImageView>(_paper, "Image_111_bg"); sheet && offset > 0) {
        // Reckoned for an anchor in the middle: the sheet loses offset in height and rises by half
        // of it, so its top edge stays put. A sheet 600 high centred at 300 with an offset of 100
        // becomes 500 high centred at 350: the top stays at 600 and the bottom goes from 0 to 100.
        const eng::Size size = sheet->getContentSize();
        sheet->setContentSize({size.width, size.height - offset});
        sheet->setPositionY(sheet->getPositionY() + offset / 2);
    }
    // Made visible only after everything has its final place.
    _again->setVisible(true);
    _continue->setVisible(true);
    _paper->setVisible(true);
}

void PveWinLayer::showGainDetail() {
    _roleExp->setString("0");
    _copper->setString("0");
    const WuJiangInfo* hero = pveHero();
    // Without a hero the role's experience and the copper stay at 0 and the goods are not listed.
    if (!hero) return;
    correctGoodsPos(0);
    // The counting starts after a delay and works on copies of the gain and of the widget
    // pointers, not on the members.
    const PveBattleGain gain = _gain;
    eng::Text* roleExp = _roleExp;
    eng::Text* copper = _copper;
    eng::Text* heroExp = _heroExp;
    runAction(eng::Sequence::create({eng::Delay::create(kCountDelay), eng::Call::create([=] {
                                         NumGrowth::showNumGrowth(roleExp, 0, gain.roleExp, 0.1f, -1);
                                         NumGrowth::showNumGrowth(copper, 0, gain.copper, 0, 1.5f);
                                         NumGrowth::showNumGrowth(heroExp, 0, gain.heroExp, 0, 1.5f);
                                     })}));
    _heroLevel->setString(fmt::format("{}", hero->level));
    const int need = GameTools::calculateExpNeedOfNextLevel(hero->level);
    // A need of 0 or less leaves nothing to divide by, and the bar is shown full. Otherwise 150
    // gained of 600 needed fills it to 25 percent.
    if (auto* bar = dynamic_cast<eng::LoadingBar*>(_expBar))
        bar->setPercent(need > 0
                            ? static_cast<float>(GameTools::calculateCurExpOfLevel(hero->level, hero->exp)) /
                                  need * kPercent
                            : kPercent);
    loadGoodsInfos();
}

// Fills the level-up panel. The new values are read from the hero, who must already carry the
// rise; the old attributes come from the snapshot that initPreHeroInfo stored earlier.
void PveWinLayer::loadHeroInfo() {
    const WuJiangInfo* hero = pveHero();
    if (!hero) return;
    const float midX = eng::Director::get().getWinSize().width / 2;
    const eng::Vec2 box = _saved[_heroLevelBox], picture = _saved[_heroPicture];
    // In the sweep's result the level box and the picture are centred across the screen, and the
    // picture hangs lower by kHeroPictureDrop. Both start from their saved positions.
    if (_mode == PveChapterType::SweepResult) {
        _heroLevelBox->setPosition(midX, box.y);
        _heroPicture->setPosition(midX, picture.y - kHeroPictureDrop);
    }
    _levelBefore->setString(fmt::format("{}", hero->level - 1));
    _levelAfter->setString(fmt::format("{}", hero->level));
    const cscommon::WuJiangAttribute before = PveBattleStatistics::getInstance()->getPreHeroAttr();
    for (auto& [key, row] : _attrRows) {
        const int was = attributeOf(before, key), now = attributeOf(hero->attribute, key);
        row.label->setString(fmt::format("{}", was));
        // Rows and arrows share their keys: a row without an arrow would get a null pointer here.
        eng::ImageView* arrow = _arrows[key];
        // An attribute that did not grow shows its old value alone, without arrow or running
        // number.
        if (now <= was) {
            arrow->setVisible(false);
            row.text->setVisible(false);
            continue;
        }
        eng::Text* text = row.text;
        // Captured by value, because the loop has moved on by the time the delayed call runs.
        runAction(eng::Sequence::create({eng::Delay::create(kCountDelay), eng::Call::create([text, was, now] {
                                             NumGrowth::showNumGrowth(text, was, now, 0.05f, -1);
                                         })}));
        // The arrow widget stays as a holder: its own picture is emptied and the animation is
        // placed at its centre.
        arrow->loadTexture(GameTools::kEmptyPicture);
        // The file's info is needed only while the armature is created, so it is taken out again
        // right after.
        eng::ArmatureDataManager::get().addArmatureFileInfo("tx_slShuZiZengJia.csb");
        eng::Ptr<eng::Armature> rise = eng::Armature::create("tx_slShuZiZengJia");
        eng::ArmatureDataManager::get().removeArmatureFileInfo("tx_slShuZiZengJia.csb");
        if (rise) {
            rise->setScale(kArrowScale);
            rise->setPosition(arrow->getContentSize().width / 2, arrow->getContentSize().height / 2);
            arrow->addChild(rise);
            rise->getAnimation()->playWithIndex(0);
        }
    }
    std::string shape = GameTools::getHeroShapeSpriteName(hero->id, hero->shape);
    GameTools::checkSpriteName(shape);
    _heroPicture->loadTexture(shape);
}

void PveWinLayer::showUpGradeAnm() {
    eng::ArmatureDataManager::get().addArmatureFileInfo("tx_shengJiNong.csb");
    eng::Ptr<eng::Armature> glow = eng::Armature::create("tx_shengJiNong");
    eng::ArmatureDataManager::get().removeArmatureFileInfo("tx_shengJiNong.csb");
    if (!glow) return;
    const eng::Size size = eng::Director::get().getWinSize();
    glow->setPosition(size.width / 2, size.height / 2);
    addChild(glow, kBannerZ);
    glow->getAnimation()->setSpeedScale(kUpGradeSpeed);
    // The glow takes itself off the page after one pass, whether its clip ends or would loop.
    glow->getAnimation()->setMovementEventCallFunc(
        [](eng::Armature* a, eng::MovementEventType type, const std::string&) {
            if (type == eng::MovementEventType::Complete || type == eng::MovementEventType::LoopComplete)
                a->removeFromParent();
        });
    glow->getAnimation()->playWithIndex(0);
}

// The buttons only click here and act on release; a filled goods cell shows its popup for as long
// as it is held.
void PveWinLayer::onTouchBegan(eng::Widget* widget) {
    if (widget == _continue || widget == _again) {
        playClickSound();
        return;
    }
    const int uid = goodsUidOf(widget);
    GoodIntro_common* intro = GoodIntro_common::getInstance();
    if (uid == 0 || !intro) return;
    // The popup is placed by the top edge of the list, not by the cell: a list whose lower edge is
    // at 200 and which is 180 high gives 380.
    const eng::Vec2 world = _list->convertToWorldSpace({0, 0});
    intro->showGoodIntroByUid(_root, uid, world.y + _list->getContentSize().height, {}, false);
}

// The again button bursts; once it has played out the stage is swept again and this page closes.
void PveWinLayer::sweepAgainAfterBurst() {
    eng::ArmatureDataManager::get().addArmatureFileInfo("tx_anNiuBaoDian.csb");
    eng::Ptr<eng::Armature> burst = eng::Armature::create("tx_anNiuBaoDian");
    eng::ArmatureDataManager::get().removeArmatureFileInfo("tx_anNiuBaoDian.csb");
    // Shared by both ways out, with and without the effect. The page is held weakly because it may
    // be gone before the burst has played out.
    auto then = [self = eng::WeakPtr<PveWinLayer>(this)] {
        PveWinLayer* layer = self.get();
        if (!layer) return;
        // Keeps the page alive until both calls have returned, even if closing drops the last
        // other reference.
        eng::Ptr<PveWinLayer> keep(layer);
        layer->onBtnSweep();
        layer->close(true);
    };
    // Without the effect there is no end to wait for, so the sweep starts at once.
    if (!burst) return then();
    burst->setPosition(_again->getContentSize().width / 2, _again->getContentSize().height / 2);
    _again->addChild(burst);
    burst->getAnimation()->setMovementEventCallFunc(
        [then](eng::Armature* a, eng::MovementEventType type, const std::string&) {
            if (type != eng::MovementEventType::Complete && type != eng::MovementEventType::LoopComplete)
                return;
            eng::Ptr<eng::Armature> keep(a); // the callback lives in the armature it removes
            a->removeFromParent();
            then();
        });
    burst->getAnimation()->playWithIndex(0);
}

// Checks in the order fights left, stars, then ticket and stamina; the first one not met decides
// what the player is told. The caller closes the page afterwards whatever the outcome.
void PveWinLayer::onBtnSweep() {
    const auto [chapter, mission] = TollgateManager::getInstance()->getCurMissionSequence();
    const MissionLayout* layout = ChapterCfg::getInstance()->getMission(chapter, mission);
    if (!layout) return;
    PveScoreRecord* record = PveScoreRecord::getInstance();
    // With a challengeLimit of 3, two fights done still pass and three are refused.
    if (record->getFightTimes(chapter, mission) >= layout->challengeLimit)
        return pvetips::show(pvetips::kNoFightsLeft);
    if (record->getScoreFromMem(chapter, mission) < kThreeStars)
        return pvetips::show(pvetips::kNotThreeStars);
    const GoodsInfo* ticket = backPack().getGoodsInfo(kSweepTicket, cscommon::GoodsProp);
    TollgateInfo* stage = TollgateManager::getInstance()->getTollgateInfoOrCreate(chapter, mission);
    if (!stage) return;
    // A ticket missing from the backpack counts the same as a count of 0.
    if (ticket && ticket->count > 0 && userInfo().getManual() >= stage->liangCao) {
        // The snapshot has to precede the request, so that the next result compares the hero with
        // his state before this sweep.
        if (const WuJiangInfo* hero = pveHero())
            PveBattleStatistics::getInstance()->initPreHeroInfo(hero->level, hero->attribute);
        PveDataInteract::getInstance()->sendSweep(chapter, mission, 1);
        return;
    }
    // Reached when the ticket or the stamina is short. The explanation goes on the scene, not on
    // this page, because the page is about to close; its order of one more than kZOrder puts it
    // above.
    UICommonInterface::playEffectOnFailStrengthOrAdvance();
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (eng::Ptr<FailSweep> why = scene ? FailSweep::create(chapter, mission) : nullptr) {
        scene->addChild(why, kZOrder + 1);
        why->open();
    }
}

void PveWinLayer::onTouchEnded(eng::Widget* widget) {
    // Runs on each release, whatever was touched, so the snapshot holds the hero as he leaves this
    // page for the next fight or sweep.
    if (const WuJiangInfo* hero = pveHero())
        PveBattleStatistics::getInstance()->initPreHeroInfo(hero->level, hero->attribute);
    if (goodsUidOf(widget) != 0) {
        if (GoodIntro_common* intro = GoodIntro_common::getInstance()) intro->hide();
    } else if (!_leaving && widget == _continue) {
        // Never set back, so after the first touch on continue or again the other button is dead
        // as well.
        _leaving = true;
        BattleEndShowByTouch::showPlayed(BattleEndShowByTouch::Continue, this, kLeaveDelay);
    } else if (!_leaving && widget == _again && _mode == PveChapterType::SweepResult) {
        _leaving = true;
        // RoleUpGrade reads this as the level before, so it must be stored before the sweep can
        // raise the role.
        PveBattleStatistics::getInstance()->initPreRoleLev(userInfo().level);
        sweepAgainAfterBurst();
    } else if (!_leaving && widget == _again && _mode == PveChapterType::Chapter) {
        _leaving = true;
        BattleEndShowByTouch::showPlayed(BattleEndShowByTouch::Again, this, kLeaveDelay);
    }
    _heroLevelled = false;
}
