/*
 * Opens a visit and closes it again, and sends each touch in between to the turn or the gift code.
 * The constructor copies her entry from the configuration, then init finds the widgets, sets the
 * starting score and fills the options, gifts and incense before updates are scheduled. The score
 * is kept in parts, her stored intimacy plus the favour gained in this visit, and _total and
 * _barTarget are worked out from them whenever either changes here. init gives up with false as
 * soon as the listener, her configuration, her record or her portrait is missing. Leaving goes
 * through exit, which asks once, tells the caller and closes after a short delay.
 */
#include "features/harem/wnd/ConcubineLuck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

#include "cscommon/battle/Random.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserConcubineManager.h"
#include "data/model/UserInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "features/harem/ConcubineCfg.h"
#include "features/harem/ConcubineDataInteract.h"
#include "features/harem/HaremDataMgr.h"
#include "features/harem/wnd/HaremRules.h"
#include "features/harem/wnd/HaremWndTools.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"
#include "ui/goods/GoodsShowWnd.h"

namespace {

constexpr int kMusicVisit = 10;
constexpr int kTipLeave = 20002;
constexpr int kBehaviorExit = 407;
constexpr int kTitleAnimationTag = 1992;
constexpr int kBarZOrder = 10;
constexpr float kLordBubbleWidth = 300;
constexpr const char* kFaces = "tx_houGongQQbiaoQing.csb";
constexpr const char* kPleasedFace = "animation_manYi09";
constexpr const char* kTitleShine = "tx_hgBiaoTiKuang.csb";
constexpr const char* kBarMotes = "tx_hgJinDuTiao.csb";
constexpr const char* kFallbackHead = "tx_diaoChan1.png";

using harem::behaviour;
using harem::kNoPicture;
using harem::pictureExists;

// A hidden face of the court's expressions on a bubble.
HaremFace makeFace(eng::Node* on, eng::Vec2 at) {
    // A failed load returns a face with both pointers null, which show and hide accept, so a
    // missing effect costs only the expression. The parent owns the node after addChild; the raw
    // pointers in the face last only as long as that parent keeps it.
    HaremFace face;
    eng::Ptr<eng::Node> node = eng::EffectLoader::load(kFaces);
    if (!node) return face;
    node->setPosition(at);
    node->setVisible(false);
    face.node = node.get();
    face.timeline = eng::EffectLoader::timelineOf(node.get());
    on->addChild(node);
    return face;
}

} // namespace

// This is a reference to the one list held by ConcubineDataInteract, not a copy, so a change made
// through it is seen by everyone who reads that list.
std::vector<HaremGiftInfo>& ConcubineLuck::_haremGiftInfo() {
    return ConcubineDataInteract::giftList();
}

// The clip is started before the node becomes visible, so the pose left by the previous clip is
// not shown first. Without a timeline the face still appears, just unanimated.
void HaremFace::show(const std::string& clip) {
    if (!node) return;
    if (timeline) timeline->play(clip, false);
    node->setVisible(true);
}

void HaremFace::hide() {
    if (node) node->setVisible(false);
}

eng::Ptr<ConcubineLuck> ConcubineLuck::create(int uid, int carriedFavour) {
    return make<ConcubineLuck>(uid, carriedFavour);
}

// An unknown uid leaves the personality at 0 and the names empty here, because a constructor
// cannot report failure; init looks the entry up again and returns false for it.
ConcubineLuck::ConcubineLuck(int uid, int carriedFavour)
    : WndBase(kLayout), _uid(uid), _carried(carriedFavour) {
    if (const ConcubineBaseInfo* cfg = ConcubineCfg::getInstance()->getConcubineBaseInfo(uid)) {
        _personality = cfg->type;
        _strId = cfg->strId;
        _name = cfg->name;
    }
}

ConcubineLuck::~ConcubineLuck() = default;

void ConcubineLuck::visitNode(eng::Node* node, const std::string& name, int) {
    // Every widget but the texts and the plain pictures reports its touches.
    auto* widget = dynamic_cast<eng::Widget*>(node);
    // The cast gives null for nodes that are not widgets, and widgets without a name are skipped
    // too. Buttons are listened to even while their touch is off, so enabling one later needs no
    // new registration.
    if (!widget || name.empty()) return;
    if (dynamic_cast<eng::Button*>(node) || widget->isTouchEnabled()) listen(widget);
}

