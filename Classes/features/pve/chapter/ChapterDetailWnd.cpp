/*
 * Runs the window around one chapter's stage list. init binds the layout, starts the one-second
 * timer and subscribes to data changes; setChapterSequence then picks the chapter and fills the
 * formation, the star boxes and the rows. listedStages decides which stages appear,
 * initTollgateList makes as many rows, and loadTollgates pairs the two from the newest stage down.
 * Touches are resolved by comparing the widget with pointers kept in _items and _portraits, so
 * those must always be rebuilt together with the widgets. setVisible slides the list in and holds
 * touches back until it has arrived.
 */
#include "features/pve/chapter/ChapterDetailWnd.h"

#include <fmt/format.h>

#include "battle/blow/SimpleRecordEngine.h"
#include "cardbattle/core/CardDataRecord.h"
#include "cardbattle/view/CardHeroSelect.h"
#include "core/ChineseCfg.h"
#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/tables/ChapterTables.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/EffectLoader.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "features/explore/discovery/DiscoveryMgr.h"
#include "features/home/GuidesMgr.h"
#include "features/pve/PveTips.h"
#include "features/pve/chapter/ChapterScene.h"
#include "features/pve/chapter/TollgateDetailWnd.h"
#include "features/rewards/NewHandRewardWnd.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/UISwitchMgr.h"

namespace {

// These numbers are saved in the settings, so changing them would give existing saves another
// meaning. 0 stands for no choice yet and must not be used for a mode.
constexpr int kTouchMode = 2, kBlowMode = 1;
constexpr const char* kModeKey = "pendulumType";
constexpr int kModeLockedText = 10069;
constexpr int kToTouchRecord = 1101, kToBlowRecord = 1102; // behaviour records of the mode switch
constexpr int kTouchName = 10418, kBlowName = 10419, kTouchHint = 10421, kBlowHint = 10422;
constexpr float kPressedScale = 1.05f;
constexpr int kFirstBox = 5; // the boxes are "Image_5" to "Image_7"
// Guide targets of the window.
constexpr int kNewestStageTag = 10000, kFormationRowTag = 10100;
constexpr const char* kModeAnimation = "tx_WJSXchuiQiHuaDong.csb";
constexpr int kModeAnimationTag = 100;
constexpr float kModeAnimationScale = 0.8f;
constexpr int kBlockerZ = 99999999;
constexpr const char* kArrowFile = "tx_fbGuanQiaJianTou.csb";
constexpr const char* kTimerKey = "chapterDetailTimer";
constexpr float kTimerSeconds = 1.0f;
constexpr float kListScrollSeconds = 0.1f;
// Where the online-time gift stands: in the formation row, between the portraits and its button, clear of
// the launch-mode switch below.
const eng::Vec2 kOnlineGiftAt{440, 300};
// The design size; the blocker laid over the sliding list takes it.
constexpr eng::Size kScreen{eng::Director::kDesignWidth, eng::Director::kDesignHeight};
} // namespace

ChapterDetailWnd::ChapterDetailWnd() : WndBase("ccsRes/ui_fuBen_GuanQiaLieBiao.csb", Placement::ByCreator) {}

