/*
 * Shows the map of chapter buildings and, for the chosen one, its prosperity, investment and
 * finds, and turns touches into upgrades, investments and explorations. The chosen chapter and its
 * first elite mission are the key into the building and exploration managers; reloadCurBuild
 * fetches the building for that key, and the load methods then draw from it. So a new choice sets
 * the key, reloads the building and only then redraws. A one-second timer moves upgrades on and
 * refreshes the marks, while server replies and data-change events redraw the parts they touch.
 */
#include "features/explore/discovery/wnd/DiscoveryWnd_New.h"

#include <algorithm>
#include <fmt/format.h>

#include "core/GloableSchedule.h"
#include "cscommon/GameTypes.h"
#include "cscommon/goods/csGoodsCfg.h"
#include "data/UserInfoAccess.h"
#include "data/model/PlayerRecord.h"
#include "data/model/UserInfo.h"
#include "data/tables/ChapterTables.h"
#include "engine/anim/EffectLoader.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "features/explore/discovery/DisBuild.h"
#include "features/explore/discovery/DiscoveryInteract.h"
#include "features/explore/discovery/wnd/DisInvestmentWnd.h"
#include "features/explore/discovery/wnd/ExploreTexts.h"
#include "features/explore/discovery/wnd/ExploreWndTools.h"
#include "features/harem/ConcubineCfg.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UISwitchMgr.h"
#include "ui/WaitingFor.h"

namespace {

constexpr int kTipTopLevel = 15002;
constexpr int kTipNextStone = 15003;
constexpr int kTipNextLevel = 15004;
constexpr int kTextLocked = 10302;
constexpr int kTextBeyond = 10304;
constexpr int kTextNoConcubine = 10303;
constexpr int kTextProsperityFull = 10327;
constexpr unsigned kUpgradeWait = 20;
// The last slot number, not a count of stones: slots 2 to 5 hold stones, and slot 1 of the same
// panel is the lady's picture.
constexpr int kStoneSlots = 5;
constexpr const char* kStateFile = "tx_tsfrZiTeXiao.csb";
constexpr const char* kLockFile = "tx_zjmSuoDeTeXiao.csb";
constexpr const char* kTimerKey = "disTimeCnt";

using explore::centreOn;
using explore::goodsCount;
using explore::playingEffect;
using explore::showText;

// Each building is stored under its chapter and this mission, in DisBuildMgr and DiscoveryMgr
// alike, so lookups of both go through here. onBuildingTapped takes a result of 0 or less as a
// chapter without such a stage.
int firstElite(int chapter) {
    return ChapterCfg::getInstance()->getFirstEliteMission(chapter);
}

// Upgrade end times are compared with the server's clock, so a wrong clock on the device does not
// shift the countdown.
long long serverNow() {
    return GloableSchedule::getInstance()->serverTime;
}

// The names are animations inside kStateFile and must match it exactly. MarkNone has none, and
// updateBuildState removes the mark in that case instead of asking for a name.
const char* markAnimation(DiscoveryWnd_New::MarkKind kind) {
    switch (kind) {
    case DiscoveryWnd_New::MarkUpgrading:
        return "animation_shengJiZhong";
    case DiscoveryWnd_New::MarkUpgraded:
        return "animation_shengJiWanCheng";
    case DiscoveryWnd_New::MarkReturning:
        return "animation_fanChengZhong";
    case DiscoveryWnd_New::MarkExploring:
        return "animation_tanSuoZhong";
    case DiscoveryWnd_New::MarkArrived:
        return "animation_yiWanCheng";
    default:
        return "";
    }
}

} // namespace

eng::Ptr<DiscoveryWnd_New> DiscoveryWnd_New::create(int chapter) {
    return make<DiscoveryWnd_New>(chapter);
}

// Both scheduled steps capture this window, so they are taken off before its members go.
DiscoveryWnd_New::~DiscoveryWnd_New() {
    unschedule(kTimerKey);
    unschedule(kHeroFillKey);
}

