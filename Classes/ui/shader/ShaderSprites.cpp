/*
 * Builds sprites with fragment programs of their own and draws them as quads worked out from the
 * sprite's frame and transform. The create functions load the picture, then the program, and
 * return null when a step fails. ClippingShader replaces the ordinary drawing, while the other
 * three draw through the base class first and lay a second pass over the same corners. Clipping
 * uniforms are sent at each draw, but the hue, saturation and lightness only when they are set.
 */
#include "ui/shader/ShaderSprites.h"

#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace {

// Vertex colour times texture colour, for the corner-coloured second pass.
const char* kCornerFragment = R"(varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); }
)";

// The sprite's quad: corners bottom-left, bottom-right, top-left, top-right in design space, and the
// texture coordinates of its frame (measured from the texture's top-left).
struct Quad {
    eng::Vec2 corners[4];
    eng::Vec2 uvs[4];
};

// Returns false, leaving the quad untouched, when the sprite has no frame or the frame no texture;
// callers then skip their drawing.
bool quadOf(eng::Sprite& sprite, const eng::Affine& t, Quad& quad) {
    eng::SpriteFrame* frame = sprite.getSpriteFrame();
    if (!frame || !frame->getTexture()) return false;
    const eng::Size s = sprite.getContentSize();
    quad.corners[0] = t.apply({0, 0});
    quad.corners[1] = t.apply({s.width, 0});
    quad.corners[2] = t.apply({0, s.height});
    quad.corners[3] = t.apply({s.width, s.height});
    const eng::Texture* tex = frame->getTexture();
    const float w = float(tex->getWidth()), h = float(tex->getHeight());
    const eng::Rect& r = frame->getRect();
    // Pixels become fractions of the texture. In a 256 by 128 texture, a frame spanning x 64 to
    // 128 and y 32 to 96 gives u 0.25 to 0.5 and v 0.25 to 0.75.
    const float u0 = r.minX() / w, u1 = r.maxX() / w, v0 = r.minY() / h, v1 = r.maxY() / h;
    // The bottom corners take the larger v, because v grows downwards from the texture's top while
    // the corners' y grows upwards.
    quad.uvs[0] = {u0, v1};
    quad.uvs[1] = {u1, v1};
    quad.uvs[2] = {u0, v0};
    quad.uvs[3] = {u1, v0};
    return true;
}

eng::Ptr<eng::Program> programWithFragmentFile(const char* file) {
    const std::string source = eng::FileUtils::getInstance()->getStringFromFile(file);
    // An empty source counts as failure, so create returns null instead of a sprite without its
    // effect.
    if (source.empty()) return nullptr;
    return eng::Program::create(eng::Program::stockVertexSource(), source);
}

// The colours follow the order of the quad's corners. A null program or a sprite without a frame
// draws nothing.
void drawCorners(eng::Sprite& sprite, eng::Renderer& renderer, const eng::Affine& t, eng::Program* program,
                 const std::array<eng::Color4f, 4>& colours) {
    Quad quad;
    if (!program || !quadOf(sprite, t, quad)) return;
    renderer.drawCustomQuad(program, sprite.getTexture(), quad.corners, quad.uvs, colours.data());
}

template <class T> eng::Ptr<T> spriteFromFile(const std::string& file) {
    eng::Ptr<T> sprite(new T);
    if (!sprite->initWithFile(file)) return nullptr;
    return sprite;
}

} // namespace

// ---- ClippingShader

eng::Ptr<ClippingShader> ClippingShader::create(const std::string& file) {
    eng::Ptr<ClippingShader> sprite = spriteFromFile<ClippingShader>(file);
    if (!sprite || !sprite->initShader() || !sprite->initShaderParams()) return nullptr;
    sprite->setAnchorPoint({0.5f, 0.5f});
    // The content size is known only once the picture is loaded. A 200 by 100 picture starts with
    // its circle centre at (100, 50).
    sprite->_resolution = sprite->getContentSize();
    sprite->_centre = {sprite->_resolution.width / 2, sprite->_resolution.height / 2};
    return sprite;
}

bool ClippingShader::initShader() {
    eng::Ptr<eng::Program> program = programWithFragmentFile(kFragmentFile);
    if (!program) return false;
    setProgram(program);
    return true;
}

