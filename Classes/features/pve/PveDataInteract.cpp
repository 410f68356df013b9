/*
 * Builds and sends the campaign's requests and applies the server's replies. Battle results leave
 * through sendEnd, which keeps their encoded bytes in _unansweredEnd until an END reply clears
 * them, so that resendLastEnd can repeat the same message. Replies enter at handle and are sorted
 * by type; what they carry goes into the score record, the battle statistics or the role record,
 * and events announce it. An END reply also moves the tutorial on and ends the battle that is
 * running.
 */
#include "features/pve/PveDataInteract.h"

#include "battle/flow/Battle.h"
#include "battle/flow/BattleControl.h"
#include "battle/pve/PveStageStart.h"
#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/view/CardBattle.h"
#include "cardbattle/view/CardBattleControl.h"
#include "core/DataChangeNotification.h"
#include "core/PveScoreRecord.h"
#include "core/login/ReconnectManager.h"
#include "cscommon/Log.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/home/GuidesInteract.h"
#include "features/home/GuidesMgr.h"
#include "features/pve/PveLinks.h"
#include "features/pve/PveTips.h"

namespace {
// The fight counters name a stage by one number, chapter * 100 + mission, so the split holds only
// for missions below 100.
constexpr int kStagePack = 100;
constexpr int kFirstChapter = 1;

// Tutorial guides that a won stage of the first chapter settles or brings on.
enum FirstChapterGuide : int {
    kAfterSecondStage = 261,
    kAfterThirdStage = 263,
    kAfterFourthStage = 340,
    kFormationGuide = 363,
    kExplorationGuide = 361,
    kAfterFifthStage = 660,
};

// Records a guide as played both locally and on the server. The early return keeps a stage won
// again from reporting the same guide twice.
void markGuidePlayed(int id) {
    GuidesMgr* guides = GuidesMgr::getInstance();
    if (guides->isGuidePlayed(id)) return;
    guides->addGuideIdxPlayed(id);
    GuidesInteract::getInstance()->sendGuidePlayed(id);
}

// The second and third stages settle their guide at once, while the fourth and fifth set the guide
// that comes next. Any other stage leaves the tutorial where it is.
void onFirstChapterWon(int mission) {
    GuidesMgr* guides = GuidesMgr::getInstance();
    switch (mission) {
    case 2:
        markGuidePlayed(kAfterSecondStage);
        break;
    case 3:
        markGuidePlayed(kAfterThirdStage);
        break;
    case 4:
        guides->setNextGuideIndex(kAfterFourthStage);
        guides->setNextGuideIndex(kFormationGuide);
        break;
    case 5:
        guides->setNextGuideIndex(kAfterFifthStage);
        // Without the exploration lesson the formation guide has nothing left to point at.
        if (!guides->isGuidePlayed(kExplorationGuide)) markGuidePlayed(kFormationGuide);
        break;
    default:
        break;
    }
}
} // namespace

PveDataInteract::PveDataInteract() : MessageHandler<PveMsg>(cscommon::MessageType::Pve) {}

// For requests that consist of a type alone. The int is cast unchecked, so callers must pass a
// value of PveMsg::Type.
bool PveDataInteract::sendType(int type) {
    PveMsg msg;
    msg.set_type(static_cast<PveMsg::Type>(type));
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Pve, msg);
}

bool PveDataInteract::sendPveBeginMsg(int chapter, int mission) {
    PveMsg msg;
    msg.set_type(PveMsg::BEGIN);
    msg.set_chapter(chapter);
    msg.set_mission(mission);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Pve, msg);
}

// The message names no chapter or mission, only how the fight went.
PveMsg PveDataInteract::buildWinMsg(int pickCnt, const std::vector<std::pair<int, int>>& sceneTimes,
                                    float hpLeftPercent, int winType, bool blowMode) {
    PveMsg msg;
    msg.set_type(PveMsg::END);
    msg.set_fight_rslt(PveMsg::WIN);
    msg.set_pickcnt(pickCnt);
    // The win info is created by the first scene added, so an empty list leaves that field unset
    // in the message.
    for (auto [index, time] : sceneTimes) {
        auto* scene = msg.mutable_wininfo()->add_scenes();
        scene->set_idx(index);
        scene->set_time(time);
    }
    msg.set_hpleftpercent(hpLeftPercent);
    msg.set_wintype(winType);
    msg.set_ischuiqimode(blowMode);
    return msg;
}

bool PveDataInteract::sendPveWinMsg(int pickCnt, const std::vector<std::pair<int, int>>& sceneTimes,
                                    float hpLeftPercent, int winType, bool blowMode) {
    cscommon::logLine("send win msg =======");
    return sendEnd(buildWinMsg(pickCnt, sceneTimes, hpLeftPercent, winType, blowMode));
}