// The upgrade outranks the exploration: above 1 it is running, 0 and 1 mean finished, and only a
// negative costTime lets the exploration state decide. So costTime 0 with Exploring still gives
// MarkUpgraded. For Dead, keep tells the caller to leave the present mark alone, which differs
// from MarkNone, where it is removed.
DiscoveryWnd_New::MarkKind DiscoveryWnd_New::markOf(int costTime, DiscoveryState state, bool& keep) {
    keep = false;
    if (costTime > 1) return MarkUpgrading;
    if (costTime >= 0) return MarkUpgraded;
    switch (state) {
    case DiscoveryState::Exploring:
        return MarkExploring;
    case DiscoveryState::Back:
        return MarkReturning;
    case DiscoveryState::InCity:
        return MarkArrived;
    case DiscoveryState::Dead:
        keep = true;
        return MarkNone;
    default:
        return MarkNone;
    }
}

// Whole minutes, rounded down but never below 1: 150 seconds show 2, while 59 seconds and an
// overdue -5 both show 1.
int DiscoveryWnd_New::countdownMinutes(long long secondsLeft) {
    return static_cast<int>(std::max<long long>(secondsLeft / 60, 1));
}

// Rounds up, so a part-filled row counts in full. If a row held 4 cells, 9 entries would give (9 +
// 3) / 4 = 3 rows. No entries still give 1 row, so the list is never without cells.
int DiscoveryWnd_New::rowsFor(int entries) {
    return std::max((entries + kCellsPerRow - 1) / kCellsPerRow, 1);
}

// The map sorts by rising grade and also keeps just one stone per grade, the first met. Stones of
// grades 4, 2 and 4 come back as the grade 2 one and the first grade 4 one.
std::vector<std::string> DiscoveryWnd_New::sortHS(const std::vector<std::string>& stones) {
    std::map<int, std::string> byGrade;
    for (const std::string& stone : stones)
        byGrade.try_emplace(cscommon::csGoodsCfg::getInstance()->getGoodsPinJie(stone), stone);
    std::vector<std::string> sorted;
    for (const auto& [grade, stone] : byGrade)
        sorted.push_back(stone);
    return sorted;
}

// Chapter and mission are changed together here, because a chapter paired with another chapter's
// mission would find no matching building or exploration. _curBuildInfo still points to the
// previous building until reloadCurBuild runs.
void DiscoveryWnd_New::setCurSelectChapter(int chapter) {
    _curSelectChapter = chapter;
    _curSelectMission = firstElite(chapter);
}

// The order matters: the widgets are bound before anything is loaded into them, reloadCurBuild
// runs before the methods that read _curBuildInfo, and the check for a running exploration comes
// last because it may open another window over this one.
bool DiscoveryWnd_New::init() {
    setCurSelectChapter(_curSelectChapter);
    bindBuildings();
    bindPanels();
    listenTo(DataChange::DiscoveryGainTaken, [this] {
        // The flag is cleared at once so that another exploration can be started; the list is
        // redrawn only when the fresh hero records have arrived, as those decide who is at home.
        _isCurDiscovering = false;
        if (!DiscoveryInteract::getInstance()->sendAskHeroInfos()) return;
        WaitingFor::show({.owner = this,
                          .success = DataChange::DiscoveryHeroesReceived,
                          .onSuccess = [this] { updateSelfHeroInfo_ListView(); },
                          .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                          .seconds = kLongWait});
    });
    listenTo(DataChange::BackpackChanged, [this] {
        loadBloodPotion();
        loadTreasureMap();
    });
    // Marks follow the explorations as their states change.
    listenTo(DataChange::DiscoveryStateChanged, [this] {
        for (const auto& [chapter, ui] : _buildings)
            if (const DisBuildInfo* b = DisBuildMgr::getInstance()->get(chapter, firstElite(chapter)))
                updateBuildState(b->costTime, chapter, ui.image);
    });
    setUIShowType(static_cast<UIShowType>(kShowType));
    loadDisMapInfo();
    reloadCurBuild();
    loadTreasureMap();
    loadHSGainInfo();
    loadCurSelectBuildInfo();
    loadCurLvInvestmentInfo();
    loadHeroPanel();
    loadSelfHeroInfo();
    // Called once by hand, since the timer's first tick comes a second later and running
    // countdowns would be missing until then.
    timeCnt();
    schedule([this](float) { timeCnt(); }, 1.0f, kTimerKey);
    judgeIsCurChapterDiscovering();
    UICommonInterface::playMusic(UICommonInterface::Music_TanSuo);
    return true;
}

