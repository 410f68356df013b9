/*
 * Shows one backpack item, found by its uid, in a dialog whose height follows its contents, and
 * carries out what its buttons do. setGoodsUid picks the item and loadGoodsInfo fills the dialog,
 * sets the buttons and then fits the height; every backpack change runs the same load again, so
 * the window leaves by itself when its item is gone. The use button branches on the goods type
 * and, for props, on useFor: it sends a request, or opens the window where the item is used.
 * Replies are awaited through WaitingFor, and callbacks that need this window reach it through
 * weak pointers.
 */
#include "features/items/pack/GoodsDetailWnd.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/ChineseCfg.h"
#include "core/DataChangeNotification.h"
#include "cscommon/goods/EquipmentTables.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/net/GoodsDataInteract.h"
#include "data/net/HeroDataInteract.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/explore/training/LGCDataInteract.h"
#include "features/explore/training/LianGongChangWnd.h"
#include "features/heroes/tavern/Pub.h"
#include "features/heroes/wnd/HeroWndMgr.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/items/horse/HorseDataInteract.h"
#include "features/items/pack/GenSynWnd.h"
#include "features/items/stable/MaJiuWindow.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/WaitingFor.h"

namespace {

constexpr const char* kSoulStoneGround = "jnpTouMingTuPian.png";
// Both pictures of the use effect are created with this name; playUseEffect loads the item's own
// picture into the icon before the frame is shown.
constexpr const char* kNoPicture = "xxxxx.png";
// Compared as a whole id, while kGeneralStone is looked for anywhere in the id, so several ids can
// count as general stones.
constexpr const char* kHorseStone = "hs_maJu";
constexpr const char* kGeneralStone = "hs_tongYong";
// The test is "up to and including": 1000 shows no suit, 1001 does.
constexpr int kSuitIdFloor = 1000; // suit ids up to this are no suits
constexpr float kIconSize = 120;
constexpr int kAttrRows = 4;
constexpr int kSynthesisAbove = 100;
constexpr int kStableAbove = 100; // the stable and the training ground open above the detail
constexpr unsigned kLongWait = 1000;

// The dialog's fit, in design points: the gap between the blocks stacked under the description, the
// gap above the lacquer board, the paper's margin under the last block when there is no board, the
// least room the description keeps (a line), and the board's upper band, which holds the sale price or
// the count chooser above the buttons.
constexpr float kBlockGap = 12;
constexpr float kBoardGap = 16;
constexpr float kBottomMargin = 50;
constexpr float kDescLeast = 30;
constexpr float kUpperBand = 80;

// The lowest and highest edges, in the parent's coordinates, of the visible texts that say something
// among a node's direct children: the attribute rows shown.
struct Extent {
    // low and high mean nothing while empty is true, so test empty before using them.
    float low = 0, high = 0;
    bool empty = true;
};
Extent shownTexts(const eng::Node& parent) {
    Extent extent;
    for (const auto& child : parent.getChildren()) {
        const auto* text = dynamic_cast<const eng::Text*>(child.get());
        // An empty text would still have a box, and hidden rows keep theirs, so both are left out;
        // otherwise the dialog would reserve room for rows nobody sees.
        if (!text || !text->isVisible() || text->getString().empty()) continue;
        const eng::Rect box = text->getBoundingBox();
        // The first text sets both edges, since starting from 0 would pull the low edge down to
        // the parent's bottom. Rows at 100 to 130 and 60 to 90 give low 60 and high 130.
        extent.low = extent.empty ? box.minY() : std::min(extent.low, box.minY());
        extent.high = extent.empty ? box.maxY() : std::max(extent.high, box.maxY());
        extent.empty = false;
    }
    return extent;
}

// Puts a node's top edge at `top` in its parent's coordinates, whatever its anchor.
void placeTop(eng::Node* node, float top) {
    // A node 200 high with its anchor at 0.5 and a top of 500 is placed at y = 500 - 200 * 0.5 =
    // 400. Set the node's size before calling this, because the result depends on it.
    node->setPositionY(top - node->getContentSize().height * (1 - node->getAnchorPoint().y));
}

// Use kinds of props (the goods table's useFor).
constexpr int kCountedUses[] = {1, 10, 11};
// The kinds whose button carries the plain use label. Kinds 5 and 15 are absent because
// updateBtnState gives them labels of their own.
constexpr int kUsedKinds[] = {1, 3, 4, 6, 7, 10, 11, 12, 16};
enum PropUse : int {
    HeroInfo1 = 3,
    HeroInfo2 = 4,
    HeroEquip = 5,
    TrainingGround = 6,
    Stable1 = 7,
    Stable2 = 12,
    TavernDraw = 15
};

// UI texts of the use button and the tips of this window.
enum UseLabel : int {
    EquipLabel = 38,
    EquipPropLabel = 39,
    UseLabelText = 40,
    SynthLabel = 41,
    StarLabel = 84,
    DrawLabel = 91
};
enum DetailTip : int {
    TrainingClosed = 2001,
    StableClosed = 2002,
    HeroesClosed = 2003,
    SellAsk = 2005,
    CountBelowOne = 2006
};
constexpr int kShortStonesText = 10330;
// Building numbers for HomeLayerOpenStateMgr, asked before the building's window is opened from
// here.
constexpr int kTrainingBuilding = 5;
constexpr int kStableBuilding = 9;
constexpr int kHeroesBuilding = 4;

template <class T, std::size_t N> bool among(const T (&list)[N], T value) {
    for (T v : list)
        if (v == value) return true;
    return false;
}

std::string uiText(int index) {
    return ChineseCfg::getInstance()->getChinese(index);
}

bool buildingOpen(int building) {
    return HomeLayerOpenStateMgr::getInstance()->isBuildOpen(building);
}

// The text names the grade ("%s") and the stones a hero of it needs ("%d"); the table's text is never
// used as a format string.
std::string fillShortStonesText(std::string text, const std::string& word, int number) {
    // Only the first "%s" and the first "%d" are replaced, and a text without one of them is left
    // as it is there. "%s needs %d" with "Blue" and 40 becomes "Blue needs 40".
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, word);
    if (const auto at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(number));
    return text;
}

