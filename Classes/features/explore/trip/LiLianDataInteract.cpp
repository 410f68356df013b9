/*
 * Sends the training trip requests and turns the server's answers into local state. Requests and
 * answers share one message type, and the type field inside tells them apart. handle() updates
 * LiLianDataManager and DisBuildMgr first and posts a notification last, so listeners find the new
 * state. Collecting gains also marks the chapter's tutorial guide played, which ends its copper
 * bonus.
 */
#include "features/explore/trip/LiLianDataInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/explore/discovery/DisBuild.h"
#include "features/explore/trip/LiLianDataManager.h"
#include "features/home/GuidesInteract.h"
#include "features/home/GuidesMgr.h"

namespace {

bool sendTrip(const ExperienceMsg& msg) {
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Experience, msg);
}

void post(DataChange id) {
    DataChangeNotification::getInstance()->notification(id);
}

// The first collection of a tutorial trip marks its guide played, here and on the server.
void markTutorialTrip(int chapter) {
    if (NoviceGuide::_guideOver) return;
    // Once a guide is marked, trip::tutorialBonus() turns false for its chapter, so later gains
    // are worked out without the bonus.
    for (auto [tripChapter, guide] :
         {std::pair{2, trip::kSecondChapterGuide}, std::pair{1, trip::kFirstChapterGuide}}) {
        if (chapter == tripChapter && !GuidesMgr::getInstance()->isGuidePlayed(guide)) {
            GuidesMgr::getInstance()->addGuideIdxPlayed(guide);
            GuidesInteract::getInstance()->sendGuidePlayed(guide);
        }
    }
}

void storeTrips(const ExperienceMsg& msg) {
    LiLianDataManager* trips = LiLianDataManager::getInstance();
    for (const auto& info : msg.expinfo()) {
        // There is one record per chapter: setLiLianDataInfo() replaces the whole entry, so the
        // events of an earlier trip go with it.
        LiLianData_Info record;
        record.chapter = LiLianDataInteract::chapterOf(info.satae());
        record.mission = LiLianDataInteract::missionOf(info.satae());
        record.isLiLianing = info.islilianing();
        record.heroUid = info.herouid();
        record.leftTime = info.lefttime();
        record.preGainDuration = info.pregainduration();
        for (const auto& event : info.eventinfo()) {
            record.events.emplace(event.durationtime(), std::pair{event.haogandu(), event.strgoodid()});
        }
        trips->setLiLianDataInfo(record);
        trips->initOriginCopper();
    }
}

} // namespace

LiLianDataInteract::LiLianDataInteract() : MessageHandler(cscommon::MessageType::Experience) {}

LiLianDataInteract* LiLianDataInteract::getInstance() {
    return Singleton<LiLianDataInteract>::getInstance();
}

void LiLianDataInteract::destroy() {
    Singleton<LiLianDataInteract>::destroy();
}

bool LiLianDataInteract::sendAllBuildInfo() {
    ExperienceMsg msg;
    msg.set_type(ExperienceMsg::EXP_ALL_BUILD_CFGiNFO);
    return sendTrip(msg);
}

bool LiLianDataInteract::sendBeginLiLian(int chapter, int mission, int heroUid) {
    ExperienceMsg msg;
    msg.set_type(ExperienceMsg::EXP_BEGIN);
    // Chapter 2 and mission 5 travel as 205; a mission must stay below 100, or it would be read
    // back as part of the next chapter.
    msg.set_satae(satae(chapter, mission));
    msg.set_expherouid(heroUid);
    return sendTrip(msg);
}

// The kind arrives as int because the header only declares ExperienceMsg, and a nested enum of an
// incomplete class cannot be named there. The amounts are fixed by the caller, so marking the
// guide first does not change what is sent.
bool LiLianDataInteract::sendGains(int type, int chapter, int mission, int exp, int copper) {
    markTutorialTrip(chapter);
    ExperienceMsg msg;
    msg.set_type(static_cast<ExperienceMsg::Type>(type));
    msg.set_satae(satae(chapter, mission));
    msg.set_heroexp(exp);
    msg.set_gamemoney(copper);
    return sendTrip(msg);
}

bool LiLianDataInteract::sendGainExp(int chapter, int mission, int exp, int copper) {
    return sendGains(ExperienceMsg::EXP_GAIN_EXP, chapter, mission, exp, copper);
}

bool LiLianDataInteract::sendEndExp(int chapter, int mission, int exp, int copper) {
    return sendGains(ExperienceMsg::EXP_END, chapter, mission, exp, copper);
}

void LiLianDataInteract::handle(const ExperienceMsg& msg) {
    LiLianDataManager* trips = LiLianDataManager::getInstance();
    switch (msg.type()) {
    case ExperienceMsg::EXP_ALL_BUILD_CFGiNFO:
        // recalculateGains() reads the trips, the building levels and the full trip time, so all
        // three are stored before it runs.
        storeTrips(msg);
        for (const auto& build : msg.allbuildbaseinfo()) {
            DisBuildMgr::getInstance()->update(chapterOf(build.satae()), missionOf(build.satae()),
                                               build.ishavecon(), build.buildlevel(), build.curdeve(),
                                               build.curgroup(), build.costtime());
        }
        trips->recordLastDuration(msg.maxexperiencetime());
        trips->recalculateGains();
        trips->initOriginCopper();
        post(DataChange::TrainingTripBuildingsReceived);
        break;
    case ExperienceMsg::EXP_GAIN_EXP:
        // No totals change here; taking off what was collected is the work of the clear methods in
        // LiLianDataManager.
        post(DataChange::TrainingTripExpGained);
        break;
    case ExperienceMsg::EXP_BEGIN:
        storeTrips(msg);
        trips->recalculateGains();
        post(DataChange::TrainingTripBegan);
        break;
    case ExperienceMsg::EXP_END:
        // Stored before the post, so a listener can read the goods with getGainGoodsUid(). The
        // trip's record is not removed here; resetLiLianInfo_chapter() does that.
        trips->upateGoodsUid_chapter({msg.goodsuid().begin(), msg.goodsuid().end()});
        post(DataChange::TrainingTripReset);
        break;
    default:
        break;
    }
}
