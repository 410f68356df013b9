// Where each building of the town leads: the features behind them, most after a request whose answer
// they wait for.
#include "battle/net/PvpDataInteract.h"
#include "battle/stats/BackFromBattle.h"
#include "battle/stats/PveBattleStatistics.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "cardbattle/bandit/CardJFChapterWnd.h"
#include "core/login/BehaviorRecordInteract.h"
#include "cscommon/Log.h"
#include "data/model/UserInfo.h"
#include "data/tables/ChapterTables.h"
#include "engine/scene/Director.h"
#include "features/explore/trip/LiLianDataInteract.h"
#include "features/explore/trip/LiLianDataManager.h"
#include "features/explore/trip/wnd/LiLianWnd.h"
#include "features/harem/ConcubineDataInteract.h"
#include "features/harem/wnd/ConcubineListWnd.h"
#include "features/heroes/homage/visitDataInteract.h"
#include "features/heroes/tavern/Pub.h"
#include "features/heroes/wnd/HeroWndMgr.h"
#include "features/home/HomeLayer.h"
#include "features/home/UserWnd.h"
#include "features/items/horse/HorseDataInteract.h"
#include "features/items/merchant/MZSRDataInteract.h"
#include "features/items/pack/PackWndMgr.h"
#include "features/items/stable/MaJiuWindow.h"
#include "features/pve/PveXZDataInteract.h"
#include "features/pve/blood/HRDBattle.h"
#include "features/pve/chapter/ChapterScene.h"
#include "features/pvp/arena/JJCScene.h"
#include "features/pvp/ranking/QualifyingDataInteract.h"
#include "features/pvp/ranking/RankingListInteract.h"
#include "features/pvp/ranking/RankingListWnd.h"
#include "features/pvp/ranking/RankingXMLMgr.h"
#include "features/social/guild/GuildInteract.h"
#include "features/social/guild/GuildManager.h"
#include "features/social/guild/wnd/ApplyOrCreateGuild.h"
#include "features/social/guild/wnd/ManageMember.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"

namespace {
// Ids of the texts that showTip hands to MessageBoxKv. Two of them report a missing answer: the
// ranking lists and the harem use the shorter one, the other waits that show a tip on timeout use
// this one.
constexpr int kTipNoAnswer = 13;
constexpr int kTipNoAnswerShort = 3;
constexpr int kTipBloodBattleLevel = 7000;
constexpr int kTipNoSuchList = 17;
// Ids passed to sendBehavior, which records what the player went to. The moment differs: the
// tavern is recorded on the tap, the practice ground once its answer has come, the harem when its
// list is about to open, and the merchant and homage from a callback handed to their openers.
constexpr int kBehaviorHarem = 104;
constexpr int kBehaviorTavern = 102;
constexpr int kBehaviorPractice = 103;
constexpr int kBehaviorMerchant = 101;
constexpr int kBehaviorHomage = 105;

// Limit for the stable and for onGotoLGC. Other waits here either name their own limit or leave
// the field to the default of WaitingFor.
constexpr unsigned kWaitSeconds = 20;

void showTip(int tip) {
    MessageBoxKv::show(tip, 0, BtnType::Ensure);
}
} // namespace

// Without a chapter scene the tap plays its sound and changes nothing else. The chapter type is
// set before the scene is replaced, so the statistics already say Chapter when the new scene takes
// over.
void HomeLayer::onGotoFB() {
    UICommonInterface::playEffectOfBtnBuild();
    if (auto* chapters = ChapterScene::getInstance()) {
        PveBattleStatistics::getInstance()->setPveChapterType(PveChapterType::Chapter);
        eng::Director::get().replaceScene(eng::Ptr<eng::Scene>(chapters));
    }
}

// The tip is the whole action here and in onGotoHunterList: no sound, no request and no change of
// state.
void HomeLayer::onGotoEnemyList() {
    showTip(kTipNoSuchList);
}

void HomeLayer::onGotoHunterList() {
    showTip(kTipNoSuchList);
}

void HomeLayer::onGotoBag() {
    UICommonInterface::playEffectOfBtnBuild();
    PackWndMgr::openInRunningScene();
}

