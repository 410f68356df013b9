// Bullet comments: lanes and flight times, the page-by-page fetch, writing a comment with its pause and
// cooldown, and hiding them, on the real client with the wire captured.
#include "HudFixture.h"

#include "battle/hud/barrage/Barrage.h"
#include "battle/hud/barrage/BarrageMgr.h"
#include "battle/stats/PveBattleStatistics.h"
#include "core/ChineseCfg.h"
#include "core/MyUserDefault.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/stage/TollgateInfo.h"
#include "data/stage/TollgateManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "support/NetCapture.h"

#include <algorithm>
#include <set>

TEST(BarrageRules, LanesAndFlightTimes) {
    struct Case {
        int lane;
        float y;
    };
    // At a screen height of 1280 lane 0 lies at 180 and the others fit steps of 50: lane 21 gives
    // 180 + 21 x 50 = 1230.
    for (Case c : {Case{0, 180}, Case{1, 230}, Case{21, 1230}})
        EXPECT_FLOAT_EQ(Barrage::laneY(c.lane, 1280), c.y);
    EXPECT_FLOAT_EQ(Barrage::laneY(21, 640), 615); // scaled with the screen
    // A label as wide as the screen flies for 6 s at the quickest and 14.1 s at the slowest.
    EXPECT_FLOAT_EQ(Barrage::flightSeconds(720, 720, 0), 6.0f);
    EXPECT_NEAR(Barrage::flightSeconds(720, 720, 9), 14.1f, 1e-4);
}

namespace {

std::set<int> all22() {
    std::set<int> lanes;
    for (int i = 0; i < Barrage::kLanes; ++i)
        lanes.insert(i);
    return lanes;
}

// The comments of stage 3-7, scene 2, in a chapter stage.
class BarrageTest : public HudTest {
protected:
    // Has to run before open(), so that the comments find a chapter stage with a known scene.
    void SetUp() override {
        HudTest::SetUp();
        auto* pve = PveBattleStatistics::getInstance();
        pve->setPveChapterType(PveChapterType::Chapter);
        pve->setCurMissionIdx(3, 7);
        auto stage = TollgateInfo::create();
        // Counted from zero: index 1 is scene 2, so the stage number in the messages is 3 x 10000
        // + 7 x 100 + 2 = 30702.
        stage->curSceneIndex = 1;
        TollgateManager::getInstance()->addTollgateInfo(3, 7, std::move(stage));
        MyUserDefault::getInstance()->setBoolForkey("isVisibleBarrage", true);
    }
    // Null when creation fails, so callers assert on the result first. By the time it returns, a
    // chapter stage has sent the request for its first page, so one BarrageNew frame is already
    // captured.
    eng::Ptr<Barrage> open() {
        auto barrage = Barrage::create();
        if (!barrage) return nullptr;
        scene()->addChild(barrage, kAboveEverything);
        barrage->startAction();
        runtime->step(1);
        return barrage;
    }
    // Page requests and written comments share this message type, so both come back here in the
    // order sent; type() tells them apart.
    std::vector<BarrageNewMsg> sentBarrage() const {
        std::vector<BarrageNewMsg> out;
        for (const auto& f : net.sent)
            if (f.type == cscommon::MessageType::BarrageNew) out.push_back(f.as<BarrageNewMsg>());
        return out;
    }
    // Plays the server's page of comments. Its stage is the plain 30702, without the page digit a
    // request carries, and the message is handled during deliver: the labels exist before another
    // frame runs.
    void answer(std::vector<std::string> texts) {
        BarrageNewMsg msg;
        msg.set_type(BarrageNewMsg::NoticeInfo);
        msg.set_stage(30702);
        for (auto& t : texts)
            msg.add_barragemsg(t);
        net.deliver(cscommon::MessageType::BarrageNew, msg);
    }
    NetCapture net;
};

} // namespace

