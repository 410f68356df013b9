/*
 * Forwards each call to whichever recorder is installed at that moment, fetched anew through
 * lookUp and held as a shared pointer for the call, so no recorder is kept between calls.
 */
#include "battle/blow/SimpleRecordEngine.h"

#include "engine/audio/Recorder.h"
#include "engine/base/Log.h"

namespace {
constexpr const char* kTag = "record";
}

std::shared_ptr<eng::RecorderBackend> SimpleRecordEngine::lookUp() {
    return eng::Recorder::installed();
}

bool SimpleRecordEngine::init() {
    auto recorder = lookUp();
    _inited = recorder != nullptr;
    if (recorder) recorder->init();
    return _inited;
}

bool SimpleRecordEngine::isHadPermission() {
    auto recorder = lookUp();
    return recorder && recorder->isHasPermission();
}

bool SimpleRecordEngine::startRecord() {
    if (!_inited) init();
    if (!_inited) return false;
    auto recorder = lookUp();
    if (!recorder) return false;
    recorder->startRecord();
    return true;
}

void SimpleRecordEngine::stopRecord() {
    if (!_inited) return;
    if (auto recorder = lookUp()) recorder->stopRecord();
}

std::vector<std::int16_t>& SimpleRecordEngine::getBuffer() {
    auto recorder = _inited ? lookUp() : nullptr;
    // Stays empty when there is no recorder or it gives no buffer, which counts as a failure; a
    // buffer with no samples in it does not.
    std::optional<std::vector<std::int16_t>> fresh;
    if (recorder) fresh = recorder->getBuffer();
    if (!fresh) {
        if (!_failLogged) eng::log::warn(kTag, "dataBuffer release fail----------->");
        _failLogged = true;
        _samples.clear();
        return _samples;
    }
    _failLogged = false;
    _samples = std::move(*fresh);
    // With 10000 samples the first 1808 go and the newest 8192 stay.
    if (_samples.size() > kMaxUnreadSamples)
        _samples.erase(_samples.begin(),
                       _samples.begin() + static_cast<std::ptrdiff_t>(_samples.size() - kMaxUnreadSamples));
    return _samples;
}
