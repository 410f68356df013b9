#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace eng {
namespace {
constexpr int kAtlasSize = 2048;
constexpr int kAtlasMaxPicture = 256; // pictures up to this size (both sides) share atlas pages
constexpr int kAtlasPad = 2;          // border pixels, copied from the picture's edge
constexpr size_t kMaxBatchVertices = 60000;
constexpr int kMaxStencilDepth = 8;

uint32_t g_generation = 0;

struct Compiled {
    GLuint program = 0; // 0: compiling failed, do not try again
    GLint mvp = -1, texture = -1, alphaValue = -1;
    std::unordered_map<std::string, GLint> locations;
};

GLuint compileShader(GLenum kind, const std::string& src) {
    GLuint s = glCreateShader(kind);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(s, sizeof info - 1, nullptr, info);
        log::error("render", "shader does not compile: {}", info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

struct Renderer::Impl {
    uint32_t generation = 0;
    GLuint vbo = 0, ibo = 0;
    std::vector<Vertex> verts;
    std::vector<uint16_t> idx;
    GLuint batchTexture = 0;
    Program* batchProgram = nullptr;
    BlendMode batchBlend = BlendMode::Normal;
    int fbW = 1, fbH = 1;
    FrameStats cur, last;

    struct Page {
        GLuint texture = 0;
        int shelfY = 0, shelfH = 0, cursorX = 0;
        int live = 0;
    };
    std::vector<Page> pages;
    std::unordered_map<const Program*, Compiled> compiled;
    Ptr<Texture> white;
    Ptr<Program> textured, alphaTest;

    int stencilDepth = 0;
    bool stencilShaping = false;
    float alphaThreshold = 1;

    Compiled* use(Program* p);
    GLuint resident(Texture* t);
    GLuint solo(Texture* t);
    void mapUv(Texture* t, float& u, float& v) const;
    void flush();
    void setBlend(BlendMode b);
    void uploadAtlas(Texture* t);
    void applyUniforms(Program* p, Compiled& c);
    void fullScreenQuad();
    Program* effective(Program* p) {
        if (stencilShaping && alphaThreshold < 1) return alphaTest.get();
        return p ? p : textured.get();
    }
};

Renderer::Renderer() : _impl(std::make_unique<Impl>()) {}

std::unique_ptr<Renderer> Renderer::create() {
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        log::error("render", "no GL context");
        return nullptr;
    }
    std::unique_ptr<Renderer> r(new Renderer);
    Impl& m = *r->_impl;
    m.generation = ++g_generation;
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    m.textured = Program::textured();
    m.alphaTest = Program::alphaTest();
    m.white = Texture::createFromPixels(1, 1, {255, 255, 255, 255});
    Impl* raw = &m;
    Texture::setReleaseHook([raw](Texture& t) {
        auto& p = t.placement();
        if (p.generation != raw->generation) return;
        if (p.page >= 0 && size_t(p.page) < raw->pages.size()) {
            if (--raw->pages[size_t(p.page)].live == 0) {
                // An empty page starts over; its pixels are simply overwritten.
                auto& page = raw->pages[size_t(p.page)];
                page.shelfY = page.shelfH = page.cursorX = 0;
            }
        } else if (p.handle) {
            glDeleteTextures(1, &p.handle);
        }
        if (p.solo) glDeleteTextures(1, &p.solo);
    });
    Program::setReleaseHook([raw](const Program* p) {
        auto it = raw->compiled.find(p);
        if (it == raw->compiled.end()) return;
        if (it->second.program) glDeleteProgram(it->second.program);
        raw->compiled.erase(it);
    });
    Director::get().setRenderer(r.get());
    log::debug("render", "GL {}", reinterpret_cast<const char*>(version));
    return r;
}

Renderer::~Renderer() {
    Texture::setReleaseHook(nullptr);
    Program::setReleaseHook(nullptr);
    if (Director::get().getRenderer() == this) Director::get().setRenderer(nullptr);
    for (auto& p : _impl->pages)
        glDeleteTextures(1, &p.texture);
    for (auto& [p, c] : _impl->compiled)
        if (c.program) glDeleteProgram(c.program);
    glDeleteBuffers(1, &_impl->vbo);
    glDeleteBuffers(1, &_impl->ibo);
}

float Renderer::pixelScale() const {
    return float(_impl->fbH) / Director::get().getWinSize().height;
}

void Renderer::beginFrame(int w, int h, Color4 clear) {
    Impl& m = *_impl;
    m.fbW = std::max(1, w);
    m.fbH = std::max(1, h);
    m.cur = {};
    glViewport(0, 0, m.fbW, m.fbH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    Color4f c(clear);
    glClearColor(c.r, c.g, c.b, c.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_BLEND);
    m.batchBlend = BlendMode::Normal;
    m.setBlend(BlendMode::Normal);
    m.stencilDepth = 0;
    m.stencilShaping = false;
}

void Renderer::endFrame() {
    _impl->flush();
    while (_impl->stencilDepth > 0)
        endStencil();
    _impl->last = _impl->cur;
}

FrameStats Renderer::currentStats() const {
    return _impl->cur;
}
FrameStats Renderer::lastFrameStats() const {
    return _impl->last;
}
void Renderer::addStats(int calls, int vertices) {
    _impl->cur.drawCalls += calls;
    _impl->cur.vertices += vertices;
}

void Renderer::Impl::setBlend(BlendMode b) {
    switch (b) {
    case BlendMode::Normal:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case BlendMode::None:
        glDisable(GL_BLEND);
        break;
    }
}

Compiled* Renderer::Impl::use(Program* p) {
    auto it = compiled.find(p);
    if (it == compiled.end()) {
        Compiled c;
        GLuint vs = compileShader(GL_VERTEX_SHADER, p->vertexSource());
        GLuint fs = vs ? compileShader(GL_FRAGMENT_SHADER, p->fragmentSource()) : 0;
        if (vs && fs) {
            GLuint prog = glCreateProgram();
            glAttachShader(prog, vs);
            glAttachShader(prog, fs);
            glBindAttribLocation(prog, Program::kPosition, "a_position");
            glBindAttribLocation(prog, Program::kColor, "a_color");
            glBindAttribLocation(prog, Program::kTexCoord, "a_texCoord");
            glLinkProgram(prog);
            GLint ok = 0;
            glGetProgramiv(prog, GL_LINK_STATUS, &ok);
            if (ok) {
                c.program = prog;
                c.mvp = glGetUniformLocation(prog, "u_mvp");
                c.texture = glGetUniformLocation(prog, "u_texture");
                c.alphaValue = glGetUniformLocation(prog, "u_alphaValue");
            } else {
                char info[1024] = {};
                glGetProgramInfoLog(prog, sizeof info - 1, nullptr, info);
                log::error("render", "shader program does not link: {}", info);
                glDeleteProgram(prog);
            }
        }
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        it = compiled.emplace(p, c).first;
    }
    if (!it->second.program) return nullptr;
    glUseProgram(it->second.program);
    return &it->second;
}

void Renderer::Impl::applyUniforms(Program* p, Compiled& c) {
    if (c.mvp >= 0) {
        const Size design = Director::get().getWinSize();
        // Design space (0..w, 0..h) to clip space (-1..1).
        const float mvp[16] = {
            2 / design.width, 0, 0, 0, 0, 2 / design.height, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
        glUniformMatrix4fv(c.mvp, 1, GL_FALSE, mvp);
    }
    if (c.texture >= 0) glUniform1i(c.texture, 0);
    if (c.alphaValue >= 0) glUniform1f(c.alphaValue, alphaThreshold);
    for (auto& [name, u] : p->uniforms()) {
        auto it = c.locations.find(name);
        if (it == c.locations.end())
            it = c.locations.emplace(name, glGetUniformLocation(c.program, name.c_str())).first;
        if (it->second < 0) continue;
        switch (u.count) {
        case 1:
            glUniform1f(it->second, u.v[0]);
            break;
        case 2:
            glUniform2f(it->second, u.v[0], u.v[1]);
            break;
        case 3:
            glUniform3f(it->second, u.v[0], u.v[1], u.v[2]);
            break;
        default:
            glUniform4f(it->second, u.v[0], u.v[1], u.v[2], u.v[3]);
            break;
        }
    }
}

namespace {
GLuint newTexture(int w, int h, const void* pixels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return t;
}
} // namespace

void Renderer::Impl::uploadAtlas(Texture* t) {
    const int w = t->getWidth(), h = t->getHeight();
    const int W = w + 2 * kAtlasPad, H = h + 2 * kAtlasPad;
    int pageIndex = -1;
    for (size_t i = 0; i < pages.size() && pageIndex < 0; ++i) {
        Page& p = pages[i];
        if (p.cursorX + W > kAtlasSize) {
            p.shelfY += p.shelfH;
            p.shelfH = 0;
            p.cursorX = 0;
        }
        if (p.shelfY + H <= kAtlasSize) pageIndex = int(i);
    }
    if (pageIndex < 0) {
        Page p;
        p.texture = newTexture(kAtlasSize, kAtlasSize, nullptr);
        pages.push_back(p);
        pageIndex = int(pages.size() - 1);
    }
    Page& p = pages[size_t(pageIndex)];
    const int x = p.cursorX, y = p.shelfY;
    p.cursorX += W;
    p.shelfH = std::max(p.shelfH, H);
    ++p.live;

    // The picture with its edge pixels repeated into the border, so that filtering never reads a
    // neighbour.
    std::vector<uint8_t> padded(size_t(W) * size_t(H) * 4);
    const auto& src = t->pixels();
    for (int yy = 0; yy < H; ++yy) {
        const int sy = std::clamp(yy - kAtlasPad, 0, h - 1);
        for (int xx = 0; xx < W; ++xx) {
            const int sx = std::clamp(xx - kAtlasPad, 0, w - 1);
            std::memcpy(&padded[(size_t(yy) * size_t(W) + size_t(xx)) * 4],
                        &src[(size_t(sy) * size_t(w) + size_t(sx)) * 4], 4);
        }
    }
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, W, H, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
    auto& pl = t->placement();
    pl.handle = p.texture;
    pl.page = pageIndex;
    pl.u0 = float(x + kAtlasPad) / kAtlasSize;
    pl.v0 = float(y + kAtlasPad) / kAtlasSize;
    pl.u1 = float(x + kAtlasPad + w) / kAtlasSize;
    pl.v1 = float(y + kAtlasPad + h) / kAtlasSize;
}

GLuint Renderer::Impl::resident(Texture* t) {
    if (!t) t = white.get();
    auto& pl = t->placement();
    if (pl.handle && pl.generation == generation) return pl.handle;
    pl = {};
    pl.generation = generation;
    if (t->pixels().empty()) return resident(white.get());
    if (t->getWidth() <= kAtlasMaxPicture && t->getHeight() <= kAtlasMaxPicture) {
        uploadAtlas(t);
    } else {
        pl.handle = newTexture(t->getWidth(), t->getHeight(), t->pixels().data());
        pl.page = -1;
    }
    return pl.handle;
}

GLuint Renderer::Impl::solo(Texture* t) {
    if (!t) t = white.get();
    resident(t);
    auto& pl = t->placement();
    if (pl.page < 0) return pl.handle;
    if (!pl.solo) pl.solo = newTexture(t->getWidth(), t->getHeight(), t->pixels().data());
    return pl.solo;
}

void Renderer::Impl::mapUv(Texture* t, float& u, float& v) const {
    if (!t) t = white.get();
    const auto& pl = t->placement();
    u = pl.u0 + (pl.u1 - pl.u0) * u;
    v = pl.v0 + (pl.v1 - pl.v0) * v;
}

void Renderer::Impl::flush() {
    if (idx.empty()) return;
    Program* p = batchProgram ? batchProgram : textured.get();
    Compiled* c = use(p);
    if (c) {
        applyUniforms(p, *c);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, batchTexture);
        setBlend(batchBlend);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint16_t)), idx.data(),
                     GL_STREAM_DRAW);
        glEnableVertexAttribArray(Program::kPosition);
        glEnableVertexAttribArray(Program::kColor);
        glEnableVertexAttribArray(Program::kTexCoord);
        glVertexAttribPointer(Program::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(Program::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, r)));
        glVertexAttribPointer(Program::kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, u)));
        glDrawElements(GL_TRIANGLES, GLsizei(idx.size()), GL_UNSIGNED_SHORT, nullptr);
        ++cur.drawCalls;
        cur.vertices += int(verts.size());
    }
    verts.clear();
    idx.clear();
}