TEST_F(BarrageTest, LanesTakenWhileFewWereFreeSitOutOneRefill) {
    auto barrage = open();
    ASSERT_TRUE(barrage);
    std::vector<int> first;
    for (int i = 0; i < Barrage::kLanes; ++i)
        first.push_back(barrage->takeLane());
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), all22());
    // Drawn while at most five lanes were left free. They are missing from the next refill, which
    // so holds 22 - 5 = 17 lanes and is used up by 17 draws.
    const std::set<int> lastFive(first.end() - 5, first.end());
    std::set<int> second;
    for (int i = 0; i < Barrage::kLanes - 5; ++i)
        second.insert(barrage->takeLane());
    std::set<int> expected = all22();
    for (int lane : lastFive)
        expected.erase(lane);
    EXPECT_EQ(second, expected);
    // One refill later they are back.
    const int third = barrage->takeLane();
    (void)third;
    std::set<int> thirdRound{third};
    // Sixteen more draws and the one above make 17, a whole refill, so the five must turn up
    // whatever the order of the draws.
    for (int i = 0; i < 16; ++i)
        thirdRound.insert(barrage->takeLane());
    for (int lane : lastFive)
        EXPECT_TRUE(thirdRound.count(lane)) << lane;
}

TEST_F(BarrageTest, PagesAreFetchedOneAfterAnotherAndCommentsFly) {
    auto barrage = open();
    ASSERT_TRUE(barrage);
    auto requests = sentBarrage();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].type(), BarrageNewMsg::RequestMsg);
    // The stage number with the page as a further last digit: 30702 x 10 + 0, then 307021 and
    // 307022 below.
    EXPECT_EQ(requests[0].stage(), 307020);

    answer({"Aim for the horse!", "Nice shot!", "Charge!"});
    auto* panel = barrage->getRoot()->findDescendant("Panel_2");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getChildren().size(), 3u);
    // The runtime steps 40 frames a second, so half a second is 20 frames: 19 fall just short of
    // it and two more pass it.
    runtime->step(19);
    EXPECT_EQ(sentBarrage().size(), 1u); // half a second after the answer, not before
    runtime->step(2);
    requests = sentBarrage();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].stage(), 307021);
    // An empty page still moves on.
    answer({});
    runtime->step(21);
    requests = sentBarrage();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].stage(), 307022);
    shot("comments-flying-start");
    // Every comment has flown across and gone after the longest delay and flight.
    runtime->step(40 * 60);
    EXPECT_TRUE(panel->getChildren().empty());
}

