/*
 * Runs the draw hall window from a button press to the finished reveal. A draw is checked against
 * the tokens in the backpack, sent through PubDataInteract, and waited for with the hall's buttons
 * switched off. The reply is read back from PubManager, and after the chest effect either the
 * single panel or the ten-card panel is filled from it. The last pressed kind and size of draw are
 * kept as members, because both the reveal and the "again" buttons depend on them. The buttons
 * come back when a result panel is closed or when the draw fails, times out or yields nothing.
 */
#include "features/heroes/tavern/Pub.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/DataChangeNotification.h"
#include "cscommon/GameTypes.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/TimelineData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/heroes/tavern/PubDataInteract.h"
#include "features/heroes/tavern/PubManager.h"
#include "features/home/IsBuildOpen.h"
#include "features/items/merchant/MZSRDataInteract.h"
#include "features/rewards/common/RewardText.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/WaitingFor.h"

namespace {

constexpr int kTipTooFewTokens = 19000;
constexpr const char* kNoPicture = "xxxxx.png";
constexpr const char* kHalo = "tx_wuJiangBeiHouDeGuangQuan.csb";
constexpr const char* kPetals = "tx_taoHuaFei.csb";
constexpr const char* kChest = "tx_kaiBaoXiangDongHua.csb";
constexpr const char* kChestClip = "animation_jin";
constexpr const char* kHighGradeFlash = "tx_jgGaoJie.csb";
constexpr const char* kDealSound = "music/jgFaPai.ogg";
constexpr const char* kFlipSound = "music/jgFanPai.ogg";
constexpr const char* kHighGradeSound = "music/jgGaoJie.ogg";
constexpr const char* kChestSound = "music/jgKaiXiang.ogg";
constexpr float kSingleGoodsSize = 140;
constexpr float kTenGoodsSize = 80;
constexpr float kHeroCell = 120;
constexpr float kGoodsCell = 110;
constexpr float kBonusAmountShift = 15;
// Draw order inside a result panel: the halo lies at the back, the hero or goods frame sits at 5
// (set in init), petals fall in front of it and the flash covers them. The chest uses the same
// scale directly on the window, so its 5 also stands above the halo's 1.
constexpr int kHaloZ = 1;
constexpr int kChestZ = 5;
constexpr int kPetalsZ = 10;
constexpr int kFlashZ = 20;

// The hero flag alone does not decide. An id containing "hs_" is shown as goods even when the flag
// is set, so both panels and the bonus must ask here and not read isHero themselves.
bool isHeroGain(const PubGainInfo& gain) {
    return gain.isHero && gain.goodsId.find("hs_") == std::string::npos;
}

void sound(const char* file) {
    eng::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

const cscommon::csGoodsCfg& goodsCfg() {
    return *cscommon::csGoodsCfg::getInstance();
}

// Money and stamina have no goods record: they go by the names the reward windows give them.
std::string nameOfGoods(const std::string& goodsId) {
    std::string name = goodsCfg().getGoodsName(goodsId);
    return name.empty() ? rewards::lookOf(goodsId, false).name : name;
}

// A timeline effect made fresh (its cached copy dropped), centred on `at` in `parent`.
eng::Node* addEffect(eng::Node* parent, const char* file, eng::Vec2 at, float scale, int z) {
    eng::Ptr<eng::Node> effect = eng::EffectLoader::load(file);
    eng::TimelineCache::get().remove(file);
    // A file that fails to load gives null, and so does a missing parent. Callers have to test the
    // result before asking for its timeline.
    if (!effect || !parent) return nullptr;
    effect->setPosition(at);
    effect->setScale(scale);
    parent->addChild(effect, z);
    // The pointer is only borrowed. Once the local Ptr is gone, the parent's child list is what
    // keeps the effect alive.
    return effect.get();
}

eng::Vec2 centreOf(eng::Node* node) {
    const eng::Size size = node->getContentSize();
    return {size.width / 2, size.height / 2};
}

} // namespace

eng::Ptr<Pub> Pub::create() {
    // A closed building yields null in place of a window, so the caller must test the result
    // before showing it.
    if (!UICommonInterface::checkBuildOpenByType(static_cast<int>(IsBuildOpen::Tavern), true)) return nullptr;
    return make<Pub>();
}

Pub::~Pub() {
    // Covers a window destroyed without passing through close(). After a normal close the flag is
    // already false and setting it again changes nothing.
    PubManager::getInstance()->setIsPubOpen(false);
}

void Pub::visitNode(eng::Node* node, const std::string& name, int) {
    if (name == "Image_1") node->setVisible(true);
}

bool Pub::init() {
    // The lookups below are used without null tests, so a node renamed in the layout must be
    // renamed here too.
    _main = find<eng::ImageView>("Image_1");
    auto* small = find<eng::ImageView>("Image_1_2");
    _smallIcon = findIn<eng::ImageView>(small, "Image_1_2_1");
    _smallPlus = findIn<eng::Button>(small, "Button_10");
    _smallCount = findIn<eng::Text>(small, "Text_2");
    auto* grand = find<eng::ImageView>("Image_1_3");
    _grandIcon = findIn<eng::ImageView>(grand, "Image_1_3_1");
    _grandPlus = findIn<eng::Button>(grand, "Button_11");
    _grandCount = findIn<eng::Text>(grand, "Text_3");
    _smallDeco = findIn<eng::ImageView>(find<eng::ImageView>("Image_1_4"), "Image_1_4_3");
    _grandDeco = findIn<eng::ImageView>(find<eng::ImageView>("Image_1_6"), "Image_1_6_3");
    for (const char* hidden : {"Image_1_4_1", "Image_1_4_2"})
        findIn<eng::ImageView>(_smallDeco, hidden)->setVisible(false);
    for (const char* hidden : {"Image_1_6_1", "Image_1_6_2"})
        findIn<eng::ImageView>(_grandDeco, hidden)->setVisible(false);
    _smallOne = find<eng::Button>("Button_2");
    _smallTen = find<eng::Button>("Button_1");
    _grandOne = find<eng::Button>("Button_4");
    _grandTen = find<eng::Button>("Button_3");
    _close = find<eng::Button>("Button_9");
    _mask = find<eng::ImageView>("Image_5");
    _mask->setOpacity(200);
    _single = find<eng::ImageView>("Image_2");
    _singleHero = findIn<eng::ImageView>(_single, "Image_2_1");
    _singleFrame = findIn<eng::ImageView>(_single, "Image_2_2");
    _singlePicture = findIn<eng::ImageView>(_singleFrame, "Image_2_2_1");
    _singleAmount = findIn<eng::Text>(_singleFrame, "Text_2_2_1");
    _singleName = findIn<eng::Text>(_singleFrame, "Text_2_2_1_2");
    _singleAgain = findIn<eng::Button>(_single, "Button_6");
    _singleClose = findIn<eng::Button>(_single, "Button_5");
    _singleLabel = findIn<eng::ImageView>(_single, "Image_7");
    _ten = find<eng::ImageView>("Image_3");
    _bonusHero = findIn<eng::ImageView>(_ten, "Image_3_1");
    _bonusFrame = findIn<eng::ImageView>(_ten, "Image_3_101");
    _bonusPicture = findIn<eng::ImageView>(_bonusFrame, "Image_3_101_1");
    _bonusAmount = findIn<eng::Text>(_bonusFrame, "Text_3_101_1");
    _bonusName = findIn<eng::Text>(_bonusFrame, "Text_3_101_2");
    // Remembered as laid out, because onTime moves the amount sideways for a goods bonus.
    // Measuring from this fixed point keeps repeated draws from pushing it further each time.
    _bonusAmountHome = _bonusAmount->getPosition();
    _tenAgain = findIn<eng::Button>(_ten, "Button_7");
    _tenClose = findIn<eng::Button>(_ten, "Button_8");
    _bonusLabel = findIn<eng::ImageView>(_ten, "Image_6");
    // Layout names run from Image_3_2 to Image_3_11, while the map keys run from 1 to 10: d = 2
    // becomes card 1 and d = 11 becomes card 10. The keys have to start at 1 because onTime counts
    // from there and compares the key with the number of results.
    for (int d = 2; d <= kCards + 1; ++d) {
        TenDrawUI card;
        card.cell = findIn<eng::ImageView>(_ten, fmt::format("Image_3_{}", d));
        card.goods = findIn<eng::ImageView>(card.cell, fmt::format("Image_3_{}_1", d));
        card.amount = findIn<eng::Text>(card.cell, fmt::format("Text_3_{}_2", d));
        card.name = findIn<eng::Text>(card.cell, fmt::format("Text_3_{}_3", d));
        // Must be read before the first ten draw, since initGoodPos moves the picture to the deck
        // and this is the only record of where it has to fly back to.
        card.home = card.goods->getPosition();
        _cards[d - 1] = card;
    }
    // Hero pictures take the size of whatever texture is loaded, unlike the token icons, which are
    // pinned to their laid-out size in initDecorations.
    _singleHero->ignoreContentAdaptWithSize(true);
    _bonusHero->ignoreContentAdaptWithSize(true);
    // Lifts the result above the halo at 1 and keeps it below the petals at 10, both of which
    // initDecorations adds to the same panels.
    _singleHero->setLocalZOrder(5);
    _singleFrame->setLocalZOrder(5);
    _bonusHero->setLocalZOrder(5);
    _bonusFrame->setLocalZOrder(5);
    _single->loadTexture(kNoPicture);
    _ten->loadTexture(kNoPicture);
    _smallIcon->setTouchEnabled(true);
    _grandIcon->setTouchEnabled(true);
    // Touches are told apart by pointer in onTouchEnded, so a new button needs an entry here and a
    // branch there. If it belongs to the hall itself and not to a result panel, it also belongs in
    // setIsCanTouch.
    for (eng::Widget* widget : std::initializer_list<eng::Widget*>{
             _smallIcon, _smallPlus, _grandIcon, _grandPlus, _smallOne, _smallTen, _grandOne, _grandTen,
             _close, _singleAgain, _singleClose, _tenAgain, _tenClose})
        listen(widget);

    // Tokens can change while the hall is open, through a purchase or any other backpack change.
    // Both events simply read the counts afresh, so hearing both for one purchase does no harm.
    listenTo(DataChange::MerchantWindowClosed, [this] { initSelfCards(); });
    listenTo(DataChange::BackpackChanged, [this] { initSelfCards(); });
    initSelfCards();
    _single->setVisible(false);
    _ten->setVisible(false);
    _mask->setVisible(false);
    // Has to follow the lookups above, as it hangs its effects on the nodes they found.
    initDecorations();
    PubManager::getInstance()->setIsPubOpen(true);
    setUIShowType(UIShowType::JiuGuan);
    return true;
}

// Each token and card fan wears its looping light; the images keep their laid-out size and show nothing
// of their own.
void Pub::initDecorations() {
    _smallIcon->setRotation(0);
    _grandIcon->setRotation(0);
    struct Arm {
        eng::ImageView* image;
        const char* file;
        const char* clip;
        float scale;
    };
    // The small token icons wear their light at one and a half times its size, the large card fans
    // at natural size.
    const Arm arms[] = {
        {_smallIcon, "tx_jiuGuanZhiPaiAxiao.csb", "animation_zhiPaiAxiao", 1.5f},
        {_grandIcon, "tx_jiuGuanZhiPaiBxiao.csb", "animation_zhiPaiBxiao", 1.5f},
        {_smallDeco, "tx_jiuGuanZhiPaiAda.csb", "animation_zhiPaiAda", 1.0f},
        {_grandDeco, "tx_jiuGuanZhiPaiBda.csb", "animation_zhiPaiBda", 1.0f},
    };
    // Each light stands on its image, centred in the image's own space.
    for (const Arm& arm : arms) {
        // Measured before the texture is swapped below, because this laid-out size is what gets
        // restored afterwards and what the light is centred on.
        const eng::Size size = arm.image->getContentSize();
        eng::Node* effect = addEffect(arm.image, arm.file, centreOf(arm.image), arm.scale, 0);
        if (effect)
            if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(effect))
                timeline->play(arm.clip, true);
        // With adaptation off the widget keeps the size given to it and not that of the texture,
        // so the touch area of the token icons stays as laid out even though their own picture is
        // replaced.
        arm.image->ignoreContentAdaptWithSize(false);
        arm.image->loadTexture(kNoPicture);
        arm.image->setContentSize(size);
    }
    // These belong to the panels for the window's whole life and loop unseen while a panel is
    // hidden. The halo that updateShow adds beside the chest is a separate, short-lived one.
    for (eng::ImageView* panel : {_single, _ten}) {
        for (auto [file, z] : {std::pair{kHalo, kHaloZ}, std::pair{kPetals, kPetalsZ}}) {
            eng::Node* effect = addEffect(panel, file, centreOf(panel), 1.5f, z);
            if (effect)
                if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(effect))
                    timeline->gotoFrameAndPlay(0, true);
        }
    }
}

