/*
 * Runs the real game root against a temporary folder and checks what it wires together:
 * singletons, message handlers, hooks and the per-account stores. Each test gets a new root from
 * the fixture. Most tests then deliver server messages through NetCapture and look at the stores,
 * the posted events or the frames sent back. Hooks and message showers that a test replaces are
 * process-wide, so callbacks that capture its locals are taken out before it returns.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "battle/blow/SimpleRecordEngine.h"
#include "battle/core/BattleParts.h"
#include "battle/core/BattlePartsIndex.h"
#include "battle/stats/PveBattleStatistics.h"
#include "core/KVGame.h"
#include "core/Singleton.h"
#include "core/WritablePath.h"
#include "core/login/CommomErrorMsg.h"
#include "core/login/LoginPrompt.h"
#include "core/login/UserDataInteract.h"
#include "core/net/NetworkMgr.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/DataHooks.h"
#include "data/net/GoodsDataInteract.h"
#include "data/stage/TollgateManager.h"
#include "engine/audio/Recorder.h"
#include "features/items/horse/HorseManager.h"
#include "features/pvp/ranking/RankingLists.h"
#include "features/rewards/TaskManager.h"
#include "features/social/chat/ChatManager.h"
#include "features/social/guild/GuildManager.h"
#include "features/social/mail/MailDataMgr.h"
#include "support/NetCapture.h"
#include "ui/UIShowMgr.h"

namespace {

class GameRoot : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("kv-root-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // The folder is set before the root is created, so nothing the root starts can read or
        // write saves in the working directory.
        core::setWritablePath(dir);
        ASSERT_NE(KVGame::create(), nullptr);
    }
    void TearDown() override {
        // The root ends first, while the folder and the path still stand, so a store that saves on
        // its way out cannot write elsewhere. A test may have ended the root already, so this can
        // be the second call.
        Singleton<KVGame>::destroy();
        core::setWritablePath(".");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

// A recorder that counts what the game asks of it.
class CountingRecorder : public eng::RecorderBackend {
public:
    void init() override { ++inits; }
    bool isHasPermission() override { return true; }
    void startRecord() override { ++starts; }
    void stopRecord() override {}
    // Answers an empty buffer rather than nullopt: a recorder that is present but has heard
    // nothing.
    std::optional<std::vector<std::int16_t>> getBuffer() override { return std::vector<std::int16_t>{}; }
    int inits = 0;
    int starts = 0;
};

// Puts the counting recorder in place around the root's whole life. The backend must be installed
// before GameRoot::SetUp, because creating the root is what prepares the microphone.
class GameRootWithRecorder : public GameRoot {
protected:
    void SetUp() override {
        // An engine left by an earlier test would already be prepared, and the new recorder would
        // then count no init.
        SimpleRecordEngine::destroy();
        eng::Recorder::install(recorder);
        GameRoot::SetUp();
    }
    void TearDown() override {
        GameRoot::TearDown();
        // Uninstalled only after the root has ended, so the backend is there for as long as the
        // root may use it.
        eng::Recorder::install(nullptr);
        SimpleRecordEngine::destroy();
    }
    std::shared_ptr<CountingRecorder> recorder = std::make_shared<CountingRecorder>();
};

TEST_F(GameRootWithRecorder, TheStartPreparesTheMicrophoneWithoutRecording) {
    EXPECT_EQ(recorder->inits, 1);
    EXPECT_EQ(recorder->starts, 0);
    EXPECT_TRUE(SimpleRecordEngine::getInstance()->isInited());
}

// The game root ends every singleton when it ends, those it never named too, handlers before the network
// client they unregister from.
TEST_F(GameRoot, EndsEverySingletonWhenItEnds) {
    // These two are brought to life by the test itself, while GoodsDataInteract must already exist
    // through the root; both kinds have to be gone afterwards.
    TaskManager::getInstance();
    MailDataMgr::getInstance();
    ASSERT_TRUE(Singleton<GoodsDataInteract>::exists());
    Singleton<KVGame>::destroy();
    EXPECT_FALSE(Singleton<TaskManager>::exists());
    EXPECT_FALSE(Singleton<MailDataMgr>::exists());
    EXPECT_FALSE(Singleton<GoodsDataInteract>::exists());
    EXPECT_FALSE(Singleton<NetworkMgr>::exists());
}

TEST_F(GameRoot, AccountResetKeepsTheAccountHandlerAndRenewsThePerAccountOnes) {
    NetCapture net;
    const GoodsDataInteract* goodsBefore = Singleton<GoodsDataInteract>::peekInstance();
    ASSERT_NE(goodsBefore, nullptr);
    KVGame::getInstance()->info.gameMoney = 99;
    KVGame::getInstance()->resetGameEnv();
    EXPECT_EQ(KVGame::getInstance()->info.gameMoney, 0);
    EXPECT_NE(Singleton<GoodsDataInteract>::peekInstance(), nullptr);

    // The reset must leave the login handler registered exactly once: a count of 0 would mean it
    // was lost, 2 that it was registered again on top of the old one.
    EventCounter events({DataChange::LoginNoRole});
    LoginMsg reply;
    reply.set_type(LoginMsg_Type_CHECK_EXIST);
    net.deliver(cscommon::MessageType::Login, reply);
    EXPECT_EQ(events.count(DataChange::LoginNoRole), 1);
}

TEST_F(GameRoot, AnAccountChangeLeavesNothingOfTheLastLordInTheStores) {
    // Each store gets something of the old lord, so that an empty answer after the reset proves a
    // clearing and not a store that was empty all along.
    HorseManager::getInstance()->addHorse(HorseInfo{.uid = 10011});
    TaskManager::getInstance()->addTask(1, 0, 5, TaskState::Completed, TaskType::Daily, "pve", "t", "d", {});
    MailDataMgr::getInstance()->addMail(MailInfo{.mailId = 3, .title = "old"});
    RankingDataManager::getInstance()->addUserRankingInfo(100, 1, 0, 9, "h", "old lord");
    QualifyingWeekDataManager::getInstance()->updateSelfRanking(4);
    // Guards the later check: had the completed task not counted as gainable here, a false after
    // the reset would show nothing.
    ASSERT_TRUE(TaskManager::getInstance()->hasGainableTask());
    TollgateManager::getInstance()->setCurTollgateIndex(3, 2);
    XZTollgateManager::getInstance()->setCurTollgateIndex(2, 4);

    KVGame::getInstance()->resetGameEnv();

    // Both stage managers keep their own position, (3, 2) and (2, 4) before the reset, and both
    // must fall back to (0, 0).
    EXPECT_EQ(TollgateManager::getInstance()->getCurMissionSequence(), TollgateCache::Key(0, 0));
    EXPECT_EQ(XZTollgateManager::getInstance()->getCurMissionSequence(), TollgateCache::Key(0, 0));

    EXPECT_TRUE(HorseManager::getInstance()->horses().empty());
    EXPECT_FALSE(TaskManager::getInstance()->hasGainableTask());
    EXPECT_EQ(MailDataMgr::getInstance()->getMail(3), nullptr);
    EXPECT_TRUE(RankingDataManager::getInstance()->getRankingListInfo().empty());
    EXPECT_EQ(QualifyingWeekDataManager::getInstance()->getSelfRanking(), 0);
}

TEST_F(GameRoot, ServerErrorsPostTheirEventBeforeTheBoxAndHideTheTextError) {
    NetCapture net;
    std::vector<std::string> shown;
    // Tells three cases apart: -1 means that no box was shown, 0 that the box came before the
    // event, 1 that the event came first.
    int seenBeforeBox = -1;
    EventCounter events({DataChange::ConditionFailed, DataChange::PackageFull});
    CommomErrorMsg::setMessageShower([&](const std::string& text) {
        shown.push_back(text);
        seenBeforeBox = events.count(DataChange::ConditionFailed);
    });
    ErrorMsg condition;
    condition.set_type(ErrorMsg_ErrorType_conditionErr);
    condition.set_msg("Not enough copper.");
    net.deliver(cscommon::MessageType::Error, condition);
    ErrorMsg quiet;
    quiet.set_type(ErrorMsg_ErrorType_packageFull);
    // A message whose text is just "error" is not for the player: its event is still posted, but
    // no box appears.
    quiet.set_msg("error");
    net.deliver(cscommon::MessageType::Error, quiet);
    // The shower refers to locals of this test, so it must not stay installed after them.
    CommomErrorMsg::setMessageShower(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"Not enough copper."}));
    EXPECT_EQ(seenBeforeBox, 1);
    EXPECT_EQ(events.count(DataChange::PackageFull), 1);
}

TEST_F(GameRoot, NoticesBecomeWorldChatLinesWithOneEvent) {
    NetCapture net;
    EventCounter events({DataChange::ChatLineArrived});
    // Counted from the present size, since the world channel need not be empty when the test
    // begins.
    const auto before = ChatManager::getInstance()->getChatInfoBackup(ChatChannel::World).size();
    NoticeMsg notice;
    notice.add_noticeinfo()->set_sendmsg("A hero joined!");
    notice.add_noticeinfo()->set_sendmsg("<color='255,0,0'>Red news");
    net.deliver(cscommon::MessageType::Notice, notice);
    // A notice message without entries adds no line. The two deliveries together make two lines
    // and two events.
    net.deliver(cscommon::MessageType::Notice, NoticeMsg());
    const auto& lines = ChatManager::getInstance()->getChatInfoBackup(ChatChannel::World);
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_EQ(lines[before].sendMsg, "A hero joined!");
    EXPECT_EQ(events.count(DataChange::ChatLineArrived), 2);
}

TEST_F(GameRoot, EveryHookBetweenTheModelAndTheFeaturesIsInstalled) {
    // Collects the names of empty hooks instead of failing at the first, so one run lists all that
    // are unset.
    std::vector<std::string> empty;
    forEachDataHook(dataHooks(), [&](const char* name, bool installed) {
        if (!installed) empty.push_back(name);
    });
    EXPECT_EQ(empty, std::vector<std::string>{});
    EXPECT_TRUE(UIShowMgr::getInstance()->guideHooksInstalled());
}

TEST_F(GameRoot, EveryPartThatTheAreasLendTheBattleIsInstalled) {
    std::vector<std::string> empty;
    // Goes through the battle parts the same way as the hooks above: the failure prints the names
    // that are not installed.
    forEachBattlePart(battleParts(), [&](const char* name, bool installed) {
        if (!installed) empty.push_back(name);
    });
    EXPECT_EQ(empty, std::vector<std::string>{});
}

TEST_F(GameRoot, TheStageRecordIsCheckedAgainstTheProgressOnlyOnceTheBackpackHasCome) {
    // The record fits a lord whose next stage is 1-5: stage 1-4 is cleared, 1-5 is not (chapter 1 needs no
    // stars, so the frontier stands as it is).
    const auto recordFile = dir / "pveScoreRecord.xml";
    {
        std::ofstream out(recordFile);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<pveScoreRecordRoot><chapter value=\"1\">"
               "<mission value=\"4\" score=\"2\" finishedState=\"true\"/></chapter></pveScoreRecordRoot>\n";
    }
    // Reads the file anew at each call, so a rewrite between two messages is seen.
    const auto recordText = [&] {
        std::ifstream in(recordFile);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    // Counts stage requests of one kind, whereas sentOf below counts by message type whatever the
    // content.
    const auto pveAsked = [](const NetCapture& net, PveMsg_Type type) {
        int count = 0;
        for (const auto& frame : net.sent)
            if (frame.type == cscommon::MessageType::Pve && frame.as<PveMsg>().type() == type) ++count;
        return count;
    };
    const auto sentOf = [](const NetCapture& net, cscommon::MessageType type) {
        int count = 0;
        for (const auto& frame : net.sent)
            count += frame.type == type;
        return count;
    };
    dataHooks().enterGame = [] {}; // the town is not the subject here
    NetCapture net;

    LoginMsg accepted;
    accepted.set_type(LoginMsg_Type_OK);
    net.deliver(cscommon::MessageType::Login, accepted);
    EXPECT_EQ(sentOf(net, cscommon::MessageType::CardJiaofei), 1); // the card bandits go out at once
    // The login alone must not start the check: the record still holds mission 4 and no stage
    // request has gone out.
    EXPECT_EQ(sentOf(net, cscommon::MessageType::Pve), 0);
    EXPECT_NE(recordText().find("mission value=\"4\""), std::string::npos);

    RoleMsg role;
    role.set_type(RoleMsg_Type_BASE_INFO);
    role.set_level(8);
    // Chapter 1, mission 5 is the lord's next stage, which agrees with the record's last cleared
    // mission, 4. Even with this known the check has to wait, as the backpack is still to come.
    role.set_pvechapter0(1);
    role.set_pvemission0(5);
    net.deliver(cscommon::MessageType::Role, role);
    EXPECT_EQ(sentOf(net, cscommon::MessageType::Pve), 0);
    // BEGIN directly followed by END is a complete but empty list; heroes and goods are both sent
    // this way, goods last.
    HeroMsg heroes;
    heroes.set_type(HeroMsg::BEGIN);
    net.deliver(cscommon::MessageType::Hero, heroes);
    heroes.set_type(HeroMsg::END);
    net.deliver(cscommon::MessageType::Hero, heroes);
    GoodsMsg goods;
    goods.set_type(GoodsMsg::BEGIN);
    net.deliver(cscommon::MessageType::Goods, goods);
    goods.set_type(GoodsMsg::END);
    net.deliver(cscommon::MessageType::Goods, goods);

    // Exactly one request for the fight times shows that the wait is over. Had the record and the
    // progress disagreed, a request for the stars would be expected as well.
    EXPECT_EQ(pveAsked(net, PveMsg_Type_FIGHT_TIMES), 1);
    EXPECT_EQ(pveAsked(net, PveMsg_Type_ScoreInfo), 0); // the record fits: no stars are asked for
    EXPECT_NE(recordText().find("mission value=\"4\""), std::string::npos);
    EXPECT_EQ(sentOf(net, cscommon::MessageType::CardJiaofei), 1);
}

TEST_F(GameRoot, ReachingLevelTwoAsksForTheCurrentOnlineGift) {
    dataHooks().enterGame = [] {};
    NetCapture net;
    // The content is decoded only when the type matches, since && stops at the first false; other
    // frames are not read as an OnlineRewardMsg.
    const auto giftAsks = [&net] {
        int count = 0;
        for (const auto& frame : net.sent)
            count += frame.type == cscommon::MessageType::OnlineReward &&
                     frame.as<OnlineRewardMsg>().type() == OnlineRewardMsg::CUR_CURONLINEREWARD;
        return count;
    };
    RoleMsg level;
    level.set_type(RoleMsg_Type_LEVEL);
    // Three levels arrive and one request is expected. Asking at every level would count 3, and
    // asking from level 2 upwards would count 2.
    for (const int reached : {1, 2, 3}) {
        level.set_level(reached);
        net.deliver(cscommon::MessageType::Role, level);
    }
    EXPECT_EQ(giftAsks(), 1);
}

// The level-up window reads the level the lord rose from. Outside any battle of this run the first
// level reached records the one before it (4 -> 7 with one scroll, not 6 -> 7); a level already recorded,
// by a battle's start or an earlier rise not yet shown, stays.
TEST_F(GameRoot, ALevelReachedOutsideBattlesRecordsTheLevelItRoseFrom) {
    dataHooks().enterGame = [] {};
    NetCapture net;
    PveBattleStatistics* stats = PveBattleStatistics::getInstance();
    // 0 stands for nothing recorded, the state in which the next rise may write its starting
    // level.
    stats->initPreRoleLev(0);
    KVGame::getInstance()->info.level = 4;
    RoleMsg level;
    level.set_type(RoleMsg_Type_LEVEL);
    // The rise from 4 to 7 records 4. The following rise to 8 finds 4 already there and keeps it,
    // so the window can show 4 to 8 rather than 7 to 8.
    for (const auto& [reached, before] : {std::pair{7, 4}, std::pair{8, 4}}) {
        level.set_level(reached);
        net.deliver(cscommon::MessageType::Role, level);
        EXPECT_EQ(KVGame::getInstance()->info.level, reached);
        EXPECT_EQ(stats->getPreRoleLev(), before) << reached;
    }
    stats->initPreRoleLev(6); // a battle started at level 6
    // The lord is at 8 when 9 arrives, yet the 6 from the battle's start must survive.
    level.set_level(9);
    net.deliver(cscommon::MessageType::Role, level);
    EXPECT_EQ(stats->getPreRoleLev(), 6);
    stats->initPreRoleLev(0);
}

TEST_F(GameRoot, JoiningAGuildDropsTheOtherApplicationsAndSaysWhichGuild) {
    NetCapture net;
    std::vector<std::string> notices;
    loginPrompt().notice = [&](const std::string& text) { notices.push_back(text); };
    // Leaves one open application, to guild 41, so that both halves of the test have something to
    // keep or to drop.
    GuildManager::getInstance()->setGuildInfo_applyed(41);
    RoleMsg guild;
    guild.set_type(RoleMsg_Type_GUILD_INFO);
    // A uid of -1 says that the lord belongs to no guild, so the application must stay open.
    guild.set_guilduid(-1);
    net.deliver(cscommon::MessageType::Role, guild); // no guild yet: nothing said, nothing dropped
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(GuildManager::getInstance()->getGuildInfo_applyed(), std::vector<int>{41});

    // The guild that accepts is the one applied to. The list must still end up empty, because a
    // member has no applications left to wait for.
    guild.set_guilduid(41);
    guild.set_guildidstr("Peach Garden");
    guild.set_guildoffice(1);
    net.deliver(cscommon::MessageType::Role, guild);
    // Taken out before the checks, because an ASSERT that fails leaves the test at once and the
    // callback writes into a local list.
    loginPrompt().notice = nullptr;
    EXPECT_EQ(KVGame::getInstance()->info.guildIdStr, "Peach Garden");
    EXPECT_TRUE(GuildManager::getInstance()->getGuildInfo_applyed().empty());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "You have joined the guild Peach Garden.");
}

} // namespace
