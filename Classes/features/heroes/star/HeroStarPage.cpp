/*
 * Shows a hero at his current star beside the next one, checks what the rise costs, and carries
 * the rise through to the updated numbers. visitNode collects the layout's nodes, init checks them
 * and makes the star show, and onUpdateData refills both sides and the cost lines. A tap on the
 * advance button sets _inFlight, sends the soul stone and waits; success starts the show, failure
 * reloads at once. While _inFlight is set the loaders leave the attribute numbers alone until
 * update sees that the show has played and reloads with _refresh on, so the numbers count up from
 * the old ones.
 */
#include "features/heroes/star/HeroStarPage.h"

#include "cscommon/formula/FormulaManager.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/net/GoodsDataInteract.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/heroes/newhero/NewHeroTipsWnd.h"
#include "features/heroes/star/AdvanceAnmLayer.h"
#include "features/heroes/star/FailRisingStatLayer.h"
#include "features/heroes/wnd/HeroDetailWnd.h"
#include "features/heroes/wnd/HeroWndMgr.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/WaitingFor.h"
#include "ui/widgets/NumGrowth.h"

#include <fmt/format.h>

namespace {

constexpr int kCopperGlow = 2;
// Seconds a picture stays hidden on its first placing, before placePicture shows it at its anchor.
constexpr float kPictureDelay = 0.1f;
constexpr const char* kRiseSound = "Level_Up.ogg";
// These four names head the picture list of each rise; onBtnAdvance adds the soul stone and the
// hero's old picture after them, and onHandleAdvanceSucc the new picture.
constexpr const char* kStems[] = {"zb_fuTuYeHuo_BeiShui", "zb_yaoWuZhongJia_BaWang",
                                  "zb_cangYunXuanTieKui_JiuYuan", "zb_haiShengMingYueZhuo_BeiShui"};
const eng::Color4 kMet{0, 0, 0, 255};
const eng::Color4 kUnmet{255, 0, 0, 255};

const cscommon::csHeroCfg& heroTables() {
    return *cscommon::csHeroCfg::getInstance();
}
const cscommon::HeroAdvanceCondition* rowOf(int star) {
    return heroTables().advance.getAdvanceCondition(star);
}
// Works out the hero's base attributes at a given star, with his level and the other arguments
// held fixed, so that two calls differ by the star alone. The lambda adapts the plain int indexes
// of WuJiangInfo to the enum arguments of the formula manager. Without a formula manager the
// result is a default attribute set.
cscommon::WuJiangAttribute baseAt(const WuJiangInfo& hero, int star) {
    auto* formulas = cscommon::FormulaManager::getInstance();
    if (!formulas) return {};
    const WuJiangInfo::HeroFormula formula = [formulas](int a, int b, const std::string& id, int idx,
                                                        int attrib, bool ai) {
        return formulas->calculateHeroAttrib(a, b, id, static_cast<cscommon::HeroAttribIdx>(idx),
                                             static_cast<cscommon::HeroAttribIdx>(attrib), ai);
    };
    return WuJiangInfo::calculateBaseAttribute(hero.level, star, hero.id, 0, false, formula);
}
} // namespace

HeroStarPage::~HeroStarPage() {
    // The show may hang on the hero group instead of this page, so it has to be taken off by hand
    // when the page goes.
    if (_anim) _anim->removeFromParent();
}

// The order here is the order of the rows on the page: index 0 fills Text_10_1 and index 4 fills
// Text_10_5. Each value is cut to an int, so increases are differences of already cut numbers.
std::array<int, HeroStarPage::kRows> HeroStarPage::valuesOf(const cscommon::HeroDataAttribute& d) {
    return {static_cast<int>(d.atn.value), static_cast<int>(d.apn.value), static_cast<int>(d.addef.value),
            static_cast<int>(d.apdef.value), static_cast<int>(d.xue.value)};
}

