// The threaded parts through many connects and drops: the network client against a loopback server, the
// HTTP client against a local server (and destroyed with requests in flight), and the blow detection
// worker started and stopped over a recorder that feeds it noise. Built also under ThreadSanitizer (the
// "tsan" preset), where a data race fails the run; KV_THREAD_ROUNDS sets the rounds (1000 for the long run).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "battle/blow/BlowingCtrlLayer.h"
#include "core/net/NetworkMgr.h"
#include "engine/audio/Recorder.h"
#include "engine/net/HttpClient.h"
#include "engineio/HttpServer.h"
#include "engineio/Support.h"
#include "net/LoopbackServer.h"

using cscommon::MessageType;

namespace {

constexpr int kDefaultRounds = 40;
// Frames the server writes one at a time in each round of the network test, after the first two.
constexpr int kBurst = 24;
constexpr int kPerRound = 2 + kBurst;

int rounds() {
    const char* text = std::getenv("KV_THREAD_ROUNDS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : kDefaultRounds;
}

// Stands in for the main loop: update() until the condition holds, waking when the network posts work.
class Pump {
public:
    explicit Pump(NetworkMgr& net) : _net(net) {
        net.setWakeMainThread([this] {
            std::lock_guard lock(_mutex);
            ++_wakes;
            _woke.notify_all();
        });
    }
    template <class Condition> bool until(Condition done) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(LoopbackServer::kPatienceMs);
        while (!done()) {
            _net.update();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::unique_lock lock(_mutex);
            _woke.wait_for(lock, std::chrono::milliseconds(5), [&] { return _wakes > _seen; });
            _seen = _wakes;
        }
        return true;
    }

private:
    NetworkMgr& _net;
    std::mutex _mutex;
    std::condition_variable _woke;
    int _wakes = 0;
    int _seen = 0;
};

// Noise loud and varied enough to count as blowing, a pass at a time.
class NoiseRecorder : public eng::RecorderBackend {
public:
    void init() override {}
    bool isHasPermission() override { return true; }
    void startRecord() override { _on = true; }
    void stopRecord() override { _on = false; }
    std::optional<std::vector<std::int16_t>> getBuffer() override {
        std::lock_guard lock(_mutex);
        std::vector<std::int16_t> samples(2048);
        for (auto& s : samples)
            s = static_cast<std::int16_t>(static_cast<int>(_random() % 60000) - 30000);
        return samples;
    }

private:
    std::atomic<bool> _on{false};
    std::mutex _mutex;
    std::mt19937 _random{5};
};

} // namespace

TEST(Threads, NetworkClientThroughConnectsAndDrops) {
    LoopbackServer server;
    NetworkMgr net;
    net.ip = "127.0.0.1";
    net.port = server.port();
    int offline = 0;
    int received = 0;
    net.setOfflineHandler([&] { ++offline; });
    net.registerDispatcher(
        [&](MessageType, const char*, int) {
            ++received;
            return true;
        },
        &received);
    Pump pump(net);
    for (int round = 0; round < rounds(); ++round) {
        ASSERT_TRUE(net.send(MessageType::Role, "")) << round;
        ASSERT_TRUE(server.accept()) << round;
        ASSERT_EQ(server.readFrame(), LoopbackServer::frame(2, "")) << round;
        // The server goes on writing, a frame a write, while the main thread cuts what has arrived, so
        // that the receive thread fills the buffer while the main thread empties it.
        std::thread writer([&] {
            server.write(LoopbackServer::frame(2, "hello") + LoopbackServer::frame(3, ""));
            for (int i = 0; i < kBurst; ++i)
                server.write(LoopbackServer::frame(4, std::string(static_cast<std::size_t>(i), 'b')));
        });
        const bool all = pump.until([&] { return received == kPerRound * (round + 1); });
        writer.join();
        ASSERT_TRUE(all) << round;
        if (round % 2 == 0) {
            server.closeClient(); // the server drops the line: one reported loss
            ASSERT_TRUE(pump.until([&] { return offline == round / 2 + 1; })) << round;
        } else {
            net.clear(); // the client drops it on purpose: no loss reported
            server.closeClient();
        }
    }
    net.clear();
    EXPECT_EQ(offline, (rounds() + 1) / 2);
}

TEST(Threads, HttpClientThroughRequestsDropsAndTeardowns) {
    testio::HttpServer server;
    server.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello", "text/plain");
    });
    server.start();
    const std::string refused = [] {
        LoopbackServer closed;
        return "http://127.0.0.1:" + std::to_string(closed.port()) + "/gone";
    }();
    testio::MainQueue main;
    int replies = 0;
    int bodies = 0;
    auto client = std::make_unique<eng::HttpClient>(main.poster());
    for (int round = 0; round < rounds(); ++round) {
        const auto keep = [&](const eng::HttpResponse& r) {
            ++replies;
            bodies += r.outcome == eng::HttpOutcome::Body && r.body == "hello";
        };
        client->send({eng::HttpMethod::Get, server.url("/hello"), {}, "", "hello", 30, keep});
        client->send({eng::HttpMethod::Get, refused, {}, "", "refused", 30, keep});
        if (round % 10 == 9) {
            // Torn down with both requests queued or in flight: they are dropped, never delivered later.
            client.reset();
            main.drain();
            client = std::make_unique<eng::HttpClient>(main.poster());
            continue;
        }
        const int expected = replies + 2;
        ASSERT_TRUE(main.runUntil([&] { return replies == expected; })) << round;
    }
    client.reset();
    main.drain();
    EXPECT_EQ(bodies * 2, replies);
    EXPECT_GE(replies, rounds());
}

TEST(Threads, BlowDetectionWorkerStartsAndStops) {
    eng::Recorder::install(std::make_shared<NoiseRecorder>());
    const int layers = std::max(1, rounds() / 10);
    for (int round = 0; round < layers; ++round) {
        auto layer = BlowingCtrlLayer::create();
        ASSERT_TRUE(layer);
        int verdicts = 0;
        layer->addMatchBeginListener([&] { ++verdicts; });
        layer->addListenerMatchBlowingSucc([&] { ++verdicts; });
        layer->addListenerMatchBlowingFail([&] { ++verdicts; });
        // The worker's verdict on the noise reaches the main thread's update.
        layer->startBlowing();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (verdicts == 0 && std::chrono::steady_clock::now() < deadline) {
            layer->update(0);
            std::this_thread::yield();
        }
        ASSERT_GT(verdicts, 0) << round;
        for (int turn = 0; turn < 10; ++turn) {
            if (turn % 3 == 0) layer->startBlowing();
            (void)layer->getBlowingMatchType();
            (void)layer->isBlowingEnable();
            layer->update(0);
            if (turn % 3 == 2) layer->stopBlowing();
        }
        layer.reset(); // joins the worker, whatever it is doing
    }
    eng::Recorder::install(nullptr);
}