// Binds the widgets, empties both lists down to their row models and connects the events. No
// chapter is loaded here: the stage list stays hidden and without rows until setChapterSequence is
// called.
bool ChapterDetailWnd::init() {
    _background = find<eng::ImageView>("Image_1");
    _background->setTouchEnabled(true);
    _name = find<eng::Text>("Label_1");
    _title = find<eng::Text>("Label_2");
    _list = find<eng::ListView>("ListView_1");
    _formation = find<eng::ListView>("ListView_2");
    _formationButton = find<eng::Button>("Button_1");
    _modeButton = find<eng::Button>("Button_53");
    _modeName = find<eng::Text>("Text_169");
    _modeHint = find<eng::Text>("Text_167");
    _modeHolder = find<eng::ImageView>("Image_204");
    _modeHolder->setTouchEnabled(true);
    for (eng::Node* node : {static_cast<eng::Node*>(_formationButton), static_cast<eng::Node*>(_modeButton),
                            static_cast<eng::Node*>(_modeHolder), static_cast<eng::Node*>(_background)})
        listen(node);
    initArrow();
    findNode("Image_85")->setTag(kFormationRowTag);
    ChapterStarBoxes::Widgets boxes;
    for (int level = 1; level <= ChapterStarBoxes::kBoxes; ++level) {
        // Level 1 is "Image_5", level 2 is "Image_6" and level 3 is "Image_7", while the counts
        // are simply numbered by level. The arrays start at 0, hence level - 1.
        boxes.boxes[level - 1] = find<eng::ImageView>(fmt::format("Image_{}", kFirstBox + level - 1));
        boxes.boxes[level - 1]->setTouchEnabled(true);
        listen(boxes.boxes[level - 1]);
        boxes.counts[level - 1] = find<eng::Widget>(fmt::format("AtlasLabel_{}", level));
    }
    boxes.panel = find<eng::Widget>("Image_18");
    _boxes.bind(boxes);

    _list->setVisible(false);
    // The model row is handed over before the list is emptied; the rows pushed by initTollgateList
    // are made from it.
    _list->setItemModel(find<eng::Widget>("Panel_1"));
    _list->removeAllItems();
    _formation->setVisible(false);
    _formation->setItemModel(find<eng::Widget>("Panel_2"));
    _formation->removeAllItems();
    initSwitchPendulumTypeBtn();
    // Two clocks run in this window: update on every frame for the background exploration check,
    // and timerCnt once a second for the countdowns.
    scheduleUpdate();
    schedule([this](float) { timerCnt(); }, kTimerSeconds, kTimerKey);
    if (eng::Ptr<NewHandRewardWnd> gift = NewHandRewardWnd::create()) {
        if (eng::Node* content = gift->getRoot()) content->setPosition(kOnlineGiftAt);
        addChild(gift);
    }

    // Each change refreshes just the part it touches: exploration news the buildings, a hero's
    // state the formation, new scores the stage rows. Scores need the full rows because they can
    // change the stars, the fights left and the set of stages listed.
    listenTo(DataChange::DiscoveryStateChanged, [this] { updateDiscoveryInfo(); });
    listenTo(DataChange::DiscoveryBuildingInvested, [this] { updateDiscoveryInfo(); });
    listenTo(DataChange::DiscoveryBack, [this] { updateInfo_backFromDiscovery(); });
    listenTo(DataChange::HeroStateChanged, [this] { loadPveHeroInfo(); });
    listenTo(DataChange::PveScoresReceived, [this] { loadTollgates(); });
    listenTo(DataChange::PveStarBoxChanged, [this] { _boxes.loadBoxInfo(); });
    listenTo(DataChange::PveStarBoxOpened, [this] { _boxes.onOpened(); });
    listenTo(DataChange::ConditionFailed, [this] { _boxes.enableTouches(); });
    setUIShowType(UIShowType::ChapterDetail);
    return true;
}

// Switches the window to a chapter. _chapter has to be set first, since the rows and the buildings
// loaded below read it.
void ChapterDetailWnd::setChapterSequence(int chapter) {
    _chapter = chapter;
    loadPveHeroInfo();
    loadChapterInfo();
}

void ChapterDetailWnd::loadChapterInfo() {
    // Cleared first, so a chapter without a layout shows no name left over from the one before. In
    // that case the boxes and rows are not reloaded.
    _name->setString("");
    _title->setString("");
    const ChapterLayout* layout = ChapterCfg::getInstance()->getChapter(_chapter);
    if (!layout) return;
    _name->setString(layout->name);
    _title->setString(layout->title);
    _boxes.loadBoxInfo();
    loadTollgates();
}

// The stages the player has finished plus the one to be finished next, by number with their
// titles; later stages do not appear. The map is in ascending order, so callers that want the
// newest on top walk it backwards.
std::map<int, std::string> ChapterDetailWnd::listedStages() const {
    std::map<int, std::string> stages;
    const PlayerRecord& record = userInfo().getPlayerRecordHandle();
    for (const auto& [mission, layout] : ChapterCfg::getInstance()->getMissions(_chapter))
        if (record.isMissionFinished(_chapter, mission) || record.isMissionToBeFinished(_chapter, mission))
            stages.emplace(mission, layout.title);
    return stages;
}