// Fills _buildings, keyed by chapter from 1, with each building's picture and the parts on it. The
// load and touch methods work from this table and do not search the layout again.
void DiscoveryWnd_New::bindBuildings() {
    _map = find<eng::Widget>("Image_1");
    for (int c = 1; c <= kChapters; ++c) {
        BuildingUi ui;
        // The buildings are the map's own children: their locks are named like the second building.
        const std::string name = fmt::format("Image_1_{}", c);
        ui.image = dynamic_cast<eng::ImageView*>(_map->getChildByName(name));
        if (!ui.image) ui.image = findIn<eng::ImageView>(_map, name + "_missing");
        ui.image->setTouchEnabled(true);
        if (c == 1) ui.image->setTag(kFirstBuildingTag);
        ui.prosperity = findIn<eng::Text>(ui.image, "Text_1");
        ui.tag = findIn<eng::ImageView>(ui.image, "Image_1_1_1");
        ui.name = findIn<eng::Text>(ui.tag, "Text_2");
        // Not findIn: the second building bears the locks' name itself.
        ui.lock = dynamic_cast<eng::Widget*>(ui.image->getChildByName("Image_1_2"));
        if (!ui.lock) ui.lock = findIn<eng::Widget>(ui.image, "Image_1_2_missing");
        ui.countdown = findIn<eng::Text>(ui.image, "Text_1_1");
        // Hidden until timeCnt finds an upgrade running; timeCnt also uses this visibility to tell
        // whether the countdown has already been set up.
        ui.countdown->setVisible(false);
        listen(ui.image);
        _buildings[c] = ui;
    }
}

// Each part is looked up inside its own panel because the layout repeats names: Text_34 is under
// both Image_52 and Image_52_0, and Image_52_0 exists in the building picture and in the hero
// panel. A search from the top could find the wrong one.
void DiscoveryWnd_New::bindPanels() {
    auto* listPanel = find<eng::Widget>("Image_2_1");
    _heroList = findIn<eng::ListView>(listPanel, "ListView_2");
    _heroRowModel = findIn<eng::Widget>(_heroList, "Panel_2");
    auto* mapPanel = find<eng::Widget>("Image_2_2");
    _treasureImage = findIn<eng::ImageView>(mapPanel, "Image_2_2_1");
    _treasureImage->setTouchEnabled(true);
    _treasureCount = findIn<eng::Text>(findIn<eng::Widget>(mapPanel, "Image_1_7_1"), "Label_1_7_1_1");
    listen(_treasureImage);
    auto* gains = find<eng::Widget>("Image_2_3");
    _concubineSlot = findIn<eng::ImageView>(gains, "Image_2_3_1");
    _concubinePicture = findIn<eng::ImageView>(_concubineSlot, "Image_1_13_4_1");
    // The map key is the slot number from the layout, 2 to 5, so loadHSGainInfo walks the slots in
    // that order.
    for (int slot = 2; slot <= kStoneSlots; ++slot) {
        auto* image = findIn<eng::ImageView>(gains, fmt::format("Image_2_3_{}", slot));
        _stoneSlots[slot] = {image, findIn<eng::Widget>(image, "Image_1_13_4_1")};
    }
    _investPanel = find<eng::ImageView>("Image_2_4");
    _invest = findIn<eng::Button>(_investPanel, "Button_1");
    _invest->setTag(kInvestTag);
    // loadCurLvInvestmentInfo adds its tip effect to the same panel at order 1, so the button is
    // lifted well clear of it to stay on top.
    _invest->setLocalZOrder(_invest->getLocalZOrder() + 99);
    _investText = findIn<eng::Text>(_investPanel, "Text_30");
    listen(_invest);
    auto* building = find<eng::ImageView>("Image_2_5");
    _buildPicture = building;
    auto* names = findIn<eng::Widget>(building, "Image_52");
    _chapterName = findIn<eng::Text>(names, "Text_32");
    _prosperity = findIn<eng::Text>(names, "Text_34");
    _buildName = findIn<eng::Text>(findIn<eng::Widget>(building, "Image_52_0"), "Text_34");
    _heroPanel = find<eng::Widget>("Image_2_6");
    _heroHead = findIn<eng::ImageView>(_heroPanel, "Image_2_6_1");
    auto* heroNames = findIn<eng::Widget>(_heroPanel, "Image_52_0");
    _heroName = findIn<eng::Text>(heroNames, "Text_32");
    _potion = findIn<eng::Button>(heroNames, "Button_2");
    _potionCount = findIn<eng::Text>(_heroPanel, "Text_39");
    auto* blood = findIn<eng::Widget>(_heroPanel, "Image_57");
    _bloodBar = findIn<eng::LoadingBar>(blood, "LoadingBar_1");
    _bloodText = findIn<eng::Text>(blood, "Text_40");
    listen(_potion);
    _close = find<eng::Button>("Button_2_7");
    _start = find<eng::Button>("Button_3");
    _start->setTag(kStartTag);
    listen(_close);
    listen(_start);
}