void HomeLayer::onGotoHero() {
    UICommonInterface::playEffectOfBtnBuild();
    HeroWndMgr::openInRunningScene();
}

// The stable opens once the horse list has come.
void HomeLayer::onGotoMaJiu() {
    // The request goes out on every tap, even if a horse list came earlier, so the window is built
    // after a fresh answer. On a timeout no window is created and the player gets the tip.
    HorseDataInteract::getInstance()->sendGetList();
    UICommonInterface::playEffectOfBtnBuild();
    WaitingFor::show({.owner = this,
                      .success = DataChange::HorseListReceived,
                      .onSuccess =
                          [] {
                              if (eng::Ptr<MaJiuWindow> stable = MaJiuWindow::create()) stable->open();
                          },
                      .onTimeout = [] { showTip(kTipNoAnswer); },
                      .seconds = kWaitSeconds});
}

// The training trips, asked for first when none is known; a second tap while they come is ignored.
void HomeLayer::onGotoLGC() {
    // The flag is shared with onGotoRaffle: while the trips are awaited a tap on the tavern is
    // ignored too, and while the tavern is up this entry does nothing. Every way out below must
    // clear it, or both entries stay dead for the life of the town.
    if (_isBusy) return;
    _isBusy = true;
    // Trips that are already known open the window at once, with no request; the flag is then set
    // and cleared within this one call.
    if (!LiLianDataManager::getInstance()->getLiLianInfo_allChapter().empty()) {
        if (eng::Ptr<LiLianWnd> trips = LiLianWnd::create(1)) trips->open();
        _isBusy = false;
        return;
    }
    LiLianDataInteract::getInstance()->sendAllBuildInfo();
    WaitingFor::show({.owner = this,
                      .success = DataChange::TrainingTripBuildingsReceived,
                      .onSuccess =
                          [this] {
                              // Cleared before the window is created, so a create that yields
                              // nothing does not leave the entry blocked. Failure and timeout
                              // clear it as well, without a tip.
                              _isBusy = false;
                              if (eng::Ptr<LiLianWnd> trips = LiLianWnd::create(1)) trips->open();
                          },
                      .onFailure = [this] { _isBusy = false; },
                      .onTimeout = [this] { _isBusy = false; },
                      .seconds = kWaitSeconds});
}

void HomeLayer::onGotoHRD() {
    // The minimum level itself is enough: with a minimum of 30, level 29 gets the tip and level 30
    // goes on. The check comes first, so a refused tap plays no sound and sends no request. It
    // reads _userInfo directly, which must be set by then.
    if (_userInfo->level < XZTongGuanCfg::getInstance()->minLevel()) {
        showTip(kTipBloodBattleLevel);
        return;
    }
    UICommonInterface::playEffectOfBtnBuild();
    PveXZDataInteract::getInstance()->sendPveXZRequest();
    WaitingFor::show({.owner = this,
                      .success = DataChange::BloodBattleReceived,
                      .onSuccess =
                          [] {
                              // Set when the answer comes rather than on the tap, so a timeout
                              // leaves the previous chapter type in place. It precedes openScene
                              // so that the scene starts with the statistics already switched.
                              PveBattleStatistics::getInstance()->setPveChapterType(
                                  PveChapterType::BloodBattle);
                              hrdbattle::openScene();
                          },
                      .onTimeout = [] { showTip(kTipNoAnswer); }});
}

void HomeLayer::onGotoJiaoFei() {
    UICommonInterface::playEffectOfBtnBuild();
    // Nothing is requested or awaited here, so the type is switched right on the tap, ahead of the
    // window.
    PveBattleStatistics::getInstance()->setPveChapterType(PveChapterType::BanditSuppression);
    if (eng::Ptr<CardJFChapterWnd> lairs = CardJFChapterWnd::create()) lairs->open();
}

