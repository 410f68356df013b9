// The sandbox's bullet comments: pages of the starter comments and the player's own, no answer past the
// last page or above page 8, and comments that are not fit to keep are dropped.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Feature.h"
#include "sandbox/Sandbox.h"
#include "sandbox/Session.h"
#include "sandbox/World.h"

namespace {

namespace fs = std::filesystem;

class SandboxBarrage : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("kv-barrage-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "assets/config");
        std::ofstream(root / "assets/config/newRole.xml")
            << R"(<newRole level="1" copper="500" ingots="30" stamina="60"><hero id="sunCe"/></newRole>)";
        // Three comments for any stage, two of stage 10101's own.
        std::ofstream(root / "assets/config/barrageComments.xml")
            << R"(<barrage><stage key="any"><comment>A</comment><comment>B</comment><comment>C</comment></stage>)"
               R"(<stage key="10101"><comment>First!</comment><comment>Aim low</comment></stage></barrage>)";
        auto content = std::make_shared<cscommon::FolderFiles>(root / "assets", std::vector<std::string>{""});
        world = std::make_unique<sandbox::World>(root / "data", content);
        sandbox::registerAllFeatures(world->registry());
        ASSERT_EQ(world->accounts().registerAccount("tester", "secret12"), sandbox::RegisterResult::Created);
        account = world->accounts().findByUser("tester");
        world->createRole(*account, "Tester", 0);
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        session = std::make_unique<sandbox::Session>(*world, fds[0]);
        session->setAccountId(account->id);
        peer = fds[1];
    }
    void TearDown() override {
        session.reset();
        ::close(peer);
        world.reset();
        fs::remove_all(root);
    }
    // The answers to one message (none when it was left unanswered).
    std::vector<BarrageNewMsg> call(BarrageNewMsg::Type type, int stage,
                                    std::vector<std::string> texts = {}) {
        BarrageNewMsg msg;
        msg.set_type(type);
        msg.set_stage(stage);
        for (auto& t : texts)
            msg.add_barragemsg(t);
        sandbox::Context ctx(*world, *session);
        bool taken = false;
        for (const auto& handler : world->registry().handlers(cscommon::MessageType::BarrageNew))
            if ((taken = handler(ctx, msg.SerializeAsString()))) break;
        EXPECT_TRUE(taken);
        std::string buffer;
        pollfd p{peer, POLLIN, 0};
        while (::poll(&p, 1, 0) > 0) {
            char chunk[4096];
            const ssize_t got = ::read(peer, chunk, sizeof chunk);
            if (got <= 0) break;
            buffer.append(chunk, static_cast<size_t>(got));
        }
        std::vector<BarrageNewMsg> out;
        for (size_t at = 0; at + 8 <= buffer.size();) {
            std::uint32_t length = 0;
            for (int k = 0; k < 4; ++k)
                length |= static_cast<std::uint32_t>(static_cast<unsigned char>(buffer[at + 4 + k]))
                          << (8 * k);
            BarrageNewMsg reply;
            reply.ParseFromString(buffer.substr(at + 8, length));
            out.push_back(reply);
            at += 8 + length;
        }
        return out;
    }
    static std::vector<std::string> texts(const BarrageNewMsg& m) {
        return {m.barragemsg().begin(), m.barragemsg().end()};
    }

    fs::path root;
    std::unique_ptr<sandbox::World> world;
    sandbox::Account* account = nullptr;
    std::unique_ptr<sandbox::Session> session;
    int peer = -1;
};

} // namespace

TEST_F(SandboxBarrage, PagesRunOutAndStopBeingAnswered) {
    auto page0 = call(BarrageNewMsg::RequestMsg, 307020);
    ASSERT_EQ(page0.size(), 1u);
    EXPECT_EQ(page0[0].type(), BarrageNewMsg::NoticeInfo);
    EXPECT_EQ(page0[0].stage(), 30702);
    EXPECT_EQ(texts(page0[0]), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(call(BarrageNewMsg::RequestMsg, 307021).empty()); // no more comments: no answer
    auto own = call(BarrageNewMsg::RequestMsg, 101010);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(texts(own[0]), (std::vector<std::string>{"First!", "Aim low"}));
}

TEST_F(SandboxBarrage, OwnCommentsJoinTheStageAndBadOnesAreDropped) {
    for (const char* bad : {"", "   ", "This is far too long for it", "line\nbreak", "\xff\xfe"})
        EXPECT_TRUE(call(BarrageNewMsg::sendBarragemsg, 30702, {bad}).empty()) << bad;
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(call(BarrageNewMsg::sendBarragemsg, 30702, {"Go " + std::to_string(i)}).empty());
    EXPECT_TRUE(call(BarrageNewMsg::sendBarragemsg, 30702, {"赤壁之战"}).empty());
    // Pages of six: the three starters and the first three own, then the other two.
    auto page0 = call(BarrageNewMsg::RequestMsg, 307020);
    ASSERT_EQ(page0.size(), 1u);
    EXPECT_EQ(texts(page0[0]), (std::vector<std::string>{"A", "B", "C", "Go 0", "Go 1", "Go 2"}));
    auto page1 = call(BarrageNewMsg::RequestMsg, 307021);
    ASSERT_EQ(page1.size(), 1u);
    EXPECT_EQ(texts(page1[0]), (std::vector<std::string>{"Go 3", "赤壁之战"}));
    EXPECT_TRUE(call(BarrageNewMsg::RequestMsg, 307022).empty());
    // Page 9 is never answered, whatever there is.
    for (int i = 0; i < 60; ++i)
        call(BarrageNewMsg::sendBarragemsg, 30702, {"x" + std::to_string(i)});
    EXPECT_EQ(call(BarrageNewMsg::RequestMsg, 307028).size(), 1u);
    EXPECT_TRUE(call(BarrageNewMsg::RequestMsg, 307029).empty());
    EXPECT_TRUE(call(BarrageNewMsg::RequestMsg, -5).empty());
}