// Brings the list to the wanted number of rows and keeps _items in step, with _items[i] holding
// the widgets of row i. Going from 6 rows to 4 trims two from both and returns; going from 6 to 8
// pushes two rows and collects the widgets of all eight again.
void ChapterDetailWnd::initTollgateList(size_t stages) {
    while (_list->getItemCount() > stages) {
        _list->removeLastItem();
        _items.pop_back();
    }
    if (_list->getItemCount() == stages && _items.size() == stages) return;
    while (_list->getItemCount() < stages)
        _list->pushBackDefaultItem();
    // Items hold plain pointers into the rows and own nothing, so they can be thrown away and
    // gathered anew.
    _items.clear();
    for (eng::Widget* row : _list->getItems()) {
        Item item;
        item.button = findIn<eng::Button>(row, "Button_2_suoXiao");
        item.frame = findIn<eng::ImageView>(row, "Image_11_4");
        item.head = findIn<eng::ImageView>(row, "Image_11_8");
        item.kindTag = findIn<eng::ImageView>(row, "Image_11_7");
        item.newMark = findIn<eng::ImageView>(row, "Image_11_9");
        item.title = findIn<eng::Text>(row, "Label_3");
        // Anchored at the left middle, so titles of different length start at the same point.
        item.title->setAnchorPoint({0, 0.5f});
        item.fightsLeft = findIn<eng::Text>(row, "Label_11_5_2");
        for (const char* star : {"Image_11", "Image_11_1", "Image_11_2"})
            item.stars.push_back(findIn<eng::ImageView>(row, star));
        item.soulStones[0] = findIn<eng::ImageView>(row, "Image_11_10");
        item.soulStones[1] = findIn<eng::ImageView>(row, "Image_11_11");
        item.capture = findIn<eng::ImageView>(row, "Image_11_12");
        item.captureHead = findIn<eng::ImageView>(row, "Image_11_12_1");
        item.captureMissing = findIn<eng::ImageView>(row, "Image_11_12_2");
        item.captureAnchor = findIn<eng::Text>(row, "Label_11_12_1");
        findIn<eng::Node>(row, "Image_11_3")->setVisible(false);
        DiscoveryUICtrl& building = item.discovery;
        building.button = findIn<eng::ImageView>(row, "Image_19");
        building.people = findIn<eng::ImageView>(row, "Image_21");
        building.picture = findIn<eng::ImageView>(row, "Image_20");
        // Searched inside the picture and not in the whole row, because these texts are its
        // children; the state mark can therefore be placed by the anchor's position directly.
        building.anchor = findIn<eng::Text>(building.picture, "Text_20_1");
        building.minutes = findIn<eng::Text>(building.picture, "Label_20_3");
        building.namePlate = findIn<eng::ImageView>(building.picture, "Image_20_2");
        building.name = findIn<eng::Text>(building.namePlate, "Text_20_2_1");
        building.value = findIn<eng::Text>(row, "Label_22");
        for (eng::Widget* touched :
             {static_cast<eng::Widget*>(building.picture), static_cast<eng::Widget*>(building.button),
              static_cast<eng::Widget*>(building.anchor)}) {
            // Three widgets of the building react to touches: the picture and the button lead to
            // onBtnDiscovery, the anchor text confirms a finished upgrade.
            touched->setTouchEnabled(true);
            listen(touched);
        }
        listen(item.button);
        _items.push_back(item);
    }
}

// Refills the rows from the record, either for a new chapter or when scores arrive. Row widgets
// are reused as far as they go, so setTollgateInfo has to overwrite what the former stage left.
void ChapterDetailWnd::loadTollgates() {
    _list->setVisible(true);
    const std::map<int, std::string> stages = listedStages();
    // With nothing to list, the rows are hidden and kept for the next chapter.
    if (stages.empty()) {
        for (Item& item : _items)
            item.button->setVisible(false);
        return;
    }
    initTollgateList(stages.size());
    auto stage = stages.rbegin(); // the newest stage on top
    for (Item& item : _items) {
        if (stage == stages.rend()) {
            item.button->setVisible(false);
            setDiscoveryInfo(-1, item); // hides the building with its row
            continue;
        }
        setTollgateInfo(stage->first, item);
        // The guides that lead to the next stage point at the newest one.
        item.button->setTag(stage == stages.rbegin() ? kNewestStageTag : eng::Node::kInvalidTag);
        ++stage;
    }
    // The list is laid out again once the rows have their contents.
    _list->refreshView();
}

