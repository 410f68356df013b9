/*
 * Spreads the table's chapters over a template page and its clones, keeping for each page maps
 * from chapter number to fort, star panel and star label. init binds the pages once;
 * loadChaptersInfos refreshes them and puts the selected chapter's page in front. The touch
 * handlers tell a drag from a tap and pass a tap to turnPage or, through onBtnChapter, to
 * ChapterScene::showChapter. Chapter numbers may have gaps, so page arithmetic works on positions,
 * which chapterAt and positionOf translate.
 */
#include "features/pve/chapter/ChapterWnd.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/tables/ChapterTables.h"
#include "engine/actions/Compound.h"
#include "engine/actions/Instant.h"
#include "engine/actions/Interval.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/explore/discovery/DiscoveryInteract.h"
#include "features/explore/discovery/DiscoveryMgr.h"
#include "features/pve/ChapterOpenConditionCfg.h"
#include "features/pve/PveBattleStart.h"
#include "features/pve/PveDataInteract.h"
#include "features/pve/PveTips.h"
#include "features/pve/chapter/ChapterDetailWnd.h"
#include "features/pve/chapter/ChapterScene.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/WaitingFor.h"
#include "ui/shader/GrayShader.h"

namespace {
constexpr int kCampaign = 1;
constexpr const char* kArrowLit = "jiantou.png";
constexpr const char* kArrowDim = "jiantou2.png";
constexpr unsigned kExplorationSeconds = 200;
} // namespace

ChapterWnd::ChapterWnd() : WndBase("ccsRes/ui_fuBen_ZhangJieLieBiao.csb", Placement::ByCreator) {}

int ChapterWnd::chapterCount() const {
    return static_cast<int>(ChapterCfg::getInstance()->chapters().size());
}

// The forts stand for the campaign's chapters one after another, whatever their numbers: the chapters
// fought on the field are numbered from 14 on, right after the card chapters.
int ChapterWnd::chapterAt(int position) const {
    const auto& chapters = ChapterCfg::getInstance()->chapters();
    // With chapters 1, 2 and 14 in the table, position 3 gives 14 and position 4 gives 0.
    if (position < 1 || position > static_cast<int>(chapters.size())) return 0;
    return std::next(chapters.begin(), position - 1)->first;
}

// The inverse of chapterAt: with chapters 1, 2 and 14, chapter 14 gives 3 and the absent chapter 5
// gives 0.
int ChapterWnd::positionOf(int chapter) const {
    const auto& chapters = ChapterCfg::getInstance()->chapters();
    const auto it = chapters.find(chapter);
    return it == chapters.end() ? 0 : static_cast<int>(std::distance(chapters.begin(), it)) + 1;
}

// Needs the final _pageSize, because each fort's chapter is derived from it. The page keeps bare
// pointers to children of the image.
void ChapterWnd::bindPage(int index, eng::ImageView* image) {
    Page& page = _pages[index];
    page.image = image;
    image->setTouchEnabled(true);
    listen(image);
    page.previous = findIn<eng::Button>(image, "Button_600");
    page.next = findIn<eng::Button>(image, "Button_601");
    listen(page.previous);
    listen(page.next);
    for (int slot = 1; slot <= kMaxSlots; ++slot) {
        auto* fort = dynamic_cast<eng::ImageView*>(image->getChildByName(fmt::format("Image_{}", slot)));
        if (!fort) continue;
        // With 10 forts to a page, slot 3 of page index 1 is position 13. This holds only while
        // the template numbers its forts from 1 without gaps.
        const int position = slot + _pageSize * index;
        // A fort with no chapter behind it is kept under a number no chapter has, and stays hidden.
        const int chapter = chapterAt(position) ? chapterAt(position) : -position;
        if (chapter > 0) nameFort(*fort, chapter);
        fort->ignoreContentAdaptWithSize(false);
        fort->setTouchEnabled(true);
        // The first fort's tag is the tutorial's target, so a tag is not always a chapter number;
        // the user data and the slots map hold the chapter for every fort.
        fort->setTag(index == 0 && slot == 1 ? kFirstSlotTag : chapter);
        fort->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(chapter)));
        listen(fort);
        page.slots[chapter] = fort;
        if (eng::Node* panel = fort->getChildByName("Image_1_1")) {
            panel->setVisible(true);
            page.starPanels[chapter] = panel;
            page.starLabels[chapter] = findIn<eng::Text>(panel, "Label_1_3");
        }
    }
    // Arrows are stored in name order, since loadChaptersInfo pairs the k-th one with the k-th
    // fort of the page.
    for (int arrow = kFirstArrow; arrow <= kLastArrow; ++arrow)
        if (auto* a = dynamic_cast<eng::ImageView*>(image->getChildByName(fmt::format("Image_{}", arrow))))
            page.arrows.push_back(a);
}

