/*
 * Collects microphone samples in a buffer that the game empties through getBuffer. Samples come
 * from SDL's audio thread through onCapture, or from feed and decoded files, and both ways meet in
 * appendCaptured, which drops them unless recording is on. The mutex guards the buffer and the
 * recording flag, the state shared with the audio thread. The device is opened on first need and
 * then kept until the recorder is destroyed.
 */
#include "desktop/recorder/MicrophoneRecorder.h"

#include "engine/audio/SoundDecoder.h"
#include "engine/files/FileUtils.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace desktop {
namespace {

// Samples kept when nobody reads them: ten seconds. Older ones are dropped first.
constexpr std::size_t MaxPendingSamples = eng::RecorderBackend::SampleRate * 10;
constexpr int CaptureChunkSamples = 1024;

// SDL gives the length in bytes: a chunk of 2048 bytes is 1024 samples of 16 bits.
void onCapture(void* user, Uint8* stream, int bytes) {
    static_cast<MicrophoneRecorder*>(user)->appendCaptured(reinterpret_cast<const std::int16_t*>(stream),
                                                           static_cast<std::size_t>(bytes) /
                                                               sizeof(std::int16_t));
}

} // namespace

MicrophoneRecorder::MicrophoneRecorder(bool fedOnly) : _fedOnly(fedOnly) {}

// An unset or empty variable gives the real microphone. Otherwise the recorder is fed only, so no
// capture device is opened.
std::shared_ptr<MicrophoneRecorder> MicrophoneRecorder::createForHost() {
    const char* file = std::getenv("KV_MICROPHONE_FILE");
    if (!file || !*file) return std::make_shared<MicrophoneRecorder>();
    auto recorder = std::make_shared<MicrophoneRecorder>(true);
    recorder->_feedOnStart = file;
    return recorder;
}

// Closing the device first ends the callbacks, which hold a plain pointer to this object.
MicrophoneRecorder::~MicrophoneRecorder() {
    if (_device) SDL_CloseAudioDevice(_device);
    if (_sdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// True when samples can come, from a device or by feeding. A failed attempt leaves _device at 0,
// so the next call tries again, while the audio subsystem is started only once.
bool MicrophoneRecorder::openDevice() {
    if (_fedOnly || _device) return _fedOnly || _device;
    if (!_sdlAudioStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        _sdlAudioStarted = true;
    }
    // The dummy and disk drivers offer a capture device that hears nothing: that is no microphone.
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::string_view(driver) == "dummy" || std::string_view(driver) == "disk") return false;
    if (SDL_GetNumAudioDevices(SDL_TRUE) <= 0) return false;
    SDL_AudioSpec want{}, have{};
    want.freq = SampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = CaptureChunkSamples;
    want.callback = &onCapture;
    want.userdata = this;
    // With no changes allowed, SDL converts to the wanted format itself, so have needs no check.
    // The device opens paused and captures nothing until startRecord.
    _device = SDL_OpenAudioDevice(nullptr, SDL_TRUE, &want, &have, 0);
    return _device != 0;
}

void MicrophoneRecorder::init() {
    // Called once at start-up. The capture device (and SDL's audio, with its threads) opens only when the
    // game asks for permission or starts recording, so a session that never blows into the microphone
    // never holds it. A stand-in recording is decoded here, once, instead of at every start.
    if (!_feedOnStart.empty() && !_feedSamples) _feedSamples = decodeFile(_feedOnStart);
}

bool MicrophoneRecorder::isHasPermission() {
    return openDevice();
}

void MicrophoneRecorder::startRecord() {
    if (!openDevice()) return;
    {
        // Recording must be on before the feed below, or appendCaptured would drop the samples.
        // The lock ends with this block because feed takes the same mutex, which is not recursive.
        std::lock_guard lock(_mutex);
        _recording = true;
        _pending.clear();
    }
    if (_device) SDL_PauseAudioDevice(_device, 0);
    if (!_feedOnStart.empty()) {
        // Tries again when init could not decode the file or has not run.
        if (!_feedSamples) _feedSamples = decodeFile(_feedOnStart);
        if (_feedSamples) feed(*_feedSamples);
    }
}

void MicrophoneRecorder::stopRecord() {
    // Paused before the mutex is taken: SDL holds its device lock during the callback, which in
    // turn waits for the mutex, so pausing with the mutex held could deadlock.
    if (_device) SDL_PauseAudioDevice(_device, 1);
    std::lock_guard lock(_mutex);
    _recording = false;
}

// No value means there is no source at all; an empty vector means nothing new was heard. The swap
// hands over the samples and empties the buffer in one step, also for what is left after
// stopRecord.
std::optional<std::vector<std::int16_t>> MicrophoneRecorder::getBuffer() {
    std::lock_guard lock(_mutex);
    if (!_fedOnly && !_device) return std::nullopt;
    std::vector<std::int16_t> out;
    out.swap(_pending);
    return out;
}

// Keeps the newest ten seconds, 441000 samples at 44.1 kHz. Feeding twelve seconds at once
// (529200) drops the first 88200.
void MicrophoneRecorder::appendCaptured(const std::int16_t* samples, std::size_t count) {
    std::lock_guard lock(_mutex);
    if (!_recording) return;
    _pending.insert(_pending.end(), samples, samples + count);
    if (_pending.size() > MaxPendingSamples)
        _pending.erase(_pending.begin(),
                       _pending.begin() + static_cast<std::ptrdiff_t>(_pending.size() - MaxPendingSamples));
}

void MicrophoneRecorder::feed(const std::vector<std::int16_t>& samples) {
    appendCaptured(samples.data(), samples.size());
}

std::optional<std::vector<std::int16_t>> MicrophoneRecorder::decodeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    eng::DecodedSound sound;
    if (!eng::decodeSound(data, true, sound)) return std::nullopt;
    return std::move(sound.samples);
}

// True says that the file was decoded; outside a recording its samples are still dropped.
bool MicrophoneRecorder::feedFile(const std::string& path) {
    std::optional<std::vector<std::int16_t>> samples = decodeFile(path);
    if (!samples) return false;
    feed(*samples);
    return true;
}

} // namespace desktop
