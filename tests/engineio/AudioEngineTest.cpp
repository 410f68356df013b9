/*
 * Checks the audio engine by listening to what it mixes, without a sound card. The fixture writes
 * short sine tones into a scratch folder, points the shared file lookup at it and creates a
 * loopback engine that renders on request. The tests start, pause and stop sounds, then compare
 * the mean loudness of rendered samples with wide limits. The limits are loose because the tones
 * pass through lossy Vorbis coding and the mixer's fades.
 */
#include "Support.h"

#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>

namespace {

constexpr int Rate = 44100;

// Writes a sine tone of the given channels in the given container.
void writeTone(const std::string& path, int format, int channels, double hz, double seconds) {
    // libsndfile wants the struct zeroed and then filled in before a file is opened for writing.
    // The ASSERT below returns from its function, which is why this helper returns void.
    SF_INFO info{};
    info.samplerate = Rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    // Samples are interleaved: 0.5 seconds in stereo are 22050 frames and so 44100 floats.
    std::vector<float> frames(static_cast<std::size_t>(seconds * Rate) * static_cast<std::size_t>(channels));
    // Dividing the index by the channel count gives the frame number, so both channels of a stereo
    // frame get the same value: samples 6 and 7 are both frame 3.
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i] =
            0.5f * static_cast<float>(std::sin(2 * M_PI * hz * static_cast<double>(i / channels) / Rate));
    // This call counts frames, not samples, hence the division by the channel count.
    sf_writef_float(f, frames.data(),
                    static_cast<sf_count_t>(frames.size() / static_cast<std::size_t>(channels)));
    sf_close(f);
}

// Mean absolute sample value of each side, on the 16-bit scale.
struct Levels {
    double left = 0, right = 0;
};

