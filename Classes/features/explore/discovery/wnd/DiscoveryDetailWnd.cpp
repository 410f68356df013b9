/*
 * Shows one exploration as it unfolds: the walking scene, mileage, hero, blood, a log of events,
 * the goods found and one action button. init fixes the chapter and mission and rewinds the shared
 * event cursor; after that update pulls the events that have come due by the server clock and
 * feeds their text, blood and goods to the display. The blood goes back into DiscoveryMgr, which
 * derives the state, and that state picks the scene and the button's meaning. The button recalls
 * the hero or collects the finds, and both wait for a notice before the window refreshes or
 * closes.
 */
#include "features/explore/discovery/wnd/DiscoveryDetailWnd.h"

#include <algorithm>
#include <ctime>
#include <fmt/format.h>

#include "core/GloableSchedule.h"
#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/GameTypes.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "features/explore/discovery/DisBuild.h"
#include "features/explore/discovery/DiscoveryInteract.h"
#include "features/explore/discovery/DiscoveryMgr.h"
#include "features/explore/discovery/wnd/ExploreTexts.h"
#include "features/home/GuidesMgr.h"
#include "features/pve/chapter/ChapterGeneralWnd.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"
#include "ui/widgets/ActWithMenuWnd.h"
#include "ui/widgets/GenDescWnd.h"
#include "ui/widgets/TScollNode.h"

namespace {

constexpr int kTextRecall = 75;
constexpr int kTextCollect = 76;
constexpr int kTextFallen = 77;
constexpr int kTipLeaveFinds = 15001;
constexpr int kBehaviourCollect = 603;
constexpr int kGuideRecall = 361;
constexpr unsigned kWaitSeconds = 200;
constexpr const char* kLogFont = "Verdana-Bold";
constexpr float kLogFontSize = 25;
constexpr float kBubbleY = 390;
constexpr float kGoodsJump = 100;
constexpr float kGoodsSlideSeconds = 0.3f;

struct Walk {
    DisDayTimeType type;
    const char* file;
    int tag;
};
// Each row ties a band from dayTimeOf to its scene; a band without a row would leave the walking
// area empty.
constexpr Walk kWalks[] = {{DisDayTimeType::Morning, "tx_tanSuoMaCaoDi.csb", 110},
                           {DisDayTimeType::Afternoon, "tx_tanSuoMaShaTan.csb", 111},
                           {DisDayTimeType::Night, "tx_tanSuoMaHeiYe.csb", 112}};

// localtime_r uses the device's time zone, so players in different zones can see different scenes
// at the same server second. It fills the caller's struct instead of a shared one.
int localHour(long long serverTime) {
    const std::time_t t = static_cast<std::time_t>(serverTime);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_hour;
}

// A soul stone's goods type, and the icon of a goods id: the part before the first "_" from position 4
// for goods of type 7.
std::string iconOf(const std::string& goodsId) {
    const auto type = cscommon::csGoodsCfg::getGoodsTypeByGoodsId(goodsId);
    std::string id = goodsId;
    if (static_cast<int>(type) == 7) {
        // Underscores among the first four characters are passed over: a type 7 id such as
        // "a_bc12_9" is cut to "a_bc12". An id with no later underscore is used whole.
        const auto cut = goodsId.find('_', 4);
        if (cut != std::string::npos) id = goodsId.substr(0, cut);
    }
    return GameTools::checkedSpriteName(id + ".png");
}

} // namespace

DisDayTimeType DiscoveryDetailWnd::dayTimeOf(int hour) {
    // Whole hours are compared with both ends included, so 12:59 is still Morning, 13:00 is
    // Afternoon, and 19:00 to 7:59 is Night.
    if (hour >= 8 && hour <= 12) return DisDayTimeType::Morning;
    if (hour >= 13 && hour <= 18) return DisDayTimeType::Afternoon;
    return DisDayTimeType::Night;
}

