#pragma once
// Decodes a whole sound file held in memory into 16-bit samples (any format libsndfile reads).
#include <cstdint>
#include <vector>

namespace eng {

struct DecodedSound {
    int sampleRate = 0;
    int channels = 0;                  // 1 or 2
    std::vector<std::int16_t> samples; // interleaved
};

// With `mono` set, several channels are mixed down to one (panning needs mono sources). Sounds of more than
// two channels are always mixed down. False when the data is no readable sound.
bool decodeSound(const std::vector<std::uint8_t>& data, bool mono, DecodedSound& out);

} // namespace eng
