#pragma once
// Private to the renderer's source files: never include it elsewhere (it brings in GL).
#include "engine/render/Renderer.h"

#include <GLES2/gl2.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace eng::renderdetail {
constexpr int kAtlasSize = 2048;
constexpr int kAtlasMaxPicture = 256; // pictures up to this size (both sides) share atlas pages
constexpr int kAtlasPad = 2;          // border pixels, copied from the picture's edge
constexpr size_t kMaxBatchVertices = 60000;
constexpr int kMaxStencilDepth = 8;

struct Compiled {
    GLuint program = 0; // 0: compiling failed, do not try again
    GLint mvp = -1, texture = -1, alphaValue = -1;
    std::unordered_map<std::string, GLint> locations;
};

GLuint newTexture(int w, int h, const void* pixels);
} // namespace eng::renderdetail

namespace eng {
using renderdetail::Compiled;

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

} // namespace eng
