#include "engine/render/Occlusion.h"

#include <algorithm>
#include <cmath>

namespace eng::renderdetail {
namespace {
constexpr float kTouch = 0.01f; // design points: edges this close are the same edge

bool same(float a, float b) {
    return std::abs(a - b) <= kTouch;
}

// An occluder: a rectangle and the rasterising order of its first piece (what comes before that piece
// comes before all of it).
struct Cover {
    Rect rect;
    uint64_t order = 0;
};

uint64_t orderOf(const QuadRef& q, const std::vector<uint32_t>& rank) {
    const uint32_t r = q.command < rank.size() ? rank[q.command] : q.command;
    return (uint64_t(r) << 32) | q.vertex;
}

// Joins rectangles that share a whole edge: first along rows, then the rows into columns, which makes
// one rectangle of a nine-slice's nine pieces.
void joinAlong(std::vector<Cover>& covers, bool rows) {
    auto lo = [rows](const Rect& r) { return rows ? r.minX() : r.minY(); };
    auto hi = [rows](const Rect& r) { return rows ? r.maxX() : r.maxY(); };
    auto sideLo = [rows](const Rect& r) { return rows ? r.minY() : r.minX(); };
    auto sideHi = [rows](const Rect& r) { return rows ? r.maxY() : r.maxX(); };
    std::sort(covers.begin(), covers.end(), [&](const Cover& a, const Cover& b) {
        if (sideLo(a.rect) != sideLo(b.rect)) return sideLo(a.rect) < sideLo(b.rect);
        if (sideHi(a.rect) != sideHi(b.rect)) return sideHi(a.rect) < sideHi(b.rect);
        return lo(a.rect) < lo(b.rect);
    });
    std::vector<Cover> out;
    for (const Cover& c : covers) {
        if (!out.empty()) {
            Cover& last = out.back();
            if (same(sideLo(last.rect), sideLo(c.rect)) && same(sideHi(last.rect), sideHi(c.rect)) &&
                lo(c.rect) <= hi(last.rect) + kTouch && hi(c.rect) > hi(last.rect)) {
                const float x0 = std::min(last.rect.minX(), c.rect.minX()),
                            y0 = std::min(last.rect.minY(), c.rect.minY());
                const float x1 = std::max(last.rect.maxX(), c.rect.maxX()),
                            y1 = std::max(last.rect.maxY(), c.rect.maxY());
                last = {Rect{x0, y0, x1 - x0, y1 - y0}, std::min(last.order, c.order)};
                continue;
            }
        }
        out.push_back(c);
    }
    covers.swap(out);
}

// Cuts from `r` what `c` covers, when what is left is still a rectangle. False when nothing is left.
bool cut(Rect& r, const Rect& c) {
    float x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    const bool spansX = c.minX() <= x0 && c.maxX() >= x1, spansY = c.minY() <= y0 && c.maxY() >= y1;
    if (spansX && spansY) return false;
    if (spansX) {
        if (c.minY() <= y0 && c.maxY() > y0)
            y0 = std::min(y1, c.maxY());
        else if (c.maxY() >= y1 && c.minY() < y1)
            y1 = std::max(y0, c.minY());
    } else if (spansY) {
        if (c.minX() <= x0 && c.maxX() > x0)
            x0 = std::min(x1, c.maxX());
        else if (c.maxX() >= x1 && c.minX() < x1)
            x1 = std::max(x0, c.minX());
    }
    r = Rect{x0, y0, x1 - x0, y1 - y0};
    return x1 > x0 && y1 > y0;
}

// Moves the quad's corners onto `r`, its texture coordinates following: in an upright quad each of
// them is an affine function of the position.
void reshape(Vertex* v, const Rect& old, const Rect& r) {
    // u = a + b x + c y from three corners that are not in a line (0, 1 and 2 of an upright quad).
    auto solve = [&](auto get, float& a, float& b, float& c) {
        const float dx1 = v[1].x - v[0].x, dy1 = v[1].y - v[0].y, dx2 = v[2].x - v[0].x,
                    dy2 = v[2].y - v[0].y;
        const float det = dx1 * dy2 - dx2 * dy1;
        const float d1 = get(v[1]) - get(v[0]), d2 = get(v[2]) - get(v[0]);
        b = (d1 * dy2 - d2 * dy1) / det;
        c = (dx1 * d2 - dx2 * d1) / det;
        a = get(v[0]) - b * v[0].x - c * v[0].y;
    };
    float au, bu, cu, av, bv, cv;
    solve([](const Vertex& p) { return p.u; }, au, bu, cu);
    solve([](const Vertex& p) { return p.v; }, av, bv, cv);
    for (int i = 0; i < 4; ++i) {
        v[i].x = same(v[i].x, old.minX()) ? r.minX() : r.maxX();
        v[i].y = same(v[i].y, old.minY()) ? r.minY() : r.maxY();
        v[i].u = au + bu * v[i].x + cu * v[i].y;
        v[i].v = av + bv * v[i].x + cv * v[i].y;
    }
}
} // namespace

namespace {
constexpr int kMostBlocks = 128;

// The largest rectangle of set cells of a mask (rows top-down) as pixel edges, under a histogram of
// set runs row by row; false when the mask holds none.
bool largestRectangle(const std::vector<uint8_t>& mask, int width, int height, int& x0, int& y0, int& x1,
                      int& y1) {
    std::vector<int> run(size_t(width) + 1, 0), stack;
    long best = 0;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = mask.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
            run[size_t(x)] = row[x] ? run[size_t(x)] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= width; ++x) {
            const int h = x < width ? run[size_t(x)] : 0;
            while (!stack.empty() && run[size_t(stack.back())] >= h) {
                const int top = run[size_t(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long area = long(top) * (x - left);
                if (area > best) best = area, x0 = left, x1 = x, y0 = y + 1 - top, y1 = y + 1;
            }
            if (x < width) stack.push_back(x);
        }
    }
    return best > 0;
}
} // namespace

TexBox opaqueCore(const uint8_t* rgba, int width, int height, int margin, int minSide) {
    const std::vector<TexBox> cores = opaqueCores(rgba, width, height, margin, minSide, 1);
    return cores.empty() ? TexBox{} : cores.front();
}

std::vector<TexBox> opaqueCores(const uint8_t* rgba, int width, int height, int margin, int minSide,
                                size_t most) {
    std::vector<TexBox> out;
    if (width <= 0 || height <= 0) return out;
    // Looked for in blocks of pixels, at most kMostBlocks a side, so that a large picture costs little
    // when it is first drawn: a block is opaque when all of its pixels are.
    const int block = std::max(1, (std::max(width, height) + kMostBlocks - 1) / kMostBlocks);
    const int cols = (width + block - 1) / block, rows = (height + block - 1) / block;
    std::vector<uint8_t> opaque(size_t(cols) * size_t(rows), 1);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + size_t(y) * size_t(width) * 4;
        uint8_t* cells = opaque.data() + size_t(y / block) * size_t(cols);
        for (int x = 0; x < width; ++x)
            if (row[size_t(x) * 4 + 3] != 255) cells[x / block] = 0;
    }
    const float w = float(width), h = float(height);
    // Every pass goes over the blocks: a thin strip passed over costs one more, no further.
    for (size_t pass = 0; pass < 2 * most && out.size() < most; ++pass) {
        int c0 = 0, r0 = 0, c1 = 0, r1 = 0;
        if (!largestRectangle(opaque, cols, rows, c0, r0, c1, r1)) break;
        // Taken: the next one is looked for in what is left.
        for (int r = r0; r < r1; ++r)
            std::fill_n(opaque.begin() + long(size_t(r) * size_t(cols) + size_t(c0)), c1 - c0, uint8_t(0));
        const int x0 = c0 * block + margin, y0 = r0 * block + margin;
        const int x1 = std::min(c1 * block, width) - margin, y1 = std::min(r1 * block, height) - margin;
        if (x1 - x0 < minSide || y1 - y0 < minSide) {
            // Too thin one way (a rim, a stroke): a squarer one may still be left, unless even the area
            // would not do.
            if (long(std::max(0, x1 - x0)) * std::max(0, y1 - y0) < long(minSide) * minSide) break;
            continue;
        }
        out.push_back({float(x0) / w, float(y0) / h, float(x1) / w, float(y1) / h});
    }
    return out;
}

