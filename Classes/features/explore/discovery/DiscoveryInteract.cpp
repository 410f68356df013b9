/*
 * Carries exploration and building messages between the windows and the server. The send methods
 * fill in a request and return what NetworkMgr::send reports; the outcome comes later through one
 * of the two handle overloads. These store the reply in DiscoveryMgr or DisBuildMgr first and then
 * post a DataChange, so that listeners read the new data. Some messages are stored without a
 * notification, and some only notify.
 */
#include "features/explore/discovery/DiscoveryInteract.h"

#include "core/DataChangeNotification.h"
#include "core/Singleton.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/explore/discovery/DisBuild.h"
#include "features/explore/discovery/DiscoveryMgr.h"

namespace {

// Serves requests that carry either a whole stage or none. Without withStage the two fields stay
// unset instead of being sent as 0.
bool sendDiscovery(DiscoveryMsg::Type type, int chapter = 0, int mission = 0, bool withStage = false) {
    DiscoveryMsg msg;
    msg.set_type(type);
    if (withStage) {
        msg.set_chapterseq(chapter);
        msg.set_missionseq(mission);
    }
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Discovery, msg);
}

bool sendBuild(DiscoveryBuildMsg& msg) {
    return NetworkMgr::getInstance()->send(cscommon::MessageType::DiscoveryBuild, msg);
}

void post(DataChange id) {
    DataChangeNotification::getInstance()->notification(id);
}

// Takes a plain int, so a state value not listed here is accepted and becomes None.
DiscoveryState stateOfWire(int state) {
    switch (state) {
    case DiscoveryMsg::DISCOVERING:
        return DiscoveryState::Exploring;
    case DiscoveryMsg::DIE:
        return DiscoveryState::Dead;
    case DiscoveryMsg::BACK:
        return DiscoveryState::Back;
    case DiscoveryMsg::CITY:
        return DiscoveryState::InCity;
    default:
        return DiscoveryState::None;
    }
}

void storeBuilding(int chapter, int mission, const DiscoveryBuildMsg::DisBuildInfo& build) {
    // The values go on as reported; update() adds the price of the next level and the end time
    // itself.
    DisBuildMgr::getInstance()->update(chapter, mission, build.ishavecon(), build.level(), build.curdeve(),
                                       build.group(), build.costtime());
}

void storeHeroes(const DiscoveryMsg& msg) {
    for (const auto& hero : msg.heroinfos()) {
        DiscoveryMgr::getInstance()->updateDiscoveryHeroInfo(hero.herouid(), hero.curblood(),
                                                             hero.maxblood());
    }
}

// A timeline reply is stored under the exploration the windows are working on, not the message's own.
void storeTimeline(const DiscoveryMsg& msg) {
    DiscoveryMgr* explore = DiscoveryMgr::getInstance();
    auto info = std::make_unique<DiscoveringInfo>();
    info->beginTime = msg.begintime();
    const DiscoveryHeroInfo* known =
        explore->getDiscoveringHeroInfo(explore->curChapter, explore->curMission);
    // Blood already held for this exploration takes precedence over the message. A maxBlood of 0
    // marks an entry with no real values yet, so the message is used instead.
    if (known && known->maxBlood != 0) {
        info->hero.heroUid = known->heroUid;
        info->hero.curBlood = known->curBlood;
        info->hero.maxBlood = known->maxBlood;
    } else {
        // There is room for one hero; if the message lists several, the last one stays.
        for (const auto& hero : msg.heroinfos()) {
            info->hero.heroUid = hero.herouid();
            info->hero.curBlood = hero.curblood();
            info->hero.maxBlood = hero.maxblood();
        }
    }
    for (const auto& bag : msg.bloodbag())
        info->bloodBags.emplace(bag.goodsid(), bag.num());
    for (const auto& event : msg.eventinfos()) {
        // Events are keyed by their duration, which is also kept in the event itself.
        info->events.emplace(event.duration(),
                             DisEventInfo{event.duration(), event.curblood(), event.desc(), event.goodsid()});
    }
    // The timeline is handed over complete, and ownership goes with it; info is empty afterwards.
    explore->updateDiscoveringInfo(explore->curChapter, explore->curMission, std::move(info));
}

} // namespace

