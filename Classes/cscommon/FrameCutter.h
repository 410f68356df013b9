#pragma once
// The game server's framing, shared by the client and the sandbox: a frame is an int32 message type, an
// int32 payload length (both little-endian) and the payload. The stream arrives in pieces of any size, so
// a frame may be cut anywhere; a length field that no frame can have means the stream is broken.

#include <cstddef>
#include <cstdint>

namespace framing {

constexpr int kHeaderSize = 8;

std::int32_t readInt32(const char* at);
void writeInt32(char* at, std::int32_t value);

struct FrameCut {
    std::size_t whole = 0; // leading bytes that form whole frames
    bool broken = false;   // a length field after them is negative or above the limit
};

// How much of data[0, size) is whole frames, with payloads of at most maxPayload bytes.
FrameCut cutFrames(const char* data, std::size_t size, std::int64_t maxPayload);

} // namespace framing
