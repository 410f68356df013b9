/*
 * Takes ReconnectManager through lost connections, with the screen replaced by two hooks that
 * record boxes and waits, and the network by NetCapture. A test reports a loss, polls until a box
 * is recorded, and presses a button by calling the stored callback, which sends the login. The
 * delivered login reply then lets the manager carry on according to the stored
 * UserStateDuringGame, so that state has to be set before the step that reads it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "battle/net/PvpBattleInteract.h"
#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/bandit/CardJFBattle.h"
#include "core/MyUserDefault.h"
#include "core/Singleton.h"
#include "core/WritablePath.h"
#include "core/login/ReconnectManager.h"
#include "core/login/ServerConfig.h"
#include "core/login/UserDataInteract.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "features/pve/CardJFDataInteract.h"
#include "support/NetCapture.h"

namespace {

// One recorded prompt: its tip and what its two buttons would do. An empty cancel means that the
// box was opened without that choice.
struct Box {
    int tip;
    ReconnectUi::Callback ensure;
    ReconnectUi::Callback cancel;
};

class Reconnect : public ::testing::Test {
protected:
    void SetUp() override {
        // The name holds only the process id: the tests of one process run one after another, and
        // each removes the folder at its end.
        dir = std::filesystem::temp_directory_path() / ("kv-reconnect-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        core::setWritablePath(dir);
        reconnectUi().box = [this](int tip, ReconnectUi::Callback ensure, ReconnectUi::Callback cancel) {
            boxes.push_back({tip, std::move(ensure), std::move(cancel)});
        };
        // Only the success event is kept. The failure event, the callback and the time limit are
        // dropped, so no wait runs out by itself and a test has to call the time-out's handler.
        reconnectUi().wait = [this](DataChange success, DataChange, ReconnectUi::Callback, unsigned) {
            waits.push_back(success);
        };
        UserDataInteract::create();
        manager = ReconnectManager::create();
        // A loss is acted on only in the game, so this is the state the tests start from.
        userInfo().setUserState(cscommon::UserStateInGame);
    }
    void TearDown() override {
        ReconnectManager::destroy();
        // Destroyed for every test, though only the arena test creates it.
        PvpBattleInteract::destroy();
        CardJFDataInteract::destroy();
        UserDataInteract::destroy();
        ServerConfig::destroy();
        MyUserDefault::destroyInstance();
        // The hooks hold a pointer to this fixture and must not outlive it.
        reconnectUi() = {};
        userInfo().setUserState(cscommon::UserStateInitial);
        core::setWritablePath(".");
        std::filesystem::remove_all(dir);
    }
    // Hands over a whole poll period, so a single call is enough to make the check due.
    void poll() { manager->checkUserState(ReconnectManager::kPollSeconds); }

    NetCapture net;
    ReconnectManager* manager = nullptr;
    std::vector<Box> boxes;
    std::vector<DataChange> waits;
    std::filesystem::path dir;
};

TEST_F(Reconnect, OneBoxPerLossAndNoneOutsideTheGame) {
    userInfo().setUserState(cscommon::UserStateOffline);
    manager->onOffline();
    poll();
    EXPECT_TRUE(boxes.empty());
    userInfo().setUserState(cscommon::UserStateInGame);
    // Two reports and two polls must still give one box.
    manager->onOffline();
    manager->onOffline();
    poll();
    poll();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].tip, ReconnectManager::kTipReconnect);
}

TEST_F(Reconnect, RefusedReLoginOffersARetryAndTheAccountHandlerStaysOut) {
    EventCounter events({DataChange::LoginFailed, DataChange::LoginComplete});
    // This stored state decides what is loaded again after the login: here the role info.
    ReconnectManager::setUserStateDuringGame(UserStateDuringGame::RoleInfo2);
    manager->onOffline();
    poll();
    ASSERT_EQ(boxes.size(), 1u);
    // Pressing the button sends the login and starts a wait for its completion.
    boxes[0].ensure();
    ASSERT_FALSE(net.sent.empty());
    EXPECT_EQ(net.sent.back().as<LoginMsg>().type(), LoginMsg_Type_LOGIN);
    EXPECT_EQ(waits.back(), DataChange::LoginComplete);

    LoginMsg busy;
    // Whatever the variable's name says, the reply is HAS_LOGINED, a refusal that leads to the
    // retry box.
    busy.set_type(LoginMsg_Type_HAS_LOGINED);
    net.deliver(cscommon::MessageType::Login, busy);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].tip, ReconnectManager::kTipRetry);
    EXPECT_EQ(events.count(DataChange::LoginFailed), 1); // the manager's only
    // While re-logging in, the role record is not the account handler's either.
    EXPECT_TRUE(manager->isActiveRecv());

    // The retry sends a login of its own; clearing the list afterwards leaves only what the OK
    // reply sets off.
    boxes[1].ensure();
    net.sent.clear();
    net.deliver(cscommon::MessageType::Login, LoginMsg()); // OK
    EXPECT_FALSE(manager->isActiveRecv());
    EXPECT_EQ(userInfo().getUserState(), cscommon::UserStateInGame);
    EXPECT_EQ(events.count(DataChange::LoginComplete), 1);
    EXPECT_EQ(manager->getReconnectType(), ReconnectType::RoleInfo);
    ASSERT_FALSE(net.sent.empty());
    EXPECT_EQ(net.sent.back().type, cscommon::MessageType::Role); // the role-info re-sync
    EXPECT_EQ(waits.back(), DataChange::ReconnectRoleReloaded);
}

TEST_F(Reconnect, ALossDuringAPveBattleWaitsForItsOutcome) {
    ReconnectManager::setUserStateDuringGame(UserStateDuringGame::PveFighting);
    // The loss is reported once. While the fight is on, polls open no box, but the loss is not
    // forgotten: when the state changes to PveResultSent, the next poll opens it without a second
    // report.
    manager->onOffline();
    poll();
    poll();
    EXPECT_TRUE(boxes.empty());
    ReconnectManager::setUserStateDuringGame(UserStateDuringGame::PveResultSent);
    poll();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].tip, ReconnectManager::kTipReconnect);
}

TEST_F(Reconnect, AResyncTimeOutReadsTheStoredStateAgain) {
    ReconnectManager::setUserStateDuringGame(UserStateDuringGame::PvpOver);
    // No poll is needed here: the handler opens the box at once, chosen by the stored PvpOver
    // state, and it offers no cancel.
    manager->onSynchronousFail();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].tip, ReconnectManager::kTipPvpOver);
    EXPECT_FALSE(boxes[0].cancel);
}

TEST_F(Reconnect, AnArenaBattleLostWithItsSceneIsOfferedAgainOrGivenUp) {
    PvpBattleInteract::create();
    ReconnectManager::setUserStateDuringGame(UserStateDuringGame::PvpFighting);
    // Picks out the arena messages, so other frames sent after the login do not disturb the
    // comparison.
    const auto pvpSent = [this] {
        std::vector<PvpBattleMsg::Type> types;
        for (const auto& frame : net.sent)
            if (frame.type == cscommon::MessageType::PvpBattle)
                types.push_back(frame.as<PvpBattleMsg>().type());
        return types;
    };
    // Giving up comes last because it leaves the stored state at PvpOver, while the offer depends
    // on PvpFighting.
    for (const bool again : {true, false}) {
        manager->reconnect(true);
        poll();
        ASSERT_FALSE(boxes.empty());
        // Boxes pile up over both rounds, so the newest one is meant, not a fixed index.
        boxes.back().ensure(); // reconnect
        net.sent.clear();
        net.deliver(cscommon::MessageType::Login, LoginMsg()); // OK; no battle scene is left
        ASSERT_FALSE(boxes.empty());
        ASSERT_EQ(boxes.back().tip, ReconnectManager::kTipPvpReCreate);
        if (again) {
            boxes.back().ensure();
            EXPECT_EQ(pvpSent(), std::vector<PvpBattleMsg::Type>{PvpBattleMsg::BEGIN});
            EXPECT_EQ(waits.back(), DataChange::PvpBattleBegan);
            EXPECT_EQ(manager->getReconnectType(), ReconnectType::PvpReCreate);
        } else {
            // Cancelling is not silent: the server is told of the escape, and the end of the
            // battle is waited for.
            boxes.back().cancel();
            EXPECT_EQ(pvpSent(), std::vector<PvpBattleMsg::Type>{PvpBattleMsg::ESCAPE});
            EXPECT_EQ(waits.back(), DataChange::PvpBattleEnded);
            EXPECT_EQ(ReconnectManager::getUserStateDuringGame(), UserStateDuringGame::PvpOver);
        }
    }
}

} // namespace

// A bandit lair's result waits for its answer as the campaign's does: after a reconnect it is the lair's
// end that goes again, as it was sent, never a campaign stage's; once answered, nothing is sent again.
TEST_F(Reconnect, ALairsResultIsSentAgainAsTheLairsOwnEnd) {
    PveBattleStatistics::getInstance()->setPveChapterType(PveChapterType::BanditSuppression);
    ReconnectManager::setUserStateDuringGame(UserStateDuringGame::BanditChapter);
    // What went out for the battles (the chat's join after a reconnect aside).
    const auto battleFrames = [this] {
        std::vector<NetCapture::Frame> frames;
        for (const auto& frame : net.sent)
            if (frame.type == cscommon::MessageType::CardJiaofei || frame.type == cscommon::MessageType::Pve)
                frames.push_back(frame);
        return frames;
    };
    // The lists are cleared between the button and the reply, so the login's own frame and wait
    // are gone and what remains was caused by the OK. A failed assertion in here leaves only the
    // lambda, not the test.
    const auto relogin = [this] {
        manager->reconnect(true);
        poll();
        ASSERT_FALSE(boxes.empty());
        boxes.back().ensure();
        net.sent.clear();
        waits.clear();
        net.deliver(cscommon::MessageType::Login, LoginMsg()); // OK
    };
    // Lair 205, difficulty 3, won: level code (205 mod 200) x 10 + 10, difficulty 3 - 1.
    cardjf::sendResult(205, 3, true);
    // Sending the result also moves the stored state on from BanditChapter.
    EXPECT_EQ(ReconnectManager::getUserStateDuringGame(), UserStateDuringGame::PveResultSent);
    ASSERT_EQ(battleFrames().size(), 1u);
    // A copy is needed: the vector it comes from is a temporary, and the next re-login clears the
    // captured frames.
    const NetCapture::Frame sentEnd = battleFrames()[0];
    EXPECT_EQ(sentEnd.type, cscommon::MessageType::CardJiaofei);
    const auto end = sentEnd.as<Card_JiaofeiMsg>();
    EXPECT_EQ(end.type(), Card_JiaofeiMsg::END);
    EXPECT_EQ(end.copylevel(), 60);
    EXPECT_EQ(end.hardtype(), 2);
    EXPECT_EQ(end.fight_result(), Card_JiaofeiMsg::WIN);

    relogin();
    ASSERT_EQ(battleFrames().size(), 1u);
    EXPECT_EQ(battleFrames()[0].type, cscommon::MessageType::CardJiaofei);
    // The payload must match byte for byte, so level, difficulty and outcome are those of the
    // first sending.
    EXPECT_EQ(battleFrames()[0].payload, sentEnd.payload);
    EXPECT_EQ(waits, std::vector<DataChange>{DataChange::CardBanditEnded});

    // The type alone marks the result as answered. The second re-login must then send no battle
    // frame and start no wait.
    Card_JiaofeiMsg answer;
    answer.set_type(Card_JiaofeiMsg::END);
    net.deliver(cscommon::MessageType::CardJiaofei, answer);
    relogin();
    EXPECT_TRUE(battleFrames().empty());
    EXPECT_TRUE(waits.empty());
    // The statistics object is shared by the whole process and TearDown does not reset it, so the
    // chapter type is put back here.
    PveBattleStatistics::getInstance()->setPveChapterType(PveChapterType::None);
}