// --- the building map

void DiscoveryWnd_New::loadDisMapInfo() {
    // A chapter without an entry in DisBuildMgr counts as locked: it shows the level 1 picture
    // with its lock and no prosperity. Can be run again at any time, for instance after an upgrade
    // or an investment, as it sets every part both ways.
    DisBuildCfg* cfg = DisBuildCfg::getInstance();
    for (auto& [c, ui] : _buildings) {
        DisBuildInfo* b = DisBuildMgr::getInstance()->get(c, firstElite(c));
        // Kept with the building because onBuildingTapped and onInvestButton read it from here; it
        // is as fresh as the last run of this method.
        ui.isHaveCon = b && b->isHaveCon;
        const DisBuildImg* img = cfg->getDisBuildImg(b ? b->level : 1);
        if (!img) continue;
        ui.image->loadTexture(GameTools::checkedSpriteName(img->build));
        if (b) {
            ui.lock->setVisible(false);
            ui.prosperity->setVisible(true);
            ui.prosperity->setString(fmt::format("{}", b->group));
            ui.tag->loadTexture(c == _curSelectChapter ? "biaoqian2.png" : "biaoqian.png");
            // This effect marks a building that is open but still lacks its lady, unlike ui.lock,
            // which marks one not open at all. Finding it by tag keeps repeated runs from stacking
            // effects.
            eng::Node* lock = ui.image->getChildByTag(kLockEffectTag);
            if (!b->isHaveCon && !lock) {
                if (eng::Ptr<eng::Node> effect = playingEffect(kLockFile, "")) {
                    centreOn(effect.get(), ui.image);
                    ui.image->addChild(effect, 5, kLockEffectTag);
                }
            } else if (b->isHaveCon && lock) {
                lock->removeFromParent();
            }
        } else {
            ui.lock->setVisible(true);
            ui.prosperity->setVisible(false);
            ui.tag->loadTexture("biaoqian1.png");
        }
        // For a locked building -1 stands for no upgrade, so markOf goes by the exploration state
        // alone.
        updateBuildState(b ? b->costTime : -1, c, ui.image);
    }
}

// Redraws just the name tags after another building is chosen. It reads the locks' visibility, so
// loadDisMapInfo must have set them before.
void DiscoveryWnd_New::updateCurSelectBuildImgTip() {
    const int reached = userInfo().getPlayerRecordHandle().pveChapter;
    for (auto& [c, ui] : _buildings) {
        if (c == _curSelectChapter)
            ui.tag->loadTexture("biaoqian2.png");
        else
            ui.tag->loadTexture(c > reached || ui.lock->isVisible() ? "biaoqian1.png" : "biaoqian.png");
    }
}

// A building has at most one state mark, found by its tag. Its node name holds the number of the
// kind it shows, and the animation is started anew only when that number differs. timeCnt comes
// through here every second, and without the comparison the animation would jump back to its start
// each time.
void DiscoveryWnd_New::addArmToBuildImg(eng::ImageView* image, MarkKind kind) {
    const std::string name = fmt::format("{}", static_cast<int>(kind));
    eng::Node* mark = image->getChildByTag(kStateNodeTag);
    if (!mark) {
        eng::Ptr<eng::Node> created = playingEffect(kStateFile, markAnimation(kind));
        if (!created) return;
        const eng::Size size = image->getContentSize();
        created->setPosition({size.width / 2, size.height * 0.75f});
        created->setScale(0.7f);
        image->addChild(created, 6, kStateNodeTag);
        mark = created.get();
    } else if (mark->getName() != name) {
        if (eng::Timeline* line = eng::EffectLoader::timelineOf(mark)) line->play(markAnimation(kind), true);
    }
    // Set after the comparison above, for a new mark as well, so that the next call knows which
    // animation is playing.
    mark->setName(name);
    mark->setVisible(true);
}