void Renderer::drawQuad(Texture* texture, const Affine& t, const Rect& local, Vec2 uv0, Vec2 uv1,
                        Color4 color, Program* program, BlendMode blend) {
    Vertex v[4];
    const Vec2 corners[4] = {{local.minX(), local.minY()},
                             {local.maxX(), local.minY()},
                             {local.minX(), local.maxY()},
                             {local.maxX(), local.maxY()}};
    const Vec2 uvs[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv0.x, uv0.y}, {uv1.x, uv0.y}};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = t.apply(corners[i]);
        v[i] = {p.x, p.y, color.r, color.g, color.b, color.a, uvs[i].x, uvs[i].y};
    }
    static const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, v, 4, quad, 6, program, blend);
}

void Renderer::drawTriangles(Texture* texture, const Vertex* vertices, size_t count, const uint16_t* indices,
                             size_t indexCount, Program* program, BlendMode blend) {
    Impl& m = *_impl;
    if (count == 0 || indexCount == 0 || count > kMaxBatchVertices) return;
    Program* p = m.effective(program);
    GLuint tex = m.resident(texture);
    if (tex != m.batchTexture || p != m.batchProgram || blend != m.batchBlend ||
        m.verts.size() + count > kMaxBatchVertices) {
        m.flush();
        m.batchTexture = tex;
        m.batchProgram = p;
        m.batchBlend = blend;
    }
    const uint16_t base = uint16_t(m.verts.size());
    for (size_t i = 0; i < count; ++i) {
        Vertex v = vertices[i];
        m.mapUv(texture, v.u, v.v);
        m.verts.push_back(v);
    }
    for (size_t i = 0; i < indexCount; ++i)
        if (indices[i] < count) m.idx.push_back(uint16_t(base + indices[i]));
}