// Called with the nodes of the layout and keeps those the page needs, matched by name. init and
// the loaders rely on these pointers, so a renamed node in the layout has to be renamed here as
// well.
void HeroStarPage::visitNode(eng::Node* node, const std::string& name, int) {
    auto* widget = dynamic_cast<eng::Widget*>(node);
    if (name == "Button_5_1") {
        _prev = dynamic_cast<eng::Button*>(node);
        listen(node);
    } else if (name == "Button_6_1") {
        _nextBtn = dynamic_cast<eng::Button*>(node);
        listen(node);
    } else if (name == "Button_7_suoXiao") {
        _advance = dynamic_cast<eng::Button*>(node);
        if (!_advance) return;
        _advance->setTag(kAdvanceTag);
        _advance->setTouchEnabled(true);
        _advance->setName("Button");
        listen(node);
    } else if (name == "0") {
        _panel = widget;
        if (widget) widget->setTouchEnabled(false);
        listen(node);
    } else if (name == "Image_10") {
        _attrPanel = widget;
        listen(node);
        for (int k = 0; k < kRows; ++k) {
            auto* row = findIn<eng::Text>(node, fmt::format("Text_10_{}", k + 1));
            Row& r = _rows[static_cast<std::size_t>(k)];
            // The three nodes are nested: the holder sits inside the value text and the increase
            // inside the holder. Hiding the holder therefore hides the increase with it.
            r.value = findIn<eng::Text>(row, "Text_10_1_1");
            r.holder = findIn<eng::Widget>(r.value, "Text_10_1_3");
            r.increase = findIn<eng::Text>(r.holder, "Text_10_1_2");
            const eng::Size size = r.value->getContentSize();
            // The place is relative to the value text, just past its right edge and near its top:
            // a text of 100 by 20 puts the holder at 108, 18.
            r.holder->setPosition(size.width * 1.08f, size.height * 0.9f);
        }
    } else if (name == "Image_8_7") {
        _cur.image = dynamic_cast<eng::ImageView*>(node);
    } else if (name == "Image_9_7") {
        _next.image = dynamic_cast<eng::ImageView*>(node);
    } else if (name == "Image_20") {
        _curFull = dynamic_cast<eng::ImageView*>(node);
        if (_curFull) _curFull->setVisible(false);
    } else if (name == "Image_21") {
        _nextFull = dynamic_cast<eng::ImageView*>(node);
        if (_nextFull) _nextFull->setVisible(false);
    } else if (name == "Label_31_2") {
        _curName = dynamic_cast<eng::Text*>(node);
    } else if (name == "Image_30_1") {
        _nextHeader = dynamic_cast<eng::ImageView*>(node);
    } else if (name == "Label_30_2") {
        _nextName = dynamic_cast<eng::Text*>(node);
    } else if (name == "Image_15") {
        _stoneBlock = widget;
        _ownStone = findIn<eng::ImageView>(node, "Image_15_1");
        _ownCount = findIn<eng::Text>(_ownStone, "Label_15_1_1");
        _generalStone = findIn<eng::ImageView>(node, "Image_15_2");
        _generalCount = findIn<eng::Text>(_generalStone, "Label_15_2_1");
        _stonesUsed = findIn<eng::Text>(node, "Label_15_3");
        _stonesNeeded = findIn<eng::Text>(node, "Label_15_5");
    } else if (name == "Image_16") {
        _levelBlock = widget;
        _levelNeeded = findIn<eng::Text>(node, "Label_16_1");
    } else if (name == "Image_17") {
        _copperBlock = widget;
        _copperNeeded = findIn<eng::Text>(node, "Label_17_1");
    } else if (name == "Image_17_1") {
        _copperIcon = dynamic_cast<eng::ImageView*>(node);
    } else if (name == "Image_2") {
        _glowCur = dynamic_cast<eng::ImageView*>(node);
    } else if (name == "Image_3") {
        _glowNext = dynamic_cast<eng::ImageView*>(node);
    }
    // The star images are numbered from 1 after an eight-character prefix, and the digit at index
    // 6 tells the side. Image_9_3 gives n = 3 and goes to _nextStars[2]. Image_8_7 and Image_9_7
    // match the prefix too, but 7 is above kStars, so the hero pictures are not taken for stars.
    if (name.rfind("Image_8_", 0) == 0 || name.rfind("Image_9_", 0) == 0) {
        const int n = std::atoi(name.c_str() + 8);
        if (n >= 1 && n <= kStars) {
            auto* star = dynamic_cast<eng::ImageView*>(node);
            (name[6] == '8' ? _curStars : _nextStars)[static_cast<std::size_t>(n - 1)] = star;
        }
    }
    // Widgets that the page does not handle give up touch, so that they do not take it from the
    // ones that listen.
    if (widget && widget != _prev && widget != _nextBtn && widget != _advance && widget != _attrPanel &&
        name != "0")
        widget->setTouchEnabled(false);
}

