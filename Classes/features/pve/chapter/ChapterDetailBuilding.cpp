// The exploration building on a chapter's first elite stage: its picture by level, its prosperity, the
// countdown of an upgrade, the mark of a training trip, and the touches that lead to the chapter's trips or
// confirm a finished upgrade. Also the window's ways into the exploration windows.
#include "features/pve/chapter/ChapterDetailWnd.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

#include "core/GloableSchedule.h"
#include "cscommon/GameTypes.h"
#include "data/UserInfoAccess.h"
#include "data/model/PlayerRecord.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "data/net/HeroDataInteract.h"
#include "data/tables/ChapterTables.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/explore/discovery/DisBuild.h"
#include "features/explore/discovery/DiscoveryInteract.h"
#include "features/explore/discovery/DiscoveryMgr.h"
#include "features/explore/discovery/wnd/DiscoveryDetailWnd.h"
#include "features/explore/discovery/wnd/DiscoveryWnd_New.h"
#include "features/explore/trip/LiLianDataManager.h"
#include "features/explore/trip/wnd/LiLianWnd.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"

namespace {

constexpr int kGuideChapter = 1, kGuideMission = 5;
constexpr int kBuildingGuideTag = 10300;
constexpr const char* kUnbuiltSite = "tsfrJiShiFangZiHui.png";
constexpr const char* kPeopleHolder = "xxxxx.png";
constexpr const char* kPeopleFile = "tx_tsfrXiaoRenDongHua.csb";
constexpr const char* kStateFile = "tx_tsfrZiTeXiao.csb";
constexpr const char* kTripWordFile = "tx_liLianWenZi.csb";
constexpr const char* kUpgrading = "animation_shengJiZhong";
constexpr const char* kUpgraded = "animation_shengJiWanCheng";
// One number serves both because each is looked up on its own parent.
constexpr int kAnimationTag = 10; // the people on "Image_21", the state mark on "Image_20"
constexpr int kStateZ = 2;
// The first tag finds the word's node on the picture, the second finds the timeline among that
// node's actions.
constexpr int kTripWordTag = 2222, kTripWordTimelineTag = 2223;
// Two stretches of one timeline, in frames. The current frame alone tells which stretch is
// playing, so they must not overlap.
constexpr int kTripRunFrom = 0, kTripRunTo = 130, kTripDoneFrom = 150, kTripDoneTo = 255;
constexpr float kAbove = 30.0f;
// The state marks and the trip's word are drawn for the exploration map; on a stage row they are smaller.
constexpr float kRowMarkScale = 0.55f;
constexpr unsigned kWaitSeconds = 20;

eng::Timeline* timelineOf(eng::Node* node) {
    return node ? eng::EffectLoader::timelineOf(node) : nullptr;
}

// The trip word's timeline runs under a tag of its own.
eng::Timeline* wordTimelineOf(eng::Node* word) {
    return word ? dynamic_cast<eng::Timeline*>(word->getActionByTag(kTripWordTimelineTag)) : nullptr;
}

eng::Vec2 centreOf(const eng::Node* node) {
    return {node->getContentSize().width / 2, node->getContentSize().height / 2};
}

// Seconds left of a building's upgrade as the server's clock has them now (at least 1 while it runs).
int restNow(const DisBuildInfo& building) {
    // With endTime 1000 and the server at 940 this gives 60; at 1005 the difference is -5 and the
    // result is still 1. The clamp is done in long long, so a very distant end is cut to INT_MAX
    // before the cast to int.
    const long long left = building.endTime - GloableSchedule::getInstance()->serverTime;
    return static_cast<int>(std::clamp<long long>(left, 1, INT_MAX));
}

} // namespace

// Rows are reused for other stages, so everything of the building is hidden first and then shown
// as the case needs. A stage that is not the chapter's first elite one keeps it hidden, an elite
// stage without a building shows only the empty site, and a built one shows its details.
// loadTollgates passes -1 to hide the building of a spare row.
void ChapterDetailWnd::setDiscoveryInfo(int mission, Item& item) {
    const DiscoveryUICtrl& ctrl = item.discovery;
    for (eng::Node* node : std::initializer_list<eng::Node*>{
             ctrl.button, ctrl.picture, ctrl.anchor, ctrl.minutes, ctrl.namePlate, ctrl.people, ctrl.value})
        node->setVisible(false);
    if (mission != ChapterCfg::getInstance()->getFirstEliteMission(_chapter)) return;
    if (_chapter == kGuideChapter && mission == kGuideMission) ctrl.picture->setTag(kBuildingGuideTag);
    DisBuildInfo* building = DisBuildMgr::getInstance()->get(_chapter, mission);
    if (!building) {
        ctrl.picture->setVisible(true);
        ctrl.picture->loadTexture(GameTools::checkedSpriteName(kUnbuiltSite));
        return;
    }
    // The finished text and the minutes are both switched on here; setDisBuildDetail then decides
    // between them by the time left.
    for (eng::Node* node : std::initializer_list<eng::Node*>{ctrl.picture, ctrl.anchor, ctrl.minutes,
                                                             ctrl.namePlate, ctrl.people})
        node->setVisible(true);
    setDisBuildDetail(ctrl, mission);
    // The trip is given as -1, which takes a trip word off the picture. The next tick of timerCnt
    // passes the real trip and puts the word back if it is due.
    setDiscoveryStateAnm(
        ctrl, building->costTime,
        static_cast<int>(DiscoveryMgr::getInstance()->getDiscoveringState(_chapter, mission)), -1);
}