void Renderer::drawCustomQuad(Program* program, Texture* texture, const Vec2 corners[4], const Vec2* uvs,
                              const Color4f* colors) {
    Impl& m = *_impl;
    if (!program) return;
    m.flush();
    Program* p = m.stencilShaping && m.alphaThreshold < 1 ? m.alphaTest.get() : program;
    Compiled* c = m.use(p);
    if (!c) return;
    m.applyUniforms(p, *c);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.solo(texture));
    m.setBlend(BlendMode::Normal);
    m.batchBlend = BlendMode::Normal;
    static const Vec2 kFull[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    const Size design = Director::get().getWinSize();
    float data[4 * 8];
    for (int i = 0; i < 4; ++i) {
        Vec2 pos = corners[i];
        if (c->mvp < 0) pos = {pos.x / design.width * 2 - 1, pos.y / design.height * 2 - 1};
        Color4f col = colors ? colors[i] : Color4f{};
        Vec2 uv = uvs ? uvs[i] : kFull[i];
        float* d = data + i * 8;
        d[0] = pos.x, d[1] = pos.y, d[2] = col.r, d[3] = col.g, d[4] = col.b, d[5] = col.a, d[6] = uv.x,
        d[7] = uv.y;
    }
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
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
    addStats(1, 4);
}

