/*
 * Fills the result page once from its own copy of the battle's gain, then handles touches until
 * the page is left. init looks up the layout's widgets, and onShow runs the loaders over them in a
 * fixed order: heroes, goods, role, banner, stars, button position, reports. The loaders share
 * _gain, and the soul-stone step may add an entry to its goods that the slot placing and the
 * button position then count. Afterwards the touch handlers tell slots from buttons: a held slot
 * shows its goods' introduction, and a released button sets _leaving and starts the way out.
 */
#include "cardbattle/view/CardWinLayer.h"

#include <algorithm>
#include <cstdint>
#include <fmt/format.h>

#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardWinRules.h"
#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/capture/PveCaptureManager.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/stage/TollgateInfo.h"
#include "data/stage/TollgateManager.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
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
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "features/pve/result/BattleEndShowByTouch.h"
#include "features/pve/result/ResultGoodsSlot.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/UIText.h"

namespace {
constexpr int kTextSweepAgain = 49;
constexpr int kTextFightAgain = 50;
constexpr int kTextAtLevelCap = 98005;
constexpr std::uint8_t kSweepDimOpacity = 235;
constexpr int kBadgeAboveList = 8;
constexpr float kEffectSlowdown = 0.3f;
constexpr int kExpFrom = 0, kExpTo = 45, kUpFrom = 100, kUpTo = 145;
// Heights are shares of the window plus a fixed raise: in a window 1000 high the banner stands at
// 0.6 * 1000 + 300 = 900 and the stars at 0.7 * 1000 + 80 = 780.
constexpr float kBannerHeight = 0.6f, kBannerRaise = 300;
constexpr float kStarHeight = 0.7f, kStarRaise = 80;
constexpr int kBannerZ = 500002;
constexpr float kContinueDelay = 0.05f, kAgainDelay = 0.01f;
constexpr float kStoneRise = 720, kStoneRiseAfter = 1, kStoneRiseFor = 2, kStoneFadeAfter = 1.2f,
                kStoneFadeFor = 1.8f;
constexpr std::size_t kHeroIdAfter = 3; // "hs_" before the hero id of a soul stone
constexpr int kFirstKey = -9999;        // the stone of a hero not yet owned goes first
constexpr float kGoodsSide = 90;
constexpr int kReportedChapters = 2;
constexpr int kBehaviourBase = 11000;

std::string picture(std::string name) {
    GameTools::checkSpriteName(name);
    return name;
}

// The open-window entry: a sweep's page, or the victory of the mode that fought.
UIShowType uiShowTypeOf(PveChapterType type) {
    // The page's own type is tested first, since a sweep is told by the type the creator passed,
    // while the other entries depend on what the statistics hold. A mode without a case gets None.
    if (type == PveChapterType::SweepResult) return UIShowType::CardWinType4;
    switch (PveBattleStatistics::getInstance()->getPveChapterType()) {
    case PveChapterType::Chapter:
        return UIShowType::CardWin;
    case PveChapterType::BanditSuppression:
        return UIShowType::CardWinBandit;
    case PveChapterType::SweepResult:
        return UIShowType::CardWinType4;
    default:
        return UIShowType::None;
    }
}

int ownedStones(const std::string& goodsId) {
    return backPack().getGoodsAmount(goodsId, cscommon::GoodsSoulStone);
}
} // namespace

CardWinLayer::CardWinLayer(PveChapterType type) : WndBase(kLayout, Placement::ByCreator), _type(type) {}