// Needs the pointers that visitNode collects, so it has to run after the layout was walked. It
// refuses the page when a picture, the advance button, a cost block or a star image is missing,
// because the loaders use these without a check.
bool HeroStarPage::init() {
    _userInfo = &userInfo();
    if (!_cur.image || !_next.image || !_advance || !_stoneBlock || !_levelBlock || !_copperBlock)
        return false;
    for (eng::ImageView* star : _curStars)
        if (!star) return false;
    for (eng::ImageView* star : _nextStars)
        if (!star) return false;
    _cur.image->ignoreContentAdaptWithSize(true);
    _next.image->ignoreContentAdaptWithSize(true);
    _generalStone->setVisible(false);
    eng::Ptr<AdvanceAnmLayer> anim = AdvanceAnmLayer::create();
    if (!anim) return false;
    if (HeroWndMgr* group = HeroWndMgr::peekInstance())
        group->addChild(anim, _zOrder);
    else
        addChild(anim, _zOrder); // a page made outside the hero group shows its show over itself
    // The show stays hidden until a rise succeeds; _anim is only a plain pointer, and the parent
    // node keeps the object alive.
    anim->setVisible(false);
    _anim = anim.get();
    UICommonInterface::moneyShow(_copperIcon, kCopperGlow, 1.0f);
    UICommonInterface::bgHeroShow(_glowCur, 0.9f, nullptr, true);
    UICommonInterface::bgHeroShow(_glowNext, 0.9f, nullptr, true);
    HeroDetailWnd::setNextJianTouArm(_prev);
    HeroDetailWnd::setNextJianTouArm(_nextBtn);
    // update has to run each frame, since the end of the show is learned by polling a flag there.
    scheduleUpdate();
    setUIShowType(UIShowType::HeroStarPage);
    return true;
}

void HeroStarPage::setVisible(bool visible) {
    WndBase::setVisible(visible);
    if (visible) {
        // Dropping the earlier listeners first keeps a repeated show from registering the same two
        // callbacks again.
        stopListening();
        listenTo(DataChange::HeroListChanged, [this] { onUpdateData(); });
        // A change in the backpack can alter the stone counts but not the hero's star or
        // attributes, so only the cost lines are reloaded.
        listenTo(DataChange::BackpackChanged, [this] { loadConditionInfo(); });
        onUpdateData();
        UIShowMgr::getInstance()->setCurUIType(UIShowType::HeroStarPage, this, true);
    } else {
        stopListening();
        if (UIShowMgr* list = UIShowMgr::peekInstance())
            list->removeUIType(UIShowType::HeroStarPage, this, true);
    }
}

void HeroStarPage::close(bool remove) {
    if (_parentWnd)
        _parentWnd->close(remove);
    else
        WndBase::close(remove);
}

void HeroStarPage::onUpdateData() {
    const WuJiangInfo* h = hero();
    // The stone id has to be set before loadConditionInfo runs, because isSoulStoneMeet counts the
    // backpack by it. Without a hero it is empty.
    _soulStoneId = h ? GameTools::getSoulStoneId(h->id) : std::string();
    loadCurStarInfo();
    loadNextStarInfo();
    loadConditionInfo();
}

// Loads a picture and sets its anchor while holding it at its layout position. The first call
// saves that position and shows the picture after kPictureDelay; later calls reuse the saved
// position and show it at once. Each hero shape has its own anchor, so the position is written
// again after the anchor.
void HeroStarPage::placePicture(Picture& picture, const std::string& name, eng::Vec2 anchor) {
    eng::ImageView* image = picture.image;
    image->loadTexture(GameTools::checkedSpriteName(name));
    if (!picture.saved) {
        picture.saved = true;
        picture.position = image->getPosition();
        image->setVisible(false);
        const eng::Vec2 at = picture.position;
        image->runAction(
            eng::Sequence::create({eng::Delay::create(kPictureDelay), eng::Call::create([image, at, anchor] {
                                       image->setAnchorPoint(anchor);
                                       image->setPosition(at);
                                       image->setVisible(true);
                                   })}));
        return;
    }
    image->setAnchorPoint(anchor);
    image->setPosition(picture.position);
    image->setVisible(true);
}