void Pub::initSelfCards() {
    _smallCount->setString(fmt::format("{}", backPack().getGoodsAmount(kSmallToken, cscommon::GoodsProp)));
    _grandCount->setString(fmt::format("{}", backPack().getGoodsAmount(kGrandToken, cscommon::GoodsProp)));
}

bool Pub::isCardEnough(int type, bool tenDraw) {
    // Type 0 means the small token and any other value the grand one. With 9 tokens a single draw
    // passes, since 9 >= 1, but a ten draw does not, since 9 < 10.
    const int count = backPack().getGoodsAmount(type == 0 ? kSmallToken : kGrandToken, cscommon::GoodsProp);
    return count >= (tenDraw ? kCards : 1);
}

std::string Pub::getGoodImgId(const std::string& goodsId) {
    // These four ids are not named after their pictures, so they are mapped by hand. Any other id
    // is its own file name, with ".png" added.
    if (goodsId == "realMoney") return "djYB.png";
    if (goodsId == "gameMoney") return "djJB.png";
    if (goodsId == "tiLi") return "zjmLC.png";
    if (goodsId == "naiLi") return "dj_tieXueLingPai.png";
    return goodsId + ".png";
}

// Switches the hall's own nine controls together. The again and close buttons of the result panels
// are left out on purpose, since they have to work while a panel is up and the hall behind it is
// locked.
void Pub::setIsCanTouch(bool on) {
    for (eng::Widget* widget :
         std::initializer_list<eng::Widget*>{_close, _smallIcon, _grandIcon, _smallPlus, _grandPlus,
                                             _smallOne, _smallTen, _grandOne, _grandTen})
        widget->setTouchEnabled(on);
}