void Renderer::Impl::fullScreenQuad() {
    const Size d = Director::get().getWinSize();
    Vertex v[4] = {{0, 0, 255, 255, 255, 255, 0, 0},
                   {d.width, 0, 255, 255, 255, 255, 0, 0},
                   {0, d.height, 255, 255, 255, 255, 0, 0},
                   {d.width, d.height, 255, 255, 255, 255, 0, 0}};
    // Drawn with the plain program whatever the threshold: it must touch every pixel.
    const bool shaping = stencilShaping;
    stencilShaping = false;
    GLuint tex = resident(white.get());
    flush();
    batchTexture = tex;
    batchProgram = textured.get();
    batchBlend = BlendMode::Normal;
    for (auto& vv : v) {
        mapUv(white.get(), vv.u, vv.v);
        verts.push_back(vv);
    }
    for (uint16_t i : {0, 1, 2, 2, 1, 3})
        idx.push_back(i);
    flush();
    stencilShaping = shaping;
}

void Renderer::beginStencil(bool inverted, float alphaThreshold) {
    Impl& m = *_impl;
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
    // Start this level's bit everywhere at "inside" for an inverted clip, "outside" otherwise...
    glStencilFunc(GL_NEVER, bit, bit);
    glStencilOp(inverted ? GL_REPLACE : GL_ZERO, GL_KEEP, GL_KEEP);
    m.fullScreenQuad();
    // ...then let the stencil's shape flip it.
    glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    m.stencilShaping = true;
    m.alphaThreshold = alphaThreshold;
}

void Renderer::beginClippedContent() {
    Impl& m = *_impl;
    m.flush();
    m.stencilShaping = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const int depth = std::min(m.stencilDepth, kMaxStencilDepth);
    const GLuint all = (1u << depth) - 1;
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, GLint(all), all);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void Renderer::endStencil() {
    Impl& m = *_impl;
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
    std::vector<uint8_t> bottomUp(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> out(bottomUp.size());
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + size_t(y) * row, bottomUp.data() + size_t(height - 1 - y) * row, row);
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