// Fills in what depends on the building's level: picture, name and the clip of the people. Without
// a look for the level it returns before changing a widget.
void ChapterDetailWnd::setDisBuildDetail(const DiscoveryUICtrl& ctrl, int mission) {
    const DisBuildInfo* building = DisBuildMgr::getInstance()->get(_chapter, mission);
    const DisBuildImg* look =
        building ? DisBuildCfg::getInstance()->getDisBuildImg(building->level) : nullptr;
    if (!look) return;
    ctrl.people->loadTexture(GameTools::checkedSpriteName(kPeopleHolder));
    // The people are loaded once per row and kept; a later call only changes the clip, so
    // refreshes do not stack copies.
    eng::Node* people = ctrl.people->getChildByTag(kAnimationTag);
    if (!people) {
        if (eng::Ptr<eng::Node> made = eng::EffectLoader::load(kPeopleFile)) {
            made->setPosition(centreOf(ctrl.people));
            ctrl.people->addChild(made, 0, kAnimationTag);
            people = made.get();
        }
    }
    if (eng::Timeline* timeline = timelineOf(people)) {
        timeline->pause();
        timeline->play(look->anmPeople, true);
    }
    ctrl.picture->loadTexture(GameTools::checkedSpriteName(look->build));
    ctrl.name->setString(look->name);
    ctrl.value->setString(fmt::format("{}", building->group));
    // costTime has three meanings: above 0 it is the seconds left of an upgrade, 0 is an upgrade
    // waiting to be confirmed, below 0 there is none. Together with the last line of the method,
    // the anchor text shows only at exactly 0.
    ctrl.anchor->setVisible(building->costTime <= 0);
    ctrl.minutes->setVisible(building->costTime > 0);
    // Whole minutes, but never 0 while the upgrade runs: 600 seconds show 10, 119 show 1, and 45
    // give 0, which is raised to 1.
    if (building->costTime > 0)
        ctrl.minutes->setString(fmt::format("{}", std::max(building->costTime / 60, 1)));
    if (building->costTime < 0) ctrl.anchor->setVisible(false);
}

// The sign of rest picks the picture: above 0 the upgrading clip, 0 the finished clip, below 0 no
// mark at all. Only in the last case does trip reach updateLiLianState, so an upgrade takes
// precedence over a training trip. The state argument has no influence.
void ChapterDetailWnd::setDiscoveryStateAnm(const DiscoveryUICtrl& ctrl, int rest, int /*state*/, int trip) {
    eng::Node* mark = ctrl.picture->getChildByTag(kAnimationTag);
    if (rest < 0) {
        if (mark) {
            if (eng::Timeline* timeline = timelineOf(mark)) timeline->pause();
            mark->removeFromParent();
        }
        updateLiLianState(ctrl.picture, ctrl.anchor, trip);
        return;
    }
    if (!mark) {
        eng::Ptr<eng::Node> made = eng::EffectLoader::load(kStateFile);
        if (!made) return;
        made->setScale(kRowMarkScale);
        ctrl.picture->addChild(made, kStateZ, kAnimationTag);
        mark = made.get();
    }
    mark->setVisible(true);
    const eng::Vec2 anchor = ctrl.anchor->getPosition();
    // While the upgrade runs the mark stands 30 units above the anchor, leaving room for the
    // minutes; once finished it sits on the anchor itself.
    mark->setPosition(rest > 0 ? eng::Vec2{anchor.x, anchor.y + kAbove} : anchor);
    if (eng::Timeline* timeline = timelineOf(mark)) {
        timeline->pause();
        timeline->play(rest > 0 ? kUpgrading : kUpgraded, true);
    }
    // A building with an upgrade mark carries no trip word, so one left from before is removed.
    updateLiLianState(ctrl.picture, ctrl.anchor, -1);
}