// Binding comes before filling: onShow writes through the row, slot and label pointers set here
// without testing them, so these lookups have to stand above that call.
bool CardWinLayer::init() {
    // The assignment gives the page its own gain, so the soul-stone entry added later stays out of
    // the statistics.
    _gain = PveBattleStatistics::getInstance()->getBattleGain();
    _paper = find<eng::ImageView>("Image_886");
    _heroPanel = find<eng::ImageView>("Image_888");
    bindHeroRows();
    _level = find<eng::Text>("Text_13_1");
    _expBar = find<eng::LoadingBar>("ProgressBar_1");
    _expInLevel = find<eng::Text>("Label_15_3_0");
    _expToNext = find<eng::Text>("Label_15_5_0");
    _expGained = find<eng::Text>("Label_50_1");
    _copper = find<eng::Text>("Label_51_1");
    _list = find<eng::ListView>("ListView_1_0");
    _list->setTouchEnabled(false);
    _badge1 = find<eng::ImageView>("Image_1_0");
    _badge2 = find<eng::ImageView>("Image_2_0");
    // Both badges start hidden and sit 8 above the list's z-order, or the goods could cover them;
    // setGoodsShow reveals them by slot.
    for (eng::ImageView* badge : {_badge1, _badge2}) {
        badge->setVisible(false);
        badge->setLocalZOrder(_list->getLocalZOrder() + kBadgeAboveList);
    }
    _ingots = find<eng::ImageView>("Image_1_0_0");
    _ingots->setVisible(false);
    _ingotCount = findIn<eng::Text>(_ingots, "Text_1_0_0_3");
    _continue = find<eng::Button>("Button_53_suoXiao_0");
    _continue->setTag(kContinueTag);
    _again = find<eng::Button>("Button_52_suoXiao_0");
    _againLabel = findIn<eng::Text>(_again, "Text_52_1");
    _divider = find<eng::Widget>("Image_19");
    for (eng::Button* button : {_continue, _again}) {
        button->setVisible(true);
        listen(button);
    }
    _stonePanel = find<eng::ImageView>("Image_96");
    _stonePanel->setVisible(false);
    _stoneFrame = findIn<eng::ImageView>(_stonePanel, "Image_7_1");
    _stonePicture = findIn<eng::ImageView>(_stoneFrame, "Image_7_2");
    _stoneCount = findIn<eng::Text>(_stoneFrame, "Text_7_3");
    _stoneMissing = findIn<eng::Text>(_stonePanel, "Text_13");
    _againLabel->setString(
        uitext::get(_type == PveChapterType::SweepResult ? kTextSweepAgain : kTextFightAgain));
    // A sweep's result stands over the stage window, whose own title and buttons would show through the
    // dimming a battle's result gets: it is dimmed nearly away.
    if (_type == PveChapterType::SweepResult)
        if (auto* dim = find<eng::Panel>("0")) dim->setBackGroundColorOpacity(kSweepDimOpacity);
    bindGoodsSlots();
    // loadHeroInfo reads the hero registry, so when nothing has filled it the teams are built
    // here, before onShow. Teams already there are kept, because the levels they recorded are what
    // a level gained is measured against.
    if (_type == PveChapterType::SweepResult && !Card_BattleUserManager::existing())
        if (TollgateInfo* stage = TollgateManager::getInstance()->getCurTollgate()) prepareSweepTeams(*stage);
    onShow();
    setUIShowType(uiShowTypeOf(_type));
    if (TollgateInfo* stage = TollgateManager::getInstance()->getCurTollgate()) stage->resetCardSceneIndex();
    return true;
}

// Rows are named from 0, Image_5_0 to Image_5_5, and repeat the same child names, so each child is
// looked up inside its own row. The rows start hidden because loadHeroInfo shows only those it
// fills.
void CardWinLayer::bindHeroRows() {
    _heroPanel->setVisible(true);
    for (int i = 0; i < kHeroRows; ++i) {
        HeroRow& row = _heroes[i];
        row.row = find<eng::ImageView>(fmt::format("Image_5_{}", i));
        row.head = findIn<eng::ImageView>(row.row, "Image_6");
        row.frame = findIn<eng::ImageView>(row.row, "Image_6_0");
        row.name = findIn<eng::Text>(row.row, "Text_1");
        row.level = findIn<eng::Text>(row.row, "Text_1_0");
        row.exp = findIn<eng::Text>(row.row, "Text_1_1");
        row.mark = findIn<eng::ImageView>(row.row, "Image_7");
        for (eng::Node* node : {static_cast<eng::Node*>(row.row), static_cast<eng::Node*>(row.mark),
                                static_cast<eng::Node*>(row.exp), static_cast<eng::Node*>(row.level)})
            node->setVisible(false);
    }
}

// The template panel becomes the list's item model, the list is emptied and one fresh item is
// pushed; the slots must be bound inside that item, since it is the one on show.
void CardWinLayer::bindGoodsSlots() {
    eng::Widget* model = findIn<eng::Widget>(_list, "Panel_1");
    _list->setItemModel(model);
    _list->removeAllItems();
    _list->pushBackDefaultItem();
    eng::Widget* item = _list->getItem(0);
    for (int n = 1; n <= kGoodsSlots; ++n) {
        ResultGoodsSlot& slot = _slots[n - 1];
        slot.frame = findIn<eng::ImageView>(item, fmt::format("Image_{}", n));
        slot.picture = findIn<eng::ImageView>(slot.frame, fmt::format("Image_{}_1", n));
        slot.count = findIn<eng::Text>(slot.frame, fmt::format("Label_{}_2", n));
        slot.frame->setVisible(false);
        slot.frame->setTouchEnabled(true);
        listen(slot.frame);
    }
}

