// The tutorial's road as the sandbox keeps it: a lord whose file asks for it starts with nothing played,
// the played guides come back with every report, and the last town guide ends the tutorial.
#include <gtest/gtest.h>

#include <fstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;

class SandboxGuideRoad : public sandboxtest::SandboxSession {
protected:
    SandboxGuideRoad() : SandboxSession("kv-guide") {}
    void prepareAssets(const fs::path& assets) override {
        std::ofstream(assets / "config/newRole.xml") << R"(<newRole level="1"/>)";
    }
    std::vector<int> played(const std::vector<sandboxtest::SentFrame>& frames) {
        EXPECT_EQ(frames.size(), 1u);
        if (frames.empty()) return {};
        const GuideMsg reply = frames[0].as<GuideMsg>();
        return {reply.guideid().begin(), reply.guideid().end()};
    }
    std::vector<int> report(int id) {
        GuideMsg msg;
        msg.set_type(GuideMsg::ADD);
        msg.add_guideid(id);
        return played(call(MessageType::Guide, msg));
    }
    std::vector<int> info() {
        GuideMsg msg;
        msg.set_type(GuideMsg::INFO);
        return played(call(MessageType::Guide, msg));
    }
};

TEST_F(SandboxGuideRoad, ANewLordSkipsTheTutorialUnlessHisFileAsksForTheRoad) {
    EXPECT_EQ(info(), std::vector<int>{99999});

    account->setInt("guide", "road", 1);
    world->createRole(*account, "Novice", 0);
    EXPECT_EQ(info(), std::vector<int>{});
    EXPECT_EQ(report(200), std::vector<int>{200});
    EXPECT_EQ(report(200), std::vector<int>{200}) << "a guide is kept once";
    EXPECT_EQ(report(99999), std::vector<int>{200}) << "only the server ends the tutorial";
    EXPECT_EQ(report(520), (std::vector<int>{200, 520}));
    EXPECT_EQ(report(620), (std::vector<int>{200, 520, 620, 99999})) << "the last town guide ends the road";
    EXPECT_EQ(info(), (std::vector<int>{200, 520, 620, 99999}));
}

TEST_F(SandboxGuideRoad, AWorldThatLeadsNewLordsStartsEveryNewRoleOnTheRoad) {
    world->setTutorialForNewLords(true);
    world->createRole(*account, "Novice", 0);
    EXPECT_EQ(info(), std::vector<int>{});
    EXPECT_EQ(report(620), (std::vector<int>{620, 99999}));
}

} // namespace
