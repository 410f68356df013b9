#pragma once
// A sandbox world over a test's own asset folder, one account with a role, and a session whose frames the
// test reads back: handlers are called directly, as the game server would call them. A fixture writes its
// tables in prepareAssets and sets the world up further (clock, dice) in prepareWorld.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "cscommon/FrameCutter.h"
#include "cscommon/MessageType.h"
#include "cscommon/table/ContentFiles.h"
#include "sandbox/Feature.h"
#include "sandbox/Sandbox.h"
#include "sandbox/Session.h"
#include "sandbox/World.h"

namespace sandboxtest {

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

class SandboxSession : public ::testing::Test {
protected:
    // `prefix` names the test's folder under the system's temporary folder.
    explicit SandboxSession(std::string prefix) : _prefix(std::move(prefix)) {}

    // The world's content folder, root/"assets", with its "config" folder made.
    virtual void prepareAssets(const fs::path& assets) = 0;
    // Called once the features are registered, before the account is made.
    virtual void prepareWorld(sandbox::World&) {}

    void SetUp() override {
        root = fs::temp_directory_path() / (_prefix + "-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "assets/config");
        prepareAssets(root / "assets");
        if (HasFatalFailure()) return;
        auto content = std::make_shared<cscommon::FolderFiles>(root / "assets", std::vector<std::string>{""});
        world = std::make_unique<sandbox::World>(root / "data", content);
        sandbox::registerAllFeatures(world->registry());
        prepareWorld(*world);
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
        for (Player& p : players) {
            p.session.reset();
            if (p.peer >= 0) ::close(p.peer);
        }
        players.clear();
        session.reset();
        if (peer >= 0) ::close(peer);
        world.reset();
        fs::remove_all(root);
    }

    // Another player with a role and a connection of his own, bound in the world as online.
    struct Player {
        sandbox::Account* account = nullptr;
        std::unique_ptr<sandbox::Session> session;
        int peer = -1;
    };
    Player& addPlayer(const std::string& user, const std::string& roleName) {
        EXPECT_EQ(world->accounts().registerAccount(user, "secret12"), sandbox::RegisterResult::Created);
        Player p;
        p.account = world->accounts().findByUser(user);
        world->createRole(*p.account, roleName, 0);
        int fds[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        p.session = std::make_unique<sandbox::Session>(*world, fds[0]);
        p.session->setAccountId(p.account->id);
        p.peer = fds[1];
        world->bind(p.account->id, p.session.get());
        players.push_back(std::move(p));
        return players.back();
    }
    // Runs `fn` with player i's connection standing in for the tester's.
    template <class Fn> auto as(int i, Fn fn) {
        std::swap(session, players[i].session);
        std::swap(peer, players[i].peer);
        auto out = fn();
        std::swap(session, players[i].session);
        std::swap(peer, players[i].peer);
        return out;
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

    // The frames the session has sent since the last look.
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
        const framing::FrameCut cut = framing::cutFrames(buffer.data(), buffer.size(), INT32_MAX);
        for (size_t at = 0; at < cut.whole;) {
            const auto type = static_cast<cscommon::MessageType>(framing::readInt32(buffer.data() + at));
            const auto length = static_cast<size_t>(framing::readInt32(buffer.data() + at + 4));
            frames.push_back({type, buffer.substr(at + framing::kHeaderSize, length)});
            at += framing::kHeaderSize + length;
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
    std::unique_ptr<sandbox::World> world;
    sandbox::Account* account = nullptr;
    std::unique_ptr<sandbox::Session> session;
    int peer = -1;
    std::vector<Player> players;

private:
    std::string _prefix;
};

} // namespace sandboxtest