// Expects interleaved left and right samples and at least one frame, because the sums are divided
// by the frame count. For example, {100, -20, -300, 40} gives left (100 + 300) / 2 = 200 and right
// (20 + 40) / 2 = 30. Absolute values are needed since a tone swings around zero and would
// otherwise cancel out.
Levels levels(const std::vector<std::int16_t>& mix) {
    Levels l;
    for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
        l.left += std::abs(mix[i]);
        l.right += std::abs(mix[i + 1]);
    }
    double frames = static_cast<double>(mix.size() / 2);
    l.left /= frames;
    l.right /= frames;
    return l;
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(content / "music");
        writeTone(content / "music/theme.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 220, 0.5);
        writeTone(content / "music/hit.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 880, 0.3);
        writeTone(content / "click.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 660, 0.3);
        // The engine finds sounds through the shared FileUtils, so its root must be this folder
        // before a test plays anything.
        eng::FileUtils::getInstance()->reset(content.path());
        audio = eng::AudioEngine::createLoopback(Rate);
        ASSERT_TRUE(audio->hasDevice());
    }

    // The mixer takes changes at its next update and fades them in: mix a little before measuring.
    Levels measure() {
        // This first stretch is thrown away: it still carries the fade from the state before.
        audio->renderMix(2048);
        return levels(audio->renderMix(4096));
    }

    testio::ScratchDir content;
    std::unique_ptr<eng::AudioEngine> audio;
};

TEST_F(AudioEngineTest, NamesResolveWithOrWithoutMusicFolderAndOtherExtension) {
    // The files on disk are music/hit.ogg and click.wav. A missing folder is added, a needless one
    // is dropped, and "hit.mp3" finds hit.ogg.
    const std::pair<const char*, bool> cases[] = {{"music/hit.ogg", true}, {"hit.ogg", true},
                                                  {"hit.mp3", true},       {"music/click.wav", true},
                                                  {"click.wav", true},     {"none.ogg", false}};
    for (const auto& [name, found] : cases)
        EXPECT_EQ(!eng::AudioEngine::resolveSoundPath(name).empty(), found) << name;
    // An id of 0 means that nothing was started; the next test relies on a started effect having
    // another id.
    EXPECT_EQ(audio->playEffect("none.ogg"), 0);
}

TEST_F(AudioEngineTest, EffectsMixWithPanAndVolumeAndOutlastAMusicPause) {
    EXPECT_LT(measure().left, 1.0) << "silence before anything plays";

    // Not looped, but its 0.3 seconds (13230 frames) outlast the two stretches that measure()
    // renders.
    int left = audio->playEffect("hit.mp3", false, 1.0f, -1.0f, 1.0f);
    ASSERT_NE(left, 0);
    Levels l = measure();
    EXPECT_GT(l.left, 500.0);
    EXPECT_GT(l.left, 4 * l.right) << "panned hard left";
    audio->stopAllEffects();
    EXPECT_LT(measure().left, 1.0);

    audio->playMusic("theme.ogg", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    // Kept as the yardstick for the music volume further down.
    double musicOnly = measure().left;
    EXPECT_GT(musicOnly, 500.0);
    audio->pauseMusic();
    // Looped, so that it is still sounding in the later checks, whatever has been rendered by
    // then.
    int click = audio->playEffect("click.wav", true, 1.5f, 0.0f, 1.0f);
    Levels effectOnly = measure();
    EXPECT_GT(effectOnly.left, 300.0) << "an effect plays on while the music is paused";
    EXPECT_TRUE(audio->isEffectPlaying(click));

    // Volumes are the engine's: they hold for sounds started later, too.
    audio->setEffectsVolume(0.0f);
    EXPECT_LT(measure().left, 5.0);
    audio->stopAllEffects();
    // A fresh effect after the old ones are stopped: its silence shows that the volume is not a
    // property of the stopped sound.
    audio->playEffect("hit.ogg", true);
    EXPECT_LT(measure().left, 5.0);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);

    audio->resumeMusic();
    audio->setMusicVolume(0.25f);
    audio->playMusic("music/theme.ogg", true);
    // The looping effect is still running but at volume 0, so this level is the music's alone. A
    // gain of 0.25 should give about a quarter of musicOnly; the limits of 0.1 and 0.5 leave room
    // around that.
    double quiet = measure().left;
    EXPECT_GT(quiet, 0.1 * musicOnly);
    EXPECT_LT(quiet, 0.5 * musicOnly);

    // Background: everything pauses, and exactly that resumes.
    audio->pauseAll();
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_LT(measure().left, 1.0);
    audio->resumeAll();
    // The music was playing when pauseAll() was called, so it has to come back without another
    // playMusic().
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic(true);
    EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(AudioEngineTest, ANewMusicTakesThePlaceOfTheOldWhichPlaysAgainWhenAskedFor) {
    writeTone(content / "music/other.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 330, 0.5);
    EXPECT_EQ(audio->playingMusic(), "");
    audio->playMusic("theme.ogg", true);
    // The name comes back as it was asked for, without the folder it was found in.
    EXPECT_EQ(audio->playingMusic(), "theme.ogg");
    // Both tracks are written with the same amplitude, so half of this level is enough to tell
    // that either one is heard.
    const double theme = measure().left;
    ASSERT_GT(theme, 100.0);
    audio->playMusic("other.ogg", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(audio->playingMusic(), "other.ogg");
    EXPECT_GT(measure().left, 0.5 * theme);
    // A track that cannot be found leaves the one playing as it is.
    audio->playMusic("none.ogg", true);
    EXPECT_EQ(audio->playingMusic(), "other.ogg");
    // The first track gave its samples back; asked for again, it is read again and heard.
    audio->playMusic("theme.ogg", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(audio->playingMusic(), "theme.ogg");
    EXPECT_GT(measure().left, 0.5 * theme);
    audio->playMusic("theme.ogg", true); // the same track again: played from the start, nothing dropped
    EXPECT_GT(measure().left, 0.5 * theme);
}

// A track that is loaded but paused has no playing name; resuming brings the name back, while
// stopping or reaching the end clears it.
TEST_F(AudioEngineTest, OnlyATrackThatIsHeardCountsAsPlaying) {
    audio->playMusic("theme.ogg", true);
    audio->pauseMusic();
    EXPECT_EQ(audio->playingMusic(), "");
    audio->resumeMusic();
    EXPECT_EQ(audio->playingMusic(), "theme.ogg");
    audio->stopMusic();
    EXPECT_EQ(audio->playingMusic(), "");
    audio->playMusic("theme.ogg", false); // once through (half a second), then nothing plays
    // Rendering is what moves the track forward here, so no waiting is needed to reach its end.
    audio->renderMix(Rate);
    EXPECT_EQ(audio->playingMusic(), "");
}

} // namespace
