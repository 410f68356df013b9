/*
 * Plays one music track and up to 48 effects at once through OpenAL. A sound name is resolved to a
 * file, decoded into a buffer that is cached by channel mode and path, and attached to a source:
 * one lasting source for music, pooled ones for effects. Nothing signals that an effect has
 * finished; its source is collected when the next effect needs one or when all effects are
 * stopped. If no device could be opened, the engine object still exists, play calls do nothing and
 * the effect list stays empty.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SoundDecoder.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace eng {
namespace {

// More simultaneous effects than this are not heard apart; the oldest keeps playing, the new one is dropped.
constexpr std::size_t MaxEffectSources = 48;
constexpr const char* MusicFolder = "music/";

std::unique_ptr<AudioEngine>& sharedEngine() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

// A backward search from position 0 can match only at the start, so the rest of the string is not
// scanned.
bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// "a.ogg" gives "a.mp3" and the reverse; an empty result means there is no other name to try. The
// comparison is case-sensitive.
std::string swappedExtension(const std::string& name) {
    auto dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    std::string ext = name.substr(dot);
    if (ext == ".ogg") return name.substr(0, dot) + ".mp3";
    if (ext == ".mp3") return name.substr(0, dot) + ".ogg";
    return {};
}

// The set lives as long as the process, so a sound asked for again and again is logged a single
// time, whichever engine asks.
void logMissingOnce(const std::string& name) {
    static std::unordered_set<std::string> reported;
    if (reported.insert(name).second) log::warn("audio", "cannot play \"{}\"", name);
}

// Not-a-number and both infinities become 0, which is silence.
float clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

} // namespace

// render is set for loopback devices only; renderMix uses that to tell whether it can pull
// samples.
struct AudioEngine::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

// The result of openDevice is not looked at: the caller gets an engine even without a device, and
// opening is not tried again until destroyInstance has dropped this one.
AudioEngine* AudioEngine::getInstance() {
    auto& engine = sharedEngine();
    if (!engine) {
        engine.reset(new AudioEngine());
        engine->openDevice(false, 0);
    }
    return engine.get();
}

void AudioEngine::destroyInstance() {
    sharedEngine().reset();
}

std::unique_ptr<AudioEngine> AudioEngine::createLoopback(int sampleRate) {
    std::unique_ptr<AudioEngine> engine(new AudioEngine());
    engine->openDevice(true, sampleRate);
    return engine;
}

AudioEngine::AudioEngine() = default;

// Sets _device only when device and context both work; a failure on the way closes what was
// opened. Success makes the new context the current one, which the AL calls in this class act on.
bool AudioEngine::openDevice(bool loopback, int sampleRate) {
    auto device = std::make_unique<Device>();
    if (loopback) {
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        device->render =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!open || !device->render) return false;
        device->device = open(nullptr);
        if (!device->device) return false;
        // Stereo 16-bit must match renderMix, which allots two int16 values to a frame.
        ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                          ALC_STEREO_SOFT,
                          ALC_FORMAT_TYPE_SOFT,
                          ALC_SHORT_SOFT,
                          ALC_FREQUENCY,
                          sampleRate,
                          0};
        device->context = alcCreateContext(device->device, attrs);
    } else {
        device->device = alcOpenDevice(nullptr);
        if (!device->device) return false;
        device->context = alcCreateContext(device->device, nullptr);
    }
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        if (device->context) alcDestroyContext(device->context);
        alcCloseDevice(device->device);
        return false;
    }
    _device = device.release();
    return true;
}

AudioEngine::~AudioEngine() {
    if (!_device) return;
    // Deleting sources and buffers acts on the current context, so this one is made current first.
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source.
    alcMakeContextCurrent(_device->context);
    stopMusic(true);
    for (auto& [id, effect] : _effects) {
        alSourceStop(effect.source);
        alDeleteSources(1, &effect.source);
    }
    for (unsigned source : _freeSources)
        alDeleteSources(1, &source);
    for (auto& [path, buffer] : _buffers)
        alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_device->context);
    alcCloseDevice(_device->device);
    delete _device;
}

// Tries the name as given, then with the music folder added or removed, then each of these with
// the other extension. "music/a.ogg" leads to "a.ogg", "music/a.mp3" and "a.mp3", in that order;
// the first existing file wins.
std::string AudioEngine::resolveSoundPath(const std::string& name) {
    auto* files = FileUtils::getInstance();
    std::vector<std::string> candidates{name};
    if (startsWith(name, MusicFolder))
        candidates.push_back(name.substr(std::char_traits<char>::length(MusicFolder)));
    else
        candidates.push_back(MusicFolder + name);
    // The count is taken before the loop because the body appends to the same list; the names
    // added are not swapped back.
    for (std::size_t i = 0, n = candidates.size(); i < n; ++i) {
        std::string other = swappedExtension(candidates[i]);
        if (!other.empty()) candidates.push_back(other);
    }
    for (const auto& candidate : candidates) {
        std::string path = files->fullPathForFilename(candidate);
        if (!path.empty() && files->isFileExist(path)) return path;
    }
    return {};
}

// Returns the cached buffer or decodes the file; 0 means failure. Failures are not cached, so the
// next call tries the file again.
unsigned AudioEngine::bufferFor(const std::string& path, bool mono) {
    // The same file can be held twice, as "m:" for effects and "s:" for music, since the samples
    // differ.
    std::string key = (mono ? "m:" : "s:") + path;
    auto it = _buffers.find(key);
    if (it != _buffers.end()) return it->second;
    DecodedSound sound;
    if (!decodeSound(FileUtils::getInstance()->getDataFromFile(path), mono, sound)) return 0;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // OpenAL copies the samples, so the decoded sound may go at the end of this call.
    alBufferData(buffer, sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, sound.samples.data(),
                 static_cast<ALsizei>(sound.samples.size() * sizeof(std::int16_t)), sound.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    _buffers.emplace(key, buffer);
    return buffer;
}

void AudioEngine::preloadMusic(const std::string& name) {
    if (!_device) return;
    std::string path = resolveSoundPath(name);
    // Cached under the "s:" key that playMusic looks up. Preloading gives no lasting claim: once
    // played, the track is dropped when another replaces it.
    if (path.empty() || !bufferFor(path, false)) logMissingOnce(name);
}

void AudioEngine::playMusic(const std::string& name, bool loop) {
    if (!_device) return;
    std::string path = resolveSoundPath(name);
    unsigned buffer = path.empty() ? 0 : bufferFor(path, false);
    // Checked before the source is touched, so a missing file leaves the current music playing.
    if (!buffer) {
        logMissingOnce(name);
        return;
    }
    if (_musicSource)
        alSourceStop(_musicSource);
    else
        alGenSources(1, &_musicSource);
    // One music at a time: the track it replaces gives its decoded samples back (megabytes a track).
    if (!_musicPath.empty() && _musicPath != path) {
        // The buffer has to be detached before it can be deleted. Replaying the same path skips
        // this and keeps the decoded samples.
        alSourcei(_musicSource, AL_BUFFER, 0);
        if (auto it = _buffers.find("s:" + _musicPath); it != _buffers.end()) {
            alDeleteBuffers(1, &it->second);
            _buffers.erase(it);
        }
    }
    alSourcei(_musicSource, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(_musicSource, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    // Relative to the listener and at the origin, so the listener's place has no effect on the
    // music.
    alSourcei(_musicSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(_musicSource, AL_POSITION, 0, 0, 0);
    alSourcef(_musicSource, AL_GAIN, _musicVolume);
    alSourcePlay(_musicSource);
    _musicPath = path;
    _musicName = name;
    // Otherwise a later resumeAll would play the new track again from its beginning.
    _musicPausedByApp = false;
}

// Without releaseData the source keeps its buffer and the path stays known, so the same track can
// start again without decoding.
void AudioEngine::stopMusic(bool releaseData) {
    if (!_device || !_musicSource) return;
    alSourceStop(_musicSource);
    _musicPausedByApp = false;
    if (!releaseData) return;
    alSourcei(_musicSource, AL_BUFFER, 0);
    for (const char* prefix : {"s:", "m:"}) {
        auto it = _buffers.find(prefix + _musicPath);
        if (it == _buffers.end()) continue;
        alDeleteBuffers(1, &it->second);
        _buffers.erase(it);
    }
    _musicPath.clear();
    _musicName.clear();
}

void AudioEngine::pauseMusic() {
    // _musicPausedByApp is left alone, so resumeAll does not start a track that was paused here.
    if (_device && _musicSource && isMusicPlaying()) alSourcePause(_musicSource);
}

void AudioEngine::resumeMusic() {
    if (!_device || !_musicSource) return;
    ALint state = 0;
    alGetSourcei(_musicSource, AL_SOURCE_STATE, &state);
    // Only a paused source is played: the call would restart a playing one and start a stopped one
    // anew.
    if (state == AL_PAUSED) alSourcePlay(_musicSource);
}

bool AudioEngine::isMusicPlaying() const {
    if (!_device || !_musicSource) return false;
    ALint state = 0;
    alGetSourcei(_musicSource, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

std::string AudioEngine::playingMusic() const {
    // Gives the name as passed to playMusic, not the resolved path; paused music counts as not
    // playing.
    return isMusicPlaying() ? _musicName : std::string();
}

void AudioEngine::setMusicVolume(float volume) {
    // Stored even when there is no source yet; playMusic applies it when it starts a track.
    _musicVolume = clamp01(volume);
    if (_device && _musicSource) alSourcef(_musicSource, AL_GAIN, _musicVolume);
}

void AudioEngine::reclaimStoppedEffects() {
    for (auto it = _effects.begin(); it != _effects.end();) {
        ALint state = 0;
        alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
        // Paused effects keep their source and id. Finished ones lose their buffer here, which
        // leaves it free to be deleted, and their id becomes unknown.
        if (state == AL_STOPPED || state == AL_INITIAL) {
            alSourcei(it->second.source, AL_BUFFER, 0);
            _freeSources.push_back(it->second.source);
            it = _effects.erase(it);
        } else {
            ++it;
        }
    }
}

// Prefers a source already made and creates one only when none is free and fewer than 48 are held.
// Returns 0 when the effect has to be dropped.
unsigned AudioEngine::takeSource() {
    reclaimStoppedEffects();
    if (!_freeSources.empty()) {
        unsigned source = _freeSources.back();
        _freeSources.pop_back();
        return source;
    }
    if (_effects.size() >= MaxEffectSources) return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    return alGetError() == AL_NO_ERROR ? source : 0;
}

int AudioEngine::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    if (!_device) return 0;
    std::string path = resolveSoundPath(name);
    // Mono, because OpenAL does not position stereo buffers and the pan would be lost.
    unsigned buffer = path.empty() ? 0 : bufferFor(path, true);
    if (!buffer) {
        logMissingOnce(name);
        return 0;
    }
    unsigned source = takeSource();
    if (!source) return 0;
    // The limit to -1..1 also keeps the square root below from getting a negative number.
    float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    float g = std::isfinite(gain) ? std::max(gain, 0.0f) : 1.0f;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_PITCH, std::isfinite(pitch) && pitch > 0 ? pitch : 1.0f);
    alSourcef(source, AL_GAIN, g * _effectsVolume);
    // Pan on a unit half-circle in front of the listener, so the loudness stays even across it.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // A pan of 0.6 gives (0.6, 0, -0.8), which is at distance 1 like every other pan.
    alSource3f(source, AL_POSITION, p, 0.0f, -std::sqrt(1.0f - p * p));
    alSourcePlay(source);
    int id = _nextEffectId++;
    // Stores the gain without the effects volume, so setEffectsVolume can work out the product
    // anew.
    _effects.emplace(id, Effect{source, g, false});
    return id;
}

void AudioEngine::stopEffect(int id) {
    auto it = _effects.find(id);
    // The entry stays in _effects until reclaimStoppedEffects next runs and takes the source back.
    if (it != _effects.end()) alSourceStop(it->second.source);
}

void AudioEngine::pauseEffect(int id) {
    auto it = _effects.find(id);
    if (it != _effects.end()) alSourcePause(it->second.source);
}

void AudioEngine::resumeEffect(int id) {
    auto it = _effects.find(id);
    if (it == _effects.end()) return;
    ALint state = 0;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) alSourcePlay(it->second.source);
}

bool AudioEngine::isEffectPlaying(int id) const {
    auto it = _effects.find(id);
    if (!_device || it == _effects.end()) return false;
    ALint state = 0;
    alGetSourcei(it->second.source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void AudioEngine::stopAllEffects() {
    for (auto& [id, effect] : _effects)
        alSourceStop(effect.source);
    // Collected at once, so the sources return to the pool and let go of their buffers.
    if (_device) reclaimStoppedEffects();
}

void AudioEngine::pauseAllEffects() {
    for (auto& [id, effect] : _effects)
        alSourcePause(effect.source);
}

// Goes by the state of the source, so effects paused singly through pauseEffect resume as well.
void AudioEngine::resumeAllEffects() {
    for (auto& [id, effect] : _effects)
        resumeEffect(id);
}

void AudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = clamp01(volume);
    // An effect started with gain 0.5 sounds at 0.2 once the volume is 0.4.
    for (auto& [id, effect] : _effects)
        alSourcef(effect.source, AL_GAIN, effect.gain * _effectsVolume);
}

void AudioEngine::preloadEffect(const std::string& name) {
    if (!_device) return;
    std::string path = resolveSoundPath(name);
    // Loads the mono copy, the one playEffect looks up.
    if (path.empty() || !bufferFor(path, true)) logMissingOnce(name);
}

void AudioEngine::unloadEffect(const std::string& name) {
    if (!_device) return;
    std::string path = resolveSoundPath(name);
    auto it = _buffers.find("m:" + path);
    if (path.empty() || it == _buffers.end()) return;
    // Sources still playing the buffer must let go of it before it can be deleted.
    for (auto& [id, effect] : _effects) {
        // Effects do not record their file, so the source is asked which buffer it holds.
        ALint current = 0;
        alGetSourcei(effect.source, AL_BUFFER, &current);
        if (static_cast<unsigned>(current) == it->second) {
            alSourceStop(effect.source);
            alSourcei(effect.source, AL_BUFFER, 0);
        }
    }
    alDeleteBuffers(1, &it->second);
    _buffers.erase(it);
}

// Marks just the sounds that were playing, so resumeAll leaves alone those paused earlier. A
// second call finds nothing playing and keeps the marks.
void AudioEngine::pauseAll() {
    if (!_device) return;
    if (isMusicPlaying()) {
        alSourcePause(_musicSource);
        _musicPausedByApp = true;
    }
    for (auto& [id, effect] : _effects) {
        ALint state = 0;
        alGetSourcei(effect.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) continue;
        alSourcePause(effect.source);
        effect.pausedByApp = true;
    }
}

void AudioEngine::resumeAll() {
    if (!_device) return;
    if (_musicPausedByApp) alSourcePlay(_musicSource);
    // With the marks cleared, a repeated resumeAll does not restart sounds that are already
    // playing.
    _musicPausedByApp = false;
    for (auto& [id, effect] : _effects) {
        if (effect.pausedByApp) alSourcePlay(effect.source);
        effect.pausedByApp = false;
    }
}

// Returns interleaved stereo: 100 frames give 200 values. Without a loopback device the result is
// silence of that length, and a negative count gives an empty list.
std::vector<std::int16_t> AudioEngine::renderMix(int frames) {
    std::vector<std::int16_t> mix(static_cast<std::size_t>(std::max(frames, 0)) * 2, 0);
    if (!_device || !_device->render || frames <= 0) return mix;
    _device->render(_device->device, mix.data(), frames);
    return mix;
}

} // namespace eng