// The hero window, opened on a hero's page, or on the list without one.
void openHeroWindow(int heroUid, int page) {
    // A negative uid stands for "no hero", and the page is then ignored.
    if (heroUid < 0)
        HeroWndMgr::openInRunningScene();
    else
        HeroWndMgr::openHeroDetail(heroUid, static_cast<HeroDetailPageType>(page));
}

} // namespace

GoodsDetailWnd::GoodsDetailWnd() : WndBase(kLayout, Placement::ByCreator) {}

// Looks up the layout's nodes, then measures the layout before anything is resized. fitToContents
// works from these first measurements each time, so they must be taken here and not after a fit,
// or the errors would add up from item to item.
bool GoodsDetailWnd::init() {
    _background = find<eng::Widget>("0");
    _background->setTouchEnabled(true);
    listen(_background);
    _panel = find<eng::Widget>("Image_0");
    // The panel takes touches so that a tap inside the dialog ends in the branch of onTouchEnded
    // that does nothing, while a tap on the background quits.
    _panel->setTouchEnabled(true);
    listen(_panel);
    _close = findIn<eng::Widget>(_panel, "Button_1");
    listen(_close);
    _attrPanel = findIn<eng::Node>(_panel, "Panel_22");
    // Each attribute name holds its value as a child "Text_2", a name the second row has too: look
    // among the direct children only.
    const auto childText = [this](eng::Node* parent, const std::string& name) {
        for (const auto& child : parent->getChildren())
            if (child->getName() == name)
                if (auto* text = dynamic_cast<eng::Text*>(child.get())) return text;
        return findIn<eng::Text>(nullptr, name);
    };
    eng::Text* mainName = childText(_attrPanel, "Text_1");
    _mainAttr = {mainName, childText(mainName, "Text_2")};
    for (int row = 0; row < kAttrRows; ++row) {
        // Rows 0 to 3 are the names "Text_2" to "Text_5"; "Text_1" is the main attribute.
        eng::Text* name = childText(_attrPanel, fmt::format("Text_{}", row + 2));
        _attrRows.emplace_back(name, childText(name, "Text_2"));
    }
    _suitPanel = findIn<eng::Node>(_panel, "Image_0_1");
    for (int i = 0; i < 2; ++i)
        _suitTexts[i] = findIn<eng::Text>(_suitPanel, fmt::format("Text_0_1_{}", i));
    _selector = findIn<eng::Node>(_panel, "Image_39");
    _selectedText = findIn<eng::Text>(_selector, "Label_42");
    _plus = findIn<eng::Button>(_selector, "Button_39_1");
    _minus = findIn<eng::Button>(_selector, "Button_39_2");
    _maxButton = findIn<eng::Button>(_panel, "Button_40");
    _pricePanel = findIn<eng::Node>(_panel, "Text_3_0");
    _price = findIn<eng::Text>(_pricePanel, "Text_3_0_3");
    _priceUnit = findIn<eng::Text>(_pricePanel, "Text_3_0_4");
    _copperIcon = findIn<eng::ImageView>(_pricePanel, "Image_3_0_2");
    _sell = find<eng::Button>("Button_1_suoXiao");
    _use = find<eng::Button>("Button_2_suoXiao");
    _use->setTag(kUseButtonTag);
    _useLabel = findIn<eng::Text>(_use, "Text_2_1");
    _frame = find<eng::ImageView>("Image_2");
    _power = findIn<eng::Text>(_frame, "Text_2_2");
    _badge = findIn<eng::ImageView>(_frame, "Image_3");
    _icon = find<eng::ImageView>("Image_2_1");
    _name = find<eng::Text>("Label_3_1");
    _count = find<eng::Text>("Label_4_1");
    _desc = find<eng::Text>("Label_5_1");
    _gradeText = find<eng::Text>("Label_72");
    _synthesise = find<eng::Button>("Button_11");
    _synthesise->setVisible(false);
    _descInset = findIn<eng::Widget>(_panel, "Image_5");
    _board = findIn<eng::Widget>(_panel, "Image_board");
    const float top = _panel->getContentSize().height;
    // Distance from the dialog's top edge down to the description's inset. With a panel 800 high
    // and the inset's top at 620 it is 180, and it stays 180 whatever height the dialog gets.
    _descTop = top - _descInset->getBoundingBox().maxY();
    _descArea = _desc->getTextAreaSize();
    // What the inset has beyond its text, above and below together: an inset of 160 around a text
    // area of 120 leaves 40.
    _descPadding = _descInset->getContentSize().height - _descArea.height;
    _boardBottom = _board->getBoundingBox().minY();
    _boardTop = _board->getBoundingBox().maxY();
    const std::vector<const eng::Node*> fitted = {_descInset, _attrPanel, _suitPanel, _board, _pricePanel,
                                                  _selector,  _maxButton, _sell,      _use};
    // Every panel child not named in fitted keeps its distance from the top edge. A node at y 700
    // in a panel 800 high is stored as 100, and goes to 540 when the panel becomes 640 high. A new
    // layout node that fitToContents places itself must be added to fitted, or it will be moved
    // twice.
    for (const auto& child : _panel->getChildren())
        if (std::find(fitted.begin(), fitted.end(), child.get()) == fitted.end())
            _head.emplace_back(child.get(), top - child->getPosition().y);
    for (eng::Widget* w : {static_cast<eng::Widget*>(_plus), static_cast<eng::Widget*>(_minus),
                           static_cast<eng::Widget*>(_maxButton), static_cast<eng::Widget*>(_sell),
                           static_cast<eng::Widget*>(_use), static_cast<eng::Widget*>(_synthesise)})
        listen(w);
    _mainAttr.first->setVisible(false);
    for (auto& [name, value] : _attrRows)
        name->setVisible(false);
    _power->setVisible(false);

    // The use effect: the goods picture in a frame at the window's middle, over the effect.
    eng::Ptr<eng::ImageView> frame = eng::ImageView::create(kNoPicture);
    eng::Ptr<eng::ImageView> icon = eng::ImageView::create(kNoPicture);
    // Plain pointers are enough here, because the icon belongs to the frame and the frame to this
    // window once they are added below.
    _effectFrame = frame.get();
    _effectIcon = icon.get();
    frame->setPosition({getContentSize().width / 2, getContentSize().height / 2});
    icon->setPosition({frame->getContentSize().width / 2, frame->getContentSize().height / 2});
    if (eng::Ptr<eng::Node> effect = eng::EffectLoader::load(kUseEffect)) {
        effect->setPosition({frame->getContentSize().width / 2, frame->getContentSize().height / 2});
        _effectTimeline = eng::EffectLoader::timelineOf(effect.get());
        frame->addChild(effect);
    }
    // Added after the effect, so that it is drawn on top of it.
    frame->addChild(icon);
    frame->setVisible(false);
    addChild(frame, 100);
    if (_effectTimeline) {
        eng::WeakPtr<GoodsDetailWnd> self(this);
        _effectTimeline->setLastFrameCallFunc([self] {
            GoodsDetailWnd* wnd = self.get();
            if (!wnd) return;
            // The frame must be hidden before setVisible(false) is called below: that method puts
            // the hide off again for as long as it finds the frame visible.
            wnd->_effectFrame->setVisible(false);
            if (wnd->_deferredHide) {
                // Cleared before the hide is carried out, so one deferred request hides the window
                // just once.
                wnd->_deferredHide = false;
                wnd->setVisible(false);
            }
        });
    }
    UICommonInterface::moneyShow(_copperIcon, 2, 1.0f);

    // Any change of the backpack reloads the item, even one that concerns other goods, and each
    // reload puts the chosen count back to 0.
    listenTo(DataChange::BackpackChanged, [this] { loadGoodsInfo(); });
    setUIShowType(UIShowType::GoodsDetail);
    return true;
}