TEST_F(BarrageTest, WritingPausesTheBattleSendsOnceAndCoolsDown) {
    auto barrage = open();
    ASSERT_TRUE(barrage);
    EventCounter pauses({DataChange::BattlePauseToggle});
    eng::Node* root = barrage->getRoot();
    tapNode(root->findDescendant("Button_8"));
    EXPECT_TRUE(barrage->isInputOpen());
    EXPECT_EQ(pauses.count(DataChange::BattlePauseToggle), 1);
    runtime->type("Hello there, general!"); // longer than 15 characters: cut
    auto* field = dynamic_cast<eng::TextField*>(root->findDescendant("TextField_3"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getString(), "Hello there, ge");
    shot("comment-input");
    tapNode(root->findDescendant("Image_2_3"));
    EXPECT_FALSE(barrage->isInputOpen());
    EXPECT_EQ(pauses.count(DataChange::BattlePauseToggle), 2); // paused and resumed, once each
    // Index 0 is the page request from open() and index 1 the comment. No second page was asked
    // for, as no answer to the first was delivered.
    auto sent = sentBarrage();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].type(), BarrageNewMsg::sendBarragemsg);
    EXPECT_EQ(sent[1].stage(), 30702);
    ASSERT_EQ(sent[1].barragemsg_size(), 1);
    EXPECT_EQ(sent[1].barragemsg(0), "Hello there, ge");
    EXPECT_TRUE(field->getString().empty());
    EXPECT_TRUE(barrage->isCooling());
    runtime->step(10);
    shot("comment-own");

    auto* countdown = dynamic_cast<eng::Text*>(root->findDescendant("Text_2_2_1"));
    auto* send = dynamic_cast<eng::Button*>(root->findDescendant("Button_2_2"));
    ASSERT_TRUE(countdown && send);
    EXPECT_EQ(countdown->getString(), "10");
    EXPECT_FALSE(send->isEnabled());
    runtime->step(30); // a second after the send
    std::vector<std::string> shown{countdown->getString()};
    for (int tick = 0; tick < 8; ++tick) {
        runtime->step(40);
        shown.push_back(countdown->getString());
    }
    // Sampled once a second, starting one second after the send: 8 at 1 s, 1 at 8 s, the ready
    // text at 9 s. The label went from 10 to 8 before the first sample, so the list has no 9.
    EXPECT_EQ(shown, (std::vector<std::string>{"8", "7", "6", "5", "4", "3", "2", "1",
                                               ChineseCfg::getInstance()->getChinese(Barrage::kTextReady)}));
    EXPECT_TRUE(send->isEnabled());
    EXPECT_FALSE(barrage->isCooling());

    // The same text again is dropped and the field emptied; nothing goes out.
    tapNode(root->findDescendant("Button_8"));
    // The cooldown is over by now, so it is the repeated text that holds this one back.
    runtime->type("Hello there, ge");
    tapNode(root->findDescendant("Image_2_3"));
    EXPECT_EQ(sentBarrage().size(), 2u);
    EXPECT_TRUE(field->getString().empty());

    // Tapping the shade closes the input without sending.
    tapNode(root->findDescendant("Button_8"));
    runtime->type("Never sent");
    runtime->tap({100, 200});
    runtime->step(1);
    EXPECT_FALSE(barrage->isInputOpen());
    EXPECT_EQ(sentBarrage().size(), 2u);
    // Three openings of the input, each with one toggle to pause and one to resume, whether it
    // ended in a send, a dropped repeat or a tap on the shade.
    EXPECT_EQ(pauses.count(DataChange::BattlePauseToggle), 6);
}

TEST_F(BarrageTest, AutoFightDoesNotPauseAndHiddenCommentsStayHidden) {
    auto barrage = open();
    ASSERT_TRUE(barrage);
    EventCounter pauses({DataChange::BattlePauseToggle});
    int inputPauses = 0;
    // Two ways to pause are watched, the toggle event and the hook; with the own hero on auto
    // fight, opening and closing the input may use neither.
    barrage->setHooks(
        {.ownHeroAutoFights = [] { return true; }, .pauseForInput = [&](bool) { ++inputPauses; }});
    eng::Node* root = barrage->getRoot();
    tapNode(root->findDescendant("Button_8"));
    tapNode(root->findDescendant("Image_2_3"));
    EXPECT_EQ(pauses.count(DataChange::BattlePauseToggle), 0);
    EXPECT_EQ(inputPauses, 0);

    tapNode(root->findDescendant("Button_7"));
    EXPECT_FALSE(root->findDescendant("Panel_2")->isVisible());
    // The default passed is true, so false can only come from the stored setting.
    EXPECT_FALSE(MyUserDefault::getInstance()->getBoolForKey("isVisibleBarrage", true));
    barrage->removeFromParent();
    // The new instance has to take the hidden state from that setting, as nothing was tapped on
    // it.
    auto next = open();
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->getRoot()->findDescendant("Panel_2")->isVisible());
}

TEST_F(BarrageTest, OutsideChapterStagesOnlyTheModeSwitchShows) {
    // Replaces the chapter type from SetUp. It must come before open(), which would otherwise
    // request a page and show the comment controls.
    PveBattleStatistics::getInstance()->setPveChapterType(PveChapterType::BloodBattle);
    auto barrage = open();
    ASSERT_TRUE(barrage);
    eng::Node* root = barrage->getRoot();
    for (const char* hidden : {"Button_7", "Button_8", "Image_2"})
        EXPECT_FALSE(root->findDescendant(hidden)->isVisible()) << hidden;
    EXPECT_TRUE(root->findDescendant("Button_7_0")->isVisible());
    EXPECT_TRUE(sentBarrage().empty());
}