// Without a guild the player sees the guilds to apply to; in one, his own guild as his office allows.
void HomeLayer::onGotoGuild() {
    constexpr unsigned kGuildSeconds = 20;
    // Reset on every tap and raised again once the player's own guild info has arrived. It
    // therefore stays false for a player without a guild, during the wait and after a timeout.
    UserWnd::_isEnterGuild = false;
    GuildInteract* guild = GuildInteract::getInstance();
    // A guildUid of -1 means the player is in no guild.
    if (_userInfo->guildUid == -1) {
        // The guilds already applied to are asked for when none are held, which includes a player
        // who has applied to none. The wait below ends on the guild list, not on this answer.
        if (GuildManager::getInstance()->getGuildInfo_applyed().empty()) guild->sendGetInfo_guildApplyed();
        guild->sendGetAllInfoOfGuilds();
        cscommon::logLine("btn applyOrCreateGuild begin");
        WaitingFor::show({.owner = this,
                          .success = DataChange::GuildListReceived,
                          .onSuccess =
                              [] {
                                  if (eng::Ptr<ApplyOrCreateGuild> guilds = ApplyOrCreateGuild::create())
                                      guilds->open();
                              },
                          .failure = DataChange::Nothing,
                          .onTimeout = [] { showTip(kTipNoAnswer); },
                          .seconds = kGuildSeconds});
        return;
    }
    guild->sendGetInfo_SelfGuild();
    cscommon::logLine("cur guild is exit");
    WaitingFor::show({.owner = this,
                      .success = DataChange::GuildOwnInfoReceived,
                      .onSuccess =
                          [] {
                              cscommon::logLine("waiting end enter layer");
                              // Raised before the guild window opens, so code that runs during the
                              // opening already reads true.
                              UserWnd::_isEnterGuild = true;
                              GuildMemberWnd::openForOwnOffice();
                          },
                      .failure = DataChange::Nothing,
                      .onTimeout = [] { showTip(kTipNoAnswer); },
                      .seconds = kGuildSeconds});
}

// The arena and its practice ground open once the arena's first places and the token refresh are known.
void HomeLayer::onGotoPvpPk(bool practice) {
    constexpr unsigned kArenaSeconds = 10;
    constexpr int kFirstPlace = 1, kLastPlace = 6;
    UICommonInterface::playEffectOfBtnBuild();
    // Two requests go out, and the wait below ends on the answer to the second, the ranking.
    PvpDataInteract::getInstance()->sendGetTXLRefreshTime();
    RankingListInteract::getInstance()->sendGetList(kFirstPlace, kLastPlace);
    WaitingFor::show({.owner = this,
                      .success = DataChange::ArenaRankingReceived,
                      .onSuccess =
                          [practice] {
                              // The flag is captured by value because this runs after onGotoPvpPk
                              // has returned. With practice true the visit is recorded, the return
                              // value becomes kArenaPractice and the ranked rooms are shown; with
                              // false nothing is recorded, and the value is kArena with the arena
                              // itself.
                              if (practice)
                                  BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviorPractice);
                              // Written once the answer is there and before the scene is shown, so
                              // a timeout keeps the earlier value.
                              BackFromBattle::getInstance()->value =
                                  practice ? BackFromBattle::kArenaPractice : BackFromBattle::kArena;
                              JJCScene::show(practice ? JJCScene::RankedRooms : JJCScene::Arena);
                          },
                      .failure = DataChange::Nothing,
                      .onTimeout = [] { showTip(kTipNoAnswer); },
                      .seconds = kArenaSeconds});
}

void HomeLayer::onGotoShop() {
    UICommonInterface::playEffectOfBtnBuild();
    // The town has no wait of its own for the shop. The visit is recorded when openShop runs the
    // callback, not on the tap; onGotoCanBai works the same way.
    MZSRDataInteract::openShop(
        this, [] { BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviorMerchant); });
}

// A second tap while the tavern opens is ignored; the tavern's window frees the building when it closes.
void HomeLayer::onGotoRaffle() {
    if (_isBusy) return;
    _isBusy = true;
    UICommonInterface::playEffectOfBtnBuild();
    BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviorTavern);
    eng::Ptr<Pub> pub = Pub::create();
    // With no window there is nothing to call back, so the flag has to be released here.
    if (!pub) {
        _isBusy = false;
        return;
    }
    // The callback runs later, when the town may already have been destroyed. The weak pointer
    // then yields null and the callback does nothing, where a captured this would be written
    // through after its end.
    eng::WeakPtr<HomeLayer> self(this);
    pub->setCallFunc([self] {
        if (HomeLayer* home = self.get()) home->_isBusy = false;
    });
    pub->open();
}