void HeroStarPage::loadCurStarInfo() {
    _cur.image->setVisible(false);
    for (eng::ImageView* star : _curStars)
        star->setVisible(false);
    if (_curFull) _curFull->setVisible(false);
    if (_curName) _curName->setString("");
    for (Row& row : _rows) {
        // A count still running on the text is removed first, or it could write over the reset.
        NumGrowth::removeNumGrowth(row.value);
        row.value->setString("0");
    }
    const WuJiangInfo* h = hero();
    if (!h) return;
    const int grade = heroTables().heroBase.getHeroPinJie(h->id);
    // The full mark appears when the star reaches the grade, capped at 5: a hero of grade 4 gets
    // it at 4 stars, one of grade 7 at 5 stars.
    if (_curFull) _curFull->setVisible(h->star >= std::min(grade, 5));
    const auto [ax, ay] = cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(h->id, h->shape);
    placePicture(_cur, GameTools::getHeroShapeSpriteName(h->id, h->shape), {ax, ay});
    UICommonInterface::heroExpressionShow(_cur.image, true, h->id, h->shape);
    if (_curName) _curName->setString(cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(h->id));
    UICommonInterface::setStarImgsOfHero({_curStars.begin(), _curStars.end()}, h->star, h->id, false, 0, 0, 0,
                                         0);
    const auto values = valuesOf(sheetOf(*h));
    // With no rise under way the numbers are written directly and remembered as shown. During a
    // rise, before the show has played, neither branch runs: the rows keep their reset text and
    // _shownValues keeps the old numbers for the count to start from.
    if (!_inFlight) {
        for (int k = 0; k < kRows; ++k)
            _rows[static_cast<std::size_t>(k)].value->setString(
                fmt::format("{}", values[static_cast<std::size_t>(k)]));
        _heroValues = values;
        _shownValues = values;
    } else if (_refresh) {
        _heroValues = values;
        for (int k = 0; k < kRows; ++k) {
            const auto i = static_cast<std::size_t>(k);
            // Counts from the numbers last shown to the new ones over kCountSeconds. _inFlight is
            // left set here because loadNextStarInfo, which runs next, still has to see it.
            NumGrowth::showNumGrowth(_rows[i].value, _shownValues[i], _heroValues[i], 0, kCountSeconds);
        }
        _shownValues = _heroValues;
    }
}