// Shows the trip's word on the building: a negative trip removes it, 0 plays the finished stretch
// and a positive one the running stretch. timerCnt gets here every second, so repeated calls must
// not restart the loop.
void ChapterDetailWnd::updateLiLianState(eng::ImageView* image, eng::Text* text, int trip) {
    eng::Node* word = image->getChildByTag(kTripWordTag);
    if (trip < 0) {
        if (word) word->removeFromParent();
        return;
    }
    if (!word) {
        eng::Ptr<eng::Node> made = eng::EffectLoader::load(kTripWordFile);
        if (!made) return;
        // From here on the timeline is found by this tag, which is why the code below asks
        // wordTimelineOf and not timelineOf.
        if (eng::Timeline* timeline = timelineOf(made.get())) timeline->setTag(kTripWordTimelineTag);
        made->setScale(kRowMarkScale);
        made->setPosition(text->getPositionX(), text->getPositionY() + kAbove);
        image->addChild(made, 0, kTripWordTag);
        word = made.get();
    }
    word->setVisible(true);
    eng::Timeline* timeline = wordTimelineOf(word);
    if (!timeline) return;
    // Examples: at frame 60 with trip 50 and the loop playing, nothing happens; at frame 60 with
    // trip 0 it jumps to 150 and loops to 255; at frame 200 with trip 0 it runs on; at frame 200
    // with trip 50, a new trip, it goes back to 0.
    const bool ended = trip == 0;
    const int from = ended ? kTripDoneFrom : kTripRunFrom;
    // The loop is started once for its state; a second call in the same state lets it run on.
    if (timeline->getCurrentFrame() >= kTripDoneFrom) {
        if (!ended) timeline->gotoFrameAndPlay(kTripRunFrom, kTripRunTo, true);
    } else if (ended || !timeline->isPlaying()) {
        timeline->gotoFrameAndPlay(from, ended ? kTripDoneTo : kTripRunTo, true);
    }
}

// Runs once a second from the schedule set in init and brings the buildings of the rows up to
// date. The remaining time is worked out afresh from the server's clock on each tick, so late or
// skipped ticks do not add up to an error. The trip is looked up once, as it belongs to the
// chapter and not to a row.
void ChapterDetailWnd::timerCnt() {
    DisBuildMgr* buildings = DisBuildMgr::getInstance();
    const LiLianData_Info trip = LiLianDataManager::getInstance()->getLiLianInfo_chapter(_chapter);
    for (Item& item : _items) {
        const DiscoveryUICtrl& ctrl = item.discovery;
        eng::Node* mark = ctrl.picture->getChildByTag(kAnimationTag);
        // A hidden picture means the row has no building to show; its mark is hidden too and the
        // row is left alone.
        if (!ctrl.picture->isVisible()) {
            if (mark) mark->setVisible(false);
            continue;
        }
        DisBuildInfo* building = buildings->get(_chapter, item.mission);
        if (!building) continue;
        // restNow never gives 0, so the end of an upgrade is not reached through it. A costTime of
        // 1 or 0 falls to the next branch, which writes the 0 that onEnsureUpgradeFinished asks
        // for.
        if (building->costTime > 1) {
            const int rest = restNow(*building);
            buildings->updateRestTime(_chapter, item.mission, rest);
            ctrl.minutes->setString(fmt::format("{}", std::max(rest / 60, 1)));
        } else if (building->costTime >= 0) {
            buildings->updateRestTime(_chapter, item.mission, 0);
            ctrl.minutes->setVisible(false);
            ctrl.anchor->setVisible(true);
            setDiscoveryStateAnm(ctrl, 0, 0, trip.leftTime);
        } else {
            ctrl.minutes->setVisible(false);
            // A trip counts while it runs or when its time left is exactly 0, that is, finished.
            // With isLiLianing false and 300 left, -1 is passed and no word appears.
            setDiscoveryStateAnm(ctrl, -1, 0, trip.isLiLianing || trip.leftTime == 0 ? trip.leftTime : -1);
        }
    }
}

// The background check runs every frame, but only while its flag is up. setVisible raises the flag
// when the window is shown and lowers it when hidden.
void ChapterDetailWnd::update(float dt) {
    WndBase::update(dt);
    DiscoveryMgr* explore = DiscoveryMgr::getInstance();
    if (explore->backgroundCheck)
        explore->checkStateInBack(_chapter, GloableSchedule::getInstance()->serverTime);
}

// Refreshes only the buildings and leaves the rest of the rows alone. It must walk the stages from
// the newest down, as loadTollgates does, or a building would land on another stage's row.
void ChapterDetailWnd::updateDiscoveryInfo() {
    const std::map<int, std::string> stages = listedStages();
    auto stage = stages.rbegin();
    for (Item& item : _items) {
        if (stage == stages.rend()) break;
        setDiscoveryInfo(stage->first, item);
        ++stage;
    }
}

