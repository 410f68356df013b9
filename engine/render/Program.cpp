/*
 * Holds shader programs as source text plus named uniform values; nothing here compiles or links
 * them. A program is made from two sources, receives a serial number as it is constructed, and
 * collects uniforms through the setters. The stock programs are built on first use and then shared
 * by all callers. When a program is destroyed, the one global release hook, if set, is told.
 */
#include "engine/render/Program.h"

#include "engine/base/Assets.h"

namespace eng {
namespace {
std::function<void(const Program*)> g_release;
// Raised before each use, so the first program gets 1 and 0 is never handed out until the counter
// wraps. A program allocated at a freed one's address still has a different serial.
uint64_t g_serial = 0;

const char* kVertex = R"(attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Takes positions that are already in clip space, so there is no u_mvp to supply.
const char* kVertexNoProjection = R"(attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* kTextured = R"(precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// BT.709 luma of the texture; the vertex colour does not tint it, only its alpha fades it.
const char* kGrey = R"(precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    float g = dot(c.rgb, vec3(0.2126, 0.7152, 0.0722));
    gl_FragColor = vec4(g, g, g, c.a * v_color.a);
}
)";

const char* kSolid = R"(precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// The test is on the tinted alpha, and equality discards too: texel alpha 0.8 under vertex alpha
// 0.5 gives 0.4, which is dropped at a threshold of 0.5. At 0 only fully transparent results go.
const char* kAlphaTest = R"(precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;
void main() {
    vec4 c = v_color * texture2D(u_texture, v_texCoord);
    if (c.a <= u_alphaValue) discard;
    gl_FragColor = c;
}
)";

Ptr<Program> stock(const char* vs, const char* fs) {
    return Program::create(vs, fs);
}
} // namespace

// Declares no a_color, so the vertex colour, its alpha included, cannot fade or tint what is
// drawn.
const char* kVertexUntinted = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_mvp;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_mvp * a_position;
    v_texCoord = a_texCoord;
}
)";

const char* kUntinted = R"(precision mediump float;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

Program::Program() : _serial(++g_serial) {}

Ptr<Program> Program::create(std::string vertexSource, std::string fragmentSource) {
    // Null means a source was empty; a source with shader errors still yields a program.
    if (vertexSource.empty() || fragmentSource.empty()) return nullptr;
    Ptr<Program> p(new Program);
    p->_vertex = std::move(vertexSource);
    p->_fragment = std::move(fragmentSource);
    return p;
}

Ptr<Program> Program::createFromFiles(std::string_view vertexFile, std::string_view fragmentFile) {
    return create(assets::readText(std::string(vertexFile)), assets::readText(std::string(fragmentFile)));
}

// Every call returns the same object, so a uniform set on it reaches all its users.
Ptr<Program> Program::textured() {
    static Ptr<Program> p = stock(kVertex, kTextured);
    return p;
}
Ptr<Program> Program::grey() {
    static Ptr<Program> p = stock(kVertex, kGrey);
    return p;
}
Ptr<Program> Program::solid() {
    static Ptr<Program> p = stock(kVertex, kSolid);
    return p;
}
Ptr<Program> Program::alphaTest() {
    static Ptr<Program> p = stock(kVertex, kAlphaTest);
    return p;
}
Ptr<Program> Program::untinted() {
    static Ptr<Program> p = stock(kVertexUntinted, kUntinted);
    return p;
}
const char* Program::stockVertexSource() {
    return kVertex;
}
const char* Program::stockVertexSourceNoProjection() {
    return kVertexNoProjection;
}

// The leading number counts the components in use, the rest being zero. Setting a name again
// replaces both count and values, even with another type.
void Program::setUniform(std::string name, float v) {
    _uniforms[std::move(name)] = {1, {v, 0, 0, 0}};
}
void Program::setUniform(std::string name, Vec2 v) {
    _uniforms[std::move(name)] = {2, {v.x, v.y, 0, 0}};
}
void Program::setUniform(std::string name, float x, float y, float z) {
    _uniforms[std::move(name)] = {3, {x, y, z, 0}};
}
void Program::setUniform(std::string name, Color4f v) {
    _uniforms[std::move(name)] = {4, {v.r, v.g, v.b, v.a}};
}

Program::~Program() {
    // Runs before the members are destroyed, so the hook can still read the program, but must not
    // keep the pointer.
    if (g_release) g_release(this);
}
// Replaces the previous hook; an empty function turns the notice off.
void Program::setReleaseHook(std::function<void(const Program*)> hook) {
    g_release = std::move(hook);
}

} // namespace eng