// The suit is hidden before the load because loading only ever shows it; without this, a piece
// with no suit would keep the texts of the one before. The count chooser is closed here rather
// than in loadGoodsInfo, so a backpack change does not close it under the player.
void GoodsDetailWnd::setGoodsUid(int uid) {
    _suitPanel->setVisible(false);
    for (eng::Text* text : _suitTexts)
        text->setVisible(false);
    _uid = uid;
    loadGoodsInfo();
    showSelectInfo(false);
}

void GoodsDetailWnd::setVisible(bool visible) {
    if (visible) {
        WndBase::setVisible(true);
        _shown = true;
        // The window grows from nothing to full size, a little past it and back. It is entered in
        // UIShowMgr at once with false, and again with true when the animation has ended.
        setScale(0);
        UIShowMgr::getInstance()->setCurUIType(UIShowType::GoodsDetail, this, false);
        eng::WeakPtr<GoodsDetailWnd> self(this);
        runAction(eng::Sequence::create(
            {eng::easeBackOut(eng::ScaleTo::create(kOpenSeconds, 1.0f)), eng::Call::create([self] {
                 if (GoodsDetailWnd* wnd = self.get())
                     UIShowMgr::getInstance()->setCurUIType(UIShowType::GoodsDetail, wnd, true);
             })}));
        return;
    }
    // While the use effect is on screen the hide is only noted; the effect's last frame carries it
    // out. The caller must therefore not expect the window to be hidden on return.
    if (_effectFrame && _effectFrame->isVisible()) {
        _deferredHide = true;
        return;
    }
    WndBase::setVisible(false);
    _shown = false;
    // peekInstance can give null, in which case there is no list to take the window off.
    if (UIShowMgr* list = UIShowMgr::peekInstance()) list->removeUIType(UIShowType::GoodsDetail, this, true);
}