// Brings the list back to its start, where the newest stage stands, in a tenth of a second.
void ChapterDetailWnd::correctListItemsPos() {
    _list->scrollToPercentVertical(0, kListScrollSeconds, true);
}

// Moves on only if there is a later chapter, it has a layout and its first stage may be opened;
// otherwise the call does nothing. With chapters 1 to 10, a call at 10 stops at the first test. An
// empty chapter table gives last = 0 and stops it too.
void ChapterDetailWnd::switchToNextChapter() {
    ChapterCfg* chapters = ChapterCfg::getInstance();
    const int next = _chapter + 1;
    const int last = chapters->chapters().empty() ? 0 : chapters->chapters().rbegin()->first;
    if (_chapter >= last || !chapters->getChapter(next) ||
        !userInfo().getPlayerRecordHandle().isMissionCanOpen(next, 1))
        return;
    setChapterSequence(next);
    correctListItemsPos();
}

// The mirror of switchToNextChapter: chapter 1 is the lower end, and the previous chapter must
// exist and be open as well.
void ChapterDetailWnd::switchToPreChapter() {
    const int previous = _chapter - 1;
    if (_chapter <= 1 || !ChapterCfg::getInstance()->getChapter(previous) ||
        !userInfo().getPlayerRecordHandle().isMissionCanOpen(previous, 1))
        return;
    setChapterSequence(previous);
    correctListItemsPos();
}

// The arrow that points the player at the next stage: kept hidden until a guide shows it.
void ChapterDetailWnd::initArrow() {
    // The placeholder is never shown; it only tells where the arrow belongs.
    eng::Node* place = findNode("Image_15_teXiao");
    place->setVisible(false);
    eng::Ptr<eng::Node> arrow = eng::EffectLoader::load(kArrowFile);
    if (!arrow) return;
    if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(arrow.get()))
        timeline->gotoFrameAndPlay(0, true);
    // The arrow joins the placeholder's own parent, so the position can be copied without
    // converting it.
    arrow->setPosition(place->getPosition());
    arrow->setVisible(false);
    place->getParent()->addChild(arrow);
    // A borrowed pointer: the parent node keeps the arrow alive. It stays null if the effect could
    // not be loaded, hence the tests before each use.
    _arrow = arrow.get();
}

// Rebuilds the formation row from the saved formation. _portraits is cleared together with the
// cells, as its pointers lead into them.
void ChapterDetailWnd::loadPveHeroInfo() {
    _formation->removeAllItems();
    _portraits.clear();
    for (const auto& [position, heroId] : CardDataRecord::getInstance()->getFromatInfo()) {
        _formation->pushBackDefaultItem();
        eng::Widget* cell = _formation->getItems().back().get();
        // The cell's name carries the hero's id. onTouchEnded reads it back from the portrait's
        // parent to find out who was touched, so it must not be used for anything else.
        cell->setName(heroId);
        auto* frame = findIn<eng::ImageView>(cell, "Image_2_1");
        UICommonInterface::setImgFrameOfHero(
            cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(heroId), frame);
        findIn<eng::ImageView>(cell, "Image_2_1_1")
            ->loadTexture(GameTools::checkedSpriteName(GameTools::getHeroHeaderName(heroId, 0)));
        listen(frame);
        _portraits.push_back(frame);
    }
    _formation->refreshView();
    _formation->setVisible(true);
}