bool Pub::buttonsEnabled() const {
    // Two of the nine controls are enough to ask, because setIsCanTouch switches them all at once.
    return _close->isTouchEnabled() && _smallOne->isTouchEnabled();
}

void Pub::onTouchBegan(eng::Widget*) {
    playClickSound();
}

void Pub::onTouchEnded(eng::Widget* widget) {
    if (widget == _smallIcon || widget == _grandIcon || widget == _smallPlus || widget == _grandPlus) {
        onBtnBuy();
    } else if (widget == _smallOne || widget == _smallTen || widget == _grandOne || widget == _grandTen) {
        // Stored before the draw starts: showResult picks the panel by _lastTen when the answer is
        // in, and the again buttons repeat _lastType.
        _lastType = (widget == _grandOne || widget == _grandTen) ? 1 : 0;
        _lastTen = widget == _smallTen || widget == _grandTen;
        onBtnDraw(_lastType, _lastTen);
    } else if (widget == _singleAgain) {
        removeRing(_singleFrame);
        // The single panel only opens after a single draw, so the size can be passed as a constant
        // and _lastTen is already false.
        onBtnDraw(_lastType, false);
    } else if (widget == _tenAgain) {
        removeTenRings();
        onBtnDraw(_lastType, true);
    } else if (widget == _singleClose) {
        _mask->setVisible(false);
        _single->setVisible(false);
        removeRing(_singleFrame);
        // The hall has been locked since onBtnDraw. On a successful draw, closing the result panel
        // is what unlocks it.
        setIsCanTouch(true);
    } else if (widget == _tenClose) {
        _mask->setVisible(false);
        _ten->setVisible(false);
        removeTenRings();
        setIsCanTouch(true);
    } else if (widget == _close) {
        close(true);
    }
}