// The two bases tie each message type to its class, and the parameter type then selects the handle
// overload.
DiscoveryInteract::DiscoveryInteract()
    : MessageHandler<DiscoveryMsg>(cscommon::MessageType::Discovery),
      MessageHandler<DiscoveryBuildMsg>(cscommon::MessageType::DiscoveryBuild) {}

DiscoveryInteract* DiscoveryInteract::getInstance() {
    return Singleton<DiscoveryInteract>::getInstance();
}

void DiscoveryInteract::destroy() {
    Singleton<DiscoveryInteract>::destroy();
}

bool DiscoveryInteract::sendAskDiscoveringTollgates(int chapter) {
    // Built by hand because only the chapter is set; sendDiscovery() would set a mission as well.
    DiscoveryMsg msg;
    msg.set_type(DiscoveryMsg::DIS_ING_TOLLGATES);
    msg.set_chapterseq(chapter);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Discovery, msg);
}

bool DiscoveryInteract::sendAskHeroInfos() {
    return sendDiscovery(DiscoveryMsg::HERO_INFOS);
}

// The reply of type DISCOVERY brings the timeline, which storeTimeline() files under curChapter
// and curMission.
bool DiscoveryInteract::sendAskDiscovery(int chapter, int mission, const std::string& heroId,
                                         const std::string& treasureMapId) {
    DiscoveryMsg msg;
    msg.set_type(DiscoveryMsg::DISCOVERY);
    msg.set_chapterseq(chapter);
    msg.set_missionseq(mission);
    msg.set_heroid(heroId);
    msg.set_usecangbaotu(treasureMapId);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Discovery, msg);
}

bool DiscoveryInteract::sendAskDiscoveringInfo(int chapter, int mission) {
    return sendDiscovery(DiscoveryMsg::DIS_ING_INFO, chapter, mission, true);
}

bool DiscoveryInteract::sendUseBloodBag(const std::string& heroId, const std::string& goodsId, int num) {
    DiscoveryMsg msg;
    msg.set_type(DiscoveryMsg::USE_BLOODBAG);
    msg.set_heroid(heroId);
    // The bag list is a repeated field; a request carries one entry, with the kind of bag and how
    // many to use.
    auto* bag = msg.add_bloodbag();
    bag->set_goodsid(goodsId);
    bag->set_num(num);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Discovery, msg);
}

bool DiscoveryInteract::sendAskRevive(int chapter, int mission) {
    return sendDiscovery(DiscoveryMsg::REVIVE, chapter, mission, true);
}

bool DiscoveryInteract::sendAskRecall(int chapter, int mission) {
    return sendDiscovery(DiscoveryMsg::RECALL, chapter, mission, true);
}

// The reply has the type GIFT and delivers the gains through setGiftInfo().
bool DiscoveryInteract::sendAskGain(int chapter, int mission) {
    return sendDiscovery(DiscoveryMsg::GIFT, chapter, mission, true);
}

// Nothing is changed locally here; the building takes its new values from the reply, which
// handle() stores.
bool DiscoveryInteract::sendInvestment(int chapter, int mission, int copper) {
    DiscoveryBuildMsg msg;
    msg.set_type(DiscoveryBuildMsg::USE_GAMEMONEY);
    msg.set_costgamemoney(copper);
    msg.set_chapter(chapter);
    msg.set_mission(mission);
    return sendBuild(msg);
}

bool DiscoveryInteract::sendEnsureUpgradeFinished(int chapter, int mission) {
    DiscoveryBuildMsg msg;
    msg.set_type(DiscoveryBuildMsg::ADVANCE_LEVEL);
    msg.set_chapter(chapter);
    msg.set_mission(mission);
    return sendBuild(msg);
}