// The bytes are kept before the send, so a result whose send fails can still go out through
// resendLastEnd. One result is held at a time: a later one replaces it.
bool PveDataInteract::sendEnd(const PveMsg& msg) {
    _unansweredEnd = msg.SerializeAsString();
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Pve, msg);
}

// Sends the kept bytes as they are, without building the message anew. They stay in place
// afterwards, so the call can be repeated until the END reply arrives.
bool PveDataInteract::resendLastEnd() {
    if (_unansweredEnd.empty()) return false;
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Pve, _unansweredEnd);
}

// Marks the win as a card fight and reports the value of the fallen heroes in place of pick-ups,
// scene times and remaining blood.
PveMsg PveDataInteract::buildCardWinMsg(int deadHeroValue, int winType, bool blowMode) {
    PveMsg msg;
    msg.set_type(PveMsg::END);
    msg.set_fight_rslt(PveMsg::WIN);
    msg.set_iscardfight(true);
    msg.set_cardfightdieheroval(deadHeroValue);
    msg.set_wintype(winType);
    msg.set_ischuiqimode(blowMode);
    return msg;
}

bool PveDataInteract::sendCardFightingWinMsg(int deadHeroValue, int winType, bool blowMode) {
    return sendEnd(buildCardWinMsg(deadHeroValue, winType, blowMode));
}

PveMsg PveDataInteract::buildLoseMsg(const std::pair<int, std::vector<int>>& lost) {
    PveMsg msg;
    msg.set_type(PveMsg::END);
    msg.set_fight_rslt(PveMsg::LOSE);
    // Set even when no enemy was killed, so a loss always carries the index of its last scene.
    msg.mutable_loseinfo()->set_idx(lost.first);
    for (int enemy : lost.second)
        msg.mutable_loseinfo()->add_enemys(enemy);
    return msg;
}

bool PveDataInteract::sendPveLoseMsg(const std::pair<int, std::vector<int>>& lost) {
    return sendEnd(buildLoseMsg(lost));
}

bool PveDataInteract::sendResetMission(int chapter, int mission) {
    PveMsg msg;
    msg.set_type(PveMsg::RESET);
    msg.set_chapter(chapter);
    msg.set_mission(mission);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Pve, msg);
}

// Goes straight to the network and not through sendEnd, so a sweep is not kept for resending and
// leaves a waiting battle result untouched.
bool PveDataInteract::sendSweep(int chapter, int mission, int count) {
    PveMsg msg;
    msg.set_type(PveMsg::FAST_WIN);
    msg.set_chapter(chapter);
    msg.set_mission(mission);
    msg.set_fastwinnum(count);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Pve, msg);
}

bool PveDataInteract::sendGetScoreRecord() {
    return sendType(PveMsg::ScoreInfo);
}
bool PveDataInteract::sendGetFightTimes() {
    return sendType(PveMsg::FIGHT_TIMES);
}
bool PveDataInteract::sendPvePlayGuide() {
    return sendType(PveMsg::PLAY_GUIDE);
}
bool PveDataInteract::sendCardPkTimes() {
    return sendType(PveMsg::CARD_PKINFO);
}
bool PveDataInteract::sendContactTimes() {
    return sendType(PveMsg::CONTACT_INTO);
}
bool PveDataInteract::sendHitTimes() {
    return sendType(PveMsg::HIT_INFO);
}

bool PveDataInteract::sendPveGainGuideCopper(int copper) {
    PveMsg msg;
    msg.set_type(PveMsg::PICKUPGAMEMONEY);
    msg.set_pickmoneynum(copper);
    return NetworkMgr::getInstance()->send(cscommon::MessageType::Pve, msg);
}

void PveDataInteract::handle(const PveMsg& msg) {
    onHandlePveMsg(msg.type(), msg);
}

// Dispatches on the type given, not on the one inside the message; handle passes the message's
// own.
void PveDataInteract::onHandlePveMsg(int type, const PveMsg& msg) {
    switch (type) {
    case PveMsg::BEGIN:
        onHandlePveBegin(msg);
        break;
    case PveMsg::END:
        onHandlePveEnd(msg);
        break;
    case PveMsg::RESET:
        onHandleReset(msg);
        break;
    case PveMsg::ScoreInfo:
        onHandleScore(msg);
        break;
    case PveMsg::FIGHT_TIMES:
        onHandleFightTimes(msg);
        break;
    case PveMsg::FIGHT_TIMES_CHANGE:
        onHandleFightTimesChange(msg);
        break;
    case PveMsg::PLAY_GUIDE:
        onHandlePlayGuide();
        break;
    case PveMsg::FAST_WIN:
        onHandleSweep();
        break;
    default:
        break; // the server's answers to the one-way reports carry nothing for the client
    }
}

void PveDataInteract::onHandlePlayGuide() {
    DataChangeNotification::getInstance()->notification(DataChange::PveGuideBattleAcknowledged);
}

