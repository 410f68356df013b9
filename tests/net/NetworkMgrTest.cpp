/*
 * Runs NetworkMgr against a real TCP server on the loopback address and checks framing, size
 * limits, heartbeats, lost connections and dispatch. A frame is eight header bytes, type then
 * length, both little-endian, followed by the payload. Sending opens the connection when there is
 * none; arrived frames and losses reach the handlers while the test thread calls update(), so the
 * tests pump it until a condition holds. The network threads wake that pump, and the time behind
 * heartbeats comes from a clock that a test moves by hand.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "core/net/NetworkMgr.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "net/LoopbackServer.h"

using cscommon::MessageType;

namespace {

struct Received {
    int type;
    std::string payload;
    bool operator==(const Received&) const = default;
};

// A client pointed at a loopback server, with a main-thread pump that waits (bounded) for the
// network threads instead of sleeping.
class Net : public ::testing::Test {
protected:
    void SetUp() override {
        net.ip = "127.0.0.1";
        net.port = server.port();
        // This can run on a network thread, so the counter changes under the mutex that the pump
        // waits on.
        net.setWakeMainThread([this] {
            std::lock_guard lock(mutex);
            ++wakes;
            woke.notify_all();
        });
        net.setOfflineHandler([this] { ++offline; });
        net.setClock([this] { return clock.load(); });
        net.registerDispatcher(
            [this](MessageType type, const char* payload, int length) {
                // The length is passed explicitly because a payload may contain zero bytes.
                received.push_back(
                    {cscommon::toInt(type), std::string(payload, static_cast<std::size_t>(length))});
                return true;
            },
            this);
    }

    // Runs update() until the condition holds; false once the patience is used up.
    template <class Condition> bool pumpUntil(Condition done) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(LoopbackServer::kPatienceMs);
        while (!done()) {
            net.update();
            if (done()) {
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            // Woken by the network threads; some changes (a failed connect) post nothing, so look again soon.
            std::unique_lock lock(mutex);
            // Comparing the counters catches a wake that came between update() and the lock; a
            // bare wait would sit out the ten milliseconds.
            woke.wait_for(lock, std::chrono::milliseconds(10), [&] { return wakes > seen; });
            seen = wakes;
        }
        return true;
    }

    // Reads the opening frame off the socket as well, so that a test's own reads start after it.
    bool connect() {
        net.send(MessageType::Role, "");
        return server.accept() && server.readFrame() == LoopbackServer::frame(2, "");
    }

    LoopbackServer server;
    NetworkMgr net;
    std::vector<Received> received;
    int offline = 0;
    std::atomic<std::int64_t> clock{1000};
    std::mutex mutex;
    std::condition_variable woke;
    int wakes = 0;
    int seen = 0;
};

TEST_F(Net, FramesSplitAtEveryByteOrMergedArriveWhole) {
    ASSERT_TRUE(connect());
    const std::string stream = LoopbackServer::frame(2, "role") + LoopbackServer::frame(0, "") +
                               LoopbackServer::frame(4, std::string(300, 'g'));
    const std::vector<Received> expected = {{2, "role"}, {0, ""}, {4, std::string(300, 'g')}};
    // The stream has 12 + 8 + 308 = 328 bytes, so the cuts run from 0 to 328; at both ends one of
    // the two writes is empty.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        received.clear();
        ASSERT_TRUE(server.write(stream.substr(0, cut)));
        ASSERT_TRUE(server.write(stream.substr(cut)));
        ASSERT_TRUE(pumpUntil([&] { return received.size() == expected.size(); })) << "cut at " << cut;
        EXPECT_EQ(received, expected) << "cut at " << cut;
    }
    // One byte at a time: nothing is dispatched before its last byte.
    received.clear();
    // The last byte is held back, so the third frame cannot be complete within this loop.
    for (std::size_t i = 0; i + 1 < stream.size(); ++i) {
        server.write(stream.substr(i, 1));
        net.update();
        EXPECT_LT(received.size(), expected.size());
    }
    server.write(stream.substr(stream.size() - 1));
    ASSERT_TRUE(pumpUntil([&] { return received.size() == expected.size(); }));
    EXPECT_EQ(received, expected);
    EXPECT_EQ(offline, 0);
}

TEST_F(Net, MessagesUpTo1016BytesAreSentLongerOnesAreRefused) {
    ASSERT_TRUE(connect());
    LoginMsg fits;
    fits.set_name(std::string(1013, 'n')); // tag, two length bytes, 1013 bytes
    ASSERT_EQ(fits.ByteSizeLong(), 1016u);
    LoginMsg tooLong;
    tooLong.set_name(std::string(1014, 'n'));
    // One byte more makes 1017. The refused message must put nothing on the wire, which is why the
    // next frame read is the one that fits.
    EXPECT_FALSE(net.send(MessageType::Login, tooLong));
    EXPECT_TRUE(net.send(MessageType::Login, fits));
    EXPECT_EQ(server.readFrame(), LoopbackServer::frame(1, fits.SerializeAsString()));
    // Raw payloads are cut to the frame's capacity.
    EXPECT_TRUE(net.send(MessageType::Chat, std::string(2000, 'r')));
    EXPECT_EQ(server.readFrame(), LoopbackServer::frame(35, std::string(1016, 'r')));
}

TEST_F(Net, HeartbeatAfterThirtySecondsWithoutAFrame) {
    net.send(MessageType::Role, "");
    ASSERT_TRUE(server.accept());
    EXPECT_EQ(server.readFrame(false), LoopbackServer::frame(2, "")); // the queued frame, no heartbeat first
    clock += 30; // not more than thirty seconds: no heartbeat
    net.wakeSender();
    // The Hero frame serves as a marker: a wrong heartbeat would arrive before it, and
    // readFrame(false) would return that instead.
    net.send(MessageType::Hero, "");
    EXPECT_EQ(server.readFrame(false), LoopbackServer::frame(3, ""));
    clock += 31;
    net.wakeSender();
    // The last frame went out at 1030 and the clock now shows 1061, 31 seconds later. Eight zero
    // bytes are type 0 with length 0.
    EXPECT_EQ(server.read(8), std::string(8, '\0'));
}

// The thirty seconds count from the connection's opening: a sender that finds its queue empty
// right after connecting writes nothing (a heartbeat there would come before the first real frame).
TEST_F(Net, AConnectionJustOpenedOwesNoHeartbeat) {
    ASSERT_TRUE(net.startThread());
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(pumpUntil([&] { return net.isConnected(); }));
    net.wakeSender();
    // Silence can only be shown by waiting, so this wait is short instead of the usual patience.
    EXPECT_EQ(server.read(8, 300), "");
    net.send(MessageType::Hero, "");
    EXPECT_EQ(server.readFrame(false), LoopbackServer::frame(3, ""));
}

TEST_F(Net, BadLengthFieldsEndTheConnectionAndAreReportedOnce) {
    for (const int length : {-1, 16 * 1024 * 1024 + 1}) {
        offline = 0;
        ASSERT_TRUE(connect());
        // The sixteen bytes behind the bad header must not be taken for further frames.
        server.write(LoopbackServer::header(2, length) + std::string(16, 'x'));
        ASSERT_TRUE(pumpUntil([&] { return offline > 0; })) << length;
        EXPECT_FALSE(net.isConnected());
        server.closeClient();
        for (int i = 0; i < 3; ++i) {
            net.update();
        }
        EXPECT_EQ(offline, 1);
        EXPECT_TRUE(received.empty());
    }
}

TEST_F(Net, ServerClosingMidFrameIsAReportedLoss) {
    ASSERT_TRUE(connect());
    // The second header announces 10 bytes and only 4 follow: the whole frame before it is still
    // delivered, the partial one is not.
    server.write(LoopbackServer::frame(2, "ab") + LoopbackServer::header(4, 10) + "half");
    server.closeClient();
    ASSERT_TRUE(pumpUntil([&] { return offline == 1; }));
    EXPECT_EQ(received, (std::vector<Received>{{2, "ab"}}));
    // The next send opens a new connection.
    EXPECT_TRUE(net.send(MessageType::Role, ""));
    ASSERT_TRUE(server.accept());
    EXPECT_EQ(server.readFrame(), LoopbackServer::frame(2, ""));
    EXPECT_EQ(offline, 1);
}

TEST_F(Net, AFailedConnectIsNotReportedAndDropsItsQueue) {
    net.port = [] {
        LoopbackServer closed;
        return closed.port();
    }(); // nothing listens there any more
    // True means only that the frame was queued; the connection attempt fails later.
    EXPECT_TRUE(net.send(MessageType::Login, ""));
    ASSERT_TRUE(pumpUntil([&] { return !net.isActive(); }));
    EXPECT_EQ(offline, 0);
    net.port = server.port();
    net.send(MessageType::Role, "");
    ASSERT_TRUE(server.accept());
    EXPECT_EQ(server.readFrame(), LoopbackServer::frame(2, "")); // the frame of the failed attempt is gone
}

TEST_F(Net, AnOldConnectionNeverEndsANewerOne) {
    ASSERT_TRUE(connect());
    LoopbackServer other;
    net.clear(); // dropped on purpose: not a loss
    net.port = other.port();
    net.send(MessageType::Login, "");
    ASSERT_TRUE(other.accept());
    EXPECT_EQ(other.readFrame(), LoopbackServer::frame(1, ""));
    // The new connection is already up when the old one's end arrives, so that end must not close
    // it or count as a loss.
    server.closeClient(); // the first server hangs up on the old connection
    other.write(LoopbackServer::frame(2, "new"));
    ASSERT_TRUE(pumpUntil([&] { return !received.empty(); }));
    EXPECT_EQ(received, (std::vector<Received>{{2, "new"}}));
    EXPECT_TRUE(net.isConnected());
    EXPECT_EQ(offline, 0);
}

TEST_F(Net, DispatchStopsAtTheFirstTakerAndSurvivesSelfRemoval) {
    std::vector<std::string> calls;
    char owners[3];
    NetworkMgr local;
    local.registerDispatcher(
        [&](MessageType, const char*, int) {
            calls.push_back("first");
            // Unregistering from inside the call changes the set of dispatchers during a dispatch;
            // the same frame must still go on to the second one.
            local.unregisterDispatcher(&owners[0]);
            return false;
        },
        &owners[0]);
    EXPECT_FALSE(local.registerDispatcher([](MessageType, const char*, int) { return false; }, &owners[0]));
    local.registerDispatcher([&](MessageType, const char*, int) { return calls.push_back("second"), true; },
                             &owners[1]);
    local.registerDispatcher([&](MessageType, const char*, int) { return calls.push_back("third"), true; },
                             &owners[2]);
    local.ip = "127.0.0.1";
    local.port = server.port();
    local.send(MessageType::Role, "");
    ASSERT_TRUE(server.accept());
    server.write(LoopbackServer::frame(7, "") + LoopbackServer::frame(8, ""));
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(LoopbackServer::kPatienceMs);
    // pumpUntil drives the fixture's net, not local, so this loop pumps by itself.
    while (calls.size() < 3 && std::chrono::steady_clock::now() < deadline) {
        local.update();
        std::this_thread::yield();
    }
    // Frame 7 goes to first, which declines, then to second, which takes it; frame 8 finds first
    // gone. Third is never reached.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
}

} // namespace