void Pub::close(bool remove) {
    // Cleared before the callback runs, so whoever is called back already finds the hall marked as
    // closed.
    PubManager::getInstance()->setIsPubOpen(false);
    // The callback is moved to a local first, so it outlives the call even if the member is
    // replaced meanwhile. It runs before the base class closes the window, and an unset callback
    // is skipped.
    if (auto closed = std::move(_closeCallback)) closed();
    WndBase::close(remove);
}

void Pub::removeRing(eng::Node* node) {
    // A node without a ring is left as it is, so this can be called for every card whether it was
    // filled or not.
    if (eng::Node* ring = node->getChildByTag(UICommonInterface::kGoodsRingTag)) ring->removeFromParent();
}

void Pub::removeTenRings() {
    for (auto& [key, card] : _cards)
        removeRing(card.cell);
    removeRing(_bonusFrame);
}

void Pub::onBtnDraw(int type, bool tenDraw) {
    // Tested before anything is changed, so a refusal for lack of tokens leaves an open result
    // panel standing and the hall's buttons as they were.
    if (!isCardEnough(type, tenDraw)) {
        MessageBoxKv::show(kTipTooFewTokens, BtnType::Ensure);
        return;
    }
    _singleLabel->setVisible(false);
    // Left visible by an earlier ten draw with a goods bonus. onTime shows it again only if the
    // new draw brings one too.
    _bonusLabel->setVisible(false);
    // Reached with a panel open only through its again button. The panel goes away so that the
    // chest can play, while the mask stays until the draw has ended or the new panel is closed.
    if (_single->isVisible())
        _single->setVisible(false);
    else if (_ten->isVisible())
        _ten->setVisible(false);
    // Stays off through the wait, the chest and the reveal, so a second draw cannot start from the
    // hall and overwrite _lastType and _lastTen in the middle of the first.
    setIsCanTouch(false);
    PubDataInteract::getInstance()->send(type, tenDraw);
    // A refusal and a silence both give the player his buttons back, with the mask gone.
    WaitingFor::show({.owner = this,
                      .success = DataChange::DrawResultStored,
                      .onSuccess = [this] { onDrawAnswered(); },
                      .failure = WaitingFor::kCommonFailure,
                      .onFailure = [this] { onDrawEnded(); },
                      .onTimeout =
                          [this] {
                              MessageBoxKv::show(Tip::NoAnswer);
                              onDrawEnded();
                          },
                      .seconds = kDrawSeconds});
}

