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

void Renderer::drawCustomQuad(Program* program, Texture* texture, const Vec2 corners[4], const Vec2* uvs,
                              const Color4f* colors) {
    Impl& m = *_impl;
    if (!program) return;
    static const Vec2 kFull[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    CustomQuad q;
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
    Command& c = m.queue(CommandKind::CustomQuad);
    c.program = Ptr<Program>(program);
    c.extra = uint32_t(m.customQuads.size());
    m.customQuads.push_back(q);
}

void Renderer::Impl::customQuad(Program* program, const CustomQuad& q) {
    flush();
    Program* p = stencilShaping && alphaThreshold < 1 ? alphaTest.get() : program;
    Compiled* c = use(p);
    if (!c) return;
    applyUniforms(p, *c);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, q.texture);
    setBlend(BlendMode::Normal);
    batchBlend = BlendMode::Normal;
    const Size design = Director::get().getWinSize();
    float data[4 * 8];
    for (int i = 0; i < 4; ++i) {
        Vec2 pos = q.corners[i];
        if (c->mvp < 0) pos = {pos.x / design.width * 2 - 1, pos.y / design.height * 2 - 1};
        const Color4f& col = q.colors[i];
        const Vec2& uv = q.uvs[i];
        float* d = data + i * 8;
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
    Vertex corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = {q.corners[i].x, q.corners[i].y, 0, 0, 0, 0, 0, 0};
    static const uint16_t kStrip[6] = {0, 1, 2, 2, 1, 3};
    countPixels(corners, kStrip, 6);
}

void Renderer::beginStencil(bool inverted, float alphaThreshold) {
    Impl& m = *_impl;
    if (m.rasterising) {
        m.stencilBegin(inverted, alphaThreshold);
        return;
    }
    Command& c = m.queue(CommandKind::BeginStencil);
    m.queueShaping = true;
    c.inverted = inverted;
    c.threshold = alphaThreshold;
    m.clipZ.push_back(c.z);
}

void Renderer::beginClippedContent() {
    Impl& m = *_impl;
    if (m.rasterising) {
        m.stencilContent();
        return;
    }
    m.queue(CommandKind::ClippedContent);
    m.queueShaping = false;
}

void Renderer::endStencil() {
    Impl& m = *_impl;
    if (m.rasterising) {
        m.stencilEnd();
        return;
    }
    if (m.clipZ.empty()) return;
    m.queue(CommandKind::EndStencil);
    m.queueShaping = false;
    m.clipZ.pop_back();
}

void Renderer::Impl::stencilBegin(bool inverted, float threshold) {
    Impl& m = *this;
    m.flush();
    if (m.stencilDepth >= kMaxStencilDepth) {
        log::warn("render", "clipping nested deeper than {}", kMaxStencilDepth);
        ++m.stencilDepth;
        m.stencilShaping = true;
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        return;
    }
    const GLuint bit = 1u << m.stencilDepth;
    ++m.stencilDepth;
    glEnable(GL_STENCIL_TEST);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilMask(bit);
    // Start this level's bit everywhere at "inside" for an inverted clip, "outside" otherwise. A
    // masked clear touches only this bit and costs the rasteriser far less than a screen-sized quad...
    glClearStencil(inverted ? GLint(bit) : 0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(0);
    // ...then let the stencil's shape flip it.
    glStencilFunc(GL_NEVER, GLint(bit), bit);
    glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    m.stencilShaping = true;
    m.alphaThreshold = threshold;
}

void Renderer::Impl::stencilContent() {
    Impl& m = *this;
    m.flush();
    m.stencilShaping = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const int depth = std::min(m.stencilDepth, kMaxStencilDepth);
    const GLuint all = (1u << depth) - 1;
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, GLint(all), all);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void Renderer::Impl::stencilEnd() {
    Impl& m = *this;
    if (m.stencilDepth == 0) return;
    m.flush();
    m.stencilShaping = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    --m.stencilDepth;
    const int depth = std::min(m.stencilDepth, kMaxStencilDepth);
    if (depth == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    const GLuint all = (1u << depth) - 1;
    glStencilFunc(GL_EQUAL, GLint(all), all);
}

bool Renderer::isOnScreen(const Affine& t, Size size) const {
    const Size d = Director::get().getWinSize();
    return t.apply(Rect({0, 0}, size)).intersects(Rect({0, 0}, d));
}

std::vector<uint8_t> Renderer::readPixels(int& width, int& height) {
    width = _impl->fbW;
    height = _impl->fbH;
    std::vector<uint8_t> out(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // GL gives the rows bottom-up: turned over in place, a screen's worth of memory less at once.
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = out.data() + size_t(y) * row;
        std::swap_ranges(top, top + row, out.data() + size_t(height - 1 - y) * row);
    }
    return out;
}

bool Renderer::writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

} // namespace eng
