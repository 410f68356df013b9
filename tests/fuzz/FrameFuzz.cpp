// The frame cutter over a hostile byte stream: however the stream is split into reads, the same frames
// come out in the same order, every frame lies inside what was received, and a bad length stops the cut.
#include "FuzzTarget.h"

#include "cscommon/FrameCutter.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Small, so that the fuzzer also meets lengths beyond the limit.
constexpr std::int64_t kMaxPayload = 4096;

struct Frame {
    std::int32_t type;
    std::string payload;
    bool operator==(const Frame&) const = default;
};

// Cuts one buffer the way the network manager does, appending its frames; false when it was broken.
bool drain(std::vector<char>& buffer, std::size_t& pending, std::vector<Frame>& out) {
    const framing::FrameCut cut = framing::cutFrames(buffer.data(), pending, kMaxPayload);
    FUZZ_CHECK(cut.whole <= pending);
    std::size_t at = 0;
    while (at < cut.whole) {
        FUZZ_CHECK(cut.whole - at >= static_cast<std::size_t>(framing::kHeaderSize));
        const std::int32_t length = framing::readInt32(buffer.data() + at + 4);
        FUZZ_CHECK(length >= 0 && length <= kMaxPayload);
        FUZZ_CHECK(cut.whole - at - framing::kHeaderSize >= static_cast<std::size_t>(length));
        out.push_back(
            {framing::readInt32(buffer.data() + at),
             std::string(buffer.data() + at + framing::kHeaderSize, static_cast<std::size_t>(length))});
        at += framing::kHeaderSize + static_cast<std::size_t>(length);
    }
    FUZZ_CHECK(at == cut.whole);
    if (cut.broken) {
        pending = 0;
        return false;
    }
    if (at > 0) {
        std::memmove(buffer.data(), buffer.data() + at, pending - at);
    }
    pending -= at;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks how the rest arrives: in reads of 1 to 16 bytes, in a varying pattern.
    const unsigned pattern = data[0];
    const char* stream = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;

    std::vector<char> whole(stream, stream + length);
    std::size_t wholePending = length;
    std::vector<Frame> expected;
    const bool wholeOk = drain(whole, wholePending, expected);

    std::vector<char> buffer;
    std::size_t pending = 0;
    std::vector<Frame> got;
    bool ok = true;
    std::size_t read = 0;
    for (unsigned step = 0; read < length && ok; ++step) {
        const std::size_t piece = std::min<std::size_t>(1 + ((pattern + step * 7) % 16), length - read);
        if (buffer.size() < pending + piece) {
            buffer.resize(pending + piece);
        }
        std::memcpy(buffer.data() + pending, stream + read, piece);
        pending += piece;
        read += piece;
        ok = drain(buffer, pending, got);
    }
    // A broken stream yields the frames before the bad length, then nothing.
    FUZZ_CHECK(ok == wholeOk);
    FUZZ_CHECK(got == expected);
    FUZZ_CHECK(!ok || pending == wholePending);
    return 0;
}