// The common way out of a draw that shows no panel: refusal, timeout and an empty result all pass
// through here.
void Pub::onDrawEnded() {
    _mask->setVisible(false);
    setIsCanTouch(true);
}

void Pub::onDrawAnswered() {
    // Brings the token counts up to date before the chest opens, even when the draw gave nothing.
    initSelfCards();
    // showSingleDraw takes the first result without looking, so an empty list must be stopped
    // here.
    if (PubManager::getInstance()->getGainInfo().empty()) {
        // Nothing came out: there is nothing to show, and the held-back heroes may be welcomed.
        onDrawEnded();
        DataChangeNotification::getInstance()->notification(DataChange::DrawResultShown);
        return;
    }
    updateShow();
}

// The chest opens over its halo; what it held shows when it has opened.
void Pub::updateShow() {
    const eng::Size screen = eng::Director::get().getVisibleSize();
    const eng::Vec2 middle{screen.width / 2, screen.height / 2};
    // Added to the window itself and not to a panel, because both panels are still hidden at this
    // point.
    eng::Node* halo = addEffect(this, kHalo, middle, 1.5f, kHaloZ);
    if (halo)
        if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(halo))
            timeline->gotoFrameAndPlay(0, true);
    eng::Node* chest = addEffect(this, kChest, middle, 1.0f, kChestZ);
    sound(kChestSound);
    // The window can be closed while the chest is playing. Weak references let the end of the
    // animation find that out and do nothing to nodes that are gone.
    eng::WeakPtr<eng::Node> haloRef(halo);
    eng::WeakPtr<eng::Node> chestRef(chest);
    eng::WeakPtr<Pub> self(this);
    auto opened = [self, haloRef, chestRef] {
        if (eng::Node* node = chestRef.get()) node->removeFromParent();
        if (eng::Node* node = haloRef.get()) node->removeFromParent();
        if (Pub* pub = self.get()) pub->showResult();
    };
    // Without a chest, a timeline or the named clip there would be no end to wait for, and the
    // hall would stay locked. The result is then shown at once.
    eng::Timeline* timeline = chest ? eng::EffectLoader::timelineOf(chest) : nullptr;
    if (!timeline || !timeline->play(kChestClip, false)) {
        opened();
        return;
    }
    // The chest's end is heard on the next frame, outside its own callback.
    timeline->setAnimationEndCallback(
        kChestClip, [this, opened] { scheduleOnce([opened](float) { opened(); }, 0, "chestOpened"); });
}