// A refusal returns before anything is stored, so the duel count and the reconnect state stay as
// they were.
void PveDataInteract::onHandlePveBegin(const PveMsg& msg) {
    DataChangeNotification* bus = DataChangeNotification::getInstance();
    if (msg.retcode() != PveMsg::PveRetCode_OK) {
        bus->notification(DataChange::PveBeginRefused);
        return;
    }
    // Stored before the event goes out, so whoever starts the battle on it finds the server's new
    // count.
    pvelinks::setCardDuelCount(msg.cardpktime());
    bus->notification(DataChange::PveBeginAccepted);
    // Remembered for the re-sync after a lost connection: a campaign battle is running.
    ReconnectManager::setUserStateDuringGame(UserStateDuringGame::PveFighting);
}

// The reward conversion gets the two backpack and goods lookups as functions, which keeps the
// player model out of it.
PveBattleGain PveDataInteract::gainOfReply(const PveMsg& msg) {
    return pvegain::fromStageReward(msg.giftsinfo(), pvelinks::goodsIdOfUid, pvelinks::qualityOfGoods);
}

// The order matters: the gain is stored first, then the events go out, then the tutorial moves on,
// and the battle is ended last, when everything its result shows is in place.
void PveDataInteract::onHandlePveEnd(const PveMsg& msg) {
    cscommon::logLine("get win gain ======");
    // The END reply settles the kept result whether it was a win or a loss; resendLastEnd returns
    // false from here until another result is sent.
    _unansweredEnd.clear();
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    stats->initBattleGain(gainOfReply(msg));
    DataChangeNotification* bus = DataChangeNotification::getInstance();
    bus->notification(DataChange::PveResultReceived);
    bus->notification(DataChange::PveGainsReceived);
    // The stage is taken from the battle statistics and not from the reply, so they must still
    // name the stage that was fought when the answer arrives.
    const auto [chapter, mission] = stats->getCurMissionIdx();
    // A stage of the first chapter won during the tutorial moves the tutorial on.
    if (chapter == kFirstChapter && !NoviceGuide::_guideOver && msg.giftsinfo().starlevel() >= 1)
        onFirstChapterWon(mission);
    // The early chapters are card battles; the later ones run on the real-time field.
    // Either battle shows its victory or defeat from here; one that is not running is left alone.
    if (chapter < pvebattle::kFirstRealTimeChapter) {
        if (CardBattle* battle = CardBattle::getInstance())
            if (CardBattleControl* control = battle->getBattleCtrl()) control->endBattle();
    } else if (Battle* battle = Battle::getInstance()) {
        if (BattleControl* control = battle->getBattleControl()) control->endBattle();
    }
}

// A refusal shows a tip and leaves the counters alone. An accepted reset brings the new counters
// in the same message, which is why it is passed on to onHandleFightTimes.
void PveDataInteract::onHandleReset(const PveMsg& msg) {
    if (msg.retcode() != PveMsg::PveRetCode_OK) {
        DataChangeNotification::getInstance()->notification(DataChange::PveResetRefused);
        pvetips::show(pvetips::kResetRefused);
        return;
    }
    // This event goes out before the counters are written; PveScoresReceived follows once they are
    // in the record.
    DataChangeNotification::getInstance()->notification(DataChange::PveResetAccepted);
    onHandleFightTimes(msg);
}

// Scores are merged upwards only: a stage held at 2 becomes 3 when the server says 3, but one held
// at 3 stays so when the server says 1.
void PveDataInteract::onHandleScore(const PveMsg& msg) {
    PveScoreRecord* record = PveScoreRecord::getInstance();
    for (const auto& score : msg.allscore())
        if (record->getScoreFromMem(score.chapter(), score.mission()) < score.score())
            record->setMissionState(score.chapter(), score.mission(), score.score());
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    // A message with exactly one score may belong to the stage being fought. If it names the
    // current stage, the statistics take the score too; a list of several leaves them untouched.
    if (msg.allscore_size() == 1) {
        const auto& only = msg.allscore(0);
        if (stats->getCurMissionIdx() == std::pair{only.chapter(), only.mission()})
            stats->setScore(only.score());
    }
    DataChangeNotification::getInstance()->notification(DataChange::PveScoresReceived);
}

// Writes the server's counters over the local ones, unlike the scores, since they can fall after a
// reset.
void PveDataInteract::onHandleFightTimes(const PveMsg& msg) {
    PveScoreRecord* record = PveScoreRecord::getInstance();
    for (const auto& times : msg.fighttimesinfo()) {
        // Stage 203, for example, splits into chapter 2 and mission 3.
        const int chapter = times.stage() / kStagePack;
        const int mission = times.stage() % kStagePack;
        record->setFightTimesToMem(chapter, mission, times.fighttimes());
        record->setResetTimesToMem(chapter, mission, times.resettimes());
    }
    // The same event as for new scores, so a listener cannot tell from it which of the two has
    // changed.
    DataChangeNotification::getInstance()->notification(DataChange::PveScoresReceived);
}