// With a quit callback set, the callback decides what closing means and the remove argument is not
// used.
void GoodsDetailWnd::close(bool remove) {
    if (_quit)
        _quit();
    else
        WndBase::close(remove);
}

void GoodsDetailWnd::onQuit() {
    // A hide is already waiting for the effect, so a further quit does it at once. It goes to
    // WndBase::setVisible directly, since this class's own setVisible would put it off again.
    if (_deferredHide) {
        _deferredHide = false;
        WndBase::setVisible(false);
        _shown = false;
        UIShowMgr::getInstance()->removeUIType(UIShowType::GoodsDetail, this, true);
        return;
    }
    if (_quit)
        _quit();
    else
        close(true);
}

void GoodsDetailWnd::showGoodsBaseInfo(bool show) {
    for (eng::Node* node : {static_cast<eng::Node*>(_frame), static_cast<eng::Node*>(_icon),
                            static_cast<eng::Node*>(_name), static_cast<eng::Node*>(_count),
                            static_cast<eng::Node*>(_gradeText), static_cast<eng::Node*>(_desc)})
        node->setVisible(show);
}

void GoodsDetailWnd::showEquipDetailInfo(bool show) {
    _attrPanel->setVisible(show);
    // The rows are hidden whichever way show goes: switching the panel on gives an empty panel,
    // and setEquipProShowInfo then fills it for the piece at hand. The values are children of the
    // names, so they disappear with them.
    _mainAttr.first->setVisible(false);
    for (auto& [name, value] : _attrRows)
        name->setVisible(false);
}

void GoodsDetailWnd::showSelectInfo(bool show) {
    _selector->setVisible(show);
    _maxButton->setVisible(show);
}

// The chooser's visibility is also the state that preForUse reads to tell a first tap from a
// second.
bool GoodsDetailWnd::isSelectorShown() const {
    return _selector->isVisible();
}

void GoodsDetailWnd::loadGoodsInfo() {
    _selected = 0;
    _max = 0;
    // The item is looked up anew on each load, because the one found earlier may have left the
    // backpack. When the last piece is sold, the lookup gives null and a visible window quits; the
    // rest of the method relies on _goods being set.
    _goods = backPack().getGoodsInfo(_uid);
    if (!_goods) {
        _use->setVisible(false);
        if (isVisible()) onQuit();
        return;
    }
    _sell->setVisible(false);
    _use->setVisible(false);
    showGoodsBaseInfo(false);
    showEquipDetailInfo(false);
    _max = _goods->count;
    showGoodsBaseInfo(true);
    const auto* catalogue = cscommon::csGoodsCfg::getInstance();
    const int grade = catalogue->getGoodsPinJie(_goods->id);
    // For equipment this picture and the grade colour are replaced in loadEquipDetail, which is
    // why that call comes later.
    UICommonInterface::setImgBgOfGoods(grade, _frame, _goods->gdsType);
    if (_goods->gdsType == cscommon::GoodsSoulStone) _frame->loadTexture(kSoulStoneGround);
    _gradeText->setString(UICommonInterface::getGoodsPinJieDesc(_goods));
    UICommonInterface::setColorOfGoodsName(_goods->grade, _gradeText, _goods->gdsType);
    std::string icon = _goods->id + ".png";
    GameTools::checkSpriteName(icon);
    _icon->loadTexture(icon);
    if (_goods->gdsType == cscommon::GoodsSoulStone) {
        _icon->setContentSize(_frame->getContentSize());
        // Sets _heroStone and _enoughStones, so it has to run before updateBtnState, which picks
        // the button's label from them.
        judgeIsCanSynthesis(_goods->count, _goods->grade);
    } else {
        UICommonInterface::correctGoodSize(_icon, kIconSize);
    }
    if (_goods->gdsType == cscommon::GoodsEquipment) {
        // The cast is unchecked and rests on the goods type: an item marked as equipment must
        // really be a ZhuangBeiInfo.
        loadEquipDetail(static_cast<const ZhuangBeiInfo&>(*_goods));
    } else {
        // The window is reused for one item after another, so the marks of a piece of equipment
        // shown earlier are taken away here.
        _power->setString("");
        _power->setVisible(false);
        _badge->setVisible(false);
        _name->setString(catalogue->getGoodsName(_goods->id));
    }
    _count->setString(fmt::format("{}", _goods->count));
    _desc->setString(catalogue->getGoodsDesc(_goods->id));
    const bool equipment = _goods->gdsType == cscommon::GoodsEquipment;
    _pricePanel->setVisible(equipment);
    if (equipment)
        UICommonInterface::setMoneyTextInfo(
            static_cast<float>(catalogue->salePrices().getSalePrice(_goods->grade)), _price, _priceUnit,
            _price->getPosition());
    loadSelectInfo();
    // Must come before fitToContents, which decides on the board's height by looking at which
    // buttons are visible.
    updateBtnState();
    fitToContents();
}

