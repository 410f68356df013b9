/*
 * Covers the tutorial guides from their XML table through the queues to the messages about them. A
 * guide is queued by its priority, chosen as the next one, and stays chosen until it is marked as
 * played or dropped. The handler takes in the list of played guides from the server, and reporting
 * a guide queues its follow-up. Table, manager and handler are singletons, so their state must be
 * cleared between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "features/home/GuidesCfg.h"
#include "features/home/GuidesInteract.h"
#include "features/home/GuidesMgr.h"
#include "support/MemoryFiles.h"
#include "support/NetCapture.h"

namespace {

// Loads one small table for all tests of the fixture. The in-memory files are local to SetUp, so
// the table has to be read completely during the init call. A failed load ends SetUp fatally, and
// the test body is then skipped.
class GuidesTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::MemoryFiles files;
        // The rows cover the separate cases: 500 and 520 share a priority, 240 names a follow-up,
        // 999 has no priority, and 600 has one complete step and one without a place.
        files.files["g.xml"] = R"(<g>
            <a index="500" priority="1"/><a index="520" priority="1"/><a index="240" priority="2" nextGuideId="260"/>
            <a index="260" priority="2"/><a index="300" priority="3"/><a index="150" priority="3"/><a index="999"/>
            <a index="600" priority="4"><s nodeTag="12" armGirlPos="left" isSwallow="no"/><s nodeTag="13"/></a></g>)";
        ASSERT_TRUE(GuidesCfg::getInstance()->initWithXMLFile(files, "g.xml"));
        GuidesInteract::getInstance();
    }
    void TearDown() override {
        GuidesInteract::destroy();
        GuidesMgr::destroy();
        GuidesCfg::destroy();
    }
    NetCapture net;
};

TEST_F(GuidesTest, QueuesByPriorityAndSkipsPlayedGuides) {
    auto* guides = GuidesMgr::getInstance();
    EXPECT_TRUE(guides->setNextGuideIndex(500));
    EXPECT_TRUE(guides->setNextGuideIndex(520));
    EXPECT_TRUE(guides->setNextGuideIndex(240));
    EXPECT_FALSE(guides->setNextGuideIndex(240)) << "already queued";
    EXPECT_FALSE(guides->setNextGuideIndex(999)) << "no priority";
    guides->addGuideIdxPlayed(500);
    // 500 is played: dropped on the way, the next priority answers; 520 stays queued for later.
    EXPECT_EQ(guides->getNextGuideIndex(), 240);
    EXPECT_EQ(guides->getNextGuideIndex(), 240) << "the chosen guide stays next until played";
    // Marking 240 as played does not queue its follow-up 260. If it did, 260 with priority 2 would
    // come before 300 with priority 3 at the end of this test.
    guides->addGuideIdxPlayed(240);
    EXPECT_EQ(guides->getNextGuideIndex(), 520);

    // 300 and path hints go to the front of their queue.
    guides->addGuideIdxPlayed(520);
    EXPECT_TRUE(guides->setNextGuideIndex(150));
    // 150 was queued first, yet 300 overtakes it within the same priority.
    EXPECT_TRUE(guides->setNextGuideIndex(300));
    EXPECT_EQ(guides->getNextGuideIndex(), 300);
}

TEST_F(GuidesTest, ADroppedGuideLeavesTheQueueAndNextUnplayed) {
    auto* guides = GuidesMgr::getInstance();
    ASSERT_TRUE(guides->setNextGuideIndex(500));
    ASSERT_TRUE(guides->setNextGuideIndex(520));
    ASSERT_EQ(guides->getNextGuideIndex(), 500);
    // Dropping has to work both for the guide already chosen and for one still in its queue.
    // Neither counts as played, otherwise 500 would be refused when it is queued again.
    guides->dropGuide(500); // the chosen one
    guides->dropGuide(520); // one still waiting
    EXPECT_EQ(guides->getNextGuideIndex(), -1);
    EXPECT_FALSE(guides->isGuidePlayed(500));
    EXPECT_TRUE(guides->setNextGuideIndex(500)) << "it can be queued again";
}

TEST_F(GuidesTest, StepsReadOnlyWithTagAndPlace) {
    const auto steps = GuidesCfg::getInstance()->getGuideInfoByIndex(600);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].nodeTag, 12);
    // The table says "no", which still reads as true.
    EXPECT_TRUE(steps[0].isSwallow) << "any value but \"false\"";
    EXPECT_EQ(steps[1].nodeTag, -1) << "a step without a place for the girl ends the guide";
    EXPECT_EQ(GuidesCfg::getInstance()->getGuideBaseInfo(7).priority, -1);
}

TEST_F(GuidesTest, PlayedListEndsTheTutorialAndReportsQueueTheNext) {
    GuideMsg info;
    info.set_type(GuideMsg::INFO);
    // The id that ends the tutorial is one entry among the played guides, not a separate field.
    // 240 is left out on purpose, so the check below shows that the flag answers for it.
    for (int id : {-1, 200, NoviceGuide::kTutorialOver})
        info.add_guideid(id);
    net.deliver(cscommon::MessageType::Guide, info);
    auto* guides = GuidesMgr::getInstance();
    EXPECT_TRUE(NoviceGuide::_guideOver);
    EXPECT_TRUE(guides->isGuidePlayed(240)) << "with the tutorial over every guide counts as played";
    // The second flag is the exception: it is not covered by the finished tutorial.
    EXPECT_FALSE(guides->isGuidePlayed(NoviceGuide::kSecondFlag));

    guides->addGuideIdxPlayed(240);
    // Sending the report is what queues the follow-up named in the table, here 260 after 240.
    GuidesInteract::getInstance()->sendGuidePlayed(240);
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].as<GuideMsg>().type(), GuideMsg::ADD);
    EXPECT_EQ(net.sent[0].as<GuideMsg>().guideid(0), 240);
    EXPECT_EQ(guides->getNextGuideIndex(), 260) << "the follow-up guide is queued";

    // The flag is static and would outlive the manager unless destroying it also reset the flag.
    GuidesMgr::destroy();
    EXPECT_FALSE(NoviceGuide::_guideOver) << "the next player starts with his own tutorial";
}

TEST_F(GuidesTest, ChestRequestsNameOnlyTheThreeChests) {
    auto* interact = GuidesInteract::getInstance();
    // 0 and 4 lie outside the three chests. A request is sent for them all the same, but with the
    // NIL type; 2 is the silver chest, and 3 below is the gold one.
    for (int box : {0, 2, 4})
        interact->sendGuideGift(box);
    interact->sendGuideGiftUse(3);
    ASSERT_EQ(net.sent.size(), 4u);
    EXPECT_EQ(net.sent[0].as<GuideMsg>().boxtype(), GuideMsg::GuideBoxType_NIL);
    EXPECT_EQ(net.sent[1].as<GuideMsg>().boxtype(), GuideMsg::SILVER_BOX);
    EXPECT_EQ(net.sent[2].as<GuideMsg>().boxtype(), GuideMsg::GuideBoxType_NIL);
    EXPECT_EQ(net.sent[3].as<GuideMsg>().type(), GuideMsg::OPEN_GUIDEBOX);
    EXPECT_EQ(net.sent[3].as<GuideMsg>().boxtype(), GuideMsg::GOLD_BOX);
}

// Runs without the fixture, so it loads its own table and destroys the singletons itself. All
// guides have priority 1, so they come out in the order in which they were queued, which is not
// the numeric order of their ids.
TEST(GuideLevels, TheGuidesOfEachLevelReachedComeInTheirOrder) {
    testsupport::MemoryFiles files;
    std::string table = "<g>";
    for (int id : {240, 280, 320, 640, 480, 661, 540, 600, 580, 560, 520, 620})
        table += "<a index=\"" + std::to_string(id) + "\" priority=\"1\"/>";
    files.files["g.xml"] = table + "</g>";
    ASSERT_TRUE(GuidesCfg::getInstance()->initWithXMLFile(files, "g.xml"));
    auto* guides = GuidesMgr::getInstance();
    // Plays the queue to its end. Each guide must be marked as played inside the loop, because the
    // chosen one is returned again until then and the loop would never finish.
    const auto drain = [guides] {
        std::vector<int> order;
        for (int id = guides->getNextGuideIndex(); id != -1; id = guides->getNextGuideIndex()) {
            order.push_back(id);
            guides->addGuideIdxPlayed(id);
        }
        return order;
    };
    userInfo().level = 1;
    guides->updateUserLevelGuide();
    EXPECT_TRUE(drain().empty());
    // Jumping from level 1 to 8 brings the guides of the levels in between as well, all in one
    // update.
    userInfo().level = 8;
    guides->updateUserLevelGuide();
    EXPECT_EQ(drain(), (std::vector<int>{240, 280, 320, 640, 480, 661, 540, 600, 580}));
    userInfo().level = 20;
    guides->updateUserLevelGuide();
    EXPECT_EQ(drain(), (std::vector<int>{560, 520, 620})) << "the played ones are not queued again";
    // The user data is global, so the level is put back for the tests that follow.
    userInfo().level = 0;
    GuidesMgr::destroy();
    GuidesCfg::destroy();
}

} // namespace
