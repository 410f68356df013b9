/*
 * Takes the player to a given feature from elsewhere in the game. switchTo maps a target to its
 * method, which makes any entry check, then opens the feature directly or sends a request and
 * leaves the opening to a WaitingFor callback. A result of 0 means the switch was refused or the
 * opening failed; 1 does not promise a window, as an answer may still be pending. Many methods
 * also note their target in _curTarget. The guild dungeon chains two waits: the lord's own guild
 * first, then the entry.
 */
#include "ui/UISwitchMgr.h"

#include "battle/net/PvpDataInteract.h"
#include "battle/stats/BackFromBattle.h"
#include "battle/stats/PveBattleStatistics.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/tables/ChapterTables.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "features/heroes/handbook/HeroCollectionWnd.h"
#include "features/heroes/homage/visitDataInteract.h"
#include "features/heroes/tavern/JiuGuanDataInteract.h"
#include "features/heroes/wnd/HeroDetailWnd.h"
#include "features/heroes/wnd/HeroListWnd.h"
#include "features/heroes/wnd/HeroWndMgr.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/home/UserWnd.h"
#include "features/items/exchange/AcerExchangeCopper.h"
#include "features/items/merchant/MZSRDataInteract.h"
#include "features/items/pack/PackWndMgr.h"
#include "features/pve/JFDataInteract.h"
#include "features/pve/JFModelBaseConfig.h"
#include "features/pve/PveXZDataInteract.h"
#include "features/pve/bandit/JFChapterWnd.h"
#include "features/pve/blood/HRDBattle.h"
#include "features/pve/chapter/ChapterScene.h"
#include "features/pvp/arena/JJCScene.h"
#include "features/pvp/ranking/RankingListInteract.h"
#include "features/social/guild/GuildCopyManager.h"
#include "features/social/guild/GuildInteract.h"
#include "features/social/guild/GuildManager.h"
#include "features/social/guild/dungeon/GuildTollgate.h"
#include "features/social/guild/wnd/ManageMember.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/WaitingFor.h"
#include "ui/menu/GeneralMenuMgr.h"

#include <algorithm>

namespace {

// Tips of closed features (a base and an offset, as the tips table groups them).
enum ClosedTip {
    ArenaTips = 4000,
    BanditTips = 6000,
    BloodBattleTips = 7000,
    TavernTips = 9000,
    HomageTips = 16000,
};
constexpr unsigned kBloodBattleSeconds = 20;
constexpr unsigned kBanditSeconds = 10;
constexpr unsigned kGuildSeconds = 20;
// Offices above this one run the guild (the officers' window); 0 is no member at all.
constexpr int kTopMemberOffice = 2;
constexpr int kMaxHeroId = 1000;
constexpr int kNoHero = -1;

bool isOpen(IsBuildOpen building) {
    return HomeLayerOpenStateMgr::getInstance()->isBuildOpen(building);
}

} // namespace

// Shows the tip and gives back the 0 of a refused switch, so a caller can refuse in one return
// statement. Base and offset stay separate arguments: a closed arena passes 4000 and 1, closed
// practice 4000 and 7.
int UISwitchMgr::closed(int tip, int offset) {
    MessageBoxKv::show(tip, offset, BtnType::Ensure);
    return 0;
}

// The argument matters to few targets: a code for JiuGuanDetail, a hero uid for the four hero
// pages and a hero id for HeroCollect. The others ignore it.
int UISwitchMgr::switchTo(UISwitchTargetType target, int argument) {
    using T = UISwitchTargetType;
    switch (target) {
    case T::Pve:
        return switchToPve();
    case T::PveHRD:
        return switchToPveHRD();
    case T::PveJF:
        return switchToPveJF();
    case T::Pvp:
        return switchToPVP();
    case T::PvpPractice:
        return switchToPVPPrac();
    case T::CanBai:
        return switchToCanBai();
    case T::JiuGuan:
        return switchToJiuGuan();
    case T::JiuGuanDetail:
        return switchToJiuGuanDetail(argument);
    case T::CopperRecharge:
        return switchToCopperRecharge();
    case T::ForageRecharge:
        return switchToForageRecharge();
    case T::YouShang:
        return switchToYouShang();
    case T::BackPack:
        return switchToBackPack();
    case T::HeroList:
        return switchToHeroList();
    case T::HeroInfo:
        return switchToHeroInfo(argument);
    case T::HeroEquip:
        return switchToHeroEquip(argument);
    case T::HeroStar:
        return switchToHeroStar(argument);
    case T::HeroFetters:
        return switchToHeroFetters(argument);
    case T::HeroCollect:
        return switchToHeroCollect(argument);
    case T::GuildCopyFirst:
        return switchToGuildCopyFirst();
    case T::GuildCopySecond:
        return switchToGuildCopySecond();
    // A target without a case opens nothing and answers 1, the same value as a switch that went
    // through.
    default:
        return 1;
    }
}

