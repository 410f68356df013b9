#pragma once
// A sandbox world over the campaign's real starter tables, one logged-in account, and a session whose
// frames the test reads back: handlers are called directly, as the game server would call them.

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
#include "sandbox/features/pve/PveAccount.h"

namespace pvetest {

namespace fs = std::filesystem;

struct SentFrame {
    cscommon::MessageType type;
    std::string payload;
    template <class Msg> Msg as() const {
        Msg msg;
        msg.ParseFromString(payload);
        return msg;
    }
};

class SandboxFixture : public ::testing::Test {
protected:
    // The repository, found from this file's own place in it.
    static fs::path sourceRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

    void SetUp() override {
        root = fs::temp_directory_path() / ("kv-pve-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "assets/config");
        fs::copy(sourceRoot() / "content/pve/files/config", root / "assets/config",
                 fs::copy_options::recursive);
        // The real-time stages of the campaign stand beside its card stages.
        fs::copy(sourceRoot() / "content/battlestages/files/config", root / "assets/config",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::ofstream(root / "assets/config/newRole.xml")
            << R"(<newRole level="1" copper="500" ingots="30" stamina="60"><hero id="sunCe"/><hero id="daQiao"/></newRole>)";
        // Levels start at 0, 40 and 100 exp; stamina caps 60, 62, 64.
        std::ofstream(root / "assets/config/LevelAndExp.xml")
            << R"(<levels><level level="1" roleExp="0" heroExp="0" tiLiMax="60"/>)"
               R"(<level level="2" roleExp="40" heroExp="30" tiLiMax="62"/>)"
               R"(<level level="3" roleExp="100" heroExp="90" tiLiMax="64"/></levels>)";
        auto content = std::make_shared<cscommon::FolderFiles>(root / "assets", std::vector<std::string>{""});
        world = std::make_unique<sandbox::World>(root / "data", content);
        sandbox::registerAllFeatures(world->registry());
        // Only the sure drops fall, so that every run gives the same goods.
        sandbox::pve::setRoll([](int, int high) { return high; });
        world->setClock([this] { return now; });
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
        sandbox::pve::setRoll({});
        fs::remove_all(root);
    }

    // Hands one message to the registered handlers and returns every frame they sent.
    std::vector<SentFrame> call(cscommon::MessageType type, const google::protobuf::Message& msg) {
        sandbox::Context ctx(*world, *session);
        const std::string payload = msg.SerializeAsString();
        bool taken = false;
        for (const auto& handler : world->registry().handlers(type))
            if ((taken = handler(ctx, payload))) break;
        EXPECT_TRUE(taken);
        return drain();
    }

    std::vector<SentFrame> drain() {
        std::vector<SentFrame> frames;
        std::string buffer;
        pollfd p{peer, POLLIN, 0};
        while (::poll(&p, 1, 0) > 0) {
            char chunk[4096];
            const ssize_t got = ::read(peer, chunk, sizeof chunk);
            if (got <= 0) break;
            buffer.append(chunk, static_cast<size_t>(got));
        }
        size_t at = 0;
        auto int32 = [&](size_t i) {
            std::uint32_t v = 0;
            for (int k = 0; k < 4; ++k)
                v |= static_cast<std::uint32_t>(static_cast<unsigned char>(buffer[i + k])) << (8 * k);
            return static_cast<int>(v);
        };
        while (at + 8 <= buffer.size()) {
            const int type = int32(at);
            const int length = int32(at + 4);
            frames.push_back({static_cast<cscommon::MessageType>(type), buffer.substr(at + 8, length)});
            at += 8 + length;
        }
        return frames;
    }

    static std::vector<SentFrame> ofType(const std::vector<SentFrame>& frames, cscommon::MessageType type) {
        std::vector<SentFrame> out;
        for (const auto& f : frames)
            if (f.type == type) out.push_back(f);
        return out;
    }

    fs::path root;
    std::int64_t now = 1767225600; // a Thursday
    std::unique_ptr<sandbox::World> world;
    sandbox::Account* account = nullptr;
    std::unique_ptr<sandbox::Session> session;
    int peer = -1;
};

} // namespace pvetest