void Pub::showResult() {
    if (_lastTen)
        showTenDraw();
    else
        showSingleDraw();
}

void Pub::frameOfGoods(eng::ImageView* frame, const PubGainInfo& gain) {
    // Equipment, marked by "zb_" in its id, has its grade on the owned piece and not in the goods
    // table, so the backpack is searched by unique id. A piece not found there gets the background
    // of grade 1. An owned item that is not equipment leaves the frame as it was, and other goods
    // use the table's grade.
    const int type = static_cast<int>(cscommon::csGoodsCfg::getGoodsTypeByGoodsId(gain.goodsId));
    if (gain.goodsId.find("zb_") != std::string::npos) {
        GoodsInfo* owned = backPack().getGoodsInfo(gain.goodsUid);
        if (!owned) {
            UICommonInterface::setImgBgOfGoods(1, frame, type);
        } else if (auto* equipment = dynamic_cast<ZhuangBeiInfo*>(owned)) {
            UICommonInterface::setImgBgOfGoods(equipment->grade, frame, type);
        }
        return;
    }
    UICommonInterface::setImgBgOfGoods(goodsCfg().getGoodsPinJie(gain.goodsId), frame, type);
}

void Pub::showSingleDraw() {
    // A copy of the map, so the reference taken from it below holds for the whole method whatever
    // happens to the stored results.
    const auto gains = PubManager::getInstance()->getGainInfo();
    const PubGainInfo& gain = gains.begin()->second;
    if (isHeroGain(gain))
        showSingleDraw_GainHero(gain);
    else
        showSingleDraw_GainGoods(gain);
    // Heroes and goods keep their grades in different tables, so the same test that chose the
    // display also chooses the table.
    const int grade = isHeroGain(gain)
                          ? cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(gain.goodsId)
                          : goodsCfg().getGoodsPinJie(gain.goodsId);
    _single->setVisible(true);
    _mask->setVisible(true);
    // The panel is reused between draws, so the small starting scale is set each time. BackOut
    // carries it a little past full size before it settles.
    _single->setScale(0.2f);
    _single->runAction(eng::Ease::create(eng::EaseKind::BackOut, eng::ScaleTo::create(0.3f, 1)));
    // Grade 4 only gets the flip sound, while grade 5 and above get the flash and the gong.
    if (grade >= kHighGrade) {
        addEffect(_single, kHighGradeFlash, centreOf(_single), 1.6f, kFlashZ);
        sound(kHighGradeSound);
    } else {
        sound(kFlipSound);
    }
    // Sent once the panel is up, as the signal that heroes held back during the draw may now be
    // welcomed.
    DataChangeNotification::getInstance()->notification(DataChange::DrawResultShown);
}

void Pub::showSingleDraw_GainHero(const PubGainInfo& gain) {
    _singleHero->loadTexture(gain.goodsId + "1.png");
    // The anchor comes from the hero's own record and is set with every picture, since the
    // previous hero may have used a different one.
    const auto [ax, ay] = cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(gain.goodsId, 1);
    _singleHero->setAnchorPoint({ax, ay});
    // Hero and goods frame share the panel, and both display methods set both flags, so nothing of
    // the previous result remains.
    _singleHero->setVisible(true);
    _singleFrame->setVisible(false);
}