bool coreOnScreen(const Vertex* v, const TexBox& core, Rect& out) {
    // Unturned: x follows u alone and y follows v alone.
    if (!same(v[0].y, v[1].y) || !same(v[2].y, v[3].y) || !same(v[0].x, v[2].x) || !same(v[1].x, v[3].x))
        return false;
    if (v[0].u != v[2].u || v[1].u != v[3].u || v[0].v != v[1].v || v[2].v != v[3].v) return false;
    if (v[1].u == v[0].u || v[2].v == v[0].v) return false;
    const float u0 = std::max(core.u0, std::min(v[0].u, v[1].u)),
                u1 = std::min(core.u1, std::max(v[0].u, v[1].u));
    const float t0 = std::max(core.v0, std::min(v[0].v, v[2].v)),
                t1 = std::min(core.v1, std::max(v[0].v, v[2].v));
    if (u1 <= u0 || t1 <= t0) return false;
    auto xAt = [&](float u) { return v[0].x + (u - v[0].u) / (v[1].u - v[0].u) * (v[1].x - v[0].x); };
    auto yAt = [&](float t) { return v[0].y + (t - v[0].v) / (v[2].v - v[0].v) * (v[2].y - v[0].y); };
    const float xa = xAt(u0), xb = xAt(u1), ya = yAt(t0), yb = yAt(t1);
    out = Rect{std::min(xa, xb), std::min(ya, yb), std::abs(xb - xa), std::abs(yb - ya)};
    return out.size.width > 0 && out.size.height > 0;
}