bool ChapterWnd::init() {
    if (!listenTo(DataChange::GuideFirstBattle, [this] { onGoToBattle(); })) return false;
    auto* first = find<eng::ImageView>("Image_0");
    // The template's forts, counted before any page is numbered, decide how many a page holds.
    for (int slot = 1; slot <= kMaxSlots; ++slot)
        if (first->getChildByName(fmt::format("Image_{}", slot))) ++_pageSize;
    // _pageSize is a divisor here and in getGroupIdxByChapterSequence, so zero must not get past
    // this point.
    if (_pageSize == 0) return false;
    // The resting place is read before anything moves the page; dragging, centring and page
    // turning all measure from it.
    _baseLoc = first->getPosition();
    _pageSize2 = first->getContentSize();
    _winSize = eng::Director::get().getWinSize();
    // The first page is bound even when the table is empty, so _pages always has an entry and the
    // clamp in loadChaptersInfos a valid upper bound.
    bindPage(0, first);
    // Rounds up: with 10 forts to a page, 23 chapters need (23 + 9) / 10 = 3 pages and 20 need 2.
    const int pages = (chapterCount() + _pageSize - 1) / _pageSize;
    for (int index = 1; index < pages; ++index) {
        eng::Ptr<eng::Widget> copy = first->clone();
        auto* image = dynamic_cast<eng::ImageView*>(copy.get());
        if (!image) return false;
        // The parent holds the clone from here on, so the bare pointer in _pages stays good after
        // copy goes out of scope.
        first->getParent()->addChild(copy);
        bindPage(index, image);
    }
    loadChaptersInfos();
    UICommonInterface::playMusic(UICommonInterface::Music_ZhangJieList);
    setUIShowType(UIShowType::Chapter);
    return true;
}

// Showing and hiding also enters and removes this window in UIShowMgr, so ChapterScene's switches
// between list and detail keep that record up to date.
void ChapterWnd::setVisible(bool visible) {
    WndBase::setVisible(visible);
    if (visible) {
        UIShowMgr::getInstance()->setCurUIType(UIShowType::Chapter, this, true);
    } else {
        UIShowMgr::getInstance()->removeUIType(UIShowType::Chapter, this, false);
    }
}

int ChapterWnd::getGroupIdxByChapterSequence(int chapter) const {
    // A chapter missing from the table is treated as if its number were its position. With 10
    // forts to a page, position 10 gives page 0 and 11 gives page 1; 0 gives -1, so callers must
    // clamp or look up the result.
    const int position = positionOf(chapter) ? positionOf(chapter) : chapter;
    return (position + _pageSize - 1) / _pageSize - 1;
}

// A fort bears its chapter's name from the chapter table; the layout's title stays for a chapter without one.
void ChapterWnd::nameFort(eng::Node& fort, int chapter) {
    const auto& chapters = ChapterCfg::getInstance()->chapters();
    const auto it = chapters.find(chapter);
    if (it == chapters.end() || it->second.name.empty()) return;
    if (auto* chip = fort.getChildByName("Image_title"))
        if (auto* title = dynamic_cast<eng::Text*>(chip->getChildByName("Text_title")))
            title->setString(it->second.name);
}

// Needs both enough stars and an allowed first mission, the one with the lowest number. A chapter
// without missions counts as closed.
bool ChapterWnd::isChapterCanOpen(int chapter) const {
    const std::map<int, MissionLayout> missions = ChapterCfg::getInstance()->getMissions(chapter);
    if (missions.empty()) return false;
    return ChapterOpenConditionCfg::getInstance()->isStarOK_chapter(chapter) &&
           userInfo().getPlayerRecordHandle().isMissionCanOpen(chapter, missions.begin()->first);
}