// The trips window needs every chapter's trip. They are asked for each time: the countdowns run on this
// device, which may have slept or lost its connection since, and a trip shown as running that the
// server has ended (or the reverse) would only be refused.
void HomeLayer::onGotoLiLian() {
    // Unlike onGotoLGC, this neither looks at the trips already held nor touches _isBusy, though
    // both send the same request and open the same window.
    constexpr unsigned kTripsSeconds = 20;
    LiLianDataInteract::getInstance()->sendAllBuildInfo();
    WaitingFor::show({.owner = this,
                      .success = DataChange::TrainingTripBuildingsReceived,
                      .onSuccess =
                          [] {
                              if (eng::Ptr<LiLianWnd> trips = LiLianWnd::create(1)) trips->open();
                          },
                      .onTimeout = [] { showTip(kTipNoAnswer); },
                      .seconds = kTripsSeconds});
}

// The ranking window shows the qualifying reward tiers, so both tables must be current first; a stale
// one is asked for and the entry tried again once it has come. Then the lists are fetched in one chain.
void HomeLayer::onGotoRankingList() {
    constexpr unsigned kTiersSeconds = 20;
    constexpr unsigned kListsSeconds = 1000;
    auto* tiers = RankingXMLMgr::getInstance();
    // Each pass stops at the first stale table. If both are stale, the first pass waits for the
    // week, the second finds the week current and waits for the month, and the third falls through
    // to the lists. The return matters: without it the lists would be fetched while a table is
    // still missing.
    for (int period : {RewardWeek, RewardMonth}) {
        if (!tiers->updateDataInfo(period)) {
            WaitingFor::show({.owner = this,
                              .success = DataChange::QualifyingRankingReceived,
                              .onSuccess = [this] { onGotoRankingList(); },
                              .onTimeout = [] { showTip(kTipNoAnswer); },
                              .seconds = kTiersSeconds});
            return;
        }
    }
    // Only the player's own info is requested here, while the wait ends on ArenaRankingReceived,
    // the last step of the chain. That is the same event onGotoPvpPk waits for.
    QualifyingDataInteract::getInstance()->sendGetSelfInfo();
    WaitingFor::show({.owner = this,
                      .success = DataChange::ArenaRankingReceived,
                      .onSuccess =
                          [] {
                              if (auto wnd = RankingListWnd::create()) {
                                  // Played here rather than at the top because the method calls
                                  // itself again after each stale table, and the sound would
                                  // repeat with every pass.
                                  UICommonInterface::playEffectOfBtnBuild();
                                  wnd->open();
                              }
                          },
                      .onTimeout = [] { showTip(kTipNoAnswerShort); },
                      .seconds = kListsSeconds});
}

void HomeLayer::onGotoCanBai() {
    UICommonInterface::playEffectOfBtnBuild();
    visitDataInteract::openHomage(
        this, [] { BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviorHomage); });
}

void HomeLayer::onGotoHarem() {
    auto* harem = ConcubineDataInteract::getInstance();
    // Shared by the direct path and the answered one. It captures nothing, so the copy held by the
    // wait does not depend on this call or on the town.
    auto openList = [] {
        BehaviorRecordInteract::getInstance()->sendBehavior(kBehaviorHarem);
        if (auto wnd = ConcubineListWnd::create()) wnd->open();
    };
    // Once the first visit has been answered, the list opens at once from what is already held.
    if (!harem->firstVisitPending) {
        openList();
        return;
    }
    harem->requestAllConcubineInfos();
    WaitingFor::show({.owner = this,
                      .success = DataChange::HaremReceived,
                      .onSuccess =
                          [openList] {
                              // Cleared when the answer comes, not when the request is sent, so
                              // after a timeout the next tap asks again.
                              ConcubineDataInteract::getInstance()->firstVisitPending = false;
                              openList();
                          },
                      .onTimeout = [] { showTip(kTipNoAnswerShort); }});
}