int UISwitchMgr::switchToPve() {
    PveBattleStatistics::getInstance()->setPveChapterType(PveChapterType::Chapter);
    ChapterScene* chapters = ChapterScene::getInstance();
    // Without a scene the switch ends here, with the chapter type already set and _curTarget
    // untouched.
    if (!chapters) return 0;
    _curTarget = UISwitchTargetType::Pve;
    eng::Director::get().replaceScene(eng::Ptr<eng::Scene>(chapters));
    return 1;
}

int UISwitchMgr::switchToPveHRD() {
    if (userInfo().level < XZTongGuanCfg::getInstance()->minLevel()) return closed(BloodBattleTips, 0);
    PveXZDataInteract::getInstance()->sendPveXZRequest();
    // The chapter type changes inside the success callback, so a wait that times out leaves the
    // former one in place.
    WaitingFor::show({.success = DataChange::BloodBattleReceived,
                      .onSuccess =
                          [] {
                              PveBattleStatistics::getInstance()->setPveChapterType(
                                  PveChapterType::BloodBattle);
                              hrdbattle::openScene();
                          },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); },
                      .seconds = kBloodBattleSeconds});
    // Set while the answer is still pending: it tells what was asked for, not what is on screen.
    _curTarget = UISwitchTargetType::PveHRD;
    return 1;
}

int UISwitchMgr::switchToPveJF() {
    const JFModelBaseConfig* bandits = JFModelBaseConfig::getInstance();
    if (!bandits) return closed(BanditTips, 0); // its configuration could not be read
    // Meeting one of the two limits is enough, hence the smaller: with limits of 20 and 25, level
    // 20 passes and level 19 gets the tip.
    if (userInfo().level < std::min(bandits->getLevelLimit(0, 1), bandits->getLevelLimit(1, 1)))
        return closed(BanditTips, 0);
    JFDataInteract::getInstance()->sendGetCurTimes(0);
    WaitingFor::show({.success = DataChange::BanditTimesReceived,
                      .onSuccess =
                          [] {
                              PveBattleStatistics::getInstance()->setPveChapterType(
                                  PveChapterType::BanditSuppression);
                              if (eng::Ptr<JFChapterWnd> bandit = JFChapterWnd::create()) bandit->open();
                          },
                      .failure = DataChange::Nothing,
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswerShort); },
                      .seconds = kBanditSeconds});
    _curTarget = UISwitchTargetType::PveJF;
    return 1;
}

// The arena opens once its first places and the token refresh are known, as from the town.
int UISwitchMgr::switchToArenaScene(UISwitchTargetType target, bool rooms) {
    constexpr unsigned kArenaSeconds = 10;
    constexpr int kFirstPlace = 1, kLastPlace = 6;
    PvpDataInteract::getInstance()->sendGetTXLRefreshTime();
    RankingListInteract::getInstance()->sendGetList(kFirstPlace, kLastPlace);
    // The ranking's arrival is what lets this wait succeed. No timeout callback is passed, so this
    // method adds no message of its own when the answer stays out, unlike the bandit and blood
    // battle waits.
    WaitingFor::show({.owner = eng::Director::get().getRunningScene(),
                      .success = DataChange::ArenaRankingReceived,
                      .onSuccess =
                          [rooms] {
                              // rooms is captured by value because the callback can run after this
                              // method has returned. The return mark is set before the scene is
                              // shown, so it is in place when JJCScene starts.
                              BackFromBattle::getInstance()->value =
                                  rooms ? BackFromBattle::kArenaPractice : BackFromBattle::kArena;
                              JJCScene::show(rooms ? JJCScene::RankedRooms : JJCScene::Arena);
                          },
                      .failure = DataChange::Nothing,
                      .seconds = kArenaSeconds});
    _curTarget = target;
    return 1;
}

int UISwitchMgr::switchToPVP() {
    if (!isOpen(IsBuildOpen::Arena)) return closed(ArenaTips, 1);
    return switchToArenaScene(UISwitchTargetType::Pvp, false);
}