void ChapterWnd::loadChaptersInfos() {
    // The player's record decides only while nothing has been selected; later calls keep the
    // chosen chapter, so coming back from its detail shows the same page.
    if (_selectedChapter < 0)
        _selectedChapter = userInfo().getPlayerRecordHandle().getChapterRecord(kCampaign);
    for (auto& [index, page] : _pages) {
        page.image->setVisible(false);
        loadChaptersInfo(index);
    }
    _curPage =
        std::clamp(getGroupIdxByChapterSequence(_selectedChapter), 0, static_cast<int>(_pages.size()) - 1);
    Page& page = _pages[_curPage];
    page.image->setVisible(true);
    page.image->setPosition(_baseLoc);
    // Bring the selected chapter's fort to the middle, as far as the page reaches.
    if (auto it = page.slots.find(_selectedChapter); it != page.slots.end())
        page.image->setPosition(clampedX(_baseLoc.x + (_pageSize2.width / 2 - it->second->getPositionX())),
                                _baseLoc.y);
}

// Lets the page move only until its edge meets the window's. A 2000 wide page in a 1000 wide
// window may shift 500 either way, so centring a fort at x 300, which asks for +700, stops at
// +500. A page narrower than the window gets reach 0 and stays put; a negative reach would also
// put std::clamp's bounds in the wrong order, which is undefined.
float ChapterWnd::clampedX(float x) const {
    const float reach = std::max(0.0f, (_pageSize2.width - _winSize.width) / 2);
    return std::clamp(x, _baseLoc.x - reach, _baseLoc.x + reach);
}

void ChapterWnd::loadChaptersInfo(int index) {
    Page& page = _pages[index];
    for (auto& [chapter, fort] : page.slots)
        fort->setVisible(false);
    for (const auto& [chapter, layout] : ChapterCfg::getInstance()->chapters()) {
        if (auto it = page.slots.find(chapter); it != page.slots.end()) it->second->setVisible(true);
        updateChapterState(chapter);
    }
    // Arrow k joins position first + k to the one after it, so it shows only if that next chapter
    // exists and is lit when that chapter can open. With 10 forts to a page and 12 chapters, page
    // index 1 shows the arrow from 11 to 12 and hides the one after 12.
    const int first = _pageSize * index + 1;
    for (size_t k = 0; k < page.arrows.size(); ++k) {
        const int position = first + static_cast<int>(k);
        page.arrows[k]->setVisible(position < chapterCount());
        page.arrows[k]->loadTexture(isChapterCanOpen(chapterAt(position + 1)) ? kArrowLit : kArrowDim);
    }
    page.previous->setVisible(index > 0);
    page.next->setVisible(index + 1 < static_cast<int>(_pages.size()));
}

void ChapterWnd::updateChapterState(int chapter) {
    auto pageIt = _pages.find(getGroupIdxByChapterSequence(chapter));
    if (pageIt == _pages.end()) return;
    Page& page = pageIt->second;
    if (auto it = page.slots.find(chapter); it != page.slots.end()) {
        if (isChapterCanOpen(chapter)) {
            GrayShader::resumeFromGray(it->second);
        } else {
            GrayShader::convertToGray(it->second);
        }
    }
    if (auto panel = page.starPanels.find(chapter); panel != page.starPanels.end())
        panel->second->setVisible(chapter != 1);
    if (auto label = page.starLabels.find(chapter); label != page.starLabels.end()) {
        const ChapterOpenConditionCfg* open = ChapterOpenConditionCfg::getInstance();
        label->second->setString(
            fmt::format("{}/{}", open->getTotallGainStarNum(chapter), open->getStarLimit(chapter)));
    }
}