// The description's inset as high as its text (a line at least, the layout's height at most); returns
// the inset's height.
float GoodsDetailWnd::fitDescription() {
    // A height of 0 lets the text take as many lines as it needs at the fixed width, so the size
    // read next is its natural height.
    _desc->setTextAreaSize({_descArea.width, 0});
    // With a layout height of 120 and a padding of 40, a text of 75 gives an inset of 115, a text
    // of 10 is raised to 30 and gives 70, and one of 200 is cut to 120 and gives 160. The layout's
    // height must not be below kDescLeast, as std::clamp needs its bounds in order.
    const float text = std::clamp(_desc->getAutoRenderSize().height, kDescLeast, _descArea.height);
    _desc->setTextAreaSize({_descArea.width, text});
    const float height = text + _descPadding;
    _descInset->setContentSize({_descInset->getContentSize().width, height});
    _desc->setPosition({_descInset->getContentSize().width / 2, height / 2});
    return height;
}

// The dialog keeps its head at the top and its board at the bottom; between them stand the
// description, the attribute rows shown and the suit, one under the other, and the height follows.
void GoodsDetailWnd::fitToContents() {
    // depth grows downwards from the top edge while node positions count up from the bottom, so
    // nothing is placed until the whole height is known. With _descTop 180 and an inset of 115,
    // depth starts at 295.
    float depth = _descTop + fitDescription(); // below the dialog's top edge
    const Extent rows = _attrPanel->isVisible() ? shownTexts(*_attrPanel) : Extent{};
    float rowsTop = 0;
    if (!rows.empty) {
        // Continuing from 295, rows between 120 and 200 start at 307 and end at 387. A hidden
        // panel, or one without filled rows, takes no room, not even the gap.
        rowsTop = depth + kBlockGap;
        depth = rowsTop + rows.high - rows.low;
    }
    float suitTop = 0;
    if (_suitPanel->isVisible()) {
        // A suit 90 high after rows ending at 387 starts at 399 and brings depth to 489.
        suitTop = depth + kBlockGap;
        depth = suitTop + _suitPanel->getContentSize().height;
    }
    // The upper band is kept for the count chooser too, which comes with the first tap on the button:
    // the buttons do not move under the player's finger.
    const bool counted =
        _goods && _goods->gdsType == cscommon::GoodsProp && among(kCountedUses, _goods->useFor);
    const bool upperBand = _pricePanel->isVisible() || _selector->isVisible() || counted;
    const bool buttons = _sell->isVisible() || _use->isVisible();
    // With a layout top of 200, the board reaches 200 when a price or a chooser needs the upper
    // band, 120 when there are only buttons, and 0, meaning no board, when there is neither.
    const float boardTop = upperBand ? _boardTop : buttons ? _boardTop - kUpperBand : 0;
    // A depth of 489 gives 489 + 16 + 200 = 705 with the full board, and 489 + 50 = 539 without
    // one.
    const float height = depth + (boardTop > 0 ? kBoardGap + boardTop : kBottomMargin);

    _panel->setContentSize({_panel->getContentSize().width, height});
    // The origin is at the bottom, so a new height would shift the head against the top edge if it
    // were not set again on every fit.
    for (auto& [node, below] : _head)
        node->setPositionY(height - below);
    placeTop(_descInset, height - _descTop);
    if (!rows.empty) {
        // The panel's top edge stands so far above its highest row shown.
        const float above = _attrPanel->getContentSize().height - rows.high;
        // The panel is hung higher by the empty part over its highest row. With a panel 240 high,
        // rows.high 200, height 705 and rowsTop 307, its top goes to 705 - 307 + 40 = 438, and the
        // row itself begins at 398, which is 307 below the dialog's top.
        placeTop(_attrPanel, height - rowsTop + above);
    }
    if (_suitPanel->isVisible()) placeTop(_suitPanel, height - suitTop);
    _board->setVisible(boardTop > 0);
    if (boardTop > 0) {
        // The lower edge stays where the layout had it and only the top moves. With a lower edge
        // at 30 and boardTop 120 the board is 90 high, and an anchor of 0.5 puts it at y = 75.
        _board->setContentSize({_board->getContentSize().width, boardTop - _boardBottom});
        _board->setPositionY(_boardBottom + _board->getContentSize().height * _board->getAnchorPoint().y);
    }
}

float GoodsDetailWnd::dialogHeight() const {
    return _panel->getContentSize().height;
}

