/*
 * Checks the training ground's store against the server's reports, the request that starts a
 * training, and the rule that turns time into experience. A report goes from NetCapture through
 * LGCDataInteract into LGCDataManager, which also looks the hero up among the player's own. The
 * fixture therefore creates both singletons and clears the heroes afterwards. The last test asks a
 * sandbox world for a new player's positions.
 */
#include <gtest/gtest.h>

#include "cscommon/proto/CSMessage.pb.h"
#include "data/GoodsBaseData.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "features/explore/training/LGCDataInteract.h"
#include "features/explore/training/LGCDataManager.h"
#include "support/NetCapture.h"
#include "support/SandboxPlayer.h"
#include "support/StarterTables.h"

namespace {

using cscommon::MessageType;

class TrainingGroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(startertables::load());
        ASSERT_NE(LGCDataInteract::create(), nullptr);
        ASSERT_NE(LGCDataManager::create(), nullptr);
    }
    // Runs in the reverse order of SetUp, and the shared heroes are emptied because one test adds
    // its own.
    void TearDown() override {
        LGCDataManager::destroy();
        LGCDataInteract::destroy();
        wuJiangManager().cleanup();
        startertables::unload();
    }
    // Each tuple is position, hero uid, time used, total time and whether the position is open; a
    // hero uid of -1 stands for nobody.
    static FastfightingMsg info(std::initializer_list<std::tuple<int, int, int, int, bool>> positions,
                                int resets) {
        FastfightingMsg msg;
        msg.set_type(FastfightingMsg::INFO);
        msg.set_resettimes(resets);
        for (auto [idx, hero, used, total, open] : positions) {
            auto* entry = msg.add_info();
            entry->set_idx(idx);
            entry->set_herouid(hero);
            entry->set_usedtime(used);
            entry->set_totaltime(total);
            entry->set_isopened(open);
        }
        return msg;
    }
    NetCapture net;
};

TEST_F(TrainingGroundTest, PositionsFollowTheServersReport) {
    auto* store = LGCDataManager::getInstance();
    // Before any report positions count as closed, and one the store does not know, such as 99,
    // answers -1.
    EXPECT_FALSE(store->isPosOpen(1));
    EXPECT_EQ(store->getHeroUid(99), -1);
    auto hero = std::make_unique<WuJiangInfo>();
    hero->uid = 5;
    hero->exp = 340;
    wuJiangManager().addWuJiang(std::move(hero));

    EventCounter events{DataChange::TrainingGroundReceived};
    // Three kinds of entry at once: position 1 has run its full 600, position 2 is closed and
    // names hero 9, whom the player does not own, and 99 is unknown to the store and must not
    // upset the others.
    net.deliver(MessageType::Fastfighting,
                info({{1, 5, 600, 600, true}, {2, 9, 10, 600, false}, {99, 5, 1, 1, true}}, 3));
    EXPECT_TRUE(store->isEnd(1)); // run as long as it lasts
    EXPECT_TRUE(store->isHeroFastFighting(5));
    EXPECT_FALSE(store->isHeroFastFighting(9)); // its position is not open
    EXPECT_TRUE(store->isHeroInPos(2));         // a hero not owned still fills the position
    // The starting experience is read from the player's own hero. Hero 9 is not owned, so nothing
    // can be recorded, while hero 5 gives his 340.
    EXPECT_EQ(store->getPosStateAndExp(2)->isRecorded, false);
    EXPECT_EQ(store->getPosStateAndExp(1)->startExp, 340);
    EXPECT_EQ(store->getResetTimes(), 3);

    net.deliver(MessageType::Fastfighting, info({}, 8)); // nothing listed: nothing changes, still posted
    // The 8 that came with the empty list was not taken over.
    EXPECT_EQ(store->getResetTimes(), 3);
    // Nobody in position 1 any more: the position is marked cleared and may record a starting
    // experience again for the next hero.
    net.deliver(MessageType::Fastfighting, info({{1, -1, 0, 0, true}}, 3));
    EXPECT_TRUE(store->getPosStateAndExp(1)->isCleared);
    EXPECT_TRUE(store->getPosStateAndExp(1)->canRecord);
    EXPECT_EQ(events.count(DataChange::TrainingGroundReceived), 3);

    FastfightingMsg begun; // only the positions' state is acted on
    begun.set_type(FastfightingMsg::BEGIN);
    net.deliver(MessageType::Fastfighting, begun);
    EXPECT_EQ(events.count(DataChange::TrainingGroundReceived), 3);
}

TEST_F(TrainingGroundTest, PillsAndTheExperienceRule) {
    // The pills go in as 30, 10, 20 and leave ordered by uid. The one with count 0 is sent too, so
    // the receiver sees three entries.
    LGCDataInteract::getInstance()->sendBegin(2, 5, {{30, 1}, {10, 0}, {20, 4}});
    ASSERT_EQ(net.sent.size(), 1u);
    const auto begin = net.sent[0].as<FastfightingMsg>();
    ASSERT_EQ(begin.usegoods_size(), 3);
    EXPECT_EQ(begin.usegoods(0).goodsuid(), 10);
    EXPECT_EQ(begin.usegoods(0).num(), 0);
    EXPECT_EQ(begin.usegoods(2).goodsuid(), 30);
    EXPECT_EQ(begin.herouid(), 5);
    // The gain is read from the table, so the test holds when the table's numbers change. 1199
    // pays one unit and 599 none, as a unit that is not complete earns nothing.
    const int perUnit = GoodsBaseData::getInstance()->getLianGongGainAndCost(1)->exp;
    EXPECT_EQ(LGCDataManager::calculateExpGain(1199, 1), perUnit);
    EXPECT_EQ(LGCDataManager::calculateExpGain(599, 1), 0);
    // 777 stands for a level without a gain: even a long time gives 0.
    EXPECT_EQ(LGCDataManager::calculateExpGain(6000, 777), 0);
}

TEST(TrainingGroundSandbox, ANewLordSeesThePositionsOfTheTable) {
    SandboxWorld world;
    ASSERT_TRUE(world.started);
    SandboxPlayer player(world, "trainer", "Trainer");
    ASSERT_TRUE(player.ok);
    FastfightingMsg ask;
    ask.set_type(FastfightingMsg::INFO);
    const auto reply = player.ask(MessageType::Fastfighting, ask);
    // Stops here if the list is empty, since the loop below would then pass without checking
    // anything.
    ASSERT_GE(reply.info_size(), 1);
    for (const auto& position : reply.info())
        EXPECT_EQ(position.herouid(), -1);
}

} // namespace
