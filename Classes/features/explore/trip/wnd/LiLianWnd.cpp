/*
 * Drives the map of training buildings, with one slot for each chapter from 1 to 14. init binds
 * the widgets first, then fills the view and starts a one-second timer that refreshes trips and
 * upgrades. Taps arrive in onTouchEnded, which compares the widget with the bound pointers; a tap
 * on a building, its header or its bubble goes to btnBuildShadow, which decides by the building's
 * state. The buttons of the bottom panel act on the selected chapter, _curSelectChapter. Requests
 * go out through the interact classes, and the matching view update waits in a WaitingFor handler
 * for the data change.
 */
#include "features/explore/trip/wnd/LiLianWnd.h"

#include <algorithm>
#include <fmt/format.h>

#include "core/GloableSchedule.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/tables/ChapterTables.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/explore/discovery/DisBuild.h"
#include "features/explore/discovery/DiscoveryInteract.h"
#include "features/explore/discovery/DiscoveryMgr.h"
#include "features/explore/discovery/wnd/DisInvestmentWnd.h"
#include "features/explore/discovery/wnd/ExploreTexts.h"
#include "features/explore/trip/LiLianDataInteract.h"
#include "features/explore/trip/LiLianDataManager.h"
#include "features/harem/ConcubineCfg.h"
#include "features/home/GuidesMgr.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/WaitingFor.h"

namespace {

// These texts are filled through fillText, so arguments and texts must agree: kNotBuiltText takes
// the chapter and its mission, kChapterClosedText the chapter, the other two the lady's name.
constexpr int kNotBuiltText = 10302;
constexpr int kNoLadyText = 10303;
constexpr int kProsperityFullText = 10327;
constexpr int kChapterClosedText = 10590;
constexpr float kTickSeconds = 1.0f;
constexpr float kOpenSeconds = 0.2f;
// init schedules under this key and the destructor unschedules by it, so both must use the same
// one.
constexpr const char* kTimerKey = "liLianTimer";
constexpr const char* kHintFile = "tx_lianGongChangLiangGongXiaoRen.csb";
constexpr const char* kPlaceholder = "xxxxx.png";

using explore::fillText;
using explore::uiText;

std::string number(int value) {
    return std::to_string(value);
}

// The effect's own timeline, or null.
eng::Timeline* timelineOf(eng::Node* node) {
    return node ? eng::EffectLoader::timelineOf(node) : nullptr;
}

} // namespace

eng::Ptr<LiLianWnd> LiLianWnd::create(int chapter) {
    // The nothrow form yields null instead of an exception when memory runs out, which the next
    // line turns into a null result.
    eng::Ptr<LiLianWnd> wnd(new (std::nothrow) LiLianWnd());
    if (!wnd) return nullptr;
    // Set before initBase, so that whatever is built from there on already sees the requested
    // chapter and not the default 1.
    wnd->setCurSelectChapter(chapter);
    if (!wnd->initBase()) return nullptr;
    return wnd;
}

LiLianWnd::~LiLianWnd() {
    // The timer's lambda holds a plain this, so it must not stay scheduled once the window is
    // gone.
    unschedule(kTimerKey);
}

void LiLianWnd::open() {
    // A second call on an open window does nothing; otherwise the scaling would start over from
    // zero.
    if (isOpened()) return;
    // The base's opening, a little quicker: the map should be at hand at once.
    WndBase::open();
    // Drops the actions the base's opening has started, since two scale actions at once would
    // fight over the same node.
    stopAllActions();
    setScale(0);
    eng::WeakPtr<LiLianWnd> self(this);
    // The window registers itself as the current UI only after the 0.2 seconds of scaling. The
    // callback holds it weakly and does nothing if it no longer exists by then.
    runAction(eng::Sequence::create(
        {eng::Ease::create(eng::EaseKind::BackOut, eng::ScaleTo::create(kOpenSeconds, 1.0f)),
         eng::Call::create([self] {
             if (LiLianWnd* wnd = self.get())
                 UIShowMgr::getInstance()->setCurUIType(wnd->getUIShowType(), wnd, true);
         })}));
}

