/*
 * Turns an encoded sound in memory into 16-bit samples by giving libsndfile callbacks that read
 * from a byte vector. decodeSound opens the data through them, checks the header, reads the frames
 * into one interleaved buffer and closes the handle, then hands that buffer over or mixes it down.
 * The callbacks share a MemoryFile that only borrows the vector, so both must live until sf_close.
 */
#include "engine/audio/SoundDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace eng {
namespace {

// Longest sound accepted, so a corrupt header cannot ask for gigabytes: ten minutes at 48 kHz stereo.
constexpr sf_count_t MaxFrames = 48000LL * 60 * 10;

struct MemoryFile {
    const std::vector<std::uint8_t>* data;
    sf_count_t position = 0;
};

sf_count_t length(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->data->size());
}

sf_count_t seek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t size = static_cast<sf_count_t>(f->data->size());
    sf_count_t base = whence == SEEK_CUR ? f->position : whence == SEEK_END ? size : 0;
    // Targets outside the data are pinned to its ends: with 100 bytes and position 90, SEEK_CUR by
    // 20 gives 100.
    f->position = std::clamp<sf_count_t>(base + offset, 0, size);
    return f->position;
}

sf_count_t read(void* dest, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    sf_count_t size = static_cast<sf_count_t>(f->data->size());
    // With 10 bytes left and 64 asked for, 10 are copied; the next call returns 0, which means end
    // of file.
    sf_count_t n = std::clamp<sf_count_t>(size - f->position, 0, count);
    std::memcpy(dest, f->data->data() + f->position, static_cast<std::size_t>(n));
    f->position += n;
    return n;
}

sf_count_t write(const void*, sf_count_t, void*) {
    return 0;
}
sf_count_t tell(void* user) {
    return static_cast<MemoryFile*>(user)->position;
}

} // namespace

bool decodeSound(const std::vector<std::uint8_t>& data, bool mono, DecodedSound& out) {
    if (data.empty()) return false;
    SF_VIRTUAL_IO io{&length, &seek, &read, &write, &tell};
    MemoryFile file{&data};
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sf) return false;
    // These header values size the buffer below, so they are checked before anything is allocated.
    bool ok = info.channels > 0 && info.samplerate > 0 && info.frames > 0 && info.frames <= MaxFrames;
    std::vector<std::int16_t> raw;
    if (ok) {
        raw.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
        sf_count_t got = sf_readf_short(sf, raw.data(), info.frames);
        // Fewer frames may arrive than the header promised; cutting the rest keeps zeros from
        // playing as trailing silence.
        raw.resize(static_cast<std::size_t>(std::max<sf_count_t>(got, 0)) *
                   static_cast<std::size_t>(info.channels));
        ok = got > 0;
    }
    sf_close(sf);
    // out is untouched up to here, so a failed decode leaves the caller's value as it was.
    if (!ok) return false;

    int channels = info.channels;
    out.sampleRate = info.samplerate;
    if (channels == 1 || (channels == 2 && !mono)) {
        out.channels = channels;
        out.samples = std::move(raw);
        return true;
    }
    // Mix down: to mono when asked, else to the first two channels' average per side.
    int target = mono ? 1 : 2;
    std::size_t frames = raw.size() / static_cast<std::size_t>(channels);
    out.channels = target;
    out.samples.resize(frames * static_cast<std::size_t>(target));
    for (std::size_t f = 0; f < frames; ++f) {
        const std::int16_t* in = &raw[f * static_cast<std::size_t>(channels)];
        if (target == 1) {
            // The sum needs more than 16 bits: 30000 and 20000 add up to 50000 before the division
            // gives 25000.
            long sum = 0;
            for (int c = 0; c < channels; ++c)
                sum += in[c];
            out.samples[f] = static_cast<std::int16_t>(sum / channels);
        } else {
            out.samples[f * 2] = in[0];
            out.samples[f * 2 + 1] = in[1];
        }
    }
    return true;
}

} // namespace eng