std::string DiscoveryDetailWnd::mileageText(int walkingSeconds, int scaleTime, float scaleValue) {
    // A scale of 0 would divide by zero and a negative one would give a negative distance, so both
    // read as 0.0.
    if (scaleTime <= 0) return "0.0";
    const float x =
        static_cast<float>(std::max(walkingSeconds, 0)) / static_cast<float>(scaleTime) * scaleValue * 100;
    // From 100 up the fraction is cut off. With scaleTime 60 and scaleValue 0.5, 90 seconds give
    // 1.5 * 0.5 * 100 = 75, shown as 75.0, while 615 seconds give 512.5, shown as 512.
    if (x >= 100) return fmt::format("{}", static_cast<int>(x));
    return fmt::format("{:.1f}", x);
}

DiscoveryDetailWnd::~DiscoveryDetailWnd() {
    // Set in the destructor, so it is raised whichever way the window was closed.
    DiscoveryMgr::getInstance()->backgroundCheck = true;
    unscheduleUpdate();
}

// Looked up on each use rather than kept, because the entry can be deleted while the window lives,
// as onHandleGainSucc does. Null when no timeline is stored.
const DiscoveringInfo* DiscoveryDetailWnd::timeline() const {
    return DiscoveryMgr::getInstance()->getDiscoveringInfo(_curChapter, _curMission);
}

bool DiscoveryDetailWnd::init() {
    listenTo(DataChange::DiscoveryStateChanged, [this] { updateBtnOp(); });
    DiscoveryMgr* explore = DiscoveryMgr::getInstance();
    // Copied once, so the window stays with its exploration even if the manager's current chapter
    // and mission change.
    _curChapter = explore->curChapter;
    _curMission = explore->curMission;
    if (const DiscoveringTollgateInfo* summary =
            explore->getDiscoveringTollgateInfo(_curChapter, _curMission))
        _maxBlood = static_cast<float>(summary->hero.maxBlood);
    // The timeline stands in when the summary is absent or has no maximum. With neither, _maxBlood
    // stays 0 and showBlood draws an empty bar.
    if (_maxBlood <= 0)
        if (const DiscoveringInfo* info = timeline()) _maxBlood = static_cast<float>(info->hero.maxBlood);
    // The cursor lives in the manager and may still stand on a late event from an earlier viewing.
    // At -1, getEvents starts from the first event, so log and goods fill up with what has
    // happened so far. This must come before onUpdateData below.
    explore->eventCursor = -1;

    _background = find<eng::Widget>("0");
    _background->setTouchEnabled(true);
    _quit = find<eng::Button>("Button_2");
    _quit->setTag(kQuitTag);
    _panel = find<eng::Widget>("Image_1");
    _walkFrame = findIn<eng::Widget>(_panel, "Image_4");
    _stills = {_walkFrame, findIn<eng::Widget>(_panel, "Image_3"), findIn<eng::Widget>(_panel, "Image_5")};
    _action = findIn<eng::Button>(_panel, "Button_12");
    _action->setTag(kActionTag);
    _action->setVisible(false);
    _actionText = findIn<eng::Text>(_action, "Text_8");
    _mileage = findIn<eng::Text>(_panel, "Label_2_2");
    _heroFrame = findIn<eng::ImageView>(_panel, "Image_39");
    _heroHead = findIn<eng::ImageView>(_panel, "Image_40");
    _heroName = findIn<eng::Text>(_panel, "Label_21_1");
    auto* blood = findIn<eng::Widget>(_panel, "Image_11");
    _bloodBar = findIn<eng::LoadingBar>(blood, "ProgressBar_11_1");
    _bloodNow = findIn<eng::Text>(blood, "Label_11_2");
    _bloodMax = findIn<eng::Text>(blood, "Label_11_4");
    _logArea = findIn<eng::Widget>(_panel, "Image_10");
    auto* logLabel = findIn<eng::Widget>(_logArea, "Label_10_1");
    auto* goodsStrip = findIn<eng::Widget>(_panel, "Image_9");
    auto* list = findIn<eng::ListView>(goodsStrip, "ListView_9_1");
    _goodsList = list;
    // The layout's own row has to become the model before the list is emptied, since pushGoods
    // builds its rows from it.
    list->setItemModel(findIn<eng::Widget>(list, "Panel_9_1_1"));
    list->removeAllItems();
    for (eng::Widget* widget :
         {_background, static_cast<eng::Widget*>(_quit), _panel, static_cast<eng::Widget*>(_action)})
        listen(widget);

    // The log: a clear strip the size and place of its hidden label.
    eng::Ptr<TScollNode> log = TScollNode::create();
    if (!log) return false;
    // Clear to the eye; a layer of no opacity at all would hide its lines from the screen readers too.
    log->setBgColor({241, 228, 198, 1});
    const eng::Size logSize = logLabel->getContentSize();
    log->setViewSize(logSize);
    // Takes the label's position as its centre and steps back half the size, which gives the
    // strip's lower left corner.
    log->setPosition(logLabel->getPosition() - eng::Vec2(logSize.width / 2, logSize.height / 2));
    _logArea->addChild(log);
    _log = log.get();
    logLabel->setVisible(false);

    eng::Ptr<GenDescWnd> desc = GenDescWnd::create("TCK1.png", {332, 100}, "heroBg.png", {315, 85});
    if (!desc) return false;
    desc->setVisible(false);
    desc->label()->setTextColor({0, 0, 0, 255});
    // The text hangs from its top left corner, 20 in and 15 down from the bubble's, and is held to
    // 292 by 70.
    desc->label()->setPosition({20, 100 - 15});
    desc->label()->setAnchorPoint({0, 1});
    desc->label()->setDimensions(332 - 40, 100 - 30);
    addChild(desc, 100);
    _desc = desc.get();

    // The order matters: update uses _walkArea, so the scene must exist before updates are
    // scheduled, and onUpdateData fills the log ahead of the first of them.
    prepareWalk();
    onUpdateData();
    scheduleUpdate();
    setUIShowType(static_cast<UIShowType>(kShowType));
    return true;
}