void DiscoveryInteract::handle(const DiscoveryMsg& msg) {
    DiscoveryMgr* explore = DiscoveryMgr::getInstance();
    switch (msg.type()) {
    case DiscoveryMsg::DIS_ING_TOLLGATES:
        // Each entry brings both the exploration and the building of its stage. The notification
        // follows once after the loop, also when the list is empty, so a listener sees the
        // complete set.
        for (const auto& stage : msg.disstageinfo()) {
            explore->addDiscoveringTollgate(stage.chapter(), stage.mission(), stateOfWire(stage.state()),
                                            stage.herouid(), stage.curblood(), stage.maxblood());
            storeBuilding(stage.chapter(), stage.mission(), stage.build());
        }
        post(DataChange::DiscoveryStagesReceived);
        break;
    case DiscoveryMsg::HERO_INFOS:
        storeHeroes(msg);
        post(DataChange::DiscoveryHeroesReceived);
        break;
    case DiscoveryMsg::DISCOVERY:
        storeTimeline(msg);
        post(DataChange::DiscoveryTimelineReceived);
        break;
    case DiscoveryMsg::DIS_ING_INFO:
        // Stored just as for DISCOVERY; only the notification tells a requested timeline from that
        // of a newly started exploration.
        storeTimeline(msg);
        post(DataChange::DiscoveryOngoingInfo);
        break;
    case DiscoveryMsg::USE_BLOODBAG:
        storeHeroes(msg);
        post(DataChange::DiscoveryBloodBagUsed);
        break;
    case DiscoveryMsg::REVIVE:
        // Nothing is taken from the message for a revival or a recall; listeners learn only that
        // it happened.
        post(DataChange::DiscoveryHeroRevived);
        break;
    case DiscoveryMsg::RECALL:
        post(DataChange::DiscoveryHeroRecalled);
        break;
    case DiscoveryMsg::GIFT: {
        // If a uid appears twice, emplace keeps the first number and doesn't add them up. The map
        // is moved into DiscoveryMgr before the notification.
        std::map<int, int> gifts;
        for (const auto& gift : msg.giftinfo())
            gifts.emplace(gift.uid(), gift.num());
        explore->setGiftInfo(std::move(gifts));
        post(DataChange::DiscoveryGainTaken);
        break;
    }
    case DiscoveryMsg::CANCEL:
        // Removes the events between the two bounds given by the message; no notification is
        // posted from here.
        explore->delDiscoveringEvents(msg.chapterseq(), msg.missionseq(), msg.delectbeginsq(),
                                      msg.delectendsq());
        break;
    case DiscoveryMsg::BLOODBAG_INFO: {
        std::map<std::string, int> bags;
        for (const auto& bag : msg.bloodbag())
            bags.emplace(bag.goodsid(), bag.num());
        // Uses the stage named in the message, unlike the timelines, so it can concern an
        // exploration other than the current one.
        explore->updateDiscoveringBloodBag(msg.chapterseq(), msg.missionseq(), std::move(bags));
        post(DataChange::DiscoveryBloodBagsReceived);
        break;
    }
    default:
        break;
    }
}

void DiscoveryInteract::handle(const DiscoveryBuildMsg& msg) {
    switch (msg.type()) {
    case DiscoveryBuildMsg::USE_GAMEMONEY:
    case DiscoveryBuildMsg::ADVANCE_LEVEL:
    case DiscoveryBuildMsg::NOTICE_OPENBUILD:
    case DiscoveryBuildMsg::NOTICE_BUILD_DEVECHANGE:
        // The four types share one payload, a full building report, so replies and unasked notices
        // are stored alike.
        storeBuilding(msg.chapter(), msg.mission(), msg.buildinfo());
        break;
    default:
        return;
    }
    // Only answers to the player's own investment or upgrade are announced. The two notices update
    // the stored building without a post, and other types have already returned.
    if (msg.type() == DiscoveryBuildMsg::USE_GAMEMONEY) post(DataChange::DiscoveryBuildingInvested);
    if (msg.type() == DiscoveryBuildMsg::ADVANCE_LEVEL) post(DataChange::DiscoveryBuildingUpgraded);
}