bool LiLianWnd::init() {
    // The three bind methods come first: the updates further down write through the widget
    // pointers that they set.
    bindSlots();
    bindBottomPanel();
    bindPopups();
    UICommonInterface::playMusic(UICommonInterface::Music_TanSuo);
    initHintAnimation();
    initDisMapBuildInfo();
    updateDisMapLiLianingInfo();
    updateDisBuildUpGrade();
    updateCurSelectBuildInfo_down();
    updateCurSelectBuildImgTip();
    // The first tick comes only after a second, which is why both timed updates were also called
    // directly above.
    schedule([this](float) { timeCnt(); }, kTickSeconds, kTimerKey);
    // open passes this type to UIShowMgr when its animation ends, so it has to be set by then.
    setUIShowType(UIShowType::Discovery);
    return true;
}

void LiLianWnd::bindSlots() {
    _map = find<eng::Widget>("Image_1");
    // The layers are stacked by their local order: map 1, hint 5, bottom panel 10, gains popup 20,
    // gains panel 30. A new layer needs a number that fits between them.
    _map->setLocalZOrder(1);
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        LiLian_BuildUI slot;
        // The slots and their covers share names ("Image_1_2" is both chapter 2's slot and every cover):
        // both are looked up among the direct children only.
        slot.build = childOf<eng::ImageView>(_map, fmt::format("Image_1_{}", chapter));
        slot.build->setTouchEnabled(true);
        slot.cover = childOf<eng::Widget>(slot.build, "Image_1_2");
        slot.label = findIn<eng::ImageView>(slot.build, "Image_1_1_1");
        slot.labelText = findIn<eng::Text>(slot.label, "Text_2");
        slot.upgradeMinutes = findIn<eng::Text>(slot.build, "Text_1_1");
        slot.header = findIn<eng::ImageView>(slot.build, "Image_1_1_2");
        slot.header->setTouchEnabled(true);
        slot.head = findIn<eng::ImageView>(slot.header, "Image_405");
        slot.timeLeft = findIn<eng::Text>(slot.header, "Text_1");
        slot.bubble = findIn<eng::ImageView>(slot.header, "Image_1_1_3");
        slot.bubble->setTouchEnabled(true);
        slot.bubbleExp = findIn<eng::Text>(slot.bubble, "Text_156");
        slot.bubbleCopper = findIn<eng::Text>(slot.bubble, "Text_157");
        listen(slot.build);
        listen(slot.header);
        listen(slot.bubble);
        // Only two of the slots are tutorial targets: the bubble of chapter 1 and the building of
        // chapter 2.
        if (chapter == 1) slot.bubble->setTag(kFirstBubbleTag);
        if (chapter == 2) slot.build->setTag(kSecondBuildingTag);
        // The slot is stored by value, but its widget pointers are plain references into the
        // layout, which owns the nodes. Handlers must therefore go through _slots to change the
        // fields that are not widgets, such as unlocked.
        _slots[chapter] = slot;
    }
}