void DiscoveryDetailWnd::prepareWalk() {
    // The walking area covers the still landscape, which stays as its backdrop.
    const eng::Size size = _walkFrame->getContentSize();
    // The stencil is as large as the frame, so an animation drawn larger than that is cut at the
    // frame's edges.
    auto stencil = eng::DrawNode::create();
    stencil->drawSolidRect({0, 0}, {size.width, size.height}, {1, 1, 1, 1});
    eng::Ptr<eng::ClippingNode> area = eng::ClippingNode::create(stencil);
    area->setContentSize(size);
    area->setAnchorPoint({0, 0});
    area->setPosition({0, 0});
    _walkFrame->addChild(area, 2);
    _walkArea = area.get();
    for (const Walk& walk : kWalks) {
        eng::Ptr<eng::Node> node = eng::EffectLoader::load(walk.file);
        // A scene that fails to load is left out of _walks; switchAnmByTime then has nothing to
        // show for its band and the backdrop remains.
        if (!node) continue;
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition({size.width / 2, size.height / 2});
        node->setTag(walk.tag);
        node->setVisible(false);
        if (eng::Timeline* line = eng::EffectLoader::timelineOf(node.get())) line->setTag(walk.tag);
        area->addChild(node);
        _walks[walk.type] = node.get();
    }
    // Hidden until switchAnmByTime finds the hero walking.
    area->setVisible(false);
}

// Runs at opening and again when the answer to a recall arrives. The blood is drawn from the
// stored value and then once more for each due event; the button comes last, since those events
// may change the state.
void DiscoveryDetailWnd::onUpdateData() {
    showMileage();
    showHero();
    showBlood();
    showDueEvents();
    updateBtnOp();
}

