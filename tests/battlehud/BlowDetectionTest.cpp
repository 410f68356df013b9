// Blow detection: the analysis on worked examples, the block carry-over, the verdicts of a whole
// synthesised recording fed through the desktop recorder and the bridge, and the worker thread.
#include "battle/blow/BlowDetector.h"
#include "battle/blow/BlowingCtrlLayer.h"
#include "battle/blow/SimpleRecordEngine.h"
#include "desktop/recorder/MicrophoneRecorder.h"
#include "engine/audio/Recorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

using Samples = std::vector<std::int16_t>;

// A small deterministic noise source, so that every run hears the same recording.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : _state(seed) {}
    // Uniform in [-amplitude, amplitude].
    Samples make(std::size_t count, int amplitude) {
        Samples out;
        out.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            _state ^= _state << 13;
            _state ^= _state >> 17;
            _state ^= _state << 5;
            out.push_back(
                static_cast<std::int16_t>(static_cast<int>(_state % (2u * amplitude + 1)) - amplitude));
        }
        return out;
    }

private:
    std::uint32_t _state;
};

struct EntropyCase {
    const char* name;
    std::vector<std::int32_t> samples;
    double entropy;
    double level;
};

std::vector<std::int32_t> ramp(int count) {
    std::vector<std::int32_t> out;
    for (int i = 0; i < count; ++i)
        out.push_back(i);
    return out;
}

} // namespace

TEST(BlowDetection, EntropyWorkedExamples) {
    std::vector<std::int32_t> loud;
    for (int i = 0; i < 2048; ++i)
        loud.push_back((2000 + i) * (i % 2 ? 1 : -1));
    std::vector<std::int32_t> twoValues(256, 1500);
    twoValues.insert(twoValues.end(), 256, -3000);
    const std::vector<EntropyCase> cases = {
        // One value: E = 512/32767 x log2(32767/512); a mean below 1 counts as 1, so L = -E.
        {"silence", std::vector<std::int32_t>(512, 0), 0.093752173, -0.093752173},
        // 512 different values: the most a block of 512 can reach, far below the threshold 0.4.
        {"ramp of 512", ramp(512), 0.234381465, -0.046942401},
        {"ramp of 1024", ramp(1024), 0.468762929, -0.046942368},
        {"two values", twoValues, 0.109377650, 0.012422121},
        // 2048 different loud values: above both thresholds, a blow.
        {"loud noise", loud, 0.937525858, 0.146441901},
        // A clipped sample counts as 32768, so the mean is 32768 and L is +E/2, not a negative mean.
        {"clipped", std::vector<std::int32_t>(512, -32768), 0.093752173, 0.046876087},
        {"empty", {}, 0.0, 0.0},
    };
    for (EntropyCase c : cases) {
        const BlowEntropy got = BlowDetector::entropy(c.samples);
        EXPECT_NEAR(got.entropy, c.entropy, 1e-7) << c.name;
        EXPECT_NEAR(got.level, c.level, 1e-7) << c.name;
    }
}

TEST(BlowDetection, SamplesCarryOverToTheNextBlock) {
    BlowDetector detector;
    detector.pass(Samples(700, 10));
    EXPECT_EQ(detector.lastBlockSize(), 512u);
    EXPECT_EQ(detector.surplusCount(), 188u);
    detector.pass(Samples(400, 10));
    EXPECT_EQ(detector.lastBlockSize(), 512u);
    EXPECT_EQ(detector.surplusCount(), 76u);
    EXPECT_EQ(detector.workSize(), 588u);
    detector.reset();
    EXPECT_EQ(detector.surplusCount(), 0u);
}