int UISwitchMgr::switchToPVPPrac() {
    if (!isOpen(IsBuildOpen::ArenaPractice)) return closed(ArenaTips, 7);
    return switchToArenaScene(UISwitchTargetType::PvpPractice, true);
}

int UISwitchMgr::switchToCanBai() {
    // Past this check the result is 1: the target is noted before the opening call, whose outcome
    // is not looked at. The tavern and merchant methods work the same way.
    if (!isOpen(IsBuildOpen::Homage)) return closed(HomageTips, 1);
    _curTarget = UISwitchTargetType::CanBai;
    visitDataInteract::openHomage(nullptr);
    return 1;
}

int UISwitchMgr::switchToJiuGuan() {
    if (!isOpen(IsBuildOpen::Tavern)) return closed(TavernTips, 3);
    _curTarget = UISwitchTargetType::JiuGuan;
    JiuGuanDataInteract::openTavern();
    return 1;
}

int UISwitchMgr::switchToJiuGuanDetail(int code) {
    if (!isOpen(IsBuildOpen::Tavern)) return closed(TavernTips, 3);
    _curTarget = UISwitchTargetType::JiuGuanDetail;
    JiuGuanDataInteract::openTavern(code);
    return 1;
}

int UISwitchMgr::switchToCopperRecharge() {
    // There is no entry check here; both recharge switches show the exchange layer, differing only
    // in type and target, and answer 1.
    AcerExchangeCopper::showRechangeLayerByType(ExchangeType::AcerToCopper);
    _curTarget = UISwitchTargetType::CopperRecharge;
    return 1;
}

int UISwitchMgr::switchToForageRecharge() {
    AcerExchangeCopper::showRechangeLayerByType(ExchangeType::CopperToTiLi);
    _curTarget = UISwitchTargetType::ForageRecharge;
    return 1;
}

int UISwitchMgr::switchToYouShang() {
    // The check is asked to show its own message, so a refusal returns a bare 0; going through
    // closed would bring up a second box.
    if (!UICommonInterface::checkBuildOpenByType(static_cast<int>(IsBuildOpen::Merchant), true)) return 0;
    _curTarget = UISwitchTargetType::YouShang;
    MZSRDataInteract::openShop(nullptr);
    return 1;
}

int UISwitchMgr::switchToBackPack() {
    // _curTarget changes only once the pack has opened, so a failed opening keeps the earlier
    // target. The hero list does likewise.
    if (!PackWndMgr::openInRunningScene()) return 0;
    _curTarget = UISwitchTargetType::BackPack;
    return 1;
}

int UISwitchMgr::switchToHeroList() {
    if (!HeroWndMgr::openInRunningScene()) return 0;
    _curTarget = UISwitchTargetType::HeroList;
    return 1;
}

// A hero's page: the group shows (unless the menu is on the heroes already) and the list opens the hero.
int UISwitchMgr::switchToHeroPage(UISwitchTargetType target, int uid, int page) {
    // The && tries the opening only when the menu is on another page, so a hero group already
    // showing is not opened again.
    if (GeneralMenuMgr::getInstance()->page() != GenMenuPageType::Heroes && !HeroWndMgr::openInRunningScene())
        return 0;
    GeneralMenuMgr::getInstance()->setPage(GenMenuPageType::Heroes);
    HeroWndMgr* group = HeroWndMgr::peekInstance();
    if (!group) return 0;
    group->heroListWnd()->gotoHeroDetail(uid);
    // A page of -1 skips this and leaves the detail on its opening page. gotoHeroDetail comes
    // first, so that the page is chosen on the detail of this uid.
    if (page >= 0)
        if (HeroDetailWnd* detail = group->getHeroDetailWnd())
            detail->showPage(static_cast<HeroDetailPageType>(page));
    _curTarget = target;
    return 1;
}

int UISwitchMgr::switchToHeroInfo(int uid) {
    return switchToHeroPage(UISwitchTargetType::HeroInfo, uid, static_cast<int>(HeroDetailPageType::Info));
}
int UISwitchMgr::switchToHeroEquip(int uid) {
    return switchToHeroPage(UISwitchTargetType::HeroEquip, uid, -1); // the detail opens on the equipment
}
int UISwitchMgr::switchToHeroStar(int uid) {
    return switchToHeroPage(UISwitchTargetType::HeroStar, uid, static_cast<int>(HeroDetailPageType::Star));
}
int UISwitchMgr::switchToHeroFetters(int uid) {
    return switchToHeroPage(UISwitchTargetType::HeroFetters, uid,
                            static_cast<int>(HeroDetailPageType::Fetters));
}

