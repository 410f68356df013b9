// Queuing the visit's draws: quads cut to what lies on screen, plain quads noted for trimming what they
// hide, triangles, and the batches they join.
#include "engine/render/RendererImpl.h"

#include "engine/render/TexelExact.h"
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace eng {
using namespace renderdetail;

namespace {
// The part [lo, hi] (0..1) of a span running from texture coordinate `from` to `to` that lies inside
// [boxLo, boxHi]; false when none does.
bool visibleSpan(float from, float to, float boxLo, float boxHi, float& lo, float& hi) {
    if (from == to) {
        lo = 0, hi = 1;
        return from >= boxLo && from <= boxHi;
    }
    const float a = (boxLo - from) / (to - from), b = (boxHi - from) / (to - from);
    lo = std::clamp(std::min(a, b), 0.0f, 1.0f);
    hi = std::clamp(std::max(a, b), 0.0f, 1.0f);
    return lo < hi;
}
} // namespace

void Renderer::drawQuad(Texture* texture, const Affine& t, const Rect& local, Vec2 uv0, Vec2 uv1,
                        Color4 color, Program* program, BlendMode blend) {
    Rect area = local;
    // Nothing to see in a fully transparent picture (the blank placeholder, say): no pixels to fill.
    if (texture && !program && texture->visibleBox().u1 <= texture->visibleBox().u0) return;
    // A large picture is drawn only over its visible part: the rasteriser's time goes by the pixels
    // covered, and big layers are often mostly transparent. Small ones batch, so they stay whole.
    if (texture && !program &&
        (texture->getWidth() > renderdetail::kAtlasMaxPicture ||
         texture->getHeight() > renderdetail::kAtlasMaxPicture)) {
        const Texture::Box& box = texture->visibleBox();
        float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
        // x runs from uv0.x to uv1.x; y runs up from the bottom (uv1.y) to the top (uv0.y).
        if (!visibleSpan(uv0.x, uv1.x, box.u0, box.u1, x0, x1) ||
            !visibleSpan(uv1.y, uv0.y, box.v0, box.v1, y0, y1))
            return;
        const Vec2 from = uv0, to = uv1;
        uv0 = {from.x + (to.x - from.x) * x0, to.y + (from.y - to.y) * y1};
        uv1 = {from.x + (to.x - from.x) * x1, to.y + (from.y - to.y) * y0};
        area = Rect{local.minX() + local.size.width * x0, local.minY() + local.size.height * y0,
                    local.size.width * (x1 - x0), local.size.height * (y1 - y0)};
    }
    auto draw = [&](float x0, float y0, float x1, float y1, Vec2 from, Vec2 to) {
        Vertex v[4];
        const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
        const Vec2 uvs[4] = {{from.x, to.y}, {to.x, to.y}, {from.x, from.y}, {to.x, from.y}};
        for (int i = 0; i < 4; ++i) {
            Vec2 p = t.apply(corners[i]);
            v[i] = {p.x, p.y, color.r, color.g, color.b, color.a, uvs[i].x, uvs[i].y};
        }
        static const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
        drawTriangles(texture, v, 4, quad, 6, program, blend);
    };
    // A picture clear in places, drawn upright, is drawn as the rectangles that hold something. Turned,
    // the pieces' shared corners would no longer meet exactly, and seams could show.
    if (texture && !program && blend != BlendMode::None && t.b == 0 && t.c == 0 && uv0.x != uv1.x &&
        uv0.y != uv1.y && area.size.width > 0 && area.size.height > 0) {
        Impl& m = *_impl;
        m.resident(texture);
        auto found = m.clearCells.find(texture);
        const renderdetail::TexRect range{std::min(uv0.x, uv1.x), std::min(uv0.y, uv1.y),
                                          std::max(uv0.x, uv1.x), std::max(uv0.y, uv1.y)};
        std::vector<renderdetail::TexRect>& rects = m.cellRects;
        if (found != m.clearCells.end() && renderdetail::visibleRects(found->second, range, rects)) {
            // x runs from uv0.x to uv1.x, y up from uv1.y to uv0.y; the range's own ends stay exact.
            auto xAt = [&](float u) {
                if (u == uv0.x) return area.minX();
                if (u == uv1.x) return area.maxX();
                return area.minX() + (u - uv0.x) / (uv1.x - uv0.x) * area.size.width;
            };
            auto yAt = [&](float v) {
                if (v == uv1.y) return area.minY();
                if (v == uv0.y) return area.maxY();
                return area.minY() + (v - uv1.y) / (uv0.y - uv1.y) * area.size.height;
            };
            for (const renderdetail::TexRect& r : rects) {
                const float xa = xAt(r.u0), xb = xAt(r.u1), ya = yAt(r.v0), yb = yAt(r.v1);
                // The picture's coordinates at the piece's left and right, top and bottom.
                const float uLeft = xa <= xb ? r.u0 : r.u1, uRight = xa <= xb ? r.u1 : r.u0;
                const float vBottom = ya <= yb ? r.v0 : r.v1, vTop = ya <= yb ? r.v1 : r.v0;
                draw(std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb), {uLeft, vTop},
                     {uRight, vBottom});
            }
            return;
        }
    }
    draw(area.minX(), area.minY(), area.maxX(), area.maxY(), uv0, uv1);
}