void HeroStarPage::loadNextStarInfo() {
    _next.image->setVisible(false);
    for (eng::ImageView* star : _nextStars)
        star->setVisible(false);
    if (_nextFull) _nextFull->setVisible(false);
    if (_nextHeader) _nextHeader->setVisible(false);
    if (_nextName) _nextName->setString("");
    for (Row& row : _rows) {
        row.holder->setVisible(false);
        NumGrowth::removeNumGrowth(row.increase);
        row.increase->setString("0");
    }
    const WuJiangInfo* h = hero();
    if (!h) return;
    const int grade = heroTables().heroBase.getHeroPinJie(h->id);
    const auto limits = heroTables().advance.getStarLimit(grade);
    // At the top star there is no next side to fill, so everything stays hidden. A rise that ends
    // here must still clear _inFlight, or later loads would never write the numbers.
    if (h->star >= limits.second) {
        if (_inFlight && _refresh) _inFlight = false;
        return;
    }
    const int next = h->star + 1;
    if (_nextFull) _nextFull->setVisible(next >= (grade > 6 ? 5 : grade));
    const int maxShape = heroTables().advance.getMaxShape(grade);
    // The shape follows the star up to the highest shape of the grade. With a highest shape of 3,
    // star 2 takes shape 2 and star 4 stays at shape 3.
    const int shape = maxShape < next ? maxShape : next;
    const auto [ax, ay] = cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(h->id, shape);
    // Past the highest shape the next star looks the same as a shape the hero already has, so the
    // normal picture is used. Otherwise the shape is still to come, and its black picture is shown
    // without the expression.
    if (maxShape < next) {
        placePicture(_next, GameTools::getHeroShapeSpriteName(h->id, shape), {ax, ay});
        UICommonInterface::heroExpressionShow(_next.image, true, h->id, shape);
    } else {
        placePicture(_next, GameTools::getHeroBlackSpriteName(h->id, shape), {ax, ay});
        UICommonInterface::heroExpressionShow(_next.image, false, h->id, shape);
    }
    if (_nextName) _nextName->setString(cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(h->id));
    if (_nextHeader) _nextHeader->setVisible(true);
    UICommonInterface::setStarImgsOfHero({_nextStars.begin(), _nextStars.end()}, next, h->id, false, 0, 0, 0,
                                         0);
    // Both sides come from the same base formula at the same level, so the difference is what the
    // star itself adds. A base of 240 now and 275 at the next star gives an increase of 35.
    const auto after = valuesOf(baseAt(*h, next).data);
    const auto before = valuesOf(baseAt(*h, h->star).data);
    for (std::size_t i = 0; i < kRows; ++i)
        _newIncrease[i] = after[i] - before[i];
    if (!_inFlight) {
        for (std::size_t i = 0; i < kRows; ++i) {
            _rows[i].increase->setString(fmt::format("{}", _newIncrease[i]));
            _rows[i].holder->setVisible(true);
        }
        _shownIncrease = _newIncrease;
    } else if (_refresh) {
        // This ends the rise. It must happen after loadCurStarInfo has read the flag, which is why
        // update calls that one first.
        _inFlight = false;
        for (std::size_t i = 0; i < kRows; ++i) {
            _rows[i].holder->setVisible(true);
            NumGrowth::showNumGrowth(_rows[i].increase, _shownIncrease[i], _newIncrease[i], 0, kCountSeconds);
        }
        _shownIncrease = _newIncrease;
        _shownValues = _heroValues;
    }
}

// Own stones are used first and general stones fill the gap. The table holds running totals, so
// the need is the next row less the current one: 80 less 30 is 50. With 30 own and 40 general the
// result is own 30, general 20, met. With 30 and 5 it is own 30, general 5, not met. When own
// stones suffice, own is capped at the need, so 70 is reported as 50.
HeroStarPage::StoneCheck HeroStarPage::isSoulStoneMeet() const {
    StoneCheck check;
    const WuJiangInfo* h = hero();
    if (!h) return check;
    const auto* next = rowOf(h->star + 1);
    const auto* now = rowOf(h->star);
    // If either row is missing the need is 0, which any amount meets.
    check.need = next && now ? next->hunShi - now->hunShi : 0;
    const int own = backPack().getGoodsAmount(_soulStoneId, cscommon::GoodsSoulStone);
    if (own >= check.need) {
        check.own = check.need;
        check.met = true;
        return check;
    }
    const std::string general = cscommon::csGoodsCfg::getInstance()->generalSoulStones().getGenHunShiId(
        heroTables().heroBase.getHeroPinJie(h->id));
    const int g = general.empty() ? 0 : backPack().getGoodsAmount(general, cscommon::GoodsSoulStone);
    check.own = own;
    if (own + g < check.need) {
        check.general = g;
        return check;
    }
    check.general = check.need - own;
    check.met = true;
    return check;
}

// Without a row for the next star no level is asked, so the answer is true; without a hero it is
// false. isCopperMeet follows the same rule.
bool HeroStarPage::isLevelMeet() const {
    const WuJiangInfo* h = hero();
    if (!h) return false;
    const auto* next = rowOf(h->star + 1);
    return !next || h->level >= next->minLv;
}

bool HeroStarPage::isCopperMeet() const {
    const WuJiangInfo* h = hero();
    if (!h) return false;
    const auto* next = rowOf(h->star + 1);
    return !next || _userInfo->getMoneyAmout(cscommon::MoneyCopper) >= next->tongBi;
}

bool HeroStarPage::isConditionMeet() const {
    return hero() && isSoulStoneMeet().met && isLevelMeet() && isCopperMeet();
}