// The hero uid is kept to the handbook's range (none below 0); the handbook opens at that hero.
int UISwitchMgr::switchToHeroCollect(int heroId) {
    // 1500 becomes 1000 and -5 becomes -1, while 0 and 1000 stay as they are. The result is kept
    // in _collectHero even if the handbook then fails to show.
    _collectHero = heroId > kMaxHeroId ? kMaxHeroId : (heroId < 0 ? kNoHero : heroId);
    HeroCollectionWnd* handbook = HeroCollectionWnd::getInstance();
    if (!handbook || !handbook->show(eng::Director::get().getRunningScene(), _collectHero)) return 0;
    return 1;
}

// The result is 1 in either case, since whether the dungeon opens is known only after two server
// answers. The flag picks the plain entry here and the challenge in the method below.
int UISwitchMgr::switchToGuildCopyFirst() {
    switchToGuildCopy(false);
    return 1;
}

int UISwitchMgr::switchToGuildCopySecond() {
    switchToGuildCopy(true);
    return 1;
}

// The lord's own guild is asked for first: the dungeon opens over his guild window, so that leaving it
// leads back into the guild. A lord without a guild sees the overlay go and nothing else.
void UISwitchMgr::switchToGuildCopy(bool challenge) {
    UserWnd::_isEnterGuild = false;
    GuildInteract::getInstance()->sendGetInfo_SelfGuild();
    WaitingFor::show({.owner = eng::Director::get().getRunningScene(),
                      .success = DataChange::GuildOwnInfoReceived,
                      .onSuccess = [challenge] { enterGuildCopy(challenge); },
                      .failure = DataChange::Nothing,
                      .seconds = kGuildSeconds});
}

// Runs as the success step of switchToGuildCopy, because the office lookup relies on the guild
// data that request brings. It prepares the guild window and asks to enter the dungeon; a second
// wait then brings up the dungeon window.
void UISwitchMgr::enterGuildCopy(bool challenge) {
    eng::log::info("ui", "waiting end enter layer");
    const auto office =
        static_cast<int>(GuildManager::getInstance()->getMemberInfoByUid(userInfo().id).office);
    if (office == 0) return;
    eng::Ptr<GuildMemberWnd> guild;
    // Offices 1 and 2 get the ordinary member's window, 3 and above the officers' one.
    if (office > kTopMemberOffice)
        guild = ManageMember::create();
    else
        guild = NormalMember::create();
    if (!guild) return;
    // Shown windows are opened ones here; for the challenge both open together once it is asked.
    if (challenge)
        guild->setVisible(false);
    else
        guild->open();
    // The early returns above all come before this request, so a lord without a guild does not ask
    // for entry.
    GuildInteract::getInstance()->sendEnterGuildTollgate();
    // The window may be gone before the answer comes, and a strong pointer in the callback would
    // keep it alive; the weak one is tested at use instead.
    eng::WeakPtr<GuildMemberWnd> weakGuild(guild.get());
    WaitingFor::show({.owner = eng::Director::get().getRunningScene(),
                      .success = DataChange::GuildCopyEntered,
                      .onSuccess =
                          [challenge, weakGuild] {
                              GuildCopyManager::getInstance()->initTollgateInfo_allGrade();
                              eng::Ptr<GuildTollgate> copy = GuildTollgate::create();
                              if (!copy) return;
                              // The plain way ends here: the guild window was opened before the
                              // request went out, so the dungeon comes up after it.
                              if (!challenge) {
                                  copy->open();
                                  return;
                              }
                              // Straight on to the challenge: both windows show once its ranking is asked.
                              copy->setVisible(false);
                              copy->onBtnEnter();
                              eng::WeakPtr<GuildTollgate> weakCopy(copy.get());
                              // The delay is scheduled on the dungeon window itself, and both
                              // pointers are weak because either window may be gone when it fires.
                              copy->scheduleOnce(
                                  [weakCopy, weakGuild](float) {
                                      // Guild window first, dungeon second, so that the dungeon
                                      // ends up on top.
                                      if (GuildMemberWnd* below = weakGuild.get()) below->open();
                                      if (GuildTollgate* shown = weakCopy.get()) shown->open();
                                  },
                                  GuildTollgate::kRankingPageDelay, "showChallenge");
                          },
                      .seconds = kGuildSeconds});
}