// Goods come before the button position, which counts _gain.goods after loadSpecialSoulStone may
// have added to it.
void CardWinLayer::onShow() {
    loadHeroInfo();
    loadGoodsInfos();
    onShowRoleInfo();
    ShowWinAnm();
    loadBattleScore();
    onShowButtonPosition();
    sendReports();
}

// The heroes the player fought with, in formation order, each with the experience this stage gave him;
// a hero who rose a level wears the mark and plays the level-up word beside his head.
void CardWinLayer::loadHeroInfo() {
    Card_BattleUserManager* teams = Card_BattleUserManager::existing();
    _CARD_BATTLE_PLAY_INFO* own = teams ? teams->selfTeam() : nullptr;
    bool anyLevelled = false;
    int next = 0;
    if (own) {
        // Keying again by uid makes the rows follow ascending uid, whatever the position keys;
        // empty positions drop out, and of two heroes with one uid the later position stays.
        std::map<int, _CARD_BATTLE_HERO_INFO*> byUid;
        for (const auto& [position, hero] : own->heroes)
            if (hero) byUid[hero->uid] = hero;
        for (const auto& [uid, hero] : byUid) {
            if (next >= kHeroRows) break;
            const WuJiangInfo* owned = wuJiangManager().getWuJiangById(hero->heroId);
            // A hero missing from the player's own list takes no row, because next only moves on
            // past this test.
            if (!owned) continue;
            HeroRow& row = _heroes[next++];
            row.row->setVisible(true);
            row.name->setString(owned->name);
            UICommonInterface::setImgBgOfGoods(owned->grade, row.frame, cscommon::GoodsNone);
            row.head->loadTexture(picture(GameTools::getHeroHeaderName(hero->heroId, owned->shape)));
            row.level->setString(fmt::format("Lv {}", owned->level));
            row.level->setVisible(true);
            // Every row tells what the stage gave its hero; one who stands at the lord's level can gain no
            // more, and says so rather than showing nothing.
            const auto gained = _gain.heroExps.find(hero->heroId);
            // A hero missing from heroExps counts as 0. At role level 30, a level 30 hero with 0
            // reads the level-cap text, and a level 20 hero with 0 reads "+0 exp".
            const int exp = gained != _gain.heroExps.end() ? gained->second : 0;
            row.exp->setString(exp <= 0 && owned->level >= userInfo().level ? uitext::get(kTextAtLevelCap)
                                                                            : fmt::format("+{} exp", exp));
            row.exp->setVisible(true);
            // hero->level comes from the team record and owned->level from the player's list as it
            // is now: 12 against 13 counts as a level gained.
            const bool levelled = hero->level < owned->level;
            anyLevelled = anyLevelled || levelled;
            row.mark->setVisible(levelled);
            eng::Ptr<eng::Node> effect = eng::EffectLoader::load("tx_zhanDouJieSuanZiShengJiJingYan.csb");
            eng::Timeline* timeline = effect ? eng::EffectLoader::timelineOf(effect.get()) : nullptr;
            if (!timeline) continue;
            effect->setPosition(row.head->getContentSize().width, row.head->getContentSize().height / 2);
            row.head->addChild(effect);
            timeline->setTimeSpeed(1.0f - kEffectSlowdown);
            eng::Node* holder = effect.get();
            const char* clip = levelled ? "animation_up" : "animation_exp";
            // The range is started looping, but the callbacks below empty the holder, so the word
            // goes away after its first pass.
            timeline->gotoFrameAndPlay(levelled ? kUpFrom : kExpFrom, levelled ? kUpTo : kExpTo, true);
            timeline->setAnimationEndCallback(clip, [holder] { holder->removeAllChildren(); });
            timeline->setLastFrameCallFunc([holder] { holder->removeAllChildren(); });
        }
    }
    // A page without heroes (a sweep with no formation) keeps no empty frame.
    _heroPanel->setVisible(next > 0);
    if (anyLevelled) eng::AudioEngine::getInstance()->playEffect("Level_Up.ogg", false, 1, 0, 1);
}