// Sends all parameters from the fields before each draw, so the setters need only store a value
// for it to count in the next frame drawn.
void ClippingShader::setUniforms() {
    eng::Program* program = getProgram();
    if (!program) return;
    program->setUniform("u_resolution", eng::Vec2{_resolution.width, _resolution.height});
    program->setUniform("u_circlecenter", _centre);
    program->setUniform("u_color", _params.color);
    program->setUniform("u_coefficient", _params.coefficient);
}

// Drawn by its own program alone, not the ordinary way as well.
void ClippingShader::draw(eng::Renderer& renderer, const eng::Affine& transform, uint32_t) {
    if (!renderer.isOnScreen(transform, getContentSize())) return;
    setUniforms();
    Quad quad;
    if (!quadOf(*this, transform, quad)) return;
    // The same tint at all four corners passes the node's displayed colour and opacity on as
    // vertex colour.
    const eng::Color4f tint(eng::Color4(getDisplayedColor(), getDisplayedOpacity()));
    const eng::Color4f colours[4] = {tint, tint, tint, tint};
    renderer.drawCustomQuad(getProgram(), getTexture(), quad.corners, quad.uvs, colours);
}

// ---- HSLSprite

eng::Ptr<HSLSprite> HSLSprite::create(const std::string& file) {
    eng::Ptr<HSLSprite> sprite = spriteFromFile<HSLSprite>(file);
    if (!sprite || !sprite->initShader() || !sprite->initHSL()) return nullptr;
    // Needs the program from initShader, since setHSL sends its values only when there is one.
    sprite->setHSL(0, 0, 0);
    // This uniform takes the colour at creation; draw passes the current colour and opacity as
    // vertex colours.
    const eng::Color4 colour(sprite->getDisplayedColor(), sprite->getDisplayedOpacity());
    sprite->getProgram()->setUniform("u_color", eng::Color4f(colour));
    return sprite;
}

bool HSLSprite::initShader() {
    eng::Ptr<eng::Program> program = programWithFragmentFile(kFragmentFile);
    if (!program) return false;
    setProgram(program);
    return true;
}

bool HSLSprite::initHSL() {
    _initialised = true;
    return true;
}

void HSLSprite::setHSL(float hue, float saturation, float lightness) {
    _hue = hue;
    _saturation = saturation;
    _lightness = lightness;
    if (eng::Program* program = getProgram()) program->setUniform("u_HSL", hue, saturation, lightness);
}

void HSLSprite::draw(eng::Renderer& renderer, const eng::Affine& transform, uint32_t flags) {
    eng::Sprite::draw(renderer, transform, flags);
    // Guards the second pass only; the base class has already had its turn.
    if (!isVisible() || !renderer.isOnScreen(transform, getContentSize())) return;
    const eng::Color4f tint(eng::Color4(getDisplayedColor(), getDisplayedOpacity()));
    drawCorners(*this, renderer, transform, getProgram(), {tint, tint, tint, tint});
}

// ---- ShaderSprite

eng::Ptr<ShaderSprite> ShaderSprite::create(const std::string& file) {
    eng::Ptr<ShaderSprite> sprite = spriteFromFile<ShaderSprite>(file);
    if (!sprite || !sprite->initShader()) return nullptr;
    return sprite;
}

bool ShaderSprite::initShader() {
    return initShaderWithByteArrays(eng::Program::stockVertexSource(), kCornerFragment);
}

// The program draws the sprite itself and its corner pass.
bool ShaderSprite::initShaderWithByteArrays(const std::string& vertex, const std::string& fragment) {
    // The program is kept in _pass for the corner pass and also set on the sprite for the base
    // drawing. If it cannot be built, _pass is null and drawCorners skips the second pass.
    _pass = eng::Program::create(vertex, fragment);
    setProgram(_pass);
    return _pass != nullptr;
}

bool ShaderSprite::initShaderWithName(const std::string& vertexFile, const std::string& fragmentFile) {
    _pass = eng::Program::createFromFiles(vertexFile, fragmentFile);
    setProgram(_pass);
    return _pass != nullptr;
}

void ShaderSprite::setShaderColor(const std::array<float, 16>& c) {
    // Sixteen floats are read as four groups of red, green, blue and alpha: c[0] to c[3] colour
    // the bottom-left corner, c[8] to c[11] the top-left.
    for (int i = 0; i < 4; ++i)
        _corners[i] = {c[4 * i], c[4 * i + 1], c[4 * i + 2], c[4 * i + 3]};
}

