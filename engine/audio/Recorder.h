#pragma once
// The microphone as the game sees it: signed 16-bit mono samples at 44.1 kHz. The host installs the
// device's recorder at start-up; with none installed the game behaves as on a phone without one.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace eng {

class RecorderBackend {
public:
    static constexpr int SampleRate = 44100;

    virtual ~RecorderBackend() = default;
    virtual void init() = 0;
    // True when a microphone is there and may be used.
    virtual bool isHasPermission() = 0;
    virtual void startRecord() = 0;
    virtual void stopRecord() = 0;
    // The samples recorded since the previous call (empty when none), or nullopt when the recorder has
    // nothing to hand over at all. Called from a worker thread.
    virtual std::optional<std::vector<std::int16_t>> getBuffer() = 0;
};

class Recorder {
public:
    static void install(std::shared_ptr<RecorderBackend> backend);
    // The installed recorder, or null.
    static std::shared_ptr<RecorderBackend> installed();
};

} // namespace eng