void HeroStarPage::loadConditionInfo() {
    const WuJiangInfo* h = hero();
    // No hero or no row for the next star means there is nothing to pay for, so the button and all
    // three cost blocks are hidden.
    const auto* next = h ? rowOf(h->star + 1) : nullptr;
    if (!next) {
        _advance->setVisible(false);
        _stoneBlock->setVisible(false);
        _levelBlock->setVisible(false);
        _copperBlock->setVisible(false);
        return;
    }
    _advance->setVisible(true);
    _stoneBlock->setVisible(true);
    _levelBlock->setVisible(true);
    _copperBlock->setVisible(true);
    _ownStone->loadTexture(GameTools::checkedSpriteName("hs_" + h->id + ".png"));
    _levelNeeded->setString(fmt::format("{}", next->minLv));
    _copperNeeded->setString(fmt::format("{}", next->tongBi));
    const StoneCheck stones = isSoulStoneMeet();
    _stonesUsed->setTextColor(stones.met ? kMet : kUnmet);
    _levelNeeded->setTextColor(isLevelMeet() ? kMet : kUnmet);
    _copperNeeded->setTextColor(isCopperMeet() ? kMet : kUnmet);
    _ownCount->setString(fmt::format("{}", stones.own));
    // A general count above zero implies that the grade has a general stone id, as isSoulStoneMeet
    // counts 0 for an empty one. The icon can therefore be loaded from the id here.
    if (stones.general > 0) {
        const std::string general = cscommon::csGoodsCfg::getInstance()->generalSoulStones().getGenHunShiId(
            heroTables().heroBase.getHeroPinJie(h->id));
        _generalStone->loadTexture(GameTools::checkedSpriteName(general + ".png"));
        _generalCount->setString(fmt::format("{}", stones.general));
        _generalStone->setVisible(true);
    } else {
        _generalStone->setVisible(false);
    }
    // Shows the stones that would be used, not all that are owned: with a need of 50, 30 own and
    // 20 general read 50 of 50.
    _stonesUsed->setString(fmt::format("{}", stones.own + stones.general));
    _stonesNeeded->setString(fmt::format("{}", stones.need));
}

// Switches the shared cache that holds back new hero tips. It is on from the sending of a rise
// until the show ends or the rise fails, so that a tip does not open over the show.
void HeroStarPage::holdNewHeroTips(bool hold) {
    NewHeroTipsCache::getInstance()->caching = hold;
}

void HeroStarPage::onBtnAdvance() {
    const WuJiangInfo* h = hero();
    if (!h) return;
    const int grade = heroTables().heroBase.getHeroPinJie(h->id);
    // This has to come before the condition check: without a row for the next star isConditionMeet
    // answers true, and a request would go out for a hero who cannot rise.
    if (h->star >= heroTables().advance.getStarLimit(grade).second) {
        MessageBoxKv::show(kTipBase, kTipTopStar, BtnType::Ensure);
        return;
    }
    if (!isConditionMeet()) {
        UICommonInterface::playEffectOnFailStrengthOrAdvance();
        eng::Ptr<FailRisingStatLayer> popup = FailRisingStatLayer::create(_heroUid);
        if (!popup) return;
        eng::Node* over = HeroWndMgr::peekInstance();
        if (!over) over = eng::Director::get().getRunningScene();
        if (!over) return;
        over->addChild(popup, kPopupZ);
        popup->open();
        return;
    }
    // The button stays off until one of the two result handlers turns it on again, which keeps a
    // second tap from sending the request twice.
    _advance->setTouchEnabled(false);
    // Set before the request goes out, so that a hero list change arriving ahead of the show does
    // not already write the new numbers.
    _inFlight = true;
    // assign replaces the whole list, so names left over from a failed rise do not reach the next
    // show.
    _pictures.assign(std::begin(kStems), std::end(kStems));
    _pictures.push_back("hs_" + h->id + ".png");
    _pictures.push_back(GameTools::getHeroShapeSpriteName(h->id, h->shape));
    const auto [ax, ay] = cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(h->id, h->shape);
    // The old picture and its anchor are taken now, since the hero's shape may be different once
    // the rise has succeeded.
    _oldAnchor = {ax, ay};
    holdNewHeroTips(true);
    GoodsDataInteract::getInstance()->sendSoulUse(_soulStoneId);
    // The answer can come after the page is gone, so the callbacks hold it weakly and check it
    // before use.
    eng::WeakPtr<HeroStarPage> self(this);
    WaitingFor::show({.owner = this,
                      .success = DataChange::GoodsUseSucceeded,
                      .onSuccess =
                          [self] {
                              if (HeroStarPage* page = self.get()) {
                                  eng::AudioEngine::getInstance()->playEffect(kRiseSound);
                                  page->onHandleAdvanceSucc();
                              }
                          },
                      .onFailure =
                          [self] {
                              if (HeroStarPage* page = self.get()) page->onHandleAdvanceFail();
                          },
                      .onTimeout =
                          [self] {
                              if (HeroStarPage* page = self.get()) page->onHandleAdvanceFail();
                              MessageBoxKv::show(Tip::NoAnswer, BtnType::Ensure);
                          }});
}

