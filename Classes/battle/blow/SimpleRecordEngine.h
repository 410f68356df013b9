#pragma once
// The one gate between the game and the microphone. The device's recorder (installed by the host, see
// eng::Recorder) records 44.1 kHz mono; this bridge hands its samples to blow detection, pass by pass.
//
// Nothing reads the microphone while detection is off, so the bridge keeps only the newest
// kMaxUnreadSamples unread samples: a blow heard a minute ago never counts for the turn now.
#include "core/Singleton.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {
class RecorderBackend;
}

class SimpleRecordEngine : public Singleton<SimpleRecordEngine> {
public:
    // About one detection pass (46 ms) of sound, rounded up to whole 512-sample blocks.
    static constexpr std::size_t kPassSamples = 2048;
    // A few passes; older unread samples are dropped first.
    static constexpr std::size_t kMaxUnreadSamples = 4 * kPassSamples;

    // True once a recorder was found (and asked to set itself up). Repeats the look-up every call.
    bool init();
    // Asks the recorder, whether or not init found it; false without one.
    bool isHadPermission();
    // Starts recording, after init when that has not succeeded yet; false without a recorder.
    bool startRecord();
    void stopRecord();
    // The samples recorded since the previous call, at most kMaxUnreadSamples of the newest. Empty when
    // nothing is new or no recorder is there (logged once
    // until the recorder answers again). Called on the blow-detection worker only.
    std::vector<std::int16_t>& getBuffer();

    bool isInited() const { return _inited; }

private:
    static std::shared_ptr<eng::RecorderBackend> lookUp();

    std::atomic<bool> _inited = false;  // written on the main thread, read by the worker
    std::vector<std::int16_t> _samples; // the worker's only
    bool _failLogged = false;           // one log line for a stretch of failures
};