void ChapterWnd::onTouchBegan(eng::Widget* widget) {
    // _lastTouch advances with every move to give the drag's steps, while _beganTouch stays fixed
    // to measure the whole distance at the end.
    _lastTouch = _beganTouch = widget->getTouchBeganPosition();
    if (widget != _pages[_curPage].image) UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void ChapterWnd::onTouchMoved(eng::Widget* widget) {
    const eng::Vec2 now = widget->getTouchMovePosition();
    eng::ImageView* page = _pages[_curPage].image;
    // Adds only the step since the last event: touches at x 100, 130 and 125 move the page by +30
    // and then -5, within clampedX's limits. The height stays at the resting place.
    page->setPosition(clampedX(page->getPositionX() + (now.x - _lastTouch.x)), _baseLoc.y);
    _lastTouch = now;
}

void ChapterWnd::onTouchEnded(eng::Widget* widget) {
    // Beyond 20 units the touch was a drag, so one that began on a fort or button triggers
    // nothing; exactly 20 is still a tap.
    if (widget->getTouchEndPosition().distance(_beganTouch) > kTapDistance) {
        eng::ImageView* page = _pages[_curPage].image;
        page->runAction(eng::MoveTo::create(kSnapSeconds, {clampedX(page->getPositionX()), _baseLoc.y}));
        return;
    }
    Page& page = _pages[_curPage];
    if (widget == page.previous) return turnPage(-1);
    if (widget == page.next) return turnPage(1);
    for (const auto& [chapter, fort] : page.slots)
        if (widget == fort) return onBtnChapter(chapter);
}

void ChapterWnd::onBtnChapter(int chapter) {
    if (!ChapterOpenConditionCfg::getInstance()->isStarOK_chapter(chapter)) return;
    // Remembered before the scene is asked, so the next loadChaptersInfos centres this fort.
    // showChapter makes its own check of the player's progress.
    _selectedChapter = chapter;
    if (ChapterScene* scene = ChapterScene::getInstance()) scene->showChapter(chapter);
}

void ChapterWnd::turnPage(int step) {
    const int target = _curPage + step;
    // There is no page before the first or after the last, so such a turn does nothing.
    if (!_pages.count(target)) return;
    eng::ImageView* from = _pages[_curPage].image;
    eng::ImageView* to = _pages[target].image;
    // Turning forward in a 1000 wide window gives -1000: the old page slides left and then hides,
    // while the new one starts 1000 to the right of the resting place and ends on it.
    const float shift = -step * _winSize.width;
    from->runAction(
        eng::Sequence::create({eng::MoveBy::create(kPageTurnSeconds, {shift, 0}), eng::Hide::create()}));
    to->setPosition(_baseLoc.x - shift, _baseLoc.y);
    to->setVisible(true);
    to->runAction(eng::MoveBy::create(kPageTurnSeconds, {shift, 0}));
    // Changed at once, not when the slide ends, so touches during the slide already act on the new
    // page. _selectedChapter keeps its value.
    _curPage = target;
}

void ChapterWnd::onGoToBattle() {
    // Set before the check, so chapter 1 stays selected even when the battle cannot start.
    _selectedChapter = 1;
    if (!isChapterCanOpen(1)) return;
    PveDataInteract::getInstance()->sendPveBeginMsg(1, 1);
    WaitingFor::show({.owner = this,
                      .success = DataChange::PveBeginAccepted,
                      .onSuccess = [this] { onHandleBattleSucc(); },
                      .failure = DataChange::Nothing});
}

void ChapterWnd::onHandleBattleSucc() {
    pvebattle::startFirstGuideStage();
}

void ChapterWnd::onHandleGetDiscoveringInfoSucc() {
    // The count is a member because answers arrive after this method has returned; it must start
    // from zero for each round.
    _explorationAnswers = 0;
    DiscoveryMgr* discovery = DiscoveryMgr::getInstance();
    const DiscoveryMgr::Missions* running = discovery->getDiscoveringTollgates(_selectedChapter);
    if (!running || running->empty()) return onGotoChapterDetail();
    const int total = static_cast<int>(running->size());
    // Copied into every waiting callback together with the total. With three missions, one of them
    // idle, the idle one counts at once and the two replies bring the count to 3, which opens the
    // detail. A timeout shows a tip and adds nothing to the count.
    auto answered = [this, total] {
        if (++_explorationAnswers == total) onGotoChapterDetail();
    };
    for (const auto& [mission, exploration] : *running) {
        if (!exploration || exploration->state == DiscoveryState::None) {
            answered();
            continue;
        }
        discovery->curChapter = _selectedChapter;
        discovery->curMission = mission;
        DiscoveryInteract::getInstance()->sendAskDiscoveringInfo(_selectedChapter, mission);
        WaitingFor::show({.owner = this,
                          .success = DataChange::DiscoveryTimelineReceived,
                          .onSuccess = answered,
                          .onTimeout = [] { pvetips::showTip(pvetips::kNoAnswer); },
                          .seconds = kExplorationSeconds});
    }
}

// Works on _selectedChapter, which must be set beforehand, and unlike ChapterScene::showChapter
// does not compare it with the player's progress.
void ChapterWnd::onGotoChapterDetail() {
    ChapterCfg* chapters = ChapterCfg::getInstance();
    if (!chapters->getChapter(_selectedChapter)) return;
    chapters->setCurrentChapter(_selectedChapter);
    ChapterScene* scene = ChapterScene::getInstance();
    if (!scene) return;
    scene->setState(ChapterScene::ShowingDetail);
    if (ChapterDetailWnd* detail = scene->getChapterDetailWnd()) {
        // Given its chapter before it is shown, so it does not appear with the previous one.
        detail->setChapterSequence(_selectedChapter);
        detail->setVisible(true);
    }
}