void LiLianWnd::bindBottomPanel() {
    _bottom = find<eng::Widget>("Image_2");
    _bottom->setLocalZOrder(10);
    _selectBackdrop = findIn<eng::Widget>(_bottom, "Image_5");
    _selectBackdrop->setTouchEnabled(true);
    _selectTitle = findIn<eng::Widget>(_bottom, "Image_2_6");
    _selectPanel = findIn<eng::Widget>(_bottom, "Image_2_1");
    _heroListView = findIn<eng::ListView>(_selectPanel, "ListView_2");
    eng::Widget* row = findIn<eng::Widget>(_selectPanel, "Panel_2");
    // The row in the layout serves only as a pattern: it stays hidden, and openHeroSelection
    // clones it once per row and makes the clones visible.
    row->setVisible(false);
    _rowTemplate = eng::Ptr<eng::Widget>(row);
    _confirmHero = findIn<eng::Button>(_selectPanel, "Button_3");
    _confirmHero->setTag(kConfirmHeroTag);
    _closeSelection = findIn<eng::Button>(_selectPanel, "Button_3_0");
    listen(_confirmHero);
    listen(_closeSelection);

    eng::Widget* stones = find<eng::Widget>("Image_2_3");
    // The widget names count from 1 while _stones counts from 0, so "Image_2_3_1" ends up in
    // _stones[0].
    for (int i = 1; i <= kStoneSlots; ++i) {
        StoneSlot slot;
        slot.picture = findIn<eng::ImageView>(stones, fmt::format("Image_2_3_{}", i));
        slot.lock = findIn<eng::Widget>(slot.picture, "Image_1_13_4_1");
        _stones.push_back(slot);
    }
    _investRow = findIn<eng::ImageView>(_bottom, "Image_2_4");
    _investText = findIn<eng::Text>(_investRow, "Text_30");
    _invest = findIn<eng::Button>(_investRow, "Button_1");
    _invest->setTag(kInvestTag);
    _send = findIn<eng::Button>(_investRow, "Button_2");
    _send->setTag(kSendTag);
    _close = findIn<eng::Button>(_bottom, "Button_56");
    _close->setTag(kCloseTag);
    listen(_invest);
    listen(_send);
    listen(_close);

    _selectedBuild = findIn<eng::ImageView>(_bottom, "Image_2_5");
    _buildName = findIn<eng::Text>(findIn<eng::Widget>(_selectedBuild, "Image_52_0"), "Text_34");
    eng::Widget* info = findIn<eng::Widget>(_bottom, "Image_52");
    _chapterLabel = findIn<eng::Text>(info, "Text_32");
    _stepGain = findIn<eng::Text>(info, "Text_36");
    _prosperity = findIn<eng::Text>(info, "Text_34");
}

void LiLianWnd::bindPopups() {
    _popup = find<eng::Widget>("Image_3");
    _popup->setLocalZOrder(20);
    _popupLight = findIn<eng::ImageView>(_popup, "Image_3_1");
    _popupHero = findIn<eng::ImageView>(_popup, "Image_3_2");
    _popupPanel = findIn<eng::Widget>(_popup, "Image_3_3");
    // Keeps the panel's place from the layout as the end point of the slide in showHeroGainExp. It
    // must be read here, before the first slide moves the panel off to the left.
    _popupPanelAt = _popupPanel->getPosition();
    _popupExp = findIn<eng::Text>(findIn<eng::Widget>(_popupPanel, "Image_65"), "Text_6");
    _popupCopper = findIn<eng::Text>(findIn<eng::Widget>(_popupPanel, "Image_3_3_1"), "Text_6");
    _popupLevel = findIn<eng::Text>(findIn<eng::Widget>(_popupPanel, "Image_3_4"), "Text_6");
    _popupLevelAfter = findIn<eng::Text>(findIn<eng::Widget>(_popupPanel, "Image_3_5"), "Text_6");

    _gains = find<eng::Widget>("Image_4");
    _gains->setLocalZOrder(30);
    // Both rows go into one list in order: Panel_2 gives slots 0 to 4 and Panel_3 slots 5 to 9.
    // fillGoodsSlots relies on this when it puts item i into slot i.
    for (const char* panel : {"Panel_2", "Panel_3"}) {
        eng::Widget* row = findIn<eng::Widget>(_gains, panel);
        for (int i = 1; i <= kHeroesARow; ++i) {
            GoodsSlot slot;
            slot.button = findIn<eng::Button>(row, fmt::format("Button_2_1_{}", i));
            slot.icon = findIn<eng::ImageView>(slot.button, "Image_2_1_1_1_1");
            slot.name = findIn<eng::Text>(findIn<eng::Widget>(slot.button, "Image_2_1_1_1_2"), "Text_68");
            _goods.push_back(slot);
        }
    }
    _favour = findIn<eng::Text>(_gains, "Text_21");
    _collect = findIn<eng::Button>(_gains, "Button_55");
    _gainsClose = findIn<eng::Button>(_gains, "Button_140_2_0_0");
    // The close button changes its tag with the panel, so the tutorial finds its target under the
    // shown tag only while the panel is open; updateShowGainEquips does the switching.
    _gainsClose->setTag(kGainsCloseHiddenTag);
    listen(_collect);
    listen(_gainsClose);
    _gainsBackdrop = find<eng::Widget>("Image_51");
    _gainsBackdrop->setVisible(false);
    _gainsBackdrop->setTouchEnabled(true);
    _hint = find<eng::ImageView>("Image_206");
    _hint->setLocalZOrder(5);
}

