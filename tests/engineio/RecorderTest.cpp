/*
 * Checks the microphone recorder with three sources of sound: samples fed by the test, a driver
 * without a microphone, and a WAV file named in the environment. Recording has to be started
 * before samples count, and each getBuffer() takes out what has gathered since the previous one.
 */
#include "desktop/recorder/MicrophoneRecorder.h"

#include <gtest/gtest.h>

namespace {

TEST(MicrophoneRecorder, HandsOverExactlyTheSamplesSinceTheLastRead) {
    auto recorder = std::make_shared<desktop::MicrophoneRecorder>(true);
    // Installing shares ownership, so the test can feed samples through its own pointer and read
    // them through the backend interface, as the engine would.
    eng::Recorder::install(recorder);
    auto backend = eng::Recorder::installed();
    ASSERT_EQ(backend, recorder);
    backend->init();
    EXPECT_TRUE(backend->isHasPermission());

    recorder->feed(std::vector<std::int16_t>(50, 1));
    EXPECT_TRUE(backend->getBuffer()->empty()) << "nothing is heard before recording starts";

    backend->startRecord();
    recorder->feed(std::vector<std::int16_t>(4096, 7));
    EXPECT_EQ(backend->getBuffer()->size(), 4096u);
    recorder->feed(std::vector<std::int16_t>(100, -3));
    auto second = backend->getBuffer();
    ASSERT_EQ(second->size(), 100u) << "not the 4096 of the read before";
    EXPECT_EQ(second->front(), -3);
    // Reading drains the buffer: a second read with nothing fed in between is empty.
    EXPECT_TRUE(backend->getBuffer()->empty());

    backend->stopRecord();
    recorder->feed(std::vector<std::int16_t>(10, 1));
    EXPECT_TRUE(backend->getBuffer()->empty());
    // The installed recorder is global, so it is taken out again for the tests that follow.
    eng::Recorder::install(nullptr);
    EXPECT_EQ(eng::Recorder::installed(), nullptr);
}

TEST(MicrophoneRecorder, NoCaptureDeviceMeansNoPermission) {
    // The tests run with SDL's dummy audio driver, which has no microphone.
    desktop::MicrophoneRecorder recorder;
    recorder.init();
    EXPECT_FALSE(recorder.isHasPermission());
    recorder.startRecord();
    recorder.stopRecord();
    // Without a device there is no buffer at all, unlike the empty buffer of a recorder that has
    // heard nothing.
    EXPECT_FALSE(recorder.getBuffer().has_value());
}

} // namespace

#include "Support.h"

#include <sndfile.h>

#include <cstdlib>

namespace {

TEST(MicrophoneRecorder, HostRecorderHearsTheNamedFileAtEachStart) {
    testio::ScratchDir dir;
    std::string path = dir / "blow.wav";
    SF_INFO info{};
    // The file uses the recorder's own rate and one channel, so samples can be compared one to
    // one.
    info.samplerate = eng::RecorderBackend::SampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    std::vector<short> samples(2205, 12000);
    sf_write_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(f);

    // The variable is needed just while the recorder is created; removing it right afterwards
    // keeps it from affecting other tests.
    setenv("KV_MICROPHONE_FILE", path.c_str(), 1);
    auto recorder = desktop::MicrophoneRecorder::createForHost();
    unsetenv("KV_MICROPHONE_FILE");
    EXPECT_TRUE(recorder->isHasPermission());
    recorder->startRecord();
    auto heard = recorder->getBuffer();
    // The whole file is there at the first read, with no waiting in real time.
    ASSERT_EQ(heard->size(), samples.size());
    EXPECT_EQ(heard->front(), 12000);
    recorder->stopRecord();
    recorder->startRecord();
    // A new start plays the file from its beginning: 2205 samples again, not the 0 left after the
    // first read.
    EXPECT_EQ(recorder->getBuffer()->size(), samples.size());
}

} // namespace
