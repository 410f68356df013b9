/*
 * Checks the homage feature from both ends: replies delivered through NetCapture must reach
 * visitManager and post an event, and requests made on visitDataInteract must leave as the right
 * message. The interact object does the translating and visitManager holds the hero and the
 * countdown. A last test asks the sandbox server what a new player starts with.
 */
#include <gtest/gtest.h>

#include "cscommon/proto/CSMessage.pb.h"
#include "features/heroes/homage/visitDataInteract.h"
#include "features/heroes/homage/visitManager.h"
#include "support/NetCapture.h"
#include "support/SandboxPlayer.h"

namespace {

using cscommon::MessageType;

class HomageTest : public ::testing::Test {
protected:
    // NetCapture is a member and so already exists when init() runs here.
    void SetUp() override { ASSERT_TRUE(visitDataInteract::getInstance()->init()); }
    void TearDown() override {
        visitDataInteract::destroy();
        visitManager::destroy();
    }
    static CanBaiMsg reply(CanBaiMsg::Type type, const std::string& hero, int seconds) {
        CanBaiMsg msg;
        msg.set_type(type);
        msg.set_heroid(hero);
        msg.set_begintime(seconds);
        return msg;
    }
    NetCapture net;
};

TEST_F(HomageTest, StateAndCollectionRepliesReplaceTheHeroAndTheCountdown) {
    auto* state = visitManager::getInstance();
    EventCounter events{DataChange::HomageReceived};
    struct Case {
        CanBaiMsg::Type type;
        std::string hero;
        int seconds;
        std::string storedHero;
        bool ready;
        int posts;
    };
    // The rows build on each other, since state and event count carry over. A countdown of 3661
    // seconds is not ready and 0 is. An empty hero id is stored as "0", the mark for nobody. The
    // CHANGE_HERO reply alters nothing and posts nothing, so the count stays at 3.
    for (const Case& c : {Case{CanBaiMsg::INFO, "guanYu", 3661, "guanYu", false, 1},
                          Case{CanBaiMsg::GAIN_SOUL, "guanYu", 0, "guanYu", true, 2},
                          Case{CanBaiMsg::INFO, "", 0, "0", true, 3},
                          Case{CanBaiMsg::CHANGE_HERO, "zhangFei", 50, "0", true, 3}}) {
        net.deliver(MessageType::CanBai, reply(c.type, c.hero, c.seconds));
        EXPECT_EQ(state->getHeroId(), c.storedHero) << c.hero;
        EXPECT_EQ(state->isRev(), c.ready) << c.hero;
        EXPECT_EQ(events.count(DataChange::HomageReceived), c.posts) << c.hero;
    }
    EXPECT_FALSE(state->hasHero());
}

TEST_F(HomageTest, RequestsNameTheHero) {
    auto* homage = visitDataInteract::getInstance();
    homage->sendGetInfo();
    homage->sendId("maChao");
    homage->sendGetSoulStone("maChao");
    ASSERT_EQ(net.sent.size(), 3u);
    const CanBaiMsg::Type types[] = {CanBaiMsg::INFO, CanBaiMsg::CHANGE_HERO, CanBaiMsg::GAIN_SOUL};
    for (int i = 0; i < 3; ++i) {
        const auto sent = net.sent[i].as<CanBaiMsg>();
        EXPECT_EQ(net.sent[i].type, MessageType::CanBai);
        EXPECT_EQ(sent.type(), types[i]);
        // The INFO request goes out without a hero; the two others carry the id they were given.
        EXPECT_EQ(sent.heroid(), i == 0 ? "" : "maChao");
    }
}

TEST(HomageSandbox, ANewLordHasChosenNobody) {
    SandboxWorld world;
    ASSERT_TRUE(world.started);
    SandboxPlayer player(world, "pilgrim", "Pilgrim");
    ASSERT_TRUE(player.ok);
    CanBaiMsg ask;
    ask.set_type(CanBaiMsg::INFO);
    const auto state = player.ask(MessageType::CanBai, ask);
    // The server itself sends "0" for no hero, the same value the client stores for an empty id.
    EXPECT_EQ(state.heroid(), "0");
    EXPECT_EQ(state.begintime(), 0);
}

} // namespace
