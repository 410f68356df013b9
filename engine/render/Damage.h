#pragma once
// What changed between two frames. Every draw of a frame is summed up as a piece: a hash of all that
// decides its pixels (texture, program and its uniforms, blend, z, clip, vertices) and the rectangle it
// covers. Two frames whose pieces are the same in the same order look the same; where they differ,
// only the rectangles of the differing pieces, old and new, need drawing again. Pure geometry, so that
// it can be tested without GL.
#include "engine/base/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace eng::renderdetail {

struct Piece {
    uint64_t key = 0;
    Rect bounds; // design space; empty for the markers that open and close a clip
};

// A 64-bit hash fed field by field, eight bytes at a time (a frame hashes every vertex it queues).
struct PieceHash {
    uint64_t value = 0x9e3779b97f4a7c15ull;
    void mix(uint64_t word) {
        value ^= word + 0x9e3779b97f4a7c15ull + (value << 6) + (value >> 2);
        value *= 0xff51afd7ed558ccdull;
        value ^= value >> 32;
    }
    void add(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t word;
            std::memcpy(&word, p + i, 8);
            mix(word);
        }
        if (i < size) {
            uint64_t word = 0;
            std::memcpy(&word, p + i, size - i);
            mix(word ^ (uint64_t(size - i) << 56));
        }
    }
    template <class T> void add(const T& v) { add(&v, sizeof v); }
};

// The rectangles where `now` may differ from `before`: the pieces of both frames are matched in order
// (the same piece a little further on in the other frame means that what lies before it there was
// put in or taken away), and every piece left unmatched gives its rectangle.
std::vector<Rect> changedAreas(const std::vector<Piece>& before, const std::vector<Piece>& now);

// Joins rectangles whose bounding box adds few pixels to what they cover together (overlapping ones,
// neighbours), then, while more than `most` are left, those that add more; a rectangle joined with
// another becomes their bounding box. Empty rectangles are dropped.
std::vector<Rect> joinAreas(std::vector<Rect> areas, size_t most);

} // namespace eng::renderdetail