bool ConcubineLuck::init() {
    _user = &userInfo();
    // The panel is refilled only while a gift is selected, since fillDetail works from
    // _selectedProp. That refill also puts the chosen number back to its starting value, so a
    // backpack change while the player is picking an amount resets it.
    if (!listenTo(DataChange::BackpackChanged, [this] {
            if (!_selectedProp.empty()) fillDetail();
            fillGifts();
            fillIncense();
        }))
        return false;
    const ConcubineBaseInfo* cfg = ConcubineCfg::getInstance()->getConcubineBaseInfo(_uid);
    if (!cfg) return false;

    _exit = find<eng::Button>("Button_1");
    _turns = find<eng::Text>("Text_37");
    auto* top = find<eng::Widget>("Image_1");
    _portrait = findIn<eng::ImageView>(top, "Image_1_1");
    _nameText = findIn<eng::Text>(findIn<eng::Widget>(top, "Image_1_4"), "Text_1");
    _descText = findIn<eng::Text>(top, "Text_1_1");
    _optionPanel = find<eng::Widget>("Image_2");
    auto* titlePlate = findIn<eng::Widget>(_optionPanel, "Image_2_1");
    _turnTitle = findIn<eng::Text>(titlePlate, "Text_4");
    auto* optionsBox = findIn<eng::Widget>(_optionPanel, "Panel_5");
    // Button_5 to Button_13 become slots 0 to 8 of _options, and that slot number is what choose
    // receives. Button_7 is therefore slot 2, the third choice, which carries the tutorial's tag.
    for (int n = 5; n <= 13; ++n) {
        Harem_QuestionsUI q;
        q.button = findIn<eng::Button>(optionsBox, fmt::format("Button_{}", n));
        q.label = findIn<eng::Text>(q.button, "Text_14");
        q.selection = findIn<eng::Widget>(q.button, "Image_20");
        q.position = q.button->getPosition();
        q.selection->setVisible(false);
        if (n == 7) q.button->setTag(kFirstOptionTag);
        listen(q.button);
        _options.push_back(q);
    }
    auto* barBox = find<eng::Widget>("Image_3");
    barBox->setLocalZOrder(kBarZOrder);
    _bar = findIn<eng::LoadingBar>(barBox, "LoadingBar_2");
    _barText = findIn<eng::Text>(barBox, "Text_6");
    _popup = find<eng::Text>("Text_38");
    _popupFirst = findIn<eng::Widget>(_popup, "Text_38_1");
    _popup->setVisible(false);
    _ladyBubble = find<eng::Widget>("Image_4");
    _ladyText = findIn<eng::Text>(_ladyBubble, "Text_43");
    _faceHolder = findIn<eng::Widget>(_ladyBubble, "Image_7");
    _lordBubble = find<eng::Widget>("Image_5");
    _lordText = findIn<eng::Text>(_lordBubble, "Text_44");
    _lordHead = find<eng::Widget>("Image_66");
    _lordHeadPicture = findIn<eng::ImageView>(_lordHead, "Image_30");
    _resultTemplate = find<eng::Text>("Text_3");
    _resultTemplate->setVisible(false);

    _incenseCell.cell = findIn<eng::Widget>(top, "Image_1_3");
    _incenseCell.icon = findIn<eng::ImageView>(_incenseCell.cell, "Image_1_3_1");
    auto* incensePlate = findIn<eng::Widget>(_incenseCell.cell, "Image_1_3_2");
    _incenseCell.name = findIn<eng::Text>(incensePlate, "Text_2");
    _incenseCell.count = findIn<eng::Text>(_incenseCell.cell, "Text_2_0");
    _incenseMark = findIn<eng::Widget>(_incenseCell.cell, "Image_1_3_3");
    _incenseMark->setVisible(false);
    // The smoke is a child of the mark, so it shows and hides with it: it loops from the start but
    // stays unseen until useGift makes the mark visible. If the effect does not load, the mark
    // works without it.
    if (eng::Ptr<eng::Node> smoke = eng::EffectLoader::load("tx_houGongTiaoJiaoXiang.csb")) {
        smoke->setPosition(
            {_incenseMark->getContentSize().width / 2, _incenseMark->getContentSize().height / 2});
        if (eng::Timeline* t = eng::EffectLoader::timelineOf(smoke.get())) t->gotoFrameAndPlay(0, true);
        _incenseMark->addChild(smoke);
    }
    _giftList = findIn<eng::ListView>(findIn<eng::Widget>(top, "Image_22_1"), "ListView_1");
    _detail.panel = find<eng::Widget>("Image_22_2");
    _detail.panel->setVisible(false);
    _detail.title = findIn<eng::Text>(_detail.panel, "Text_25");
    _detail.frame = findIn<eng::ImageView>(_detail.panel, "Image_5_1");
    _detail.icon = findIn<eng::ImageView>(_detail.frame, "Image_5_1_1");
    _detail.name = findIn<eng::Text>(_detail.panel, "Text_29");
    _detail.owned = findIn<eng::Text>(_detail.panel, "Text_27");
    findIn<eng::Widget>(_detail.panel, "Text_28")->setVisible(false);
    _detail.confirm = findIn<eng::Button>(_detail.panel, "Button_17");
    _detail.confirm->setTag(kGiftConfirmTag);
    _detail.label = findIn<eng::Text>(_detail.confirm, "Text_30");
    _detail.costBox = findIn<eng::Widget>(_detail.panel, "Image_17_1");
    _detail.cost = findIn<eng::Text>(_detail.costBox, "Text_31");
    _detail.countBox = findIn<eng::Widget>(_detail.panel, "Image_17_2");
    _detail.count = findIn<eng::Text>(_detail.countBox, "Text_32");
    _detail.plus = findIn<eng::Button>(_detail.panel, "Button_18");
    _detail.minus = findIn<eng::Button>(_detail.panel, "Button_18_0");
    _detail.close = findIn<eng::Button>(_detail.panel, "Button_22");
    _detail.useOne = findIn<eng::Widget>(_detail.panel, "Image_6");
    // The casts give the braced list one element type; with Button and Widget pointers mixed, the
    // loop would not compile.
    for (eng::Widget* w :
         {static_cast<eng::Widget*>(_exit), _incenseCell.cell, static_cast<eng::Widget*>(_detail.confirm),
          static_cast<eng::Widget*>(_detail.plus), static_cast<eng::Widget*>(_detail.minus),
          static_cast<eng::Widget*>(_detail.close)})
        listen(w);

    // The visit's start: the bar, her record and portrait.
    _bar->setPercent(100);
    // The width must be fixed before the lord's face is made below, because the face is placed
    // from it: 300 wide puts the face at x = 280.
    _lordBubble->setContentSize({kLordBubbleWidth, _lordBubble->getContentSize().height});
    _target = cfg->score;
    const ConcubineInfo* lady = _user->getConcubineManagerHandle().getConcubineInfo(_uid);
    if (!lady) return false;
    _storedIntimacy = lady->intimacy;
    // Favour carried into the visit counts as gain, not as stored intimacy. With 120 stored and 30
    // carried, _gain is 30 and _total is 150, and the popup score starts from the same 150.
    _gain += static_cast<float>(_carried);
    _total = _storedIntimacy + _gain;
    _popupScore = _total;
    _barTarget = harem::barTarget(_total, _target);
    const std::string portrait = "xw_" + _strId + "1.png";
    // The picture is checked before it is loaded, and a lady without one gets no visit at all. A
    // _strId of "abc" would need "xw_abc1.png".
    if (!pictureExists(portrait)) return false;
    _portrait->loadTexture(portrait);
    _nameText->setString(_name);
    _descText->setString(cfg->desc);

    _ladyFace = makeFace(_faceHolder,
                         {_faceHolder->getContentSize().width / 2, _faceHolder->getContentSize().height / 2});
    _lordFace = makeFace(_lordBubble,
                         {_lordBubble->getContentSize().width - 20, _lordBubble->getContentSize().height});
    // This starts the clip without showing the face: makeFace left the node hidden, and only
    // HaremFace::show makes it visible.
    if (_lordFace.timeline) _lordFace.timeline->play(kPleasedFace, false);
    if (auto* holder = dynamic_cast<eng::ImageView*>(_faceHolder)) holder->loadTexture(kNoPicture);
    if (eng::Ptr<eng::Node> shine = eng::EffectLoader::load(kTitleShine)) {
        shine->setPosition({titlePlate->getContentSize().width / 2, titlePlate->getContentSize().height / 2});
        if (eng::Timeline* t = eng::EffectLoader::timelineOf(shine.get())) t->gotoFrameAndPlay(0, true);
        titlePlate->addChild(shine, -1, kTitleAnimationTag);
    }

    say(HaremDataMgr::getInstance()->getBeginTip(_personality));

    if (eng::Ptr<eng::Node> motes = eng::EffectLoader::load(kBarMotes)) {
        motes->setPosition({_bar->getContentSize().width / 2, _bar->getContentSize().height / 2});
        if (eng::Timeline* t = eng::EffectLoader::timelineOf(motes.get())) t->gotoFrameAndPlay(0, true);
        _bar->addChild(motes);
    }
    refreshTurns();
    fillOptions();
    // buildGifts has to come first: it creates the cells that fillGifts walks and picks the
    // incense that fillIncense needs. With _incense still empty, fillIncense would hide the
    // incense cell, and nothing in it shows the cell again.
    buildGifts();
    fillGifts();
    fillIncense();

    std::string head = _user->headIcon;
    if (head.empty() || !pictureExists(head)) head = kFallbackHead;
    _lordHeadPicture->loadTexture(head);

    // Updates begin only once the widgets, score and gifts are in place, so update does not run on
    // a window that init has rejected.
    scheduleUpdate();
    UICommonInterface::playMusic(kMusicVisit);
    setUIShowType(UIShowType::ConcubineLuck);
    return true;
}