void DiscoveryWnd_New::removeStateMark(eng::ImageView* image) {
    if (eng::Node* mark = image->getChildByTag(kStateNodeTag)) {
        mark->setVisible(false);
        mark->removeFromParent();
    }
}

void DiscoveryWnd_New::updateBuildState(int costTime, int chapter, eng::ImageView* image) {
    bool keep = false;
    const MarkKind kind = markOf(
        costTime, DiscoveryMgr::getInstance()->getDiscoveringState(chapter, firstElite(chapter)), keep);
    // A dead explorer's building keeps whatever mark it has, and if it has none, none is added.
    if (keep) return;
    if (kind == MarkNone)
        removeStateMark(image);
    else
        addArmToBuildImg(image, kind);
}

// Goes through all buildings, not just the chosen one, and sorts them by costTime: 0 or 1 is a
// finished upgrade awaiting confirmation, below 0 is no upgrade, and 2 or more is one still
// running.
void DiscoveryWnd_New::timeCnt() {
    DisBuildMgr* builds = DisBuildMgr::getInstance();
    for (auto& [c, ui] : _buildings) {
        const int m = firstElite(c);
        DisBuildInfo* b = builds->get(c, m);
        if (!b) continue;
        int shown = b->costTime;
        if (b->costTime == 0 || b->costTime == 1) {
            // This only settles the local value. The server is asked to complete the upgrade in
            // handleSucc_buildUp, once the player chooses or taps the building.
            builds->updateRestTime(c, m, 0);
            shown = 0;
            if (ui.countdown->isVisible()) ui.countdown->setVisible(false);
        } else if (b->costTime < 0) {
            // Brings back what a running upgrade had hidden or shut. The visibility test keeps
            // this from being repeated every second once the prosperity line is showing.
            if (c == _curSelectChapter && !_prosperity->isVisible()) {
                ui.prosperity->setVisible(true);
                _prosperity->setVisible(true);
                _invest->setEnabled(true);
            }
        } else {
            const long long rest = b->endTime - serverNow();
            // The floor of 1 keeps an overdue upgrade from turning negative, which would read as
            // no upgrade. With 5 seconds overdue, rest is -5 and shown is 1, which markOf already
            // treats as finished.
            shown = static_cast<int>(std::max<long long>(rest, 1));
            builds->updateRestTime(c, m, shown);
            ui.countdown->setString(fmt::format("{}", countdownMinutes(rest)));
            if (!ui.countdown->isVisible()) {
                // The countdown takes the place of the prosperity number on the building, and it
                // is placed only when it first appears; later ticks change just its text.
                ui.countdown->setPositionX(ui.image->getContentSize().width * 0.35f);
                ui.countdown->setVisible(true);
                ui.prosperity->setVisible(false);
                _invest->setEnabled(false);
            }
            if (c == _curSelectChapter) _prosperity->setVisible(false);
        }
        updateBuildState(shown, c, ui.image);
    }
}

// --- the chosen building

void DiscoveryWnd_New::reloadCurBuild() {
    // Must follow any change of the chosen building or its level, because the load methods read
    // these two pointers and do not look them up themselves. A locked chapter leaves _curBuildInfo
    // null and takes the look of level 1.
    _curBuildInfo = DisBuildMgr::getInstance()->get(_curSelectChapter, _curSelectMission);
    _curBuildImg = DisBuildCfg::getInstance()->getDisBuildImg(_curBuildInfo ? _curBuildInfo->level : 1);
}

void DiscoveryWnd_New::loadCurSelectBuildInfo() {
    if (!_curBuildImg || !_curBuildInfo) return;
    _buildPicture->loadTexture(GameTools::checkedSpriteName(_curBuildImg->build));
    std::string chapter = _buildings[_curSelectChapter].name->getString();
    // The label on the map is broken over two lines, but here the name stands on one, so its first
    // line break becomes a space. A name without a break is used unchanged.
    if (const auto cut = chapter.find('\n'); cut != std::string::npos) chapter.replace(cut, 1, " ");
    _chapterName->setString(chapter);
    _buildName->setString(_curBuildImg->name);
    // Prosperity reached against the limit of the present level; onInvestButton compares the same
    // two numbers.
    _prosperity->setString(fmt::format("{}/{}", _curBuildInfo->group, _curBuildInfo->curDeve));
}