void ChapterDetailWnd::updateInfo_backFromDiscovery() {
    UICommonInterface::playMusic(UICommonInterface::Music_ZhangJieList);
    updateDiscoveryInfo();
}

// The chapter and stage are recorded first, even when there turns out to be no building. An
// upgrade waiting at 0 is confirmed by the touch; otherwise, also during an upgrade, the touch
// opens the chapter's trips.
void ChapterDetailWnd::onBtnDiscovery(int mission) {
    DiscoveryMgr* explore = DiscoveryMgr::getInstance();
    explore->curChapter = _chapter;
    explore->curMission = mission;
    const DisBuildInfo* building = DisBuildMgr::getInstance()->get(_chapter, mission);
    if (!building) return;
    if (building->costTime == 0) return onEnsureUpgradeFinished(mission);
    if (eng::Ptr<LiLianWnd> trips = LiLianWnd::create(_chapter)) trips->open();
}

// Reached from onBtnDiscovery and straight from a touch on the anchor text, so it checks for
// itself that the upgrade is at 0 before sending anything.
void ChapterDetailWnd::onEnsureUpgradeFinished(int mission) {
    const DisBuildInfo* building = DisBuildMgr::getInstance()->get(_chapter, mission);
    if (!building || building->costTime != 0) return;
    DiscoveryInteract::getInstance()->sendEnsureUpgradeFinished(_chapter, mission);
    // The answer comes later as a data change, so the rows are refreshed in the success callback
    // and not right after sending. After 20 seconds without it a message is shown instead.
    WaitingFor::show({.owner = this,
                      .success = DataChange::DiscoveryBuildingUpgraded,
                      .onSuccess =
                          [this] {
                              updateDiscoveryInfo();
                              UICommonInterface::showGiftImgs({}, eng::Director::get().getVisibleSize(),
                                                              this);
                          },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer, BtnType::Ensure); },
                      .seconds = kWaitSeconds});
}

// Only the chapter the record stands in has a stage in progress. With the record at chapter 4,
// stage 7, this gives 7 for chapter 4 and 1 for every other chapter.
int ChapterDetailWnd::getTollgateToBeFinished() const {
    const SPlayerRecord& record = userInfo().getPlayerRecordHandle().getPlayerRecord();
    return record.pveChapter == _chapter ? record.pveMission : 1;
}

// The heroes remain owned by the manager; the pointers are borrowed and must not be deleted or
// kept beyond the heroes they point to. Heroes in the guard state are left out.
std::vector<WuJiangInfo*> ChapterDetailWnd::getHeroInfosForPve() const {
    std::vector<WuJiangInfo*> heroes;
    for (const auto& [uid, hero] : wuJiangManager().getWuJiangInfos())
        if (hero->state != cscommon::HeroStateGuard) heroes.push_back(hero.get());
    return heroes;
}

void ChapterDetailWnd::onSendChangePveHero(int uid) {
    HeroDataInteract::getInstance()->sendModifyHeroState(uid, cscommon::HeroStatePve);
}

// The flag is lowered before the map is created, so it stays down even if the map cannot be made.
// The map's callback restores this window's music and buildings.
void ChapterDetailWnd::onHandleAskDiscoveryHeroInfosSucc() {
    DiscoveryMgr::getInstance()->heroListChanged = false;
    eng::Ptr<DiscoveryWnd_New> map = DiscoveryWnd_New::create(_chapter);
    if (!map) return;
    map->setCallFunc([this] { updateInfo_backFromDiscovery(); });
    map->open();
}

// Stops the check made in update; it stays off until the flag is raised again, as setVisible(true)
// does.
void ChapterDetailWnd::onHandleAskDiscoveringInfoSucc() {
    DiscoveryMgr::getInstance()->backgroundCheck = false;
    if (eng::Ptr<DiscoveryDetailWnd> running = DiscoveryDetailWnd::create()) running->open();
}

// state is an index into the five pictures, 0 to 4; a value outside that range leaves the image as
// it is.
void ChapterDetailWnd::setDiscoveryTag(eng::ImageView* image, int state) {
    static constexpr const char* kPictures[] = {"tsKTS.png", "tsTSZ.png", "tsFCZ.png", "tsWC.png",
                                                "tsSWZ.png"};
    if (!image || state < 0 || state >= static_cast<int>(std::size(kPictures))) return;
    image->loadTexture(GameTools::checkedSpriteName(kPictures[state]));
}

// Cuts exactly one character, whatever it is: "abc12" becomes "abc1". An empty text is returned
// unchanged.
std::string ChapterDetailWnd::getBossId(const std::string& text) {
    return text.empty() ? text : text.substr(0, text.size() - 1);
}
