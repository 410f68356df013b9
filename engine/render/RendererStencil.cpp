// Custom-program quads, stencil clipping and reading the picture back.
#include "engine/render/RendererImpl.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>

namespace eng {

using namespace renderdetail;

// Called while rasterising, from a custom routine, the quad is drawn at once; otherwise it is
// queued with a key and a rectangle for comparing frames. Missing uvs mean the whole texture,
// missing colours a default Color4f.
void Renderer::drawCustomQuad(Program* program, Texture* texture, const Vec2 corners[4], const Vec2* uvs,
                              const Color4f* colors) {
    Impl& m = *_impl;
    if (!program) return;
    // Corners come in strip order, bottom pair first, and v = 1 is the picture's bottom.
    static const Vec2 kFull[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    CustomQuad q;
    // The uvs go to GL as given, without mapUv, so 0..1 has to span the picture itself and not an
    // atlas page.
    q.texture = m.solo(texture);
    for (int i = 0; i < 4; ++i) {
        q.corners[i] = corners[i];
        q.uvs[i] = uvs ? uvs[i] : kFull[i];
        q.colors[i] = colors ? colors[i] : Color4f{};
    }
    if (m.rasterising) {
        m.customQuad(program, q);
        return;
    }
    // The key must take in whatever changes the quad's pixels: a value left out here could change
    // without the frames comparing as different.
    PieceHash h;
    h.add(CommandKind::CustomQuad);
    h.add(q.texture);
    h.add(texture ? texture->serial() : uint64_t(0));
    Impl::addProgram(h, program);
    h.add(m.queueZ());
    h.add(m.queueShaping);
    h.add(m.clipKey);
    h.add(q.corners, sizeof q.corners);
    h.add(q.uvs, sizeof q.uvs);
    h.add(q.colors, sizeof q.colors);
    // The corners may be turned or skewed, so the rectangle is the box around all four.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, corners[i].x), x1 = std::max(x1, corners[i].x);
        y0 = std::min(y0, corners[i].y), y1 = std::max(y1, corners[i].y);
    }
    m.addPiece(h.value, Rect{x0, y0, x1 - x0, y1 - y0});
    Command& c = m.queue(CommandKind::CustomQuad);
    c.program = Ptr<Program>(program);
    // The index is taken before the push, so it names the entry added next.
    c.extra = uint32_t(m.customQuads.size());
    m.customQuads.push_back(q);
}

// Draws outside the batch, so the batch is flushed first: what was queued earlier must land
// underneath.
void Renderer::Impl::customQuad(Program* program, const CustomQuad& q) {
    flush();
    if (counting) {
        Vertex corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = {q.corners[i].x, q.corners[i].y, 0, 0, 0, 0, 0, 0};
        static const uint16_t kStrip[6] = {0, 1, 2, 2, 1, 3};
        countPixels(corners, kStrip, 6);
    }
    GlSpan gl(*this);
    // The same swap as in effective(): while a clip's shape is drawn with a threshold below 1, the
    // alpha-test program replaces the caller's.
    Program* p = stencilShaping && alphaThreshold < 1 ? alphaTest.get() : program;
    Compiled* c = use(p);
    if (!c) return;
    applyUniforms(p, *c);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, q.texture);
    sampleNearest(q.texture, false);
    setBlend(BlendMode::Normal);
    // Keeps the batch's record in step with the blend mode GL now has.
    batchBlend = BlendMode::Normal;
    const Size design = Director::get().getWinSize();
    float data[4 * 8];
    for (int i = 0; i < 4; ++i) {
        Vec2 pos = q.corners[i];
        // A shader without u_mvp takes clip-space positions, so the mapping is done here: x = 240
        // of 960 becomes -0.5.
        if (c->mvp < 0) pos = {pos.x / design.width * 2 - 1, pos.y / design.height * 2 - 1};
        const Color4f& col = q.colors[i];
        const Vec2& uv = q.uvs[i];
        float* d = data + i * 8;
        // Eight floats a vertex: position, colour, uv. The attribute offsets below (0, 2 and 6
        // floats) must match this order.
        d[0] = pos.x, d[1] = pos.y, d[2] = col.r, d[3] = col.g, d[4] = col.b, d[5] = col.a, d[6] = uv.x,
        d[7] = uv.y;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof data, data, GL_STREAM_DRAW);
    glEnableVertexAttribArray(Program::kPosition);
    glEnableVertexAttribArray(Program::kColor);
    glEnableVertexAttribArray(Program::kTexCoord);
    glVertexAttribPointer(Program::kPosition, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glVertexAttribPointer(Program::kColor, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glVertexAttribPointer(Program::kTexCoord, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++cur.drawCalls;
    cur.vertices += 4;
}

// Opens a clip: draws up to beginClippedContent form its shape, those up to endStencil are clipped
// by it. The outer clip's key and limit are saved for endStencil to restore.
void Renderer::beginStencil(bool inverted, float alphaThreshold) {
    Impl& m = *_impl;
    if (m.rasterising) {
        m.stencilBegin(inverted, alphaThreshold);
        return;
    }
    Command& c = m.queue(CommandKind::BeginStencil);
    m.noteMarker(CommandKind::BeginStencil, inverted, alphaThreshold);
    m.clipKeys.push_back(m.clipKey);
    // Read after noteMarker, so that the key given to pieces inside this clip depends on the
    // marker and changes with it.
    m.clipKey = m.pieces.back().key;
    m.clipLimits.push_back(m.clipLimit);
    // Starts empty and grows with the pieces of the shape.
    m.shapeBounds = Rect{};
    m.shapeInverted = inverted;
    m.queueShaping = true;
    c.inverted = inverted;
    c.threshold = alphaThreshold;
    // queueZ answers with the first entry, so draws at any nesting depth take the outermost clip's
    // z and are not sorted away from it.
    m.clipZ.push_back(c.z);
}

void Renderer::beginClippedContent() {
    Impl& m = *_impl;
    if (m.rasterising) {
        m.stencilContent();
        return;
    }
    m.queue(CommandKind::ClippedContent);
    m.noteMarker(CommandKind::ClippedContent, false, 1);
    // Inside a plain clip nothing shows outside its shape; an inverted one shows all but its shape.
    if (!m.shapeInverted && m.shapeBounds.size.width > 0) {
        const Rect& s = m.shapeBounds;
        const Rect& l = m.clipLimit;
        const float x0 = std::max(s.minX(), l.minX()), y0 = std::max(s.minY(), l.minY());
        const float x1 = std::min(s.maxX(), l.maxX()), y1 = std::min(s.maxY(), l.maxY());
        // Nested clips intersect: a shape over x 100..300 under a limit of 200..500 leaves
        // 200..300. Without overlap the limit is empty.
        m.clipLimit = x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
    }
    m.queueShaping = false;
}

void Renderer::endStencil() {
    Impl& m = *_impl;
    if (m.rasterising) {
        m.stencilEnd();
        return;
    }
    // An end without a matching begin is ignored.
    if (m.clipZ.empty()) return;
    // Queued before clipZ is popped, while queueZ still gives the clip's z.
    m.queue(CommandKind::EndStencil);
    m.noteMarker(CommandKind::EndStencil, false, 1);
    if (!m.clipKeys.empty()) {
        m.clipKey = m.clipKeys.back();
        m.clipKeys.pop_back();
    }
    if (!m.clipLimits.empty()) {
        m.clipLimit = m.clipLimits.back();
        m.clipLimits.pop_back();
    }
    m.queueShaping = false;
    m.clipZ.pop_back();
}

// Each nesting level owns one stencil bit: the first uses 1, the third 4. Pending triangles are
// flushed first, since they belong to the state before the change.
void Renderer::Impl::stencilBegin(bool inverted, float threshold) {
    Impl& m = *this;
    m.flush();
    GlSpan gl(m);
    if (m.stencilDepth >= kMaxStencilDepth) {
        log::warn("render", "clipping nested deeper than {}", kMaxStencilDepth);
        // A level too deep gets no bit but is still counted, so that its stencilEnd balances. Its
        // shape is not drawn, and its content is clipped by the outer levels alone.
        ++m.stencilDepth;
        m.stencilShaping = true;
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        return;
    }
    const GLuint bit = 1u << m.stencilDepth;
    ++m.stencilDepth;
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // The mask holds for the clear as well as for drawing, so the outer levels' bits survive both.
    glStencilMask(bit);
    // Start this level's bit everywhere at "inside" for an inverted clip, "outside" otherwise. A
    // masked clear touches only this bit and costs the rasteriser far less than a screen-sized quad...
    glClearStencil(inverted ? GLint(bit) : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    // ...then let the stencil's shape flip it.
    glStencilFunc(GL_NEVER, GLint(bit), bit);
    // GL_NEVER fails every fragment, so only the first operation, the one for a failed stencil
    // test, ever runs. It sets this level's bit, or zeroes it for an inverted clip.
    glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    m.stencilShaping = true;
    m.alphaThreshold = threshold;
}

void Renderer::Impl::stencilContent() {
    Impl& m = *this;
    m.flush();
    GlSpan gl(m);
    m.stencilShaping = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const int depth = std::min(m.stencilDepth, kMaxStencilDepth);
    // One bit for each open level: depth 3 gives 7. A pixel shows only where all of them are set,
    // that is, inside every clip.
    const GLuint all = (1u << depth) - 1;
    // Content may read the stencil but not change it.
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, GLint(all), all);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void Renderer::Impl::stencilEnd() {
    Impl& m = *this;
    if (m.stencilDepth == 0) return;
    m.flush();
    GlSpan gl(m);
    m.stencilShaping = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Leaving a ninth level gives 8, so the mask below stays 255: that level never had a bit.
    --m.stencilDepth;
    const int depth = std::min(m.stencilDepth, kMaxStencilDepth);
    if (depth == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    const GLuint all = (1u << depth) - 1;
    // Back to the outer clips' test. The closed level's bit may keep old values: the mask ignores
    // it, and the next stencilBegin at that depth clears it.
    glStencilFunc(GL_EQUAL, GLint(all), all);
}

// The comparison is in design space, not in framebuffer pixels.
bool Renderer::isOnScreen(const Affine& t, Size size) const {
    const Size d = Director::get().getWinSize();
    return t.apply(Rect({0, 0}, size)).intersects(Rect({0, 0}, d));
}

// Returns RGBA bytes, top row first, of the framebuffer bound at the time of the call.
std::vector<uint8_t> Renderer::readPixels(int& width, int& height) {
    width = _impl->fbW;
    height = _impl->fbH;
    std::vector<uint8_t> out(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // GL gives the rows bottom-up: turned over in place, a screen's worth of memory less at once.
    const size_t row = size_t(width) * 4;
    // Swaps rows from both ends; with an odd height the middle row stays put. Of 5 rows, 0 and 4
    // swap, then 1 and 3.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = out.data() + size_t(y) * row;
        std::swap_ranges(top, top + row, out.data() + size_t(height - 1 - y) * row);
    }
    return out;
}

bool Renderer::writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // A buffer shorter than the size claims would be read past its end; a longer one is accepted
    // and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return false;
    // The surface borrows the vector's memory instead of copying it, and SDL_FreeSurface leaves
    // such pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    // The result is kept so that the surface is freed on failure too.
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

} // namespace eng