void GoodsDetailWnd::loadEquipDetail(const ZhuangBeiInfo& equipment) {
    _attrPanel->setVisible(true);
    // For equipment the frame and the colour go by equipType instead of the grade that
    // loadGoodsInfo has just used.
    UICommonInterface::setImgBgOfGoods(equipment.effect.equipType, _frame, equipment.gdsType);
    UICommonInterface::setColorOfGoodsName(equipment.effect.equipType, _gradeText, equipment.gdsType);
    _name->setString(cscommon::csGoodsCfg::getInstance()->getGoodsName(equipment.id));
    _name->setVisible(true);
    _power->setVisible(false);
    _badge->setVisible(false);
    // The badge is shown together with the number: power 5 reads "+5" with its badge, power 0
    // shows neither.
    if (equipment.power > 0) {
        _power->setString(fmt::format("+{}", equipment.power));
        _power->setVisible(true);
        _badge->setVisible(true);
    }
    UICommonInterface::setEquipProShowInfo(_mainAttr, _attrRows, equipment.effect);
    setEquipSuitShow(equipment);
}

void GoodsDetailWnd::setEquipSuitShow(const ZhuangBeiInfo& equipment) {
    const cscommon::SUIT_INFO_CFG suit =
        cscommon::ZhuangBeiSuitInfo::getInstance()->getSuitInfoByEquipId(equipment.id);
    // Returns without hiding anything; setGoodsUid has already hidden the panel and its texts.
    if (suit.suitid <= kSuitIdFloor) return;
    _suitTexts[0]->setString(suit.desc1);
    _suitTexts[1]->setString(suit.desc2);
    for (eng::Text* text : _suitTexts)
        text->setVisible(true);
    _suitPanel->setVisible(true);
}

void GoodsDetailWnd::judgeIsCanSynthesis(int count, int grade) {
    // Both flags are cleared first, so each early return below leaves the stone as one that cannot
    // be turned into a hero.
    _heroStone = false;
    _enoughStones = false;
    if (_goods->id == kHorseStone || _goods->id.find(kGeneralStone) != std::string::npos) return;
    // A stone whose hero the player already owns is no longer for synthesis, and its button gets
    // the star label instead.
    if (wuJiangManager().getWuJiangById(GameTools::getHeroIdBySoulStone(_goods->id))) return;
    _heroStone = true;
    // Reaching the number is enough: where 25 stones are needed, 25 pass and 24 do not.
    _enoughStones = count >= cscommon::cHeroCfg::getInstance()->synthesis.getHSNeedNumByPinJie(grade);
}

// Needs _goods to be set and judgeIsCanSynthesis to have run for a soul stone. A label of 0 means
// the item has no use from here, and the button is hidden.
void GoodsDetailWnd::updateBtnState() {
    int label = 0;
    switch (_goods->gdsType) {
    case cscommon::GoodsEquipment:
        label = EquipLabel;
        break;
    case cscommon::GoodsProp:
        if (among(kUsedKinds, _goods->useFor))
            label = UseLabelText;
        else if (_goods->useFor == HeroEquip)
            label = EquipPropLabel;
        else if (_goods->useFor == TavernDraw)
            label = DrawLabel;
        break;
    case cscommon::GoodsSoulStone:
        label = _heroStone ? SynthLabel : StarLabel;
        break;
    case cscommon::GoodsSkillBook:
        label = UseLabelText;
        break;
    default:
        break;
    }
    _use->setVisible(label != 0);
    if (label != 0) _useLabel->setString(uiText(label));
    // A locked piece cannot be sold, so it gets no sale button.
    _sell->setVisible(_goods->gdsType == cscommon::GoodsEquipment && !_goods->isLock);
    const cscommon::SynthesisDataInfo* recipe =
        cscommon::GoodsSynthesisCfg::getInstance()->getSynthesisInfo(_goods->id);
    _synthesise->setVisible(recipe && !recipe->materials.empty());
    const float middle = _panel->getContentSize().width / 2;
    // Equal visibility puts the two buttons on either side of the middle, which has no effect when
    // both are hidden. If just one is shown, it takes the middle.
    if (_sell->isVisible() == _use->isVisible()) {
        _sell->setPositionX(middle - kButtonSpread);
        _use->setPositionX(middle + kButtonSpread);
    } else {
        (_sell->isVisible() ? _sell : _use)->setPositionX(middle);
    }
}

void GoodsDetailWnd::onBtnPlus() {
    // The count stays between 0 and _max, the number owned; at either end a further tap leaves it
    // unchanged.
    if (_selected < _max) ++_selected;
    loadSelectInfo();
}

void GoodsDetailWnd::onBtnReduce() {
    if (_selected > 0) --_selected;
    loadSelectInfo();
}

void GoodsDetailWnd::onBtnSelectMax() {
    _selected = _max;
    loadSelectInfo();
}

void GoodsDetailWnd::loadSelectInfo() {
    _selectedText->setString(fmt::format("{}", _selected));
}

void GoodsDetailWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _close || widget == _use || widget == _sell || widget == _plus || widget == _maxButton)
        playClickSound();
}

// Whatever is not named here, such as the close button or the background, quits the window. A
// newly listened widget therefore needs its own branch.
void GoodsDetailWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _use)
        onBtnUse();
    else if (widget == _sell)
        onBtnSale();
    else if (widget == _plus)
        onBtnPlus();
    else if (widget == _minus)
        onBtnReduce();
    else if (widget == _maxButton)
        onBtnSelectMax();
    else if (widget == _synthesise)
        onBtnSynthesis();
    else if (widget == _panel)
        return;
    else
        onQuit();
}