TEST(BlowDetection, VerdictsOfSteadySoundsAndPasses) {
    Noise noise(7);
    {
        // A steady loud noise begins once, succeeds on the next pass, and then says nothing more.
        BlowDetector detector;
        std::vector<BlowingMatchType> got;
        for (int i = 0; i < 5; ++i)
            got.push_back(detector.pass(noise.make(2048, 9000)));
        EXPECT_EQ(got, (std::vector<BlowingMatchType>{BlowingMatchType::eBegin, BlowingMatchType::eSucc,
                                                      BlowingMatchType::eNone, BlowingMatchType::eNone,
                                                      BlowingMatchType::eNone}));
    }
    {
        // Silence after a begin is too plain to fail: the pass after the begin still succeeds, and the
        // blow stays begun through more silence.
        BlowDetector detector;
        EXPECT_EQ(detector.pass(noise.make(2048, 9000)), BlowingMatchType::eBegin);
        EXPECT_EQ(detector.pass(Samples(2048, 0)), BlowingMatchType::eSucc);
        EXPECT_EQ(detector.pass(Samples(2048, 0)), BlowingMatchType::eNone);
        EXPECT_TRUE(detector.isBegun());
    }
    {
        // A begin followed by a fading, still noisy sound fails instead of succeeding.
        BlowDetector detector;
        EXPECT_EQ(detector.pass(noise.make(2048, 9000)), BlowingMatchType::eBegin);
        EXPECT_EQ(detector.pass(noise.make(2048, 300)), BlowingMatchType::eFail);
        EXPECT_FALSE(detector.isBegun());
    }
    {
        // A pass too short for one block only carries its samples: it neither hides the success of the
        // pass after it nor becomes the previous level.
        BlowDetector detector;
        EXPECT_EQ(detector.pass(noise.make(2048, 9000)), BlowingMatchType::eBegin);
        const double level = detector.previousLevel();
        EXPECT_EQ(detector.pass(noise.make(300, 9000)), BlowingMatchType::eNone);
        EXPECT_EQ(detector.previousLevel(), level);
        EXPECT_EQ(detector.passesSinceBegin(), 0);
        EXPECT_EQ(detector.pass(noise.make(2048, 9000)), BlowingMatchType::eSucc);
    }
}

namespace {

// The desktop recorder fed with a recording instead of a microphone, installed for one test.
class FedMicrophone : public ::testing::Test {
protected:
    void SetUp() override {
        recorder = std::make_shared<desktop::MicrophoneRecorder>(true);
        eng::Recorder::install(recorder);
        bridge = SimpleRecordEngine::getInstance();
        ASSERT_TRUE(bridge->startRecord());
    }
    void TearDown() override {
        bridge->stopRecord();
        eng::Recorder::install(nullptr);
        SimpleRecordEngine::destroy();
    }
    std::shared_ptr<desktop::MicrophoneRecorder> recorder;
    SimpleRecordEngine* bridge = nullptr;
};

} // namespace

TEST_F(FedMicrophone, RecordingOfNoiseFloorBlowNoiseFloor) {
    // One second of a quiet room, half a second of blowing, one second of the room again, heard as the
    // microphone hands it over: a pass of about 2048 samples every 46 ms.
    Noise noise(11);
    Samples recording = noise.make(44100, 250);
    const Samples blow = noise.make(22050, 12000);
    recording.insert(recording.end(), blow.begin(), blow.end());
    const Samples after = noise.make(44100, 250);
    recording.insert(recording.end(), after.begin(), after.end());

    BlowDetector detector;
    std::vector<std::pair<std::size_t, BlowingMatchType>> verdicts; // (sample where the pass ends, verdict)
    for (std::size_t at = 0; at < recording.size(); at += SimpleRecordEngine::kPassSamples) {
        const std::size_t end = std::min(recording.size(), at + SimpleRecordEngine::kPassSamples);
        recorder->feed(Samples(recording.begin() + static_cast<std::ptrdiff_t>(at),
                               recording.begin() + static_cast<std::ptrdiff_t>(end)));
        const Samples& fresh = bridge->getBuffer();
        ASSERT_EQ(fresh.size(), end - at);
        const BlowingMatchType v = detector.pass(fresh);
        if (v != BlowingMatchType::eNone) verdicts.emplace_back(end, v);
    }
    ASSERT_EQ(verdicts.size(), 3u);
    EXPECT_EQ(verdicts[0].second, BlowingMatchType::eBegin);
    EXPECT_EQ(verdicts[1].second, BlowingMatchType::eSucc);
    EXPECT_EQ(verdicts[2].second, BlowingMatchType::eFail);
    // The begin comes within the first pass of blowing, the failure within the first pass after it.
    EXPECT_GT(verdicts[0].first, 44100u);
    EXPECT_LE(verdicts[0].first, 44100u + 2 * SimpleRecordEngine::kPassSamples);
    EXPECT_GT(verdicts[2].first, 66150u);
    EXPECT_LE(verdicts[2].first, 66150u + 2 * SimpleRecordEngine::kPassSamples);
}