// Shows the saved launch mode in name, hint and animation. It is called at the start and again
// after each switch, so it must be able to run repeatedly.
void ChapterDetailWnd::initSwitchPendulumTypeBtn() {
    MyUserDefault* settings = MyUserDefault::getInstance();
    int mode = settings->getIntegerForKey(kModeKey);
    // Without a choice, touch mode is stored at once. onSwitchPendulumType compares only with 1
    // and 2 and would do nothing if it found 0.
    if (mode == 0) {
        mode = kTouchMode;
        settings->setIntegerForKey(kModeKey, mode);
    }
    const ChineseCfg* texts = ChineseCfg::getInstance();
    _modeName->setString(mode == kTouchMode  ? texts->getChinese(kTouchName)
                         : mode == kBlowMode ? texts->getChinese(kBlowName)
                                             : "");
    _modeHint->setString(mode == kTouchMode  ? texts->getChinese(kTouchHint)
                         : mode == kBlowMode ? texts->getChinese(kBlowHint)
                                             : "");
    // The picture is loaded on the first call and reused later; a switch only changes the clip.
    eng::Node* picture = _modeHolder->getChildByTag(kModeAnimationTag);
    if (!picture) {
        eng::Ptr<eng::Node> made = eng::EffectLoader::load(kModeAnimation);
        if (!made) return;
        made->setPosition(_modeHolder->getContentSize().width / 2, _modeHolder->getContentSize().height / 2);
        made->setScale(kModeAnimationScale);
        _modeHolder->addChild(made, 0, kModeAnimationTag);
        picture = made.get();
    }
    if (eng::Timeline* timeline = eng::EffectLoader::timelineOf(picture)) {
        const char* clip = mode == kTouchMode  ? "animation_huaPing"
                           : mode == kBlowMode ? "animation_chuiQi"
                                               : "";
        // If the clip cannot be played the timeline is halted, so it does not go on showing the
        // other mode.
        if (!timeline->play(clip, true)) timeline->pause();
    }
}

// Toggles between touching and blowing, once stage 5 of chapter 1 is finished; before that it only
// shows why it is locked. The new mode is saved first, because initSwitchPendulumTypeBtn reads it
// back from the settings.
void ChapterDetailWnd::onSwitchPendulumType() {
    if (!PveScoreRecord::getInstance()->isMissionFinished(1, 5)) {
        MessageBoxKv::show(ChineseCfg::getInstance()->getChinese(kModeLockedText), BtnType::Ensure);
        return;
    }
    MyUserDefault* settings = MyUserDefault::getInstance();
    const int mode = settings->getIntegerForKey(kModeKey);
    if (mode == kTouchMode) {
        BehaviorRecordInteract::getInstance()->sendBehavior(kToBlowRecord, "");
        // Blowing needs a microphone: one that was not found at start is looked for again.
        SimpleRecordEngine* recorder = SimpleRecordEngine::getInstance();
        // Without a microphone the method leaves here, before anything is saved, so touch mode
        // stays in force and the labels still match it.
        if (!recorder->isInited() && !recorder->init()) {
            pvetips::showTip(pvetips::kNoMicrophone);
            return;
        }
        settings->setIntegerForKey(kModeKey, kBlowMode);
    } else if (mode == kBlowMode) {
        BehaviorRecordInteract::getInstance()->sendBehavior(kToTouchRecord, "");
        settings->setIntegerForKey(kModeKey, kTouchMode);
    }
    initSwitchPendulumTypeBtn();
}

// Shows or hides the window. Hiding takes effect at once; showing slides the list in from the side
// and registers the window as the current one only when the slide has ended.
void ChapterDetailWnd::setVisible(bool visible) {
    WndBase::setVisible(visible);
    // The blocker hangs on the parent, not on this window. Hiding the window during a slide would
    // therefore leave it behind, swallowing touches, if it were not dropped here.
    dropSlideBlocker();
    DiscoveryMgr::getInstance()->backgroundCheck = visible;
    if (!visible) {
        if (_arrow) _arrow->setVisible(false);
        _list->setVisible(false);
        UIShowMgr::getInstance()->removeUIType(UIShowType::ChapterDetail, this, false);
        return;
    }
    _list->setVisible(true);
    _list->jumpToTop();
    // The height is read before the move, so the slide changes only the horizontal position: from
    // the list's own width to kListX.
    const float y = _list->getPositionY();
    _list->setPositionX(_list->getContentSize().width);
    // Ends a slide still under way, and with it the callback that would have dropped its blocker.
    // The call to dropSlideBlocker above has already done that work.
    _list->stopAllActions();
    // While the list slides in, a touch would land on a row that is still moving: nothing takes it.
    eng::Ptr<eng::Widget> blocker = eng::Widget::create();
    if (blocker && getParent()) {
        blocker->setContentSize(kScreen);
        blocker->setAnchorPoint({0.5f, 0.5f});
        blocker->setPosition(kScreen.width / 2, kScreen.height / 2);
        blocker->setTouchEnabled(true);
        blocker->setSwallowTouches(true);
        getParent()->addChild(blocker, kBlockerZ);
        // A weak pointer, since the parent owns the blocker and may remove it first;
        // dropSlideBlocker then finds nothing to remove.
        _slideBlocker = eng::WeakPtr<eng::Widget>(blocker.get());
    }
    // The callback sits behind the move in the sequence, so touches are let through only when the
    // rows have reached their place.
    _list->runAction(eng::Sequence::create(
        {eng::easeBackOut(eng::MoveTo::create(kSlideSeconds, {kListX, y})), eng::Call::create([this] {
             dropSlideBlocker();
             if (_arrow) _arrow->setVisible(false);
             UIShowMgr::getInstance()->setCurUIType(UIShowType::ChapterDetail, this, true);
         })}));
}