void CardWinLayer::loadGoodsInfos() {
    if (_gain.ingots >= 1) {
        _ingotCount->setString(fmt::format("x{}", _gain.ingots));
        _ingots->setVisible(true);
        eng::Ptr<eng::Node> ring = eng::EffectLoader::load("tx_shouTongGuangQuan.csb");
        if (eng::Timeline* timeline = ring ? eng::EffectLoader::timelineOf(ring.get()) : nullptr) {
            ring->setPosition(_ingots->getContentSize().width / 2, _ingots->getContentSize().height / 2);
            _ingots->addChild(ring);
            timeline->gotoFrameAndPlay(0, true);
        }
    }
    // Has to run before placeGoods, because it may put a stone into _gain.goods under a key that
    // the ordered map visits first.
    loadSpecialSoulStone();
    // The gain names goods by backpack uid, so the lambda turns each into a goods id; one the
    // backpack does not know gives nullopt and placeGoods passes it over.
    const auto slots = cardwin::placeGoods(_gain.goods, _gain.ingots >= 1,
                                           [](std::int32_t uid) -> std::optional<std::string> {
                                               if (const GoodsInfo* goods = backPack().getGoodsInfo(uid))
                                                   return goods->id;
                                               return std::nullopt;
                                           });
    for (const cardwin::GoodsSlot& placed : slots)
        setGoodsShow(_slots[placed.slot - 1], placed.goodsId, placed.count, placed.uid);
    _filled = static_cast<int>(slots.size());
}

// A named soul stone: of an owned hero it shows its own panel with what the next star still needs, which
// then rises and fades; of a hero not yet owned it goes first among the goods.
void CardWinLayer::loadSpecialSoulStone() {
    const std::string& id = _gain.specialSoulStoneId;
    const int count = _gain.specialSoulStoneCount;
    const auto* goods = cscommon::csGoodsCfg::getInstance();
    // Nothing is shown when no stone was won, the id is not in the goods table, or the goods are
    // of another type.
    if (count <= 0 || !goods->getGoodsInfo(id) ||
        cscommon::csGoodsCfg::getGoodsTypeByGoodsId(id) != cscommon::GoodsSoulStone)
        return;
    const std::string heroId = id.size() > kHeroIdAfter ? id.substr(kHeroIdAfter) : std::string();
    if (const WuJiangInfo* hero = wuJiangManager().getWuJiangById(heroId)) {
        UICommonInterface::setImgBgOfGoods(goods->getGoodsPinJie(id), _stoneFrame, cscommon::GoodsSoulStone);
        _stonePicture->loadTexture(picture(id + ".png"));
        _stoneCount->setString(fmt::format("{}", count));
        // The table's hunShi values are handled as running totals, so their difference is the
        // price of the next star. With 80 for the next star, 30 for this one, 20 own stones and 10
        // general ones, 80 - 30 - 20 - 10 = 20 are missing. Where the table has no next star, next
        // is null, counts as 0 and the result ends at 0 missing.
        const auto& advance = cscommon::csHeroCfg::getInstance()->advance;
        const auto* next = advance.getAdvanceCondition(hero->star + 1);
        const auto* now = advance.getAdvanceCondition(hero->star);
        const std::string general = goods->generalSoulStones().getGenHunShiId(hero->grade);
        _stoneMissing->setString(fmt::format(
            "{}", cardwin::soulStonesMissing(next ? next->hunShi : 0, now ? now->hunShi : 0, ownedStones(id),
                                             general.empty() ? 0 : ownedStones(general))));
        _stonePanel->setVisible(true);
        _stonePanel->runAction(eng::Parallel::create(
            {eng::Sequence::create(
                 {eng::Delay::create(kStoneRiseAfter),
                  eng::Ease::create(eng::EaseKind::In, eng::MoveBy::create(kStoneRiseFor, {0, kStoneRise}))}),
             eng::Sequence::create(
                 {eng::Delay::create(kStoneFadeAfter), eng::FadeTo::create(kStoneFadeFor, 0)})}));
        return;
    }
    // The slot needs a backpack uid, so a stone the backpack does not hold is not listed. The
    // other goods keep their keys, and kFirstKey sorts ahead of them as long as those stay above
    // -9999.
    if (const GoodsInfo* held = backPack().getGoodsInfo(id, cscommon::GoodsSoulStone))
        _gain.goods[kFirstKey] = {held->uid, count};
}

