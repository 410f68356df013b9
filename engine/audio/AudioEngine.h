#pragma once
// Music and sound effects over OpenAL, decoded with libsndfile (Ogg Vorbis, MP3, WAV ...).
//
// One music track at a time, usually looped; any number of effects, each with pitch, pan (-1 left .. 1 right)
// and gain. The music volume and the effects volume are the engine's own and apply to every later play
// too. Names are looked up on the search paths as given, then with or without a leading "music/", then with
// the other of ".ogg" and ".mp3". Without a sound device everything is silent and nothing fails.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class AudioEngine {
public:
    static AudioEngine* getInstance();
    static void destroyInstance();
    // An engine that mixes into memory instead of a device (for tests): see renderMix.
    static std::unique_ptr<AudioEngine> createLoopback(int sampleRate);

    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    bool hasDevice() const { return _device != nullptr; }

    void preloadMusic(const std::string& name);
    void playMusic(const std::string& name, bool loop = true);
    // Stops the music; with releaseData its decoded samples are dropped too.
    void stopMusic(bool releaseData = false);
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;
    // The music track playing now, by the name it was asked for, or "" when none plays (stopped, paused,
    // ended, missing file or no device).
    std::string playingMusic() const;
    void setMusicVolume(float volume); // 0..1
    float getMusicVolume() const { return _musicVolume; }

    // Starts an effect and returns its id, or 0 when nothing plays (no device, missing or unreadable file).
    int playEffect(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    void stopEffect(int id);
    void pauseEffect(int id);
    void resumeEffect(int id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    bool isEffectPlaying(int id) const;
    void setEffectsVolume(float volume); // 0..1
    float getEffectsVolume() const { return _effectsVolume; }
    void preloadEffect(const std::string& name);
    void unloadEffect(const std::string& name);

    // The app went to the background and came back: everything pauses, then exactly that resumes.
    void pauseAll();
    void resumeAll();

    // Loopback engines only: mixes the next `frames` frames and returns them as interleaved stereo.
    std::vector<std::int16_t> renderMix(int frames);

    // The full path a sound name resolves to, or "" (exposed for the fallback rules and for tests).
    static std::string resolveSoundPath(const std::string& name);

private:
    struct Device;
    struct Effect {
        unsigned source = 0;
        float gain = 1.0f;
        bool pausedByApp = false;
    };

    AudioEngine();
    bool openDevice(bool loopback, int sampleRate);
    unsigned bufferFor(const std::string& path, bool mono);
    void reclaimStoppedEffects();
    unsigned takeSource();

    Device* _device = nullptr;
    std::unordered_map<std::string, unsigned> _buffers; // path ("m:" prefix for mono) -> AL buffer
    std::string _musicPath;
    std::string _musicName; // as given to playMusic
    unsigned _musicSource = 0;
    bool _musicPausedByApp = false;
    std::unordered_map<int, Effect> _effects;
    std::vector<unsigned> _freeSources;
    int _nextEffectId = 1;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
};

} // namespace eng
