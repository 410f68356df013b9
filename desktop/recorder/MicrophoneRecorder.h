#pragma once
// The desktop's microphone: the default SDL capture device at 44.1 kHz, mono, 16-bit. Samples collect from
// SDL's audio thread and are handed over by getBuffer. Without a capture device there is no permission and
// every call is harmless.
//
// For tests and scripted runs a recording can be fed instead of (or besides) the device: feed() appends
// samples as if the microphone had heard them, and a recorder made with `fedOnly` never opens a device and
// reports permission.
#include "engine/audio/Recorder.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <mutex>

namespace desktop {

class MicrophoneRecorder : public eng::RecorderBackend {
public:
    // The host's recorder: the real microphone, or, when KV_MICROPHONE_FILE names a sound file (mono,
    // 44.1 kHz), a stand-in that hears that file once each time recording starts (for scripted runs).
    static std::shared_ptr<MicrophoneRecorder> createForHost();

    explicit MicrophoneRecorder(bool fedOnly = false);
    ~MicrophoneRecorder() override;

    void init() override;
    bool isHasPermission() override;
    void startRecord() override;
    void stopRecord() override;
    std::optional<std::vector<std::int16_t>> getBuffer() override;

    // Appends samples to what the next getBuffer returns; only while recording, as with a real device.
    void feed(const std::vector<std::int16_t>& samples);
    // Reads a mono 16-bit sound file (any format libsndfile reads) and feeds it; false when unreadable.
    bool feedFile(const std::string& path);

    void appendCaptured(const std::int16_t* samples, std::size_t count); // SDL's audio thread

private:
    bool openDevice();
    static std::optional<std::vector<std::int16_t>> decodeFile(const std::string& path);

    bool _fedOnly;
    std::string _feedOnStart;                              // a file heard at every start of recording
    std::optional<std::vector<std::int16_t>> _feedSamples; // that file, once decoded
    bool _sdlAudioStarted = false;
    unsigned _device = 0; // SDL_AudioDeviceID, 0 when none
    bool _recording = false;
    std::mutex _mutex;
    std::vector<std::int16_t> _pending;
};

} // namespace desktop