// resultgoods::fill does the common part first; the soul-stone branch then replaces the frame
// picture and the size, so it has to come after it.
void CardWinLayer::setGoodsShow(ResultGoodsSlot& slot, const std::string& goodsId, int count, int uid) {
    const auto* goods = cscommon::csGoodsCfg::getInstance();
    const int type = cscommon::csGoodsCfg::getGoodsTypeByGoodsId(goodsId);
    resultgoods::fill(slot, goodsId, fmt::format("{}", count), uid);
    if (type == cscommon::GoodsSoulStone) {
        // A soul stone has no grade frame of its own: its picture fills the slot and shimmers.
        slot.frame->loadTexture("page/general/xuiWPK" + std::to_string(goods->getGoodsPinJie(goodsId)) +
                                ".png");
        // The picture stops following its texture's size before the fixed 90 by 90 is set; the
        // shimmer's place at 45, 45 is the middle of that square.
        slot.picture->ignoreContentAdaptWithSize(false);
        slot.picture->setContentSize({kGoodsSide, kGoodsSide});
        eng::ArmatureDataManager::get().addArmatureFileInfo("tx_hsHuoDe.csb");
        if (eng::Ptr<eng::Armature> shimmer = eng::Armature::create("tx_hsHuoDe")) {
            shimmer->setPosition(kGoodsSide / 2, kGoodsSide / 2);
            slot.picture->addChild(shimmer);
            shimmer->getAnimation()->playWithIndex(0);
        }
        // The slot's number comes from its distance to the start of _slots, so slot must be an
        // element of that array: _slots[1] gives 2. showsGeneralBadge accepts only 1 and 2, which
        // is why a number other than 1 can mean the second badge.
        const int number = static_cast<int>(&slot - _slots.data()) + 1;
        if (cardwin::showsGeneralBadge(goodsId, number)) (number == 1 ? _badge1 : _badge2)->setVisible(true);
        return;
    }
    UICommonInterface::correctGoodSize(slot.picture, kGoodsSide);
}

void CardWinLayer::onShowRoleInfo() {
    const UserInfo& role = userInfo();
    _level->setString(fmt::format("{}", role.level));
    _level->setVisible(true);
    _expGained->setString(fmt::format("+{}", _gain.roleExp));
    _copper->setString(fmt::format("+{}", _gain.copper));
    _expToNext->setString(fmt::format("{}", GameTools::calculateRoleExpNeedOfNextLevel(role.level)));
    _expInLevel->setString(
        fmt::format("{}", std::max(0, GameTools::calculateRoleCurExpOfLevel(role.level, role.exp))));
    if (auto* bar = dynamic_cast<eng::LoadingBar*>(_expBar))
        bar->setPercent(GameTools::calculateRoleExpPercentOfLevel(role.level, role.exp) * 100);
    for (eng::Node* node : {static_cast<eng::Node*>(_expToNext), static_cast<eng::Node*>(_expInLevel),
                            static_cast<eng::Node*>(_expBar)})
        node->setVisible(true);
}

void CardWinLayer::ShowWinAnm() {
    const eng::Size size = eng::Director::get().getWinSize();
    eng::Ptr<eng::Node> banner = eng::EffectLoader::load("tx_chengGongTongGuan.csb");
    eng::Timeline* timeline = banner ? eng::EffectLoader::timelineOf(banner.get()) : nullptr;
    if (!timeline) return;
    banner->setPosition(size.width * 0.5f, size.height * kBannerHeight + kBannerRaise);
    addChild(banner, kBannerZ);
    timeline->play("animation_chengGongTongGuan1", false);
    // The opening clip plays once and its end starts the second one, which loops from then on.
    timeline->setAnimationEndCallback("animation_chengGongTongGuan1",
                                      [timeline] { timeline->play("animation_chengGongTongGuan2", true); });
}

void CardWinLayer::loadBattleScore() {
    const int score = PveBattleStatistics::getInstance()->getScore();
    if (score <= 0) return;
    const eng::Size size = eng::Director::get().getWinSize();
    _stars.show(this, size.width * 0.5f, size.height * kStarHeight + kStarRaise, score);
}