TEST_F(FedMicrophone, BridgeKeepsOnlyTheNewestUnreadSamples) {
    // Heard while nobody listened: only the newest few thousand samples are handed over.
    Samples old(30000, 5);
    Samples newest(SimpleRecordEngine::kMaxUnreadSamples, 7);
    recorder->feed(old);
    recorder->feed(newest);
    const Samples& got = bridge->getBuffer();
    EXPECT_EQ(got, newest);
    // Nothing new, nothing handed over; a shorter answer is not padded with the previous one.
    EXPECT_TRUE(bridge->getBuffer().empty());
    recorder->feed(Samples(100, 3));
    EXPECT_EQ(bridge->getBuffer().size(), 100u);
}

TEST(BlowRecorderBridge, WithoutARecorderEverythingFailsQuietly) {
    eng::Recorder::install(nullptr);
    SimpleRecordEngine::destroy();
    SimpleRecordEngine* bridge = SimpleRecordEngine::getInstance();
    EXPECT_FALSE(bridge->init());
    EXPECT_FALSE(bridge->isHadPermission());
    EXPECT_FALSE(bridge->startRecord());
    bridge->stopRecord();
    EXPECT_TRUE(bridge->getBuffer().empty());
    SimpleRecordEngine::destroy();
}

TEST_F(FedMicrophone, WorkerHandsEachVerdictOnceToTheCallbacks) {
    auto layer = BlowingCtrlLayer::create();
    ASSERT_TRUE(layer);
    ASSERT_TRUE(BlowingCtrlLayer::isHasPerMission());
    std::vector<BlowingMatchType> heard;
    layer->addMatchBeginListener([&] { heard.push_back(BlowingMatchType::eBegin); });
    layer->addListenerMatchBlowingSucc([&] { heard.push_back(BlowingMatchType::eSucc); });
    layer->addListenerMatchBlowingFail([&] { heard.push_back(BlowingMatchType::eFail); });
    layer->startBlowing();
    ASSERT_TRUE(layer->isBlowingEnable());

    // Each step feeds one pass of sound and waits (bounded) until the worker has judged it.
    Noise noise(3);
    auto feedUntilHeard = [&](int amplitude, std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        recorder->feed(noise.make(SimpleRecordEngine::kPassSamples, amplitude));
        while (heard.size() < count && std::chrono::steady_clock::now() < deadline) {
            layer->update(0);
            std::this_thread::yield();
        }
        return heard.size() == count;
    };
    ASSERT_TRUE(feedUntilHeard(12000, 1));
    ASSERT_TRUE(feedUntilHeard(12000, 2));
    ASSERT_TRUE(feedUntilHeard(250, 3));
    EXPECT_EQ(heard, (std::vector<BlowingMatchType>{BlowingMatchType::eBegin, BlowingMatchType::eSucc,
                                                    BlowingMatchType::eFail}));
    // Later frames repeat nothing.
    for (int i = 0; i < 10; ++i)
        layer->update(0);
    EXPECT_EQ(heard.size(), 3u);

    layer->stopBlowing();
    EXPECT_FALSE(layer->isBlowingEnable());
    layer = nullptr; // teardown stops the worker and waits for it
    EXPECT_FALSE(BlowingCtrlLayer::isRuning());
}