void GoodsDetailWnd::playUseEffect() {
    _effectIcon->loadTexture(_icon->getTextureName());
    // Starts from the first frame again, because the timeline may still stand where the previous
    // use left it.
    if (_effectTimeline) _effectTimeline->gotoFrameAndPlay(0, false);
    _effectFrame->setVisible(true);
}

// The first tap on use only opens the count chooser and returns false. A second tap with the count
// still at 0 shows a tip; with a count of 3 it starts the effect and returns true, and onBtnUse
// goes on to send the request. The effect thus plays before the server has answered.
bool GoodsDetailWnd::preForUse() {
    if (!isSelectorShown()) {
        showSelectInfo(true);
        return false;
    }
    if (_selected < 1) {
        MessageBoxKv::show(CountBelowOne);
        return false;
    }
    playUseEffect();
    return true;
}

void GoodsDetailWnd::onBtnUse() {
    if (!_goods) return;
    // Only props of the counted kinds go through the chooser; all other goods act on the first
    // tap.
    if (_goods->gdsType == cscommon::GoodsProp && among(kCountedUses, _goods->useFor) && !preForUse()) return;
    handleGoodsUse();
}

void GoodsDetailWnd::handleGoodsUse() {
    switch (_goods->gdsType) {
    case cscommon::GoodsEquipment:
        return handleEquipUse();
    case cscommon::GoodsProp:
        return handlePropUse();
    case cscommon::GoodsSoulStone:
        return handleSoulStoneUse();
    default:
        return; // materials and skill books have no use here
    }
}

std::map<int, WuJiangInfo*> GoodsDetailWnd::getHerosCanUseEquip(const ZhuangBeiInfo& equipment) {
    std::map<int, WuJiangInfo*> heroes;
    // A hero fits when the piece's slot is still empty, the attack type matches and the star
    // equals the piece's grade exactly; a higher star does not do. The map holds plain pointers to
    // heroes that the hero manager owns, so don't keep it.
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos())
        if (!hero->getEquiment(static_cast<cscommon::EquimentType>(equipment.slot)) &&
            hero->attackType == equipment.heroType && hero->star == equipment.grade)
            heroes.emplace(uid, hero.get());
    return heroes;
}

void GoodsDetailWnd::handleEquipUse() {
    const auto heroes = getHerosCanUseEquip(static_cast<const ZhuangBeiInfo&>(*_goods));
    // The map is ordered by uid, so of fitting heroes 3 and 7 the page of 3 opens. If none fits,
    // the hero list opens.
    openHeroWindow(heroes.empty() ? -1 : heroes.begin()->first, 1);
}

void GoodsDetailWnd::handlePropUse() {
    switch (_goods->useFor) {
    // These three kinds must stay the same as kCountedUses: only they have passed preForUse, which
    // ensures that _selected is at least 1.
    case 1:
    case 10:
    case 11:
        GoodsDataInteract::getInstance()->sendUseItem(_uid, _selected);
        return;
    case HeroInfo1:
    case HeroInfo2:
    case HeroEquip:
        // Without a PVE hero the tap does nothing. The kind for equipping opens page 1, the other
        // two open page 0.
        if (const WuJiangInfo* hero = wuJiangManager().getPVEWuJiang())
            openHeroWindow(hero->uid, _goods->useFor == HeroEquip ? 1 : 0);
        return;
    case TrainingGround:
        if (buildingOpen(kTrainingBuilding))
            openTrainingGround();
        else
            MessageBoxKv::show(TrainingClosed);
        return;
    case Stable1:
    case Stable2:
        if (buildingOpen(kStableBuilding))
            openStable();
        else
            MessageBoxKv::show(StableClosed);
        return;
    case TavernDraw:
        // A closed draw hall says so itself; nothing more happens.
        if (eng::Ptr<Pub> pub = Pub::create()) {
            pub->setLocalZOrder(WndBase::_zOrder + 100);
            pub->open();
        }
        return;
    default:
        return;
    }
}

