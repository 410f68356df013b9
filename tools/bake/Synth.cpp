/*
 * Makes sounds from named recipes as mono float samples. synthesise picks a branch by the recipe's
 * name; the branch builds a buffer from a few generators (sine, noise, pluck, gong) and layers
 * them with mix, which takes start positions in samples. One-shot sounds then get faded ends, and
 * all of them are brought to a common level. The loop recipe composes a whole piece of music with
 * the same parts. Randomness comes from seeded Noise objects, so equal parameters choose the same
 * notes and noise.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace bake {

namespace {

constexpr double kTwoPi = 2 * M_PI;
// Semitones above the root of the major pentatonic scale; on C these are C, D, E, G and A.
constexpr int kPentatonic[] = {0, 2, 4, 7, 9};

using Buffer = std::vector<float>;

// A small fixed generator, so noise is the same on every machine.
struct Noise {
    uint32_t state;
    // The multiplication spreads neighbouring seeds far apart, wrapping at 32 bits. Adding 1 lets
    // seed 0 work: the shifts and xors in next would keep a state of zero at zero for ever.
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1) {}
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state to -1 to 1. Rounding to float lets the highest states give exactly
        // 1, which pick in loop has to allow for.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

size_t samples(double seconds) {
    return static_cast<size_t>(seconds * kSampleRate);
}

// Note 69 is 440 Hz and 12 notes make an octave, so 81 gives 880 Hz and 57 gives 220 Hz.
double midiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Reads a letter in either case, an optional # or b and an octave, which is 4 when left out. D5
// gives 12 * 6 + 2 = 74, Bb3 gives 12 * 4 + 11 - 1 = 58. Only the first letter can make it fail.
std::optional<double> noteToMidi(const std::string& note) {
    static const std::map<char, int> base = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                             {'G', 7}, {'A', 9}, {'B', 11}};
    if (note.empty() || !base.count(static_cast<char>(std::toupper(note[0])))) return std::nullopt;
    int semis = base.at(static_cast<char>(std::toupper(note[0])));
    size_t i = 1;
    if (i < note.size() && note[i] == '#')
        ++semis, ++i;
    else if (i < note.size() && note[i] == 'b')
        --semis, ++i;
    int octave = i < note.size() ? std::atoi(note.c_str() + i) : 4;
    return 12 * (octave + 1) + semis;
}

void mix(Buffer& into, const Buffer& add, size_t at, double gain) {
    // Grows the target as needed, so layers may start anywhere and outlast what is there already.
    if (into.size() < at + add.size()) into.resize(at + add.size(), 0);
    for (size_t i = 0; i < add.size(); ++i)
        into[at + i] += static_cast<float>(add[i] * gain);
}

// One-pole low pass, for softening noise.
void lowPass(Buffer& b, double cutoff) {
    // The share of the way that y moves towards each sample: near 0 for a low cutoff, which
    // smooths strongly, and near 1 for a high one.
    double a = 1 - std::exp(-kTwoPi * cutoff / kSampleRate), y = 0;
    for (auto& s : b)
        s = static_cast<float>(y += a * (s - y));
}

// One tone with a linear attack and an exponential decay, both in seconds. With sweepTo set, the
// frequency glides from hz towards it: from 150 to 55 it has reached about 90 Hz after 1/18
// second.
Buffer sine(double hz, double seconds, double attack, double decay, double sweepTo = 0) {
    Buffer b(samples(seconds));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double f = sweepTo > 0 ? sweepTo + (hz - sweepTo) * std::exp(-t * 18) : hz;
        // The phase is summed up sample by sample because the frequency may change; computing it
        // from t alone would bend the pitch of a sweep.
        phase += kTwoPi * f / kSampleRate;
        double env = std::min(1.0, t / attack) * std::exp(-t / decay);
        b[i] = static_cast<float>(std::sin(phase) * env);
    }
    return b;
}

Buffer noise(double seconds, double decay, double cutoff, uint32_t seed) {
    Buffer b(samples(seconds));
    Noise n(seed);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        b[i] = static_cast<float>(n.next() * std::min(1.0, t / 0.002) * std::exp(-t / decay));
    }
    lowPass(b, cutoff);
    // The second pass makes the cut above the cutoff steeper than one pole can.
    lowPass(b, cutoff);
    return b;
}

// A plucked string (delay line with a damped average): the sound of the zither in the music.
Buffer pluck(double hz, double seconds, double brightness, uint32_t seed) {
    Buffer b(samples(seconds));
    // The delay line holds one period of the tone in whole samples. At least 2 are needed so that
    // averaging has a neighbour to work with.
    size_t period = std::max<size_t>(2, static_cast<size_t>(kSampleRate / hz));
    std::vector<double> line(period);
    Noise n(seed);
    for (auto& v : line)
        v = n.next();
    // Soften the excitation so the attack is round rather than scratchy.
    for (int pass = 0; pass < 3 - static_cast<int>(brightness * 2); ++pass)
        for (size_t i = 1; i < period; ++i)
            line[i] = 0.5 * (line[i] + line[i - 1]);
    double damping = 0.996;
    for (size_t i = 0; i < b.size(); ++i) {
        size_t k = i % period;
        double out = line[k];
        // Each trip round the line averages neighbouring samples, which wears down high overtones
        // faster than low ones, so the tone starts bright and turns mellow. The damping makes the
        // whole string die away a little faster.
        line[k] = damping * 0.5 * (line[k] + line[(k + 1) % period]);
        double t = static_cast<double>(i) / kSampleRate;
        b[i] = static_cast<float>(out * std::min(1.0, t / 0.004));
    }
    return b;
}

Buffer gong(double hz, double seconds) {
    Buffer b(samples(seconds));
    // Each row holds a multiple of hz, a level and a decay time in seconds. The multiples aren't
    // whole numbers, which gives the metallic sound, and the higher ones fade sooner.
    const double partials[][3] = {{1.0, 1.0, 2.8},   {1.483, 0.6, 2.0}, {1.932, 0.45, 1.5},
                                  {2.546, 0.3, 1.1}, {3.104, 0.2, 0.8}, {4.07, 0.12, 0.5}};
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double s = 0;
        for (const auto& p : partials) {
            double beat = 1 + 0.0015 * std::sin(kTwoPi * 0.7 * t);
            s += p[1] * std::sin(kTwoPi * hz * p[0] * beat * t) * std::exp(-t / p[2]);
        }
        // The levels above add up to 2.67, so 0.4 keeps the sum of all partials near full scale at
        // most.
        b[i] = static_cast<float>(s * std::min(1.0, t / 0.012) * 0.4);
    }
    return b;
}

Buffer wood(double hz, double seconds) {
    Buffer b = sine(hz, seconds, 0.0008, 0.045);
    mix(b, sine(hz * 2.76, seconds, 0.0005, 0.02), 0, 0.35);
    // The seed is fixed, so the knock has the same noise each time.
    mix(b, noise(0.02, 0.004, 3000, 7), 0, 0.2);
    return b;
}

Buffer drum(double pitch, double seconds, uint32_t seed) {
    // The fall from 150 to 55 Hz gives the thump; pitch scales both ends, so the shape of the
    // glide stays the same.
    Buffer b = sine(150 * pitch, seconds, 0.002, 0.22, 55 * pitch);
    mix(b, noise(0.08, 0.02, 900, seed), 0, 0.35);
    return b;
}

// Fades at both ends so that no sound starts or stops with a click.
void fadeEnds(Buffer& b, double in, double out) {
    // Limited to the buffer's length for very short sounds. An empty fade skips its loop, so there
    // is no division by zero.
    size_t a = std::min(b.size(), samples(in)), z = std::min(b.size(), samples(out));
    for (size_t i = 0; i < a; ++i)
        b[i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(a));
    for (size_t i = 0; i < z; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / static_cast<double>(z));
}

// Brings the loud part of a sound to the common level, then keeps peaks below full scale.
void normalise(Buffer& b, double targetDb, double gainDb) {
    if (b.empty()) return;
    size_t window = samples(0.05);
    double best = 0;
    // Windows of 0.05 seconds overlap by half and the loudest one counts, so a long quiet tail
    // doesn't make a sound come out louder.
    for (size_t start = 0; start < b.size(); start += window / 2) {
        double sum = 0;
        size_t end = std::min(b.size(), start + window);
        for (size_t i = start; i < end; ++i)
            sum += static_cast<double>(b[i]) * b[i];
        best = std::max(best, sum / static_cast<double>(std::max<size_t>(1, end - start)));
    }
    double rms = std::sqrt(best);
    // Silence stays as it is; dividing by its level would blow up the gain.
    if (rms < 1e-9) return;
    double gain = std::pow(10.0, (targetDb + gainDb) / 20.0) / rms;
    double peak = 0;
    for (float s : b)
        peak = std::max(peak, std::fabs(s * gain));
    // The peak limit wins over the target level. If the loudest sample would reach 1.2, the gain
    // is cut to 0.89 / 1.2, about 74 percent, and the sound ends up quieter than asked.
    if (peak > 0.89) gain *= 0.89 / peak;
    for (auto& s : b)
        s = static_cast<float>(s * gain);
}

Buffer loop(const Recipe& r, std::string& error) {
    auto key = noteToMidi(r.text("key", "D") + "3");
    if (!key) {
        error = "unknown key '" + r.text("key", "") + "'";
        return {};
    }
    double tempo = std::clamp(r.number("tempo", 80), 40.0, 200.0);
    int bars = std::clamp(static_cast<int>(r.number("bars", 8)), 1, 32);
    uint32_t seed = static_cast<uint32_t>(r.number("seed", 1));
    std::string voices = r.text("voices", "pluck wood drum");
    double beat = 60.0 / tempo;
    size_t length = samples(beat * 4 * bars);
    // The extra 3 seconds take the notes that ring on past the last bar, until they are folded
    // back below. At tempo 80, 8 bars last 8 * 4 * 0.75 = 24 seconds.
    Buffer out(length + samples(3), 0);
    Noise choose(seed);
    // Gives 0 to n - 1. The remainder matters when next returns exactly 1, which would otherwise
    // give n. The draws form one sequence, so an added or removed call changes the rest of the
    // tune.
    auto pick = [&](int n) { return static_cast<int>((choose.next() + 1) * 0.5 * n) % n; };

    // Drone: the key's root and fifth, soft, so the loop has a floor.
    for (int bar = 0; bar < bars; ++bar) {
        // The root an octave below the key, and in the next line the fifth above it: notes 38 and
        // 45 for D. The extra 0.3 seconds let each bar overlap the next.
        mix(out, sine(midiToHz(*key - 12), beat * 4 + 0.3, 0.4, 2.5), samples(beat * 4 * bar), 0.18);
        mix(out, sine(midiToHz(*key - 5), beat * 4 + 0.3, 0.5, 2.0), samples(beat * 4 * bar), 0.10);
    }
    // Melody: a walk over two octaves of the pentatonic scale, phrases of four bars ending on the root.
    int degree = 5;
    for (int step = 0; step < bars * 8; ++step) {
        // Steps are half beats, 8 to a bar, so a phrase has 32 and step 30 is its last beat.
        bool phraseEnd = step % 32 == 30;
        if (!phraseEnd && pick(10) < 3) continue; // rests give the tune room to breathe
        if (phraseEnd)
            degree = 5;
        else
            degree = std::clamp(degree + pick(5) - 2, 0, 9);
        // Degrees 0 to 9 cover two octaves: for D, where key is 50, degree 0 gives 62, degree 5
        // gives 74 and degree 9 gives 83.
        double midi = *key + 12 + 12 * (degree / 5) + kPentatonic[degree % 5];
        double dur = phraseEnd ? beat * 2 : beat * 0.9;
        // Tested after the draws, so leaving out the pluck voice doesn't shift the random
        // sequence.
        if (voices.find("pluck") != std::string::npos)
            mix(out, pluck(midiToHz(midi), dur + 0.8, 0.5, seed + static_cast<uint32_t>(step)),
                samples(step * beat / 2), 0.5);
    }
    for (int b = 0; b < bars * 4; ++b) {
        // Drums fall on the first and third beat of a bar, the first one lower; the wood answers
        // half a beat after the second and fourth.
        if (voices.find("drum") != std::string::npos && b % 2 == 0)
            mix(out, drum(b % 4 == 0 ? 1.0 : 1.2, 0.5, seed + static_cast<uint32_t>(b)), samples(b * beat),
                0.35);
        if (voices.find("wood") != std::string::npos && b % 2 == 1)
            mix(out, wood(1200, 0.15), samples(b * beat + beat / 2), 0.12);
    }
    // Fold the tail back onto the start so the loop runs round without a seam.
    for (size_t i = length; i < out.size(); ++i)
        out[i - length] += out[i];
    out.resize(length);
    return out;
}

} // namespace

// Uses the number at the start of the text, so "1.5x" gives 1.5. An absent key or a text without a
// number gives the fallback.
double Recipe::number(const std::string& key, double fallback) const {
    auto it = params.find(key);
    if (it == params.end()) return fallback;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    return end == it->second.c_str() ? fallback : v;
}

std::string Recipe::text(const std::string& key, const std::string& fallback) const {
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
}

// Must match the branches in synthesise: addSoundJobs rejects a name that isn't listed here before
// any job is made.
const std::vector<std::string>& recipeNames() {
    static const std::vector<std::string> names = {"click", "tap",  "hit",   "heavy", "gong",
                                                   "wood",  "drum", "pluck", "chord", "fanfare",
                                                   "sweep", "coin", "loop"};
    return names;
}

std::optional<std::vector<float>> synthesise(const Recipe& r, std::string& error) {
    double pitch = std::clamp(r.number("pitch", 1), 0.25, 4.0);
    uint32_t seed = static_cast<uint32_t>(r.number("seed", 1));
    Buffer b;
    bool music = false;
    const std::string& n = r.name;
    if (n == "click") {
        b = sine(1800 * pitch, 0.06, 0.0005, 0.012);
        mix(b, noise(0.03, 0.004, 4000, seed), 0, 0.3);
    } else if (n == "tap") {
        b = wood(900 * pitch, 0.12);
    } else if (n == "hit") {
        b = noise(0.25, 0.05, 1800 * pitch, seed);
        mix(b, sine(130 * pitch, 0.25, 0.002, 0.07, 60 * pitch), 0, 1.2);
    } else if (n == "heavy") {
        b = noise(0.6, 0.12, 900 * pitch, seed);
        mix(b, sine(90 * pitch, 0.6, 0.003, 0.16, 40 * pitch), 0, 1.5);
        // tanh bends the loud parts towards 1 instead of clipping them, which thickens the blow.
        for (auto& s : b)
            s = static_cast<float>(std::tanh(s * 1.5));
    } else if (n == "gong") {
        b = gong(110 * pitch, r.number("length", 3.0));
    } else if (n == "wood") {
        b = wood(800 * pitch, 0.2);
    } else if (n == "drum") {
        b = drum(pitch, 0.6, seed);
    } else if (n == "pluck") {
        auto midi = noteToMidi(r.text("note", "D5"));
        if (!midi) {
            error = "unknown note '" + r.text("note", "") + "'";
            return std::nullopt;
        }
        b = pluck(midiToHz(*midi), r.number("length", 1.5), 0.6, seed);
    } else if (n == "chord" || n == "fanfare") {
        auto root = noteToMidi(r.text("key", "D") + "4");
        if (!root) {
            error = "unknown key '" + r.text("key", "") + "'";
            return std::nullopt;
        }
        if (n == "chord") {
            // Takes scale steps 0, 2 and 4 and lifts the last by an octave: notes 62, 66 and 83
            // for D. Starting them 0.03 seconds apart makes it sound strummed.
            for (int i = 0; i < 3; ++i)
                mix(b,
                    pluck(midiToHz(*root + kPentatonic[i * 2 % 5] + (i == 2 ? 12 : 0)), 1.6, 0.6, seed + i),
                    samples(0.03 * i), 0.6);
        } else {
            // A rising run up the scale, a held chord, and a gong under it.
            const int run[] = {0, 2, 4, 7, 9, 12};
            // The run starts a note every 0.09 seconds, the last at 0.45, so the gong at 0.55 and
            // the chord at 0.6 follow it. The seeds differ so that no two strings share the same
            // noise.
            for (int i = 0; i < 6; ++i)
                mix(b, pluck(midiToHz(*root + run[i]), 0.9, 0.7, seed + i), samples(0.09 * i), 0.5);
            for (int i = 0; i < 3; ++i)
                mix(b, pluck(midiToHz(*root + 12 + kPentatonic[i * 2 % 5]), 1.8, 0.6, seed + 9 + i),
                    samples(0.6), 0.5);
            mix(b, gong(midiToHz(*root - 12), 2.4), samples(0.55), 0.6);
            for (int i = 0; i < 4; ++i)
                mix(b, drum(1.1, 0.4, seed + 20 + i), samples(0.09 * i * 1.5), 0.3);
        }
    } else if (n == "sweep") {
        Buffer w(samples(0.3));
        Noise noiseGen(seed);
        double y = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            // Runs from 0 to 1 over the sound rather than in seconds. At pitch 1 the cutoff climbs
            // from 400 to nearly 3400 Hz while the volume swells and falls along half a sine.
            double t = static_cast<double>(i) / static_cast<double>(w.size());
            double a = 1 - std::exp(-kTwoPi * (400 + 3000 * t * pitch) / kSampleRate);
            y += a * (noiseGen.next() - y);
            w[i] = static_cast<float>(y * std::sin(M_PI * t));
        }
        b = w;
    } else if (n == "coin") {
        b = sine(1320 * pitch, 0.4, 0.001, 0.08);
        // The second tone enters 0.06 seconds later at 3/2 of the first frequency, a fifth higher.
        mix(b, sine(1980 * pitch, 0.35, 0.001, 0.12), samples(0.06), 0.8);
    } else if (n == "loop") {
        b = loop(r, error);
        // An empty buffer means that loop has set error.
        if (b.empty()) return std::nullopt;
        music = true;
    } else {
        error = "unknown recipe '" + n + "'";
        return std::nullopt;
    }
    // A loop gets no fades, since they would leave a gap each time it starts over. It is also set
    // 4 dB quieter than the other sounds.
    if (!music) fadeEnds(b, 0.002, 0.03);
    normalise(b, music ? -20.0 : -16.0, r.number("gain", 0));
    return b;
}

} // namespace bake