void DiscoveryDetailWnd::update(float dt) {
    showMileage();
    showDueEvents();
    switchAnmByTime();
    // The time also runs on while nothing is pressed. That does not matter, because onTouchBegan
    // sets it back to 0 and the bubble needs _pressed as well.
    _pressTime += dt;
    if (_pressTime > kLongPressSeconds && _pressed && !_desc->isVisible()) showGoodsDesc(_pressed);
}

void DiscoveryDetailWnd::showMileage() {
    const long long now = GloableSchedule::getInstance()->serverTime;
    // Without a timeline, or with one that has no events, this is 0 and the label reads 0.0.
    const int walking = DiscoveryMgr::getInstance()->getDiscoveringTime(_curChapter, _curMission, now);
    const DiscoveryCfg* scale = DiscoveryCfg::getInstance();
    _mileage->setString(mileageText(walking, scale->time, scale->value));
}

void DiscoveryDetailWnd::showHero() {
    const DiscoveringInfo* info = timeline();
    const WuJiangInfo* hero = info ? wuJiangManager().getWuJiangById(info->hero.heroUid) : nullptr;
    // With no timeline, or a hero the player's list does not have, only the name is blanked; frame
    // and portrait stay as they were.
    if (!hero) {
        _heroName->setString("");
        return;
    }
    _heroName->setString(hero->name);
    UICommonInterface::setImgFrameOfHero(hero->grade, _heroFrame);
    _heroHead->loadTexture(GameTools::checkedSpriteName(GameTools::getHeroHeaderName(hero->id, hero->shape)));
}

void DiscoveryDetailWnd::showBlood() {
    const DiscoveringInfo* info = timeline();
    const int blood = info ? info->hero.curBlood : 0;
    // 45 of 180 fills the bar to 25 percent. The check avoids dividing by a maximum of 0.
    _bloodBar->setPercent(_maxBlood > 0 ? static_cast<float>(blood) / _maxBlood * 100 : 0);
    _bloodNow->setString(fmt::format("{}", blood));
    _bloodMax->setString(fmt::format("{}", static_cast<int>(_maxBlood)));
}

void DiscoveryDetailWnd::showDueEvents() {
    DiscoveryMgr* explore = DiscoveryMgr::getInstance();
    const long long now = GloableSchedule::getInstance()->serverTime;
    // getEvents moves the cursor, so the next frame goes on after the last event written.
    // Following the rewind in init the first call returns the whole backlog, and the state passes
    // through each event's value until it reaches the latest. The pointers lead into the
    // timeline's map, so nothing in this loop may delete its events.
    for (const DisEventInfo* event : explore->getEvents(_curChapter, _curMission, now)) {
        appendLog(event->desc);
        // May post a change of state, which is what updateBtnOp listens for. For the markers -1
        // and -2 the stored blood is untouched, so the bar redrawn next keeps its last real value.
        explore->updateDiscoveringHeroInfo(_curChapter, _curMission, event->curBlood);
        showBlood();
        if (!event->goodsId.empty()) pushGoods(event->goodsId, 1);
    }
}

// Each entry is two items, the text and a blank line that sets it off from the next, so the strip
// gains two items for every one that _logLines counts.
void DiscoveryDetailWnd::appendLog(const std::string& text) {
    const float width = _log->getContentSize().width;
    auto line = eng::Label::createWithSystemFont(text, kLogFont, kLogFontSize, {width, 0});
    line->setTextColor({0, 0, 0, 255});
    line->setAnchorPoint({0, 0});
    _log->pushBackItem(line);
    auto spacer = eng::Label::createWithSystemFont("   ", kLogFont, kLogFontSize);
    spacer->setAnchorPoint({0, 0});
    _log->pushBackItem(spacer);
    ++_logLines;
}