void Pub::showSingleDraw_GainGoods(const PubGainInfo& gain) {
    // For these ids the frame itself becomes the picture and the inner image is hidden. Other
    // goods get a graded frame with the picture fitted inside it, which is why the other branch
    // has to show the inner image again.
    if (gain.goodsId.find("hs_") != std::string::npos) {
        _singleFrame->loadTexture(gain.goodsId + ".png");
        _singlePicture->setVisible(false);
    } else {
        frameOfGoods(_singleFrame, gain);
        _singlePicture->loadTexture(gain.goodsId + ".png");
        _singlePicture->setVisible(true);
        UICommonInterface::correctGoodSize(_singlePicture, kSingleGoodsSize);
    }
    UICommonInterface::playAnimateOfGoodsBg(_singleFrame, goodsCfg().getGoodsPinJie(gain.goodsId), 1.1f);
    _singleAmount->setString(fmt::format("{}", gain.amount));
    _singleName->setString(nameOfGoods(gain.goodsId));
    _singleHero->setVisible(false);
    _singleFrame->setVisible(true);
}

void Pub::showTenDraw() {
    _mask->setVisible(true);
    _ten->setVisible(true);
    // Positions and contents are prepared before the timer starts. The first card leaves after 0.1
    // seconds, and with ten results the tenth leaves at about 1.0 and the bonus follows on the
    // eleventh tick.
    initGoodPos();
    loadTenGoodInfo();
    loadGiveGoodInfo();
    schedule([this](float) { onTime(); }, kDealEvery, "deal");
}

// Every card starts from the deck in the middle of the panel, hidden.
void Pub::initGoodPos() {
    // The deck is one point in world space, but a card's picture is placed in the space of its own
    // cell, so it is converted per card. For an unscaled cell with its origin at (300, 100), a
    // deck at (500, 300) becomes (200, 200).
    const eng::Vec2 deck = _ten->convertToWorldSpace(centreOf(_ten));
    for (auto& [key, card] : _cards) {
        card.goods->setPosition(card.cell->convertToNodeSpace(deck));
        card.goods->setVisible(false);
        card.cell->setVisible(false);
    }
}

void Pub::loadTenGoodInfo() {
    const auto gains = PubManager::getInstance()->getGainInfo();
    auto gain = gains.begin();
    // Both maps are ordered by key and walked side by side. With 8 results cards 1 to 8 are filled
    // and the last two stay hidden from initGoodPos; results beyond the tenth card are not shown.
    for (auto card = _cards.begin(); card != _cards.end() && gain != gains.end(); ++card, ++gain) {
        TenDrawUI& ui = card->second;
        const PubGainInfo& item = gain->second;
        // The card records outlive a draw, so both marks are cleared before this result sets its
        // own.
        ui.soulStone = false;
        ui.hero = false;
        std::string picture;
        if (isHeroGain(item)) {
            ui.grade = cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(item.goodsId);
            ui.cell->setContentSize({kHeroCell, kHeroCell});
            UICommonInterface::setHeroImgBg(ui.grade, ui.cell);
            picture = "tx_" + item.goodsId + ".png";
            ui.hero = true;
            ui.name->setString(cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(item.goodsId));
        } else {
            ui.cell->setContentSize({kGoodsCell, kGoodsCell});
            frameOfGoods(ui.cell, item);
            picture = getGoodImgId(item.goodsId);
            ui.grade = goodsCfg().getGoodsPinJie(item.goodsId);
            ui.soulStone = item.goodsId.find("hs_") != std::string::npos;
            ui.name->setString(nameOfGoods(item.goodsId));
        }
        ui.amount->setString(fmt::format("{}", item.amount));
        // Amount and name wait for landCard, which shows them when the card arrives.
        ui.amount->setVisible(false);
        ui.name->setVisible(false);
        UICommonInterface::playAnimateOfGoodsBg(ui.cell, ui.grade, 0.78f);
        ui.goods->loadTexture(picture);
        UICommonInterface::correctGoodSize(ui.goods, kTenGoodsSize);
    }
}

void Pub::loadGiveGoodInfo() {
    const PubGainInfo give = PubManager::getInstance()->getGiveInfo();
    // Both are hidden first because an earlier draw may have left one visible. onTime raises the
    // right one after the cards are dealt, so this method only loads the contents.
    _bonusFrame->setVisible(false);
    _bonusHero->setVisible(false);
    // An empty id means the draw brought no bonus, and onTime makes the same test before raising
    // anything.
    if (give.goodsId.empty()) return;
    if (isHeroGain(give)) {
        _bonusHero->loadTexture(give.goodsId + "1.png");
        return;
    }
    _bonusFrame->loadTexture(give.goodsId + ".png");
    _bonusName->setString(nameOfGoods(give.goodsId));
    _bonusAmount->setString(fmt::format("{}", give.amount));
    _bonusPicture->setVisible(false);
}