// Leaving can take two passes. The first shows the question and returns; agreeing clears
// _confirmExit and calls exit again, which then gets past the question. _closing makes further
// calls do nothing, so the caller is told only once.
void ConcubineLuck::exit() {
    if (_closing) return;
    if (_confirmExit) {
        // The message box may outlive the window, so its callback holds a weak pointer and does
        // nothing once the window is gone.
        eng::WeakPtr<ConcubineLuck> self(this);
        MessageBoxKv::show(kTipLeave, BtnType::EnsureCancel, [self] {
            ConcubineLuck* wnd = self.get();
            if (!wnd) return;
            wnd->_confirmExit = false;
            wnd->exit();
        });
        return;
    }
    _closing = true;
    behaviour(kBehaviorExit);
    disableAll();
    _exit->setEnabled(false);
    unscheduleUpdate();
    // The caller gets this window's z-order while the window still exists, half a second before
    // close removes it, so the court can be put back first. _back may be empty when setCallFunc
    // was not used.
    if (_back) _back(getLocalZOrder());
    eng::WeakPtr<ConcubineLuck> self(this);
    runAction(eng::Sequence::create({eng::Delay::create(0.5f), eng::Call::create([self] {
                                         if (ConcubineLuck* wnd = self.get()) wnd->close(true);
                                     })}));
}

void ConcubineLuck::onTouchEnded(eng::Widget* widget) {
    if (widget == _exit) {
        exit();
        return;
    }
    if (widget == _detail.confirm) {
        confirmDetail();
        return;
    }
    if (widget == _detail.plus) {
        changeCount(Enum_Harem_NumChangeType::Up);
        return;
    }
    if (widget == _detail.minus) {
        changeCount(Enum_Harem_NumChangeType::Down);
        return;
    }
    if (widget == _detail.close) {
        closeDetail();
        return;
    }
    if (widget == _incenseCell.cell) {
        selectGift(_incense);
        return;
    }
    // Slots left without a gift are not in _giftCells, so a touch can only select an id that
    // buildGifts stored.
    for (const auto& [id, cell] : _giftCells) {
        if (cell.cell == widget) {
            selectGift(id);
            return;
        }
    }
    for (std::size_t i = 0; i < _options.size(); ++i) {
        if (_options[i].button == widget) {
            choose(static_cast<int>(i));
            return;
        }
    }
}