void DiscoveryWnd_New::loadCurLvInvestmentInfo() {
    if (!_curBuildImg) return;
    // The panel's own picture is blanked and an effect chosen by the building's look is laid over
    // it. The old effect is removed first, or each change of building would add another.
    _investPanel->loadTexture(GameTools::kEmptyPicture);
    if (eng::Node* old = _investPanel->getChildByTag(kInvestTipTag)) old->removeFromParent();
    if (eng::Ptr<eng::Node> tip = playingEffect((_curBuildImg->anmInvestmentTip + ".csb").c_str(), "")) {
        const eng::Size size = _investPanel->getContentSize();
        tip->setPosition({size.width * 0.2f, size.height / 2});
        _investPanel->addChild(tip, 1, kInvestTipTag);
    }
    const int level = _curBuildInfo ? _curBuildInfo->level : 1;
    if (level >= DisBuildCfg::kTopLevel) {
        _investText->setString(explore::tipText(kTipTopLevel));
        _invest->setVisible(false);
        return;
    }
    // Needed after a building at top level, where the button was hidden just above; otherwise it
    // would stay hidden for the next one chosen.
    _invest->setVisible(true);
    // The text promises what the next level brings: at level 2 it names the title of level 3 and,
    // if that level adds a soul stone, the stone too.
    const DisBuildInfo* next = DisBuildCfg::getInstance()->getBuildInfo(level + 1);
    const std::string title = next ? next->title : "";
    const std::string stone = DisBuildCfg::getInstance()->getSoulStoneOfMissionELevel(
        _curSelectChapter, _curSelectMission, level + 1);
    if (stone.empty())
        _investText->setString(explore::fillText(explore::tipText(kTipNextLevel), {title}));
    else
        _investText->setString(
            explore::fillText(explore::tipText(kTipNextStone),
                              {title, cscommon::csGoodsCfg::getInstance()->getGoodsName(stone)}));
}

void DiscoveryWnd_New::loadHSGainInfo() {
    // The lady whose hall this is: the chapter's next one keeps the finds.
    _concubineSlot->loadTexture("xuiWPK1.png");
    if (const ConcubineBaseInfo* lady =
            ConcubineCfg::getInstance()->getConcubineBaseInfo(_curSelectChapter + 1)) {
        _concubinePicture->setVisible(true);
        _concubinePicture->loadTexture(GameTools::checkedSpriteName("xs_" + lady->strId + ".png"));
    } else {
        _concubinePicture->setVisible(false);
    }
    DisBuildCfg* cfg = DisBuildCfg::getInstance();
    // Two lists are compared: all stones up to the top level, and those up to the present one.
    // Both pass through sortHS, so they are in the same order by grade, which the loop below
    // depends on.
    const std::vector<std::string> all = sortHS(
        cfg->getSoulStonesOfMissionLeLevel(_curSelectChapter, _curSelectMission, DisBuildCfg::kTopLevel));
    const std::vector<std::string> got = sortHS(cfg->getSoulStonesOfMissionLeLevel(
        _curSelectChapter, _curSelectMission, _curBuildInfo ? _curBuildInfo->level : 1));
    // a counts through all stones and o through those already reachable, which are taken to be the
    // front part of the full list. With grades 2, 3 and 4 in all and grade 2 reachable, slot 2
    // shows the stone, slots 3 and 4 the shadows of grades 3 and 4, and slot 5 stays empty.
    std::size_t a = 0;
    std::size_t o = 0;
    for (auto& [slot, ui] : _stoneSlots) {
        auto [image, lock] = ui;
        if (o < got.size() && a < all.size()) {
            image->loadTexture(GameTools::checkedSpriteName(got[o] + ".png"));
            lock->setVisible(false);
            ++o;
            ++a;
        } else if (a < all.size()) {
            const int grade = cscommon::csGoodsCfg::getInstance()->getGoodsPinJie(all[a]);
            image->loadTexture(GameTools::checkedSpriteName(fmt::format("hs_tongYong{}.png", grade)));
            lock->setVisible(true);
            ++a;
        } else {
            image->loadTexture("xuiWPK1.png");
            lock->setVisible(false);
        }
    }
}

// --- touches

int DiscoveryWnd_New::chapterOfBuilding(const eng::Widget* widget) const {
    // Chapters start at 1, so 0 can stand for no building, and onTouchEnded uses the result
    // directly as its condition.
    for (const auto& [c, ui] : _buildings)
        if (ui.image == widget) return c;
    return 0;
}