void ShaderSprite::draw(eng::Renderer& renderer, const eng::Affine& transform, uint32_t flags) {
    eng::Sprite::draw(renderer, transform, flags);
    drawCorners(*this, renderer, transform, _pass.get(), _corners);
}

// ---- FilterSprite

eng::Ptr<FilterSprite> FilterSprite::create() {
    eng::Ptr<FilterSprite> sprite(new FilterSprite);
    // There is no picture to load, so true stands for that step. Until the sprite gets a frame,
    // quadOf refuses it and no corner pass is drawn.
    if (!sprite->withPass(true)) return nullptr;
    return sprite;
}

eng::Ptr<FilterSprite> FilterSprite::create(const std::string& file) {
    eng::Ptr<FilterSprite> sprite(new FilterSprite);
    if (!sprite->withPass(sprite->initWithFile(file))) return nullptr;
    return sprite;
}

eng::Ptr<FilterSprite> FilterSprite::create(const std::string& file, eng::Rect rect) {
    eng::Ptr<FilterSprite> sprite(new FilterSprite);
    if (!sprite->initWithFile(file)) return nullptr;
    // Sets the sprite up a second time, limited to the rectangle. This initWithTexture adds the
    // corner program itself, so withPass is not called here. The Ptr holds the texture while the
    // sprite is set up again.
    if (!sprite->initWithTexture(eng::Ptr<eng::Texture>(sprite->getTexture()), rect)) return nullptr;
    return sprite;
}

eng::Ptr<FilterSprite> FilterSprite::createWithTexture(eng::Ptr<eng::Texture> texture) {
    if (!texture) return nullptr;
    // The size is read before the texture is moved into the call below.
    const eng::Rect whole(0, 0, float(texture->getWidth()), float(texture->getHeight()));
    return createWithTexture(std::move(texture), whole, false);
}

eng::Ptr<FilterSprite> FilterSprite::createWithTexture(eng::Ptr<eng::Texture> texture, eng::Rect rect,
                                                       bool rotated) {
    if (!texture || rotated) return nullptr;
    eng::Ptr<FilterSprite> sprite(new FilterSprite);
    if (!sprite->initWithTexture(std::move(texture), rect)) return nullptr;
    return sprite;
}

eng::Ptr<FilterSprite> FilterSprite::createWithSpriteFrame(eng::Ptr<eng::SpriteFrame> frame) {
    if (!frame) return nullptr;
    eng::Ptr<FilterSprite> sprite(new FilterSprite);
    if (!sprite->withPass(sprite->initWithSpriteFrame(std::move(frame)))) return nullptr;
    return sprite;
}

eng::Ptr<FilterSprite> FilterSprite::createWithSpriteFrameName(const std::string& name) {
    // A null frame from the cache gives a null sprite, through the check in createWithSpriteFrame.
    return createWithSpriteFrame(eng::Ptr<eng::SpriteFrame>(eng::SpriteFrameCache::get().getFrame(name)));
}

bool FilterSprite::initWithTexture(eng::Ptr<eng::Texture> texture, eng::Rect rect) {
    return withPass(eng::Sprite::initWithTexture(std::move(texture), rect));
}

// The argument is the result of the engine's own setup, which has therefore already run; on false
// no program is made.
bool FilterSprite::withPass(bool built) {
    if (!built) return false;
    _pass = eng::Program::create(eng::Program::stockVertexSource(), kCornerFragment);
    setProgram(_pass);
    return _pass != nullptr;
}

void FilterSprite::draw(eng::Renderer& renderer, const eng::Affine& transform, uint32_t flags) {
    eng::Sprite::draw(renderer, transform, flags);
    // Each corner colour multiplies the picture: at the red corner a texel of (0.8, 0.6, 0.4, 1)
    // becomes (0.8, 0, 0, 1), while at the white corner it is unchanged. Colours in between are
    // blended across the quad.
    static const std::array<eng::Color4f, 4> corners = {eng::Color4f{1, 0, 0, 1}, eng::Color4f{0, 1, 0, 1},
                                                        eng::Color4f{0, 0, 1, 1}, eng::Color4f{1, 1, 1, 1}};
    drawCorners(*this, renderer, transform, _pass.get(), corners);
}
