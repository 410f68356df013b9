#include "engine/render/Damage.h"

#include <algorithm>
#include <limits>

namespace eng::renderdetail {
namespace {
float area(const Rect& r) {
    return r.size.width * r.size.height;
}

Rect hull(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    const float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

bool empty(const Rect& r) {
    return r.size.width <= 0 || r.size.height <= 0;
}

float overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    return w > 0 && h > 0 ? w * h : 0;
}

// How far ahead a piece is looked for in the other frame when the two differ: a text that grew by a
// few glyphs, an effect that came or went.
constexpr size_t kLookAhead = 64;

// Two rectangles are worth one when their hull adds few pixels to what they cover together: drawing
// a few more pixels costs less than going over the frame's queue once more. Measured against what
// they cover, not against their sizes, so that joined rectangles do not grow into a hull of the
// whole screen one neighbour at a time (the glows behind the buildings of a town).
constexpr float kMostWaste = 64 * 64; // design points squared
float waste(const Rect& a, const Rect& b) {
    return area(hull(a, b)) - (area(a) + area(b) - overlap(a, b));
}
} // namespace

std::vector<Rect> changedAreas(const std::vector<Piece>& before, const std::vector<Piece>& now) {
    const size_t n = now.size(), m = before.size();
    size_t head = 0;
    while (head < n && head < m && now[head].key == before[head].key)
        ++head;
    size_t tail = 0;
    while (tail < n - head && tail < m - head && now[n - 1 - tail].key == before[m - 1 - tail].key)
        ++tail;
    std::vector<Rect> out;
    auto add = [&out](const Rect& r) {
        if (!empty(r)) out.push_back(r);
    };
    // Between the shared start and end, the pieces of both frames are matched in order: a piece met
    // again a little further on means that what came before it in the other frame was taken away or
    // put in. Every piece left unmatched counts with its rectangle. The matching keeps the order of
    // both frames, so where no unmatched piece lies, the same pieces are drawn there in the same order.
    const size_t nowEnd = n - tail, beforeEnd = m - tail;
    auto find = [](const std::vector<Piece>& in, size_t from, size_t end, uint64_t key) {
        for (size_t k = from; k < end && k < from + kLookAhead; ++k)
            if (in[k].key == key) return k;
        return end;
    };
    size_t i = head, j = head;
    while (i < nowEnd && j < beforeEnd) {
        if (now[i].key == before[j].key) {
            ++i, ++j;
            continue;
        }
        const size_t inBefore = find(before, j + 1, beforeEnd, now[i].key);
        const size_t inNow = find(now, i + 1, nowEnd, before[j].key);
        if (inBefore < beforeEnd && (inNow == nowEnd || inBefore - j <= inNow - i)) {
            // Taken away since: before[j, inBefore).
            for (; j < inBefore; ++j)
                add(before[j].bounds);
        } else if (inNow < nowEnd) {
            // Put in: now[i, inNow).
            for (; i < inNow; ++i)
                add(now[i].bounds);
        } else {
            add(now[i++].bounds);
            add(before[j++].bounds);
        }
    }
    for (; i < nowEnd; ++i)
        add(now[i].bounds);
    for (; j < beforeEnd; ++j)
        add(before[j].bounds);
    return out;
}

std::vector<Rect> joinAreas(std::vector<Rect> areas, size_t most) {
    std::erase_if(areas, empty);
    most = std::max<size_t>(most, 1);
    // Passes over every pair join what is worth joining (a rectangle that grows goes on meeting the
    // rest), until a pass joins nothing; while too many are left, the next passes allow more waste.
    // Each pass is quadratic in what is left, and there are few: a frame's hundreds of changed glyphs
    // and glow rows cost little.
    for (float allowed = kMostWaste;; allowed *= 4) {
        for (bool joined = true; joined;) {
            joined = false;
            for (size_t i = 0; i < areas.size(); ++i)
                for (size_t j = i + 1; j < areas.size();) {
                    if (waste(areas[i], areas[j]) <= allowed) {
                        areas[i] = hull(areas[i], areas[j]);
                        areas[j] = areas.back();
                        areas.pop_back();
                        joined = true;
                    } else {
                        ++j;
                    }
                }
        }
        if (areas.size() <= most) return areas;
    }
}

} // namespace eng::renderdetail
