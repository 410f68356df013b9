/*
 * Builds sprites from files, textures or cached frames and draws them as one textured quad.
 * Whatever the source, the picture ends up as a SpriteFrame in _frame, a texture plus a pixel
 * rectangle, which draw() turns into texture coordinates. The content size is set from that
 * rectangle whenever a new one is taken.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"

namespace eng {

Ptr<Sprite> Sprite::create() {
    return createNode<Sprite>();
}

Ptr<Sprite> Sprite::create(std::string_view file) {
    Ptr<Sprite> s(new Sprite);
    if (!s->initWithFile(file)) return nullptr;
    return s;
}

Ptr<Sprite> Sprite::create(std::string_view file, Rect rect) {
    Ptr<Texture> t = TextureCache::get().load(file);
    if (!t) return nullptr;
    return createWithTexture(std::move(t), rect);
}

Ptr<Sprite> Sprite::createWithTexture(Ptr<Texture> texture) {
    if (!texture) return nullptr;
    // The size must be read before the texture is moved away below.
    Rect r(0, 0, float(texture->getWidth()), float(texture->getHeight()));
    return createWithTexture(std::move(texture), r);
}

Ptr<Sprite> Sprite::createWithTexture(Ptr<Texture> texture, Rect rect) {
    Ptr<Sprite> s(new Sprite);
    if (!s->initWithTexture(std::move(texture), rect)) return nullptr;
    return s;
}

Ptr<Sprite> Sprite::createWithSpriteFrame(Ptr<SpriteFrame> frame) {
    Ptr<Sprite> s(new Sprite);
    if (!s->initWithSpriteFrame(std::move(frame))) return nullptr;
    return s;
}

Ptr<Sprite> Sprite::createWithSpriteFrameName(std::string_view name) {
    if (SpriteFrame* f = SpriteFrameCache::get().getFrame(name))
        return createWithSpriteFrame(Ptr<SpriteFrame>(f));
    return create(name);
}

// Tries a picture file first and the frame cache second, the reverse of
// createWithSpriteFrameName().
bool Sprite::initWithFile(std::string_view file) {
    if (Ptr<Texture> t = TextureCache::get().load(file))
        return initWithSpriteFrame(SpriteFrame::createWhole(t));
    if (SpriteFrame* f = SpriteFrameCache::get().getFrame(file))
        return initWithSpriteFrame(Ptr<SpriteFrame>(f));
    return false;
}

bool Sprite::initWithTexture(Ptr<Texture> texture, Rect rect) {
    if (!texture) return false;
    return initWithSpriteFrame(SpriteFrame::create(std::move(texture), rect));
}

bool Sprite::initWithSpriteFrame(Ptr<SpriteFrame> frame) {
    if (!frame || !init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSpriteFrame(std::move(frame));
    return true;
}

void Sprite::setTexture(Ptr<Texture> texture) {
    if (!texture) return;
    // The rectangle stays in pixels: a 64x64 frame at (10, 20) shows that same area of the new
    // texture. Only a sprite with no frame yet takes the whole texture and its size.
    Rect r = _frame ? _frame->getRect() : Rect(0, 0, float(texture->getWidth()), float(texture->getHeight()));
    if (!_frame) setContentSize(r.size);
    _frame = SpriteFrame::create(std::move(texture), r);
    markChanged();
}

bool Sprite::setTexture(std::string_view file) {
    Ptr<Texture> t = TextureCache::get().load(file);
    if (!t) return false;
    setSpriteFrame(SpriteFrame::createWhole(std::move(t)));
    return true;
}

// Null is ignored, so the sprite keeps the frame it has.
void Sprite::setSpriteFrame(Ptr<SpriteFrame> frame) {
    if (!frame) return;
    _frame = std::move(frame);
    markChanged();
    setContentSize(_frame->getRect().size);
}

// The cached frame wins over a file of the same name; if neither exists the sprite is unchanged
// and the result is false.
bool Sprite::setSpriteFrame(std::string_view name) {
    if (SpriteFrame* f = SpriteFrameCache::get().getFrame(name)) {
        setSpriteFrame(Ptr<SpriteFrame>(f));
        return true;
    }
    return setTexture(name);
}

void Sprite::setTextureRect(Rect rect) {
    if (!_frame) return;
    // Makes a new frame instead of altering the current one, which the cache or other sprites may
    // also hold.
    _frame = SpriteFrame::create(_frame->texture(), rect);
    setContentSize(rect.size);
}

void Sprite::setGrey(bool on) {
    _grey = on;
    markChanged();
}

void Sprite::draw(Renderer& renderer, const Affine& transform, uint32_t) {
    if (!_frame) return;
    Texture* tex = _frame->getTexture();
    const float w = float(tex->getWidth()), h = float(tex->getHeight());
    const Rect& r = _frame->getRect();
    Vec2 uv0{r.minX() / w, r.minY() / h}, uv1{r.maxX() / w, r.maxY() / h};
    // Swapping the two edges mirrors the picture without moving the quad: on a 256 pixel wide
    // texture, x 64 to 96 gives 0.25 to 0.375, flipped 0.375 to 0.25.
    if (_flipX) std::swap(uv0.x, uv1.x);
    if (_flipY) std::swap(uv0.y, uv1.y);
    // Grey takes precedence over a program set by the caller, which is kept and returns when grey
    // is turned off.
    Program* program = _grey ? Program::grey().get() : _program.get();
    renderer.drawQuad(tex, transform, Rect({0, 0}, getContentSize()), uv0, uv1,
                      Color4(getDisplayedColor(), getDisplayedOpacity()), program, _blend);
}

} // namespace eng
