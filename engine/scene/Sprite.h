#pragma once
// A textured rectangle: a picture file, a frame of a sheet, or a part of a texture. Its content size
// is the frame's size. A picture that cannot be loaded gives a null sprite from create().
#include "engine/render/Blend.h"
#include "engine/render/Program.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace eng {

class Sprite : public Node {
public:
    // An empty sprite (draws nothing until given a frame).
    static Ptr<Sprite> create();
    static Ptr<Sprite> create(std::string_view file);
    static Ptr<Sprite> create(std::string_view file, Rect rect);
    static Ptr<Sprite> createWithTexture(Ptr<Texture> texture);
    static Ptr<Sprite> createWithTexture(Ptr<Texture> texture, Rect rect);
    static Ptr<Sprite> createWithSpriteFrame(Ptr<SpriteFrame> frame);
    // From the sprite-frame cache; falls back to a picture file of that name.
    static Ptr<Sprite> createWithSpriteFrameName(std::string_view name);

    bool initWithFile(std::string_view file);
    bool initWithTexture(Ptr<Texture> texture, Rect rect);
    bool initWithSpriteFrame(Ptr<SpriteFrame> frame);

    // Replaces the texture and keeps the sprite's rectangle (and so its size).
    void setTexture(Ptr<Texture> texture);
    // Loads a picture and takes its whole size; false (sprite unchanged) when it cannot.
    bool setTexture(std::string_view file);
    Texture* getTexture() const { return _frame ? _frame->getTexture() : nullptr; }
    void setSpriteFrame(Ptr<SpriteFrame> frame);
    bool setSpriteFrame(std::string_view name);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    // Part of the texture (pixels from its top-left); the content size follows.
    void setTextureRect(Rect rect);

    void setFlippedX(bool on) {
        _flipX = on;
        markChanged();
    }
    void setFlippedY(bool on) {
        _flipY = on;
        markChanged();
    }
    bool isFlippedX() const { return _flipX; }
    bool isFlippedY() const { return _flipY; }
    void setBlendMode(BlendMode b) {
        _blend = b;
        markChanged();
    }
    BlendMode getBlendMode() const { return _blend; }

    // A program in place of the stock one; null restores it.
    void setProgram(Ptr<Program> program) {
        _program = std::move(program);
        markChanged();
    }
    Program* getProgram() const { return _program.get(); }
    // Draws this sprite (not its children) in grey.
    void setGrey(bool on);
    bool isGrey() const { return _grey; }

    void draw(Renderer& renderer, const Affine& transform, uint32_t flags) override;

protected:
    Ptr<SpriteFrame> _frame;
    Ptr<Program> _program;
    bool _flipX = false, _flipY = false, _grey = false;
    BlendMode _blend = BlendMode::Normal;
};

} // namespace eng