// The order of the tests matters: the horse stone belongs to no hero, an owned hero is dealt with
// before the flags are looked at, and only a stone still marked by _heroStone gets as far as
// synthesis.
void GoodsDetailWnd::handleSoulStoneUse() {
    if (_goods->id == kHorseStone) {
        if (buildingOpen(kStableBuilding))
            openStable();
        else
            MessageBoxKv::show(StableClosed);
        return;
    }
    const std::string heroId = GameTools::getHeroIdBySoulStone(_goods->id);
    if (const WuJiangInfo* hero = wuJiangManager().getWuJiangById(heroId)) {
        if (buildingOpen(kHeroesBuilding))
            openHeroWindow(hero->uid, 2);
        else
            MessageBoxKv::show(HeroesClosed);
        return;
    }
    // General stones come this way; with no hero of their own to show, they open the hero list.
    if (!_heroStone) {
        if (buildingOpen(kHeroesBuilding))
            openHeroWindow(-1, 0);
        else
            MessageBoxKv::show(HeroesClosed);
        return;
    }
    if (_enoughStones) {
        HeroDataInteract::getInstance()->sendHSSynthesis(heroId);
        // No onSuccess is given, so a successful answer ends the wait and nothing more is done
        // here.
        WaitingFor::show({.owner = this,
                          .success = DataChange::HeroListChanged,
                          .failure = WaitingFor::kCommonFailure,
                          .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); }});
        return;
    }
    // For one grade: the text index of the grade's name and the number of stones the message
    // states.
    struct Short {
        int grade, word, number;
    };
    // These numbers serve the message only. Whether the stones suffice is decided in
    // judgeIsCanSynthesis from the hero table, so a change of the table has to be repeated here
    // for the message to agree.
    static constexpr Short kShort[] = {
        {2, 10142, 25}, {3, 10143, 40}, {4, 10144, 70}, {5, 10145, 100}, {6, 10146, 150}};
    const int grade = cscommon::csGoodsCfg::getInstance()->getGoodsPinJie(_goods->id);
    std::string word;
    int number = 0;
    // Grade 3 gives text 10143 and 40 stones. A grade outside 2 to 6 leaves the word empty and the
    // number 0.
    for (const Short& s : kShort)
        if (s.grade == grade) {
            word = uiText(s.word);
            number = s.number;
        }
    MessageBoxKv::show(fillShortStonesText(uiText(kShortStonesText), word, number), BtnType::Ensure);
}

// More of the item from its recipe: one piece to start with, in a synthesis window over this one.
void GoodsDetailWnd::onBtnSynthesis() {
    eng::Ptr<GenSynWnd> synthesis = GenSynWnd::create();
    eng::Scene* scene = eng::Director::get().getRunningScene();
    if (!synthesis || !scene || !_goods) return;
    synthesis->setTitlePng(GenSynWnd::kNestedTitle);
    // Set before the window is shown, because setVisible(true) loads the recipe of whatever target
    // is set by then. No quit callback is given, so the synthesis window closes itself.
    synthesis->setTargetGoods(_goods->id, 1);
    scene->addChild(synthesis, WndBase::_zOrder + kSynthesisAbove);
    synthesis->setVisible(true);
}

// The stable opens once the horse list has come.
void GoodsDetailWnd::openStable() {
    // If the request could not be sent there is no answer to wait for, so no wait is started.
    if (!HorseDataInteract::getInstance()->sendGetList()) return;
    WaitingFor::show({.success = DataChange::HorseListReceived,
                      .onSuccess =
                          [] {
                              // The callback captures nothing and the wait names no owner, so it
                              // does not depend on this window still being there when the list
                              // arrives.
                              eng::Ptr<MaJiuWindow> stable = MaJiuWindow::create();
                              if (!stable) return;
                              stable->setLocalZOrder(WndBase::_zOrder + kStableAbove);
                              stable->open();
                          },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); }});
}

// The training ground opens once the server has reported its positions.
void GoodsDetailWnd::openTrainingGround() {
    if (!LGCDataInteract::getInstance()->sendGet()) return;
    WaitingFor::show({.success = DataChange::TrainingGroundReceived,
                      .onSuccess =
                          [] {
                              eng::Ptr<LianGongChangWnd> ground = LianGongChangWnd::create();
                              if (!ground) return;
                              ground->setLocalZOrder(WndBase::_zOrder + kStableAbove);
                              ground->open();
                          },
                      .failure = DataChange::Nothing,
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswerShort); },
                      .seconds = kLongWait});
}

void GoodsDetailWnd::onBtnSale() {
    _selected = 1;
    eng::WeakPtr<GoodsDetailWnd> self(this);
    // The uid is kept from the moment of asking, so the answer applies to the piece the player was
    // asked about even if the window has moved on to another.
    const int uid = _uid;
    MessageBoxKv::show(SellAsk, BtnType::EnsureCancel, [self, uid] {
        GoodsDetailWnd* wnd = self.get();
        if (!wnd) return;
        GoodsDataInteract::getInstance()->sendSaleGoods(uid, wnd->_selected);
        // Copied because a backpack change during the wait reloads the item and resets _selected,
        // while the pieces to remove must be those that were requested.
        const int count = wnd->_selected;
        WaitingFor::show({.owner = wnd,
                          .success = DataChange::GoodsSold,
                          .onSuccess =
                              [self, uid, count] {
                                  if (GoodsDetailWnd* w = self.get()) w->onHandleSaleSucc(uid, count);
                              },
                          .failure = WaitingFor::kCommonFailure,
                          .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); }});
    });
}

void GoodsDetailWnd::onHandleSaleSucc(int uid, int count) {
    // The pieces leave the local backpack before the notification goes out, since the listeners,
    // this window among them, read the backpack again at once. If the item is then gone,
    // loadGoodsInfo finds nothing and quits the window.
    backPack().removeItem(uid, count);
    DataChangeNotification::getInstance()->notification(DataChange::BackpackChanged);
}