// May be called at any time and repeatedly; without a blocker it does nothing.
void ChapterDetailWnd::dropSlideBlocker() {
    if (eng::Widget* blocker = _slideBlocker.get()) blocker->removeFromParent();
    _slideBlocker = {};
}

void ChapterDetailWnd::onTouchBegan(eng::Widget* widget) {
    for (const Item& item : _items)
        if (widget == item.button) item.button->setScale(kPressedScale);
    // The background also listens for touches, but touching it gives no sound.
    if (widget != _background) UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void ChapterDetailWnd::onTouchCanceled(eng::Widget* widget) {
    // Resets every row without looking for the pressed one; for the others this changes nothing.
    for (const Item& item : _items)
        item.button->setScale(1.0f);
}

// Finds what was touched by going through the controls, the star boxes, the stage buttons, the
// buildings and the portraits in turn; the first match ends the search.
void ChapterDetailWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _formationButton) {
        if (eng::Ptr<CardHeroSelect> formation = CardHeroSelect::create()) formation->open();
        return;
    }
    if (widget == _modeButton || widget == _modeHolder) return onSwitchPendulumType();
    if (_boxes.onTouchBox(widget, _chapter)) return;
    for (const Item& item : _items) {
        if (widget != item.button) continue;
        // A release does not pass through onTouchCanceled here, so the enlargement from the press
        // is undone before the stage opens.
        item.button->setScale(1.0f);
        return onGotoTollgateDetail(item);
    }
    // The building's widgets belong to the row of its stage.
    for (const Item& item : _items) {
        if (widget == item.discovery.button || widget == item.discovery.picture)
            return onBtnDiscovery(item.mission);
        if (widget == item.discovery.anchor) return onEnsureUpgradeFinished(item.mission);
    }
    // A formation portrait leads to that hero's equipment, while the player still has him.
    for (eng::ImageView* portrait : _portraits) {
        if (widget != portrait) continue;
        const eng::Node* cell = portrait->getParent();
        // The formation may still name a hero the player no longer has; the touch then leads
        // nowhere.
        if (const WuJiangInfo* hero = cell ? wuJiangManager().getWuJiangById(cell->getName()) : nullptr)
            UISwitchMgr::getInstance()->switchToHeroEquip(hero->uid);
        return;
    }
}

// Opens the stage's window if the stage exists and may be opened. A closed stage is ignored
// silently, while an elite stage that still lacks the needed stars explains itself with a tip.
void ChapterDetailWnd::onGotoTollgateDetail(const Item& item) {
    const MissionLayout* layout = ChapterCfg::getInstance()->getMission(_chapter, item.mission);
    if (!layout || !userInfo().getPlayerRecordHandle().isMissionCanOpen(_chapter, item.mission)) return;
    if (layout->gqType == MissionLayout::EliteStage &&
        !PveScoreRecord::getInstance()->isBossMissionStarMeetMax(_chapter, item.mission)) {
        pvetips::show(pvetips::kEliteLocked);
        return;
    }
    ChapterScene* scene = ChapterScene::getInstance();
    if (!scene) return;
    TollgateDetailWnd* stage = scene->getTollgateDetailWnd();
    if (!stage) return;
    // The stage is set before its window is made visible, so it does not appear with the contents
    // of the one before.
    scene->setState(ChapterScene::ShowingStage);
    stage->setMissionSequence(_chapter, item.mission);
    stage->setVisible(true);
}