// Looks at direct children only and needs both name and type to match: a child with the right name
// but another type is passed over and the search goes on.
template <class T> T* LiLianWnd::childOf(eng::Node* parent, const std::string& name) {
    for (const auto& child : parent->getChildren())
        if (child->getName() == name)
            if (T* typed = dynamic_cast<T*>(child.get())) return typed;
    return findIn<T>(nullptr, name); // logged, and a stand-in
}

// ---- reading the stores ----

int LiLianWnd::missionOf(int chapter) const {
    // The building and every request of a chapter are keyed by this mission as well as by the
    // chapter. A negative result is treated in btnBuildShadow as a chapter that is not open.
    return ChapterCfg::getInstance()->getFirstEliteMission(chapter);
}

DisBuildInfo* LiLianWnd::buildingOf(int chapter) const {
    // Null means that nothing is built in the chapter; callers must check before they read the
    // building.
    return DisBuildMgr::getInstance()->get(chapter, missionOf(chapter));
}

int LiLianWnd::restTimeOf(int chapter) const {
    const DisBuildInfo* building = buildingOf(chapter);
    // Because a missing building gives -1 like an idle one, callers that must tell the two apart
    // ask buildingOf instead.
    return building ? building->costTime : -1;
}

std::string LiLianWnd::ladyName(int chapter) const {
    const ConcubineBaseInfo* lady = ConcubineCfg::getInstance()->getConcubineBaseInfo(chapter);
    // An unknown lady gives an empty name, so a tip is still shown, only without the name.
    return lady ? lady->name : std::string();
}

void LiLianWnd::showTip(const std::string& text, bool battleKind) const {
    MessageBoxKv::showDelay(text, eng::Director::get().getRunningScene(),
                            battleKind ? MType::BattleMessageBox : MType::MessageBox, BtnType::AutoClose);
}

// ---- the one-second updates ----

void LiLianWnd::timeCnt() {
    // Trips and upgrades are independent of the selection, so each tick refreshes both for the
    // map; the bottom panel is not part of the tick.
    updateDisMapLiLianingInfo();
    updateDisBuildUpGrade();
}

void LiLianWnd::initHintAnimation() {
    _hint->loadTexture(kPlaceholder);
    eng::Ptr<eng::Node> figure = eng::EffectLoader::load(kHintFile);
    // Without the effect the hint simply stays without its figure; the rest of the window does not
    // depend on it.
    if (!figure) return;
    // The figure stands 30 to the left of the hint's own spot; being the hint's child, that spot is
    // the middle of the hint, not the hint's position on the window (which would count it twice).
    const eng::Size size = _hint->getContentSize();
    // For a hint 100 wide and 80 high the figure is placed at 50 - 30 = 20 and 40, measured inside
    // the hint.
    figure->setPosition(size.width / 2 - 30, size.height / 2);
    if (eng::Timeline* timeline = timelineOf(figure.get())) timeline->gotoFrameAndPlay(0, true);
    _hint->addChild(figure);
}

// ---- touches ----

void LiLianWnd::onTouchBegan(eng::Widget*) {}

void LiLianWnd::onTouchEnded(eng::Widget* widget) {
    // Hero buttons are checked before everything else and return without the general button sound.
    // The list holds only cells that show a hero, so the uid in the icon's user data was set by
    // fillHeroRow.
    for (HeroCell& cell : _heroCells) {
        if (widget == cell.button) {
            btnHero_select(static_cast<int>(reinterpret_cast<intptr_t>(cell.icon->getUserData())), cell.mark);
            return;
        }
    }
    // From here on the tap belongs to one of the window's fixed widgets, and the sound is played
    // before the handler runs.
    UICommonInterface::playEffectOfGeneralBtn();
    if (widget == _send) return btnLiLian();
    if (widget == _invest) return btnTouZi();
    if (widget == _close) return close(true);
    if (widget == _closeSelection) return btnExit_selectHero();
    if (widget == _confirmHero) return btnSure_SelectHero();
    if (widget == _gainsClose) return btnExit_GainEquips();
    if (widget == _collect) return btnFinishLiLian();
    // The building, the header and the bubble of a slot are three touch areas for the same thing:
    // which one was hit does not matter, only the chapter does.
    for (const auto& [chapter, slot] : _slots) {
        if (widget == slot.build || widget == slot.header || widget == slot.bubble)
            return btnBuildShadow(chapter);
    }
}