bool uprightRect(const Vertex* v, Rect& out) {
    const float x0 = std::min({v[0].x, v[1].x, v[2].x, v[3].x}),
                x1 = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
    const float y0 = std::min({v[0].y, v[1].y, v[2].y, v[3].y}),
                y1 = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
    int atX0 = 0, atY0 = 0;
    for (int i = 0; i < 4; ++i) {
        const bool onX = same(v[i].x, x0) || same(v[i].x, x1), onY = same(v[i].y, y0) || same(v[i].y, y1);
        if (!onX || !onY) return false;
        atX0 += same(v[i].x, x0);
        atY0 += same(v[i].y, y0);
    }
    // Two corners on each side, and a real area.
    if (atX0 != 2 || atY0 != 2 || x1 - x0 <= kTouch || y1 - y0 <= kTouch) return false;
    out = Rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

namespace {
constexpr size_t kMostPieces = 24; // a quad cut into more is left as it was cut before

bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// What of `p` lies outside `c`, as up to four rectangles: the bands below and above it, and left and
// right of it between them.
void subtract(const Rect& p, const Rect& c, std::vector<Rect>& out) {
    auto add = [&out](float x0, float y0, float x1, float y1) {
        if (x1 - x0 > kTouch && y1 - y0 > kTouch) out.push_back(Rect{x0, y0, x1 - x0, y1 - y0});
    };
    const float y0 = std::max(p.minY(), c.minY()), y1 = std::min(p.maxY(), c.maxY());
    add(p.minX(), p.minY(), p.maxX(), y0);
    add(p.minX(), y1, p.maxX(), p.maxY());
    add(p.minX(), y0, std::min(p.maxX(), c.minX()), y1);
    add(std::max(p.minX(), c.maxX()), y0, p.maxX(), y1);
}
} // namespace

float trimHiddenQuads(std::vector<Vertex>& verts, const std::vector<QuadRef>& quads,
                      const std::vector<uint32_t>& rank, const Rect& screen,
                      std::vector<ExtraPiece>* extras) {
    std::vector<Cover> covers;
    for (const QuadRef& q : quads) {
        Rect r;
        if (!q.occluder || q.vertex + 4 > verts.size()) continue;
        if (q.cover.size.width > 0 && q.cover.size.height > 0)
            covers.push_back({q.cover, orderOf(q, rank)});
        else if (uprightRect(&verts[q.vertex], r))
            covers.push_back({r, orderOf(q, rank)});
    }
    joinAlong(covers, true);
    joinAlong(covers, false);
    std::erase_if(covers,
                  [](const Cover& c) { return c.rect.size.width * c.rect.size.height < kMinOccluderArea; });
    if (covers.empty()) return 0;
    // The largest first: when a quad can be cut into only so many pieces, the covers that hide most
    // are the ones that cut it (a bar across the screen before the small panels round a card).
    std::sort(covers.begin(), covers.end(), [](const Cover& a, const Cover& b) {
        return a.rect.size.width * a.rect.size.height > b.rect.size.width * b.rect.size.height;
    });
    // What is drawn after the last cover (most of a frame's text) has nothing to lose.
    uint64_t lastCover = 0;
    for (const Cover& c : covers)
        lastCover = std::max(lastCover, c.order);
    float saved = 0;
    std::vector<Rect> pieces, next;
    for (size_t qi = 0; qi < quads.size(); ++qi) {
        const QuadRef& q = quads[qi];
        if (!q.trimmable || q.vertex + 4 > verts.size()) continue;
        const uint64_t order = orderOf(q, rank);
        Rect old;
        if (order >= lastCover || !uprightRect(&verts[q.vertex], old)) continue;
        const float x0 = std::max(old.minX(), screen.minX()), x1 = std::min(old.maxX(), screen.maxX());
        const float y0 = std::max(old.minY(), screen.minY()), y1 = std::min(old.maxY(), screen.maxY());
        if (x1 <= x0 || y1 <= y0) continue; // off screen: fills nothing anyway
        const Rect shown{x0, y0, x1 - x0, y1 - y0};
        pieces.assign(1, shown);
        bool cutSome = false;
        const bool split = extras && extras->size() < kMostExtraPieces;
        for (const Cover& c : covers) {
            if (pieces.empty()) break;
            if (c.order <= order) continue;
            next.clear();
            bool touched = false;
            for (const Rect& p : pieces) {
                if (!overlaps(p, c.rect)) {
                    next.push_back(p);
                    continue;
                }
                touched = true;
                if (split) {
                    subtract(p, c.rect, next);
                } else {
                    Rect r = p;
                    if (cut(r, c.rect)) next.push_back(r);
                }
            }
            if (!touched || next.size() > kMostPieces) continue;
            if (!split && next.size() == 1 && next[0].size.width == pieces[0].size.width &&
                next[0].size.height == pieces[0].size.height)
                continue; // a cover in the middle of the quad: one rectangle cannot hold what is left
            pieces.swap(next);
            cutSome = true;
        }
        if (!cutSome) continue;
        float left = 0;
        for (const Rect& p : pieces)
            left += p.size.width * p.size.height;
        saved += shown.size.width * shown.size.height - left;
        if (pieces.empty()) {
            // Wholly hidden: a quad of no area fills nothing.
            for (int i = 1; i < 4; ++i)
                verts[q.vertex + uint32_t(i)] = verts[q.vertex];
            continue;
        }
        // The other pieces take their corners from the quad before it is moved onto the first.
        for (size_t k = 1; k < pieces.size(); ++k) {
            ExtraPiece e;
            e.quad = uint32_t(qi);
            std::copy(&verts[q.vertex], &verts[q.vertex] + 4, e.v);
            reshape(e.v, old, pieces[k]);
            extras->push_back(e);
        }
        reshape(&verts[q.vertex], old, pieces[0]);
    }
    return saved;
}

} // namespace eng::renderdetail
