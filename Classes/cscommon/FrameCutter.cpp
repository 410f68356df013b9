/*
 * Converts the header's integers to and from little-endian bytes and walks a buffer header by
 * header to find where its last whole frame ends.
 */
#include "cscommon/FrameCutter.h"

namespace framing {

std::int32_t readInt32(const char* at) {
    // Unsigned bytes keep the sign and the host's byte order out of it: 01 02 00 00 gives 513.
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(at[i])) << (8 * i);
    }
    return static_cast<std::int32_t>(bits);
}

void writeInt32(char* at, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
}

FrameCut cutFrames(const char* data, std::size_t size, std::int64_t maxPayload) {
    FrameCut cut;
    while (size - cut.whole >= static_cast<std::size_t>(kHeaderSize)) {
        const std::int32_t length = readInt32(data + cut.whole + 4);
        if (length < 0 || length > maxPayload) {
            cut.broken = true;
            break;
        }
        const std::size_t frame = kHeaderSize + static_cast<std::size_t>(length);
        // A cut frame is no error: with 15 bytes and a first length of 4, whole stays at 12.
        if (frame > size - cut.whole) {
            break;
        }
        cut.whole += frame;
    }
    return cut;
}

} // namespace framing