int DiscoveryWnd_New::heroCellIndex(const eng::Widget* widget) const {
    // The result is an index into _heroes as well. Since 0 is the first hero, a widget that is no
    // hero cell has to give -1.
    for (const auto& [index, cell] : _cells)
        if (cell.button == widget) return static_cast<int>(index);
    return -1;
}

void DiscoveryWnd_New::onTouchBegan(eng::Widget* widget) {
    if (widget == _invest)
        UICommonInterface::playEffectOfpageTurn();
    else
        playClickSound();
}

// Widgets are told apart by pointer, so anything passed to listen needs a branch here to have an
// effect.
void DiscoveryWnd_New::onTouchEnded(eng::Widget* widget) {
    if (const int chapter = chapterOfBuilding(widget)) {
        onBuildingTapped(chapter);
    } else if (heroCellIndex(widget) >= 0) {
        btnListHero(widget);
    } else if (widget == _invest) {
        onInvestButton();
    } else if (widget == _potion) {
        btnUseBloodBag();
    } else if (widget == _treasureImage) {
        // The map picture reacts only when no map is left; with maps in stock a tap on it does
        // nothing, as exploring begins with the start button.
        if (goodsCount(cscommon::csGoodsCfg::getTreasureMapId(0)) == 0)
            UISwitchMgr::getInstance()->switchToYouShang();
    } else if (widget == _start) {
        // Must be set before the call, because btnTreasureMap and later handleDiscovery both read
        // the map type from this member.
        _curTreasureMapType = 0;
        btnTreasureMap();
    } else if (widget == _close) {
        // The callback belongs to this window, so it is run before close, after which the window
        // may no longer exist.
        if (_callback) _callback();
        close(true);
    }
}

// A locked building names the stage that opens it, one without its lady the lady: both of the building
// tapped.
void DiscoveryWnd_New::onBuildingTapped(int chapter) {
    const BuildingUi& ui = _buildings[chapter];
    // The visible lock is itself the record of a locked building, as set by loadDisMapInfo; there
    // is no separate flag.
    if (ui.lock->isVisible()) {
        // A chapter the campaign does not have yet has no stage to name.
        const int mission = firstElite(chapter);
        showText(this,
                 mission > 0 ? explore::fillText(explore::uiText(kTextLocked), {chapter, mission})
                             : explore::uiText(kTextBeyond),
                 MType::BattleMessageBox);
        return;
    }
    if (!ui.isHaveCon) {
        showText(this, explore::fillText(explore::uiText(kTextNoConcubine), {concubineName(chapter)}),
                 MType::BattleMessageBox);
        return;
    }
    handleBtnBuildEvent(chapter);
}

std::string DiscoveryWnd_New::concubineName(int uid) const {
    // An unknown uid gives an empty name, so the message is still shown, with nothing in the
    // lady's place.
    const ConcubineBaseInfo* lady = ConcubineCfg::getInstance()->getConcubineBaseInfo(uid);
    return lady ? lady->name : std::string();
}

// Narrower than _isCurDiscovering: an explorer on the way back, arrived or dead does not count
// here, though he still keeps the building busy.
bool DiscoveryWnd_New::isSelectedExploring() const {
    return DiscoveryMgr::getInstance()->getDiscoveringState(_curSelectChapter, _curSelectMission) ==
           DiscoveryState::Exploring;
}

