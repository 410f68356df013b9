// Compiling the game's programs for GL, setting their uniforms, and the blend modes.
#include "engine/render/RendererImpl.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>

namespace eng {
using namespace renderdetail;
namespace {
constexpr GLsizei kInfoLogSize = 1024;

// Returns 0 on failure, after logging the compiler's message and deleting the shader; otherwise
// the caller owns the handle.
GLuint compileShader(GLenum kind, const std::string& src) {
    GLuint s = glCreateShader(kind);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[kInfoLogSize] = {};
        glGetShaderInfoLog(s, sizeof info - 1, nullptr, info);
        log::error("render", "shader does not compile: {}", info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

void Renderer::Impl::setBlend(BlendMode b) {
    switch (b) {
    case BlendMode::Normal:
        glEnable(GL_BLEND);
        // Alpha has factors of its own so that an opaque target stays opaque: source alpha 0.5
        // over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // The target's alpha is left as it was; only colour is added.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case BlendMode::None:
        glDisable(GL_BLEND);
        break;
    }
}

// Compiles on first use and keeps the outcome by program pointer, a failure included, so a broken
// shader is logged once and later calls just return null. On success the program is left current,
// as applyUniforms needs.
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
            // Locations bound here take effect only at linking, so this must come before
            // glLinkProgram. Fixed locations let every program share one vertex layout.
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
                char info[kInfoLogSize] = {};
                glGetProgramInfoLog(prog, sizeof info - 1, nullptr, info);
                log::error("render", "shader program does not link: {}", info);
                glDeleteProgram(prog);
            }
        }
        // A linked program keeps its attached shaders alive; GL frees them when the program goes.
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        it = compiled.emplace(p, c).first;
    }
    if (!it->second.program) return nullptr;
    glUseProgram(it->second.program);
    return &it->second;
}

// glUniform calls write to the current program, so use() must have succeeded for this program
// first.
void Renderer::Impl::applyUniforms(Program* p, Compiled& c) {
    if (c.mvp >= 0) {
        const Size design = Director::get().getWinSize();
        // Design space (0..w, 0..h) to clip space (-1..1).
        const float mvp[16] = {
            2 / design.width, 0, 0, 0, 0, 2 / design.height, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
        // The matrix is column by column, the shift by -1 last. With a design width of 960, x =
        // 480 becomes 480 * 2 / 960 - 1 = 0, the centre.
        glUniformMatrix4fv(c.mvp, 1, GL_FALSE, mvp);
    }
    if (c.texture >= 0) glUniform1i(c.texture, 0);
    if (c.alphaValue >= 0) glUniform1f(c.alphaValue, alphaThreshold);
    for (auto& [name, u] : p->uniforms()) {
        // Each name is looked up once per program; -1 is remembered too, so a uniform the shader
        // lacks is skipped cheaply.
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

} // namespace eng