// A plain quad is one as drawQuad makes them, of one colour. It hides what lies under it when it is a
// fully opaque picture or colour, drawn plainly and unclipped.
void Renderer::Impl::noteQuad(Texture* texture, const Vertex* v, size_t count, const uint16_t* indices,
                              size_t indexCount, Program* program, BlendMode blend) {
    Impl& m = *this;
    static const uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
    if (count != 4 || indexCount != 6 || !std::equal(indices, indices + 6, kQuad)) return;
    for (int i = 1; i < 4; ++i)
        if (std::memcmp(&v[i].r, &v[0].r, 4) != 0) return;
    QuadRef q;
    q.vertex = uint32_t(m.queuedVerts.size());
    q.command = uint32_t(m.commands.size() - 1);
    q.index = uint32_t(m.queuedIdx.size());
    q.trimmable = !m.queueShaping;
    const bool plain =
        !program && blend != BlendMode::Additive && v[0].a == 255 && m.clipZ.empty() && !m.queueShaping;
    q.occluder = plain && (!texture || texture->isOpaque());
    if (plain && !q.occluder && texture) {
        // A picture opaque inside hides what lies under its cores: the first rides on the quad, each
        // other one is a cover of its own in the quad's place in the order, trimming nothing itself.
        auto cores = m.cores.find(texture);
        if (cores != m.cores.end()) {
            Rect r;
            for (const TexBox& core : cores->second) {
                if (!coreOnScreen(v, core, r)) continue;
                if (!q.occluder) {
                    q.occluder = true;
                    q.cover = r;
                    continue;
                }
                QuadRef more = q;
                more.trimmable = false;
                more.cover = r;
                m.quads.push_back(more);
            }
        }
    }
    m.quads.push_back(q);
}

void Renderer::drawTriangles(Texture* texture, const Vertex* vertices, size_t count, const uint16_t* indices,
                             size_t indexCount, Program* program, BlendMode blend) {
    Impl& m = *_impl;
    if (count == 0 || indexCount == 0 || count > kMaxBatchVertices) return;
    const GLuint tex = m.resident(texture);
    // A large opaque picture drawn fully opaque looks the same without blending, and the rasteriser
    // then need not read what lies below. Small pictures keep blending, so that they batch with their
    // atlas neighbours.
    if (blend == BlendMode::Normal && !program && texture && texture->isOpaque() &&
        texture->placement().page < 0 &&
        std::all_of(vertices, vertices + count, [](const Vertex& v) { return v.a == 255; }))
        blend = BlendMode::None;
    if (m.rasterising) { // from a custom routine: straight into the batch
        std::vector<Vertex> mapped(vertices, vertices + count);
        for (Vertex& v : mapped)
            m.mapUv(texture, v.u, v.v);
        std::vector<uint16_t> kept;
        for (size_t i = 0; i < indexCount; ++i)
            if (indices[i] < count) kept.push_back(indices[i]);
        m.batch(tex, m.effective(program), blend, mapped.data(), count, kept.data(), kept.size());
        return;
    }
    // Draws in a row with the same state and z extend one command.
    Command* c = m.commands.empty() ? nullptr : &m.commands.back();
    const bool sameKind = c && c->kind == CommandKind::Triangles && c->texture == tex;
    // A picture drawn texel-exact may sample the nearest texel, which gives the same pixels for less work,
    // when every draw batched with it is texel-exact too: it never costs a batch of its own. A plain
    // colour is the same either way.
    bool nearest = !texture;
    if (texture && !program && !m.queueShaping)
        nearest = texelExact(vertices, count, texture->getWidth(), texture->getHeight(),
                             float(m.fbW) / Director::get().getWinSize().width,
                             float(m.fbH) / Director::get().getWinSize().height);
    if (!sameKind || c->program.get() != program || c->blend != blend || c->z != m.queueZ() ||
        c->vertexCount + count > kMaxBatchVertices) {
        c = &m.queue(CommandKind::Triangles);
        c->texture = tex;
        c->program = Ptr<Program>(program);
        c->blend = blend;
        c->nearest = nearest;
        c->firstVertex = uint32_t(m.queuedVerts.size());
        c->firstIndex = uint32_t(m.queuedIdx.size());
    }
    c->nearest = c->nearest && nearest;
    const auto base = uint16_t(c->vertexCount);
    m.noteQuad(texture, vertices, count, indices, indexCount, program, blend);
    const size_t start = m.queuedVerts.size();
    for (size_t i = 0; i < count; ++i) {
        Vertex v = vertices[i];
        m.mapUv(texture, v.u, v.v);
        m.queuedVerts.push_back(v);
    }
    if (m.keepsImage)
        m.notePiece(texture, tex, program, blend, &m.queuedVerts[start], count, indices, indexCount);
    uint32_t kept = 0;
    for (size_t i = 0; i < indexCount; ++i)
        if (indices[i] < count) {
            m.queuedIdx.push_back(uint16_t(base + indices[i]));
            ++kept;
        }
    c->vertexCount += uint32_t(count);
    c->indexCount += kept;
}

void Renderer::Impl::batch(GLuint tex, Program* p, BlendMode blend, const Vertex* v, size_t count,
                           const uint16_t* indices, size_t indexCount, bool nearest) {
    if (count == 0 || indexCount == 0) return;
    const bool white = std::all_of(
        v, v + count, [](const Vertex& x) { return x.r == 255 && x.g == 255 && x.b == 255 && x.a == 255; });
    if (tex != batchTexture || p != batchProgram || blend != batchBlend ||
        verts.size() + count > kMaxBatchVertices) {
        flush();
        batchTexture = tex;
        batchProgram = p;
        batchBlend = blend;
        batchNearest = nearest;
        batchWhite = white;
    } else {
        batchNearest = batchNearest && nearest;
        batchWhite = batchWhite && white;
    }
    const auto base = uint16_t(verts.size());
    verts.insert(verts.end(), v, v + count);
    for (size_t i = 0; i < indexCount; ++i)
        idx.push_back(uint16_t(base + indices[i]));
}

} // namespace eng