void HeroStarPage::onHandleAdvanceFail() {
    _advance->setTouchEnabled(true);
    holdNewHeroTips(false);
    // Must be cleared before onUpdateData, or the loaders would skip writing the numbers they have
    // just reset.
    _inFlight = false;
    onUpdateData();
}

void HeroStarPage::onHandleAdvanceSucc() {
    const WuJiangInfo* h = hero();
    if (!h) {
        onHandleAdvanceFail();
        return;
    }
    const std::string picture = GameTools::getHeroShapeSpriteName(h->id, h->shape);
    _pictures.push_back(picture);
    const int grade = heroTables().heroBase.getHeroPinJie(h->id);
    const auto limits = heroTables().advance.getStarLimit(grade);
    const int maxShape = heroTables().advance.getMaxShape(grade);
    // The row given to the show is the highest shape while the star is not above it, and the star
    // itself beyond that. With a highest shape of 3, star 2 gives 3 and star 4 gives 4; a star
    // above the grade's limit gives 0.
    int row = maxShape;
    if (maxShape < h->star) row = h->star <= limits.second ? h->star : 0;
    const auto [ax, ay] = cscommon::cHeroCfg::getInstance()->anchors.getHeroAnchor(h->id, h->shape);
    eng::WeakPtr<HeroStarPage> self(this);
    _anim->show(picture, row, h->star, AdvanceAnmLayer::kRich, _pictures, {ax, ay}, _oldAnchor, [self] {
        HeroStarPage* page = self.get();
        if (!page) return;
        // Runs when the show reports back: tips are let through again, and a hero held meanwhile
        // gets his tip now. A heldUid of -1 means that none is held, and it is set back to that so
        // the tip opens once.
        page->holdNewHeroTips(false);
        NewHeroTipsCache* cache = NewHeroTipsCache::getInstance();
        if (cache->heldUid != -1) {
            if (const WuJiangInfo* held = wuJiangManager().getWuJiangById(cache->heldUid))
                NewHeroTipsWnd::show(held);
            cache->heldUid = -1;
        }
    });
    _pictures.clear();
    _advance->setTouchEnabled(true);
}

void HeroStarPage::update(float) {
    if (!AdvanceAnmLayer::getIsPlayed()) return;
    // The flag is static and stays set until someone clears it, so it is cleared at once to make
    // the reload happen once per show.
    AdvanceAnmLayer::setIsPlayed(false);
    // _refresh is on only for these two loads; it tells them to count up to the new numbers
    // instead of waiting for the show.
    _refresh = true;
    loadCurStarInfo();
    loadNextStarInfo();
    _refresh = false;
}

void HeroStarPage::onTouchBegan(eng::Widget* widget) {
    // The start of the touch is kept so that onTouchEnded can tell a swipe through swipedTo.
    rememberTouchStart(widget);
    if (widget == _advance) UICommonInterface::playAnimateOfManyBtns(_advance);
    if (widget == _advance || widget == _prev || widget == _nextBtn)
        UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void HeroStarPage::onTouchEnded(eng::Widget* widget) {
    if (widget == _prev) {
        turnHero(-1);
        return;
    }
    if (widget == _nextBtn) {
        turnHero(1);
        return;
    }
    if (widget == _advance) onBtnAdvance();
    turnHero(swipedTo(widget));
}