void CardWinLayer::onShowButtonPosition() {
    if (!cardwin::buttonsRise(_gain.ingots, _gain.goods.size())) return;
    // The raise is added to the present position, so a second call on the same page would lift the
    // buttons twice.
    for (eng::Node* node : {static_cast<eng::Node*>(_continue), static_cast<eng::Node*>(_again),
                            static_cast<eng::Node*>(_divider)})
        node->setPositionY(node->getPositionY() + cardwin::kButtonRise);
    // The paper ends below the buttons, so the empty second row of spoils goes with it.
    const eng::Size paper = _paper->getContentSize();
    _paper->setContentSize({paper.width, paper.height - cardwin::kButtonRise});
}

void CardWinLayer::sendReports() {
    PveCaptureManager* capture = PveCaptureManager::getInstance();
    if (!capture->getCaptureHeroId().empty() && capture->getIsSuccGetHero()) {
        PveCaptureInteract::getInstance()->sendGetNewHeroId(capture->getCaptureHeroId());
        capture->clearSetInfo();
    }
    const auto [chapter, mission] = TollgateManager::getInstance()->getCurMissionSequence();
    // Only chapters 1 and 2 are reported, as 11000 + 100 * chapter + mission: chapter 2, mission 5
    // sends 11205.
    if (chapter >= 1 && chapter <= kReportedChapters)
        BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviourBase + 100 * chapter + mission);
}

void CardWinLayer::playBurst(eng::Widget* button) {
    eng::ArmatureDataManager::get().addArmatureFileInfo("tx_anNiuBaoDian.csb");
    eng::Ptr<eng::Armature> burst = eng::Armature::create("tx_anNiuBaoDian");
    eng::ArmatureDataManager::get().removeArmatureFileInfo("tx_anNiuBaoDian.csb");
    if (!burst) return;
    burst->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(burst);
    // The burst takes itself off the button when its movement completes, so repeated presses do
    // not pile up armatures.
    burst->getAnimation()->setMovementEventCallFunc(
        [](eng::Armature* a, eng::MovementEventType type, const std::string&) {
            if (type == eng::MovementEventType::Complete) a->removeFromParent();
        });
    burst->getAnimation()->playWithIndex(0);
}

const ResultGoodsSlot* CardWinLayer::slotOf(const eng::Widget* widget) const {
    return resultgoods::slotOf(_slots, widget);
}

void CardWinLayer::onTouchBegan(eng::Widget* widget) {
    if (widget == _continue || widget == _again) {
        playBurst(widget);
        playClickSound();
        return;
    }
    if (const ResultGoodsSlot* slot = slotOf(widget)) {
        // The list's origin in world space plus its height gives the list's upper edge, which the
        // introduction gets as its height on the scene.
        const eng::Vec2 world = _list->convertToWorldSpace({0, 0});
        resultgoods::showIntro(eng::Director::get().getRunningScene(), slot->uid,
                               world.y + _list->getContentSize().height);
    }
}

// A touch that is cancelled does not come through onTouchEnded, so the introduction has to be
// hidden here too.
void CardWinLayer::onTouchCanceled(eng::Widget* widget) {
    if (slotOf(widget)) resultgoods::hideIntro();
}

void CardWinLayer::onTouchEnded(eng::Widget* widget) {
    // Stands before the _leaving test, so an introduction still open is hidden even when a button
    // has already started the way out.
    if (slotOf(widget)) return resultgoods::hideIntro();
    // Nothing here sets _leaving back, so the first button released decides and later presses are
    // ignored.
    if (_leaving) return;
    const bool sweep = _type == PveChapterType::SweepResult;
    if (widget == _continue) {
        _leaving = true;
        if (sweep) leaveSweepResult();
        BattleEndShowByTouch::showPlayed(BattleEndShowByTouch::Continue, this, kContinueDelay);
        return;
    }
    if (widget != _again) return;
    _leaving = true;
    if (!sweep) {
        BattleEndShowByTouch::showPlayed(BattleEndShowByTouch::Again, this, kAgainDelay);
        return;
    }
    // The order matters: leaveSweepResult empties the hero registry and onBtnSweep fills it for
    // the coming sweep, so releasing afterwards would drop the new teams.
    leaveSweepResult();
    _continue->setTouchEnabled(false);
    _again->setTouchEnabled(false);
    // onBtnSweep reports nothing back, so the page closes whether the sweep was sent or refused.
    onBtnSweep();
    UIShowMgr::getInstance()->removeUIType(UIShowType::CardWinType4, this, false);
    close(true);
}