void DiscoveryDetailWnd::switchAnmByTime() {
    const DiscoveryState state = DiscoveryMgr::getInstance()->getDiscoveringState(_curChapter, _curMission);
    // The way back counts as walking; a hero who is in the city, fallen or not on record leaves
    // the stills showing.
    const bool walking = state == DiscoveryState::Exploring || state == DiscoveryState::Back;
    // The walk frame is one of the stills but is passed over: it is the parent of _walkArea, so
    // hiding it would hide the animation too.
    for (eng::Widget* still : _stills)
        if (still != _walkFrame) still->setVisible(!walking);
    if (!walking) {
        _walkArea->setVisible(false);
        return;
    }
    // A running action here is the Show queued by the turn below. Waiting for it keeps the area
    // hidden until that action brings it back.
    if (!_walkArea->isVisible() && _walkArea->getNumberOfRunningActions() == 0) _walkArea->setVisible(true);
    const DisDayTimeType band = dayTimeOf(localHour(GloableSchedule::getInstance()->serverTime));
    for (const auto& [type, node] : _walks) {
        eng::Timeline* line = eng::EffectLoader::timelineOf(node);
        if (type == band) {
            // This runs each frame, so a scene already showing is left alone; restarting it every
            // time would hold it at its first frame.
            if (node->isVisible()) continue;
            node->setVisible(true);
            if (line) line->gotoFrameAndPlay(0, true);
        } else if (node->isVisible()) {
            node->setVisible(false);
            if (line) line->pause();
        }
    }
    if (state == DiscoveryState::Back && !_isTurned) {
        // The way back: the horse faces home, once. The walks turn inside the area, whose clip stays.
        _isTurned = true;
        _walkArea->setVisible(false);
        // All loaded bands are mirrored, hidden ones too, so a change from afternoon to night on
        // the way back still shows the horse facing home.
        for (const auto& [type, node] : _walks)
            node->setScaleX(-node->getScaleX());
        _walkArea->runAction(eng::Show::create());
    }
}

void DiscoveryDetailWnd::pushGoods(const std::string& goodsId, int count) {
    auto* list = static_cast<eng::ListView*>(_goodsList);
    list->pushBackDefaultItem();
    eng::Widget* item = list->getItem(list->getItemCount() - 1);
    auto* button = findIn<eng::Button>(item, "Button_9_1_1_1");
    auto* icon = findIn<eng::ImageView>(item, "Image_9_1_1_1_1");
    // The button's name carries the goods id; showGoodsDesc reads it back to look up the text.
    button->setName(goodsId);
    listen(button);
    const auto type = cscommon::csGoodsCfg::getGoodsTypeByGoodsId(goodsId);
    UICommonInterface::setBtnBgOfGoods(cscommon::csGoodsCfg::getInstance()->getGoodsPinJie(goodsId), button,
                                       static_cast<int>(type));
    if (type == cscommon::GoodsSoulStone) button->loadTextureNormal(GameTools::kEmptyPicture);
    icon->loadTexture(iconOf(goodsId));
    // With its touch off, the icon leaves the press to the button, which is the widget being
    // listened to.
    icon->setTouchEnabled(false);
    _goodsButtons.push_back(button);
    _goodsIcons[button] = icon;
    // It drops in from the right.
    const eng::Vec2 at = button->getPosition();
    button->setVisible(false);
    // Starts 100 to the right and then moves by -100 in 0.3 seconds, so it comes to rest on its
    // own place. It stays hidden until the Show in the sequence runs.
    button->setPosition(at + eng::Vec2(kGoodsJump, 0));
    button->runAction(eng::Sequence::create(
        {eng::Show::create(), eng::Ease::create(eng::EaseKind::BackOut,
                                                eng::MoveBy::create(kGoodsSlideSeconds, {-kGoodsJump, 0}))}));
    (void)count;
}

// Goods buttons are made at run time and have no member of their own, so they are recognised by
// being in this list.
bool DiscoveryDetailWnd::isGoodsButton(const eng::Widget* widget) const {
    return std::find(_goodsButtons.begin(), _goodsButtons.end(), widget) != _goodsButtons.end();
}