void LiLianWnd::btnLiLian() {
    // A chapter has room for one trip, so the button does nothing while a hero is away there.
    if (LiLianDataManager::getInstance()->isLiLianging_chapter(_curSelectChapter)) return;
    openHeroSelection();
}

void LiLianWnd::btnExit_GainEquips() {
    updateShowGainEquips(false);
    // While the tutorial is still running, closing the panel also takes an entry off UIShowMgr;
    // after the tutorial this is left alone.
    if (!NoviceGuide::_guideOver) UIShowMgr::getInstance()->removeUIType(UIShowType::None, nullptr, true);
}

// The order of the cases counts. An upgrade that runs or awaits its confirmation (costTime 0 or
// more) comes before a trip, a trip before an idle building, and only a chapter with none of these
// gets a tip about what is missing. With costTime -1, no trip and an unlocked lady, the tap just
// selects the chapter.
void LiLianWnd::btnBuildShadow(int chapter) {
    const DisBuildInfo* building = buildingOf(chapter);
    if (building && building->costTime >= 0) {
        btnBuildImg(chapter, false);
    } else if (LiLianDataManager::getInstance()->isLiLianging_chapter(chapter)) {
        btnBuildHeroHeader(chapter);
    } else if (building) {
        // The chapter comes from the loop over _slots in onTouchEnded, so the lookup finds an
        // existing slot and does not insert an empty one.
        if (_slots[chapter].unlocked) {
            btnBuildImg(chapter, false);
        } else {
            showTip(fillText(uiText(kNoLadyText), {ladyName(chapter)}), true);
        }
    } else {
        const int mission = missionOf(chapter);
        // Without a mission there is nothing the player could do to get the building, so the tip
        // names only the chapter; otherwise it also names the mission.
        if (mission < 0) {
            showTip(fillText(uiText(kChapterClosedText), {number(chapter)}), true);
        } else {
            showTip(fillText(uiText(kNotBuiltText), {number(chapter), number(mission)}), true);
        }
    }
}

// Returns 1 only if the selection moved to another chapter, which btnBuildHeroHeader uses to stop
// there. If chapter 2 is selected and idle, a tap on chapter 5 selects 5 and returns 1; a second
// tap on 5, once idle, returns 0 and opens the hero selection, unless it came from the header.
int LiLianWnd::btnBuildImg(int chapter, bool fromHeader) {
    const int rest = restTimeOf(_curSelectChapter);
    if (rest == 0) {
        handleBuildUpGradeSucc();
        return 0;
    }
    if (chapter == _curSelectChapter) {
        if (!fromHeader && rest < 0) btnLiLian();
        return 0;
    }
    _curSelectChapter = chapter;
    // The selection must be changed first, as these updates take the chapter from
    // _curSelectChapter and not from an argument.
    updateCurSelectBuildInfo_down();
    updateCurSelectBuildImgTip();
    return 1;
}