void DiscoveryWnd_New::handleBtnBuildEvent(int chapter) {
    DiscoveryMgr* explore = DiscoveryMgr::getInstance();
    // A tap on the building already chosen acts on it: a finished upgrade is confirmed first, a
    // running one hides the prosperity line, and otherwise an exploration in any state opens its
    // details. With the line already hidden, a running upgrade falls through to that last test.
    if (chapter == _curSelectChapter) {
        if (!_curBuildInfo) return;
        if (_curBuildInfo->costTime == 0 || _curBuildInfo->costTime == 1)
            handleSucc_buildUp();
        else if (_curBuildInfo->costTime >= 2 && _prosperity->isVisible())
            _prosperity->setVisible(false);
        else if (explore->getDiscoveringState(_curSelectChapter, _curSelectMission) != DiscoveryState::None)
            enterDisDetail();
        return;
    }
    // The hero choice does not carry over to another building. It is cleared before loadHeroPanel
    // and updateSelectionMarks, which then hide the panel and take the mark off the list.
    _curSelectHeroUid = -1;
    setCurSelectChapter(chapter);
    reloadCurBuild();
    loadHSGainInfo();
    loadCurSelectBuildInfo();
    loadCurLvInvestmentInfo();
    loadHeroPanel();
    updateSelectionMarks();
    updateCurSelectBuildImgTip();
    explore->curChapter = _curSelectChapter;
    explore->curMission = _curSelectMission;
    _isCurDiscovering =
        explore->getDiscoveringState(_curSelectChapter, _curSelectMission) != DiscoveryState::None;
    // The same ranges as in markOf: -1 opens the details if an exploration is under way, 0 or 1
    // confirms the finished upgrade at once, and 2 or more shows the building as still being
    // upgraded.
    const int costTime = _curBuildInfo ? _curBuildInfo->costTime : -1;
    if (costTime < 0) {
        _invest->setEnabled(true);
        _prosperity->setVisible(true);
        if (_isCurDiscovering) enterDisDetail();
    } else if (costTime <= 1) {
        _invest->setEnabled(false);
        handleSucc_buildUp();
        updateSelfHeroInfo_ListView();
    } else {
        _invest->setEnabled(false);
        if (_prosperity->isVisible()) _prosperity->setVisible(false);
    }
}

// Asks the server to complete the upgrade and redraws only on its reply. If the request is not
// sent, or no answer comes, the building stays as it is and another tap can try again.
void DiscoveryWnd_New::handleSucc_buildUp() {
    if (!DiscoveryInteract::getInstance()->sendEnsureUpgradeFinished(_curSelectChapter, _curSelectMission))
        return;
    WaitingFor::show({.owner = this,
                      .success = DataChange::DiscoveryBuildingUpgraded,
                      .onSuccess =
                          [this] {
                              // First in line, because the new level decides the picture, the
                              // stones and the investment text that the calls after it draw.
                              reloadCurBuild();
                              loadDisMapInfo();
                              loadHSGainInfo();
                              loadCurSelectBuildInfo();
                              loadCurLvInvestmentInfo();
                              _invest->setEnabled(true);
                              UICommonInterface::showGiftImgs({}, getContentSize(), this);
                          },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kUpgradeWait});
}

void DiscoveryWnd_New::onInvestButton() {
    const DisBuildInfo* b = _curBuildInfo;
    // Investment is possible while prosperity is below the level's limit: 80 of 100 leaves room,
    // 100 of 100 does not.
    const bool room = b && b->group < b->curDeve;
    if (room && _buildings[_curSelectChapter].isHaveCon) {
        btnInvestment();
    } else if (room) {
        showText(this,
                 explore::fillText(explore::uiText(kTextNoConcubine), {concubineName(_curSelectChapter)}),
                 MType::BattleMessageBox);
    } else {
        showText(this,
                 explore::fillText(explore::uiText(kTextProsperityFull), {concubineName(_curSelectChapter)}),
                 MType::MessageBox);
    }
}

void DiscoveryWnd_New::btnInvestment() {
    DiscoveryMgr* explore = DiscoveryMgr::getInstance();
    // DisInvestmentWnd::create takes no arguments, so the building concerned is left in the
    // manager, as for the detail window. This has to be done before the window is created.
    explore->curChapter = _curSelectChapter;
    explore->curMission = _curSelectMission;
    auto wnd = DisInvestmentWnd::create();
    if (!wnd) return;
    wnd->setInvestmentInfo(_curBuildInfo ? _curBuildInfo->level : 1,
                           _curBuildInfo ? _curBuildInfo->gameMoney : 0);
    eng::WeakPtr<DiscoveryWnd_New> self(this);
    // The weak pointer turns the callback into nothing if the map has been closed meanwhile.
    // Otherwise the building is fetched again before the redraw.
    wnd->setCallFunc([self] {
        if (DiscoveryWnd_New* map = self.get()) {
            map->reloadCurBuild();
            map->loadDisMapInfo();
            map->loadCurSelectBuildInfo();
            map->loadCurLvInvestmentInfo();
            // An investment may have begun an upgrade; running the tick now brings its countdown
            // and mark without waiting for the timer.
            map->timeCnt();
        }
    });
    wnd->open();
}