void DiscoveryDetailWnd::showGoodsDesc(eng::Button* button) {
    // Clearing _pressed keeps update from opening the bubble again on the following frames.
    _pressed = nullptr;
    _pressTime = 0;
    const eng::Vec2 world = button->convertToWorldSpaceAR({0, 0});
    const float half = eng::Director::get().getWinSize().width / 2;
    const eng::Size size = _desc->getDescBgSize();
    // The bubble opens towards the wider side. In a window 960 wide with a bubble of 332, a button
    // at 300 puts it at 310 as drawn, and one at 700 puts it at 700 - 312 = 388, mirrored.
    const bool right = world.x < half;
    _desc->setPosition({right ? world.x + 10 : world.x - (size.width - 20), kBubbleY});
    const cscommon::csGoodsCfg* goods = cscommon::csGoodsCfg::getInstance();
    const std::string id = button->getName();
    _desc->show(right ? GenDescDirection::AsDrawn : GenDescDirection::Mirrored,
                goods->getGoodsName(id) + ":" + goods->getGoodsDesc(id));
    _desc->setVisible(true);
}

void DiscoveryDetailWnd::hideDesc() {
    if (_desc->isVisible()) _desc->setVisible(false);
}

void DiscoveryDetailWnd::updateBtnOp() {
    switch (DiscoveryMgr::getInstance()->getDiscoveringState(_curChapter, _curMission)) {
    case DiscoveryState::Exploring: {
        _actionText->setString(explore::uiText(kTextRecall));
        _action->setVisible(true);
        // While the novice guide is running and the recall step is not yet marked as played, the
        // button is visible but cannot be pressed.
        const bool guided =
            !NoviceGuide::_guideOver && !GuidesMgr::getInstance()->isGuidePlayed(kGuideRecall);
        _action->setEnabled(!guided);
        break;
    }
    case DiscoveryState::InCity:
        _actionText->setString(explore::uiText(kTextCollect));
        _action->setVisible(true);
        _action->setEnabled(true);
        break;
    case DiscoveryState::Dead:
        _actionText->setString(explore::uiText(kTextFallen));
        _action->setVisible(false);
        break;
    // A hero on the way back lands here, so he cannot be recalled a second time; the button
    // returns when he reaches the city. A missing summary, which reads as None, hides it too.
    default:
        _action->setVisible(false);
        break;
    }
}

void DiscoveryDetailWnd::onTouchBegan(eng::Widget* widget) {
    // A press on goods starts the long-press clock and makes no click sound.
    if (isGoodsButton(widget)) {
        _pressed = static_cast<eng::Button*>(widget);
        _pressTime = 0;
        return;
    }
    playClickSound();
}

void DiscoveryDetailWnd::onTouchCanceled(eng::Widget*) {
    // Without this, update would open the bubble for a touch that has already been called off.
    _pressed = nullptr;
    hideDesc();
}

void DiscoveryDetailWnd::onTouchEnded(eng::Widget* widget) {
    // Lifting the finger ends the bubble, whatever widget was touched.
    hideDesc();
    if (widget == _panel) return;
    if (isGoodsButton(widget)) {
        _pressed = nullptr;
        return;
    }
    if (widget == _action) {
        onBtnOp();
        return;
    }
    // The background and the quit button both fall through to here, so a tap outside the panel is
    // a request to leave.
    onBtnQuit();
}

void DiscoveryDetailWnd::closeAndCall() {
    close(true);
    if (_callback) _callback();
}

void DiscoveryDetailWnd::onBtnQuit() {
    // Finds waiting in the city call for a question before leaving; in the other states the window
    // closes at once.
    if (DiscoveryMgr::getInstance()->getDiscoveringState(_curChapter, _curMission) !=
        DiscoveryState::InCity) {
        closeAndCall();
        return;
    }
    // The answer may come after the window is gone, so the handler holds a weak pointer and checks
    // it instead of capturing this.
    eng::WeakPtr<DiscoveryDetailWnd> self(this);
    MessageBoxKv::show(kTipLeaveFinds, BtnType::EnsureCancel, [self] {
        if (DiscoveryDetailWnd* wnd = self.get()) wnd->closeAndCall();
    });
}