void LiLianWnd::btnBuildHeroHeader(int chapter) {
    // The first tap on the header of another chapter only selects it; the gains appear when the
    // header of the selected chapter is tapped.
    if (btnBuildImg(chapter, true) == 1) return;
    showHeroGainExp();
    // The panel takes its goods and favour from the store now, before the handler below resets the
    // trip there.
    updateShowGainEquips(true);
    const LiLianData_Info trip = LiLianDataManager::getInstance()->getLiLianInfo_chapter(chapter);
    // A running trip ends here, as showHeroGainExp has already asked for its gains. Only a trip
    // with no time left is closed with sendEndExp, so one tap does not send both requests.
    if (trip.leftTime != 0) return;
    LiLianDataManager* store = LiLianDataManager::getInstance();
    store->recordCurDuration_chapter(chapter);
    LiLianDataInteract::getInstance()->sendEndExp(chapter, missionOf(chapter),
                                                  store->getGainExp_chapter(chapter),
                                                  store->getGainCopper_chapter(chapter));
    // The trip is reset in the store only once the answer arrives; without it the trip stays as it
    // is and the header can be tapped again. The chapter is captured by value because the
    // selection may move during the wait.
    WaitingFor::show({.owner = this,
                      .success = DataChange::TrainingTripReset,
                      .onSuccess =
                          [this, chapter] {
                              LiLianDataManager::getInstance()->resetLiLianInfo_chapter(chapter);
                              // A reference, so that the calls below work on the stored slot and
                              // not on a copy.
                              LiLian_BuildUI& slot = _slots[chapter];
                              slot.header->setVisible(false);
                              stopPulse(slot);
                              updateArmToImg(slot, false, false);
                              _send->setEnabled(true);
                          },
                      .seconds = kWaitSeconds});
}

// ---- investment and upgrades ----

void LiLianWnd::btnTouZi() {
    UICommonInterface::playEffectOfpageTurn();
    const DisBuildInfo* building = buildingOf(_curSelectChapter);
    if (!building) return;
    // Room is left while group is below curDeve: 3 of 5 lets the player invest, 5 of 5 brings the
    // tip that prosperity is full.
    const bool room = building->group < building->curDeve;
    // The investment window opens only with both conditions met. With room but no lady the tip
    // names the lady; without room the full tip comes first, whether or not she is unlocked.
    if (_slots[_curSelectChapter].unlocked && room) {
        // The investment window itself is given just level and money; chapter and mission are left
        // in DiscoveryMgr, and this happens before the window is created.
        DiscoveryMgr::getInstance()->curChapter = _curSelectChapter;
        DiscoveryMgr::getInstance()->curMission = missionOf(_curSelectChapter);
        if (eng::Ptr<DisInvestmentWnd> invest = DisInvestmentWnd::create()) {
            invest->setInvestmentInfo(building->level, building->gameMoney);
            // The building's prosperity (and maybe its level's upgrade) follow the investment.
            eng::WeakPtr<LiLianWnd> self(this);
            // The callback holds this window weakly: if the map has been closed by then, nothing
            // is refreshed.
            invest->setCallFunc([self] {
                if (LiLianWnd* wnd = self.get()) {
                    wnd->updateBtnState_LiLianAndTouZi();
                    wnd->updateCurSelectBuildInfo_down();
                }
            });
            invest->open();
        }
    } else if (room) {
        showTip(fillText(uiText(kNoLadyText), {ladyName(_curSelectChapter)}), true);
    } else {
        showTip(fillText(uiText(kProsperityFullText), {ladyName(_curSelectChapter)}), false);
    }
}

void LiLianWnd::handleBuildUpGradeSucc() {
    // The confirmation goes out for the selected chapter, so the selection must already stand on
    // the finished building when this is called.
    DiscoveryInteract::getInstance()->sendEnsureUpgradeFinished(_curSelectChapter,
                                                                missionOf(_curSelectChapter));
    // Pictures and numbers wait for the answer, since only then does the store hold the new level.
    // If none comes within kWaitSeconds, the player gets a message that he has to confirm.
    WaitingFor::show({.owner = this,
                      .success = DataChange::DiscoveryBuildingUpgraded,
                      .onSuccess =
                          [this] {
                              if (!_invest->isEnabled()) _invest->setEnabled(true);
                              // The building has its new level: its pictures, name and gains follow.
                              refreshBuildPictures();
                              updateCurSelectBuildInfo_down();
                              updateCurSelectBuildImgTip();
                              UICommonInterface::showGiftImgs({}, eng::Director::get().getVisibleSize(),
                                                              eng::Director::get().getRunningScene());
                          },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer, BtnType::Ensure); },
                      .seconds = kWaitSeconds});
}