// One card every tick; each flies from the deck to its place and turns over as it lands. When all are
// down the bonus rises.
void Pub::onTime() {
    // Dealing stops at whichever runs out first, cards or results. With 8 results ticks 1 to 8
    // deal, and on the ninth 9 <= 8 fails, so that tick raises the bonus and ends the timer.
    auto found = _cards.find(_nextCard);
    const bool dealt = found != _cards.end() &&
                       _nextCard <= static_cast<int>(PubManager::getInstance()->getGainInfo().size());
    if (dealt) {
        ++_nextCard;
        TenDrawUI& card = found->second;
        card.goods->setVisible(true);
        card.cell->setVisible(true);
        // The cell grows from 0.4 to full size in the same 0.2 seconds its picture takes to fly
        // home, so both arrive together.
        card.cell->setScale(0.4f);
        card.cell->runAction(eng::ScaleTo::create(kDealSeconds, 1));
        sound(kDealSound);
        // The landing call carries the key and a weak reference and looks the card up again, so a
        // window closed in mid-flight is not touched.
        const int key = found->first;
        eng::WeakPtr<Pub> self(this);
        card.goods->runAction(eng::Sequence::create(
            {eng::MoveTo::create(kDealSeconds, card.home), eng::Call::create([self, key] {
                 Pub* pub = self.get();
                 if (!pub) return;
                 auto it = pub->_cards.find(key);
                 if (it != pub->_cards.end()) pub->landCard(it->second);
             })}));
        return;
    }
    const PubGainInfo give = PubManager::getInstance()->getGiveInfo();
    auto rise = [](eng::Node* node) {
        // Starts almost invisible and tiny, then fades and grows to full in 0.15 seconds. Setting
        // the start values each time makes it work on a node already raised by an earlier draw.
        node->setOpacity(1);
        node->setScale(0.1f);
        node->setVisible(true);
        node->runAction(
            eng::Parallel::create({eng::FadeTo::create(0.15f, 255), eng::ScaleTo::create(0.15f, 1)}));
    };
    if (!give.goodsId.empty()) {
        if (isHeroGain(give)) {
            rise(_bonusHero);
        } else {
            rise(_bonusFrame);
            _bonusName->setVisible(true);
            _bonusAmount->setVisible(true);
            _bonusAmount->setPosition(_bonusAmountHome.x + kBonusAmountShift, _bonusAmountHome.y);
            _bonusLabel->setVisible(true);
        }
    }
    // Back to the first card for the next ten draw, and done before the notification so that
    // listeners asking nextCardIndex read 1.
    _nextCard = 1;
    DataChangeNotification::getInstance()->notification(DataChange::DrawResultShown);
    // The name must match the one given to schedule in showTenDraw, or the timer would go on and
    // deal the cards again.
    unschedule("deal");
}

void Pub::landCard(TenDrawUI& card) {
    // The picture moves from the inner image to the cell, filling the whole card, and the inner
    // image is hidden so it is not seen twice.
    if (card.soulStone) {
        card.cell->loadTexture(card.goods->getTextureName());
        card.goods->setVisible(false);
    }
    // Heroes show a name but no amount.
    if (!card.hero) card.amount->setVisible(true);
    card.name->setVisible(true);
    // The card turns over where it lands; a high grade flashes and rings out.
    card.cell->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(0.06f, 0.05f, 1.0f), eng::ScaleTo::create(0.08f, 1.0f, 1.0f)}));
    if (card.grade >= kHighGrade) {
        addEffect(card.cell, kHighGradeFlash, centreOf(card.cell), 0.6f, kFlashZ);
        sound(kHighGradeSound);
    } else {
        sound(kFlipSound);
    }
}

void Pub::onBtnBuy() {
    // All four token controls end here, whichever kind was pressed. The counts are refreshed by
    // the listeners set up in init, not by this call.
    MZSRDataInteract::openShop(this);
}