void DiscoveryDetailWnd::onBtnOp() {
    DiscoveryInteract* net = DiscoveryInteract::getInstance();
    switch (DiscoveryMgr::getInstance()->getDiscoveringState(_curChapter, _curMission)) {
    case DiscoveryState::Exploring:
        // If the recall does not go out, no wait is started. The state is not touched here; it
        // changes when the replayed events say so.
        if (!net->sendAskRecall(_curChapter, _curMission)) return;
        WaitingFor::show({.owner = this,
                          .success = DataChange::DiscoveryTimelineReceived,
                          .onSuccess = [this] { onUpdateData(); },
                          .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                          .seconds = kWaitSeconds});
        break;
    case DiscoveryState::InCity:
        BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviourCollect);
        if (!net->sendAskGain(_curChapter, _curMission)) return;
        // The client's records are cleared only after the notice, so a timeout leaves the
        // exploration and the button as they were and the player can try again.
        WaitingFor::show({.owner = this,
                          .success = DataChange::DiscoveryGainTaken,
                          .onSuccess = [this] { onHandleGainSucc(); },
                          .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                          .seconds = kWaitSeconds});
        break;
    default:
        break;
    }
}

void DiscoveryDetailWnd::onHandleGainSucc() {
    eng::Scene* scene = eng::Director::get().getRunningScene();
    // The finds fly to the backpack's page button of the chapter scene, when it is there.
    auto* menu = scene ? dynamic_cast<ChapterGeneralWnd*>(scene->getChildByName(ChapterGeneralWnd::kNodeName))
                       : nullptr;
    // Outside the chapter scene there is no target; the flight is then skipped and the bookkeeping
    // below still runs.
    eng::Button* target = menu ? menu->getBtn(ChapterGeneralWnd::PageBackpack) : nullptr;
    if (target && !_goodsButtons.empty()) {
        std::vector<std::pair<eng::Ptr<eng::Node>, eng::Vec2>> images;
        // The flight uses clones because the originals belong to this window's list, which is
        // about to close. Their starting points are taken in world space since the flight is added
        // to the scene.
        for (eng::Button* button : _goodsButtons)
            if (eng::Ptr<eng::Widget> copy = button->clone())
                images.emplace_back(copy, button->convertToWorldSpaceAR({0, 0}));
        if (eng::Ptr<ActWithMenuWnd> flight = ActWithMenuWnd::create()) {
            flight->setParentNode(scene);
            flight->setTargetMenuItem(target, target->convertToWorldSpaceAR({0, 0}));
            flight->setImgs(std::move(images));
            scene->addChild(flight, ActWithMenuWnd::kImageZ);
            flight->start();
        }
    }
    if (!_goodsButtons.empty() && scene)
        UICommonInterface::showGiftImgs({}, eng::Director::get().getWinSize(), scene);
    DiscoveryMgr* explore = DiscoveryMgr::getInstance();
    // Puts the hero back among those offered for exploration, with the blood he has left. It must
    // precede delDiscoveringInfo, which frees the timeline that info points to.
    if (const DiscoveringInfo* info = timeline())
        explore->updateDiscoveryHeroInfo(info->hero.heroUid, info->hero.curBlood,
                                         static_cast<int>(_maxBlood));
    // Set to None while the summary still exists: this call posts the change, whereas
    // delDiscoveringTollgate is silent and updateDiscoveringState ignores a mission without a
    // summary.
    explore->updateDiscoveringState(_curChapter, _curMission, DiscoveryState::None);
    explore->delDiscoveringTollgate(_curChapter, _curMission);
    explore->delDiscoveringInfo(_curChapter, _curMission);
    // With the summary gone the state reads None, which hides the button.
    updateBtnOp();
    closeAndCall();
}
