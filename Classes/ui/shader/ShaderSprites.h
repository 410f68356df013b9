#pragma once
// Sprites drawn by programs of their own: a circle-and-colour clip, a hue/saturation/lightness shift,
// and a second pass with four corner colours (given, or the fixed red, green, blue and white).

#include "engine/render/Program.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <string>

// Drawn only by "shader/clippingShader.fsh": the picture inside a circle, the colour outside.
class ClippingShader : public eng::Sprite {
public:
    struct Params {
        eng::Color4f coefficient{0, 0, 0, 0};
        eng::Color4f color{1, 1, 1, 1};
    };
    static constexpr const char* kFragmentFile = "shader/clippingShader.fsh";

    static eng::Ptr<ClippingShader> create(const std::string& file);
    void setResolution(eng::Size size) { _resolution = size; }
    void setClippingPosition(eng::Vec2 centre) { _centre = centre; }
    void setClippingParams(const Params& params) { _params = params; }
    eng::Size getResolution() const { return _resolution; }
    eng::Vec2 getClippingPosition() const { return _centre; }

    void draw(eng::Renderer& renderer, const eng::Affine& transform, uint32_t flags) override;

protected:
    virtual bool initShader();
    virtual bool initShaderParams() { return true; }
    virtual void setUniforms();

private:
    eng::Size _resolution;
    eng::Vec2 _centre;
    Params _params; // the clipping parameters (`_ClippingParams`): coefficient, then colour
};

// Drawn by "shader/HSLFragment.fsh" with its hue, saturation and lightness.
class HSLSprite : public eng::Sprite {
public:
    static constexpr const char* kFragmentFile = "shader/HSLFragment.fsh";
    static eng::Ptr<HSLSprite> create(const std::string& file);
    void setHSL(float hue, float saturation, float lightness);
    float getHue() const { return _hue; }
    // Drawn as usual, then once more by the same program.
    void draw(eng::Renderer& renderer, const eng::Affine& transform, uint32_t flags) override;

protected:
    virtual bool initShader();
    virtual bool initHSL();

private:
    bool _initialised = false;
    float _hue = 0, _saturation = 0, _lightness = 0;
};

// Drawn as usual, then once more with a colour at each corner (bottom-left, bottom-right, top-left,
// top-right) multiplying the picture.
class ShaderSprite : public eng::Sprite {
public:
    static eng::Ptr<ShaderSprite> create(const std::string& file);
    bool initShaderWithByteArrays(const std::string& vertex, const std::string& fragment);
    bool initShaderWithName(const std::string& vertexFile, const std::string& fragmentFile);
    void setShaderColor(const std::array<float, 16>& colours);
    const std::array<eng::Color4f, 4>& getShaderColor() const { return _corners; }
    void draw(eng::Renderer& renderer, const eng::Affine& transform, uint32_t flags) override;

protected:
    virtual bool initShader();

private:
    eng::Ptr<eng::Program> _pass;
    std::array<eng::Color4f, 4> _corners{};
};

// A sprite with a second pass in red, green, blue and white corners. Every form of creation ends in
// initWithTexture, which gives the sprite its corner program.
class FilterSprite : public eng::Sprite {
public:
    static eng::Ptr<FilterSprite> create();
    static eng::Ptr<FilterSprite> create(const std::string& file);
    static eng::Ptr<FilterSprite> create(const std::string& file, eng::Rect rect);
    static eng::Ptr<FilterSprite> createWithTexture(eng::Ptr<eng::Texture> texture);
    // The engine keeps no rotated frames: a rotated rectangle gives null.
    static eng::Ptr<FilterSprite> createWithTexture(eng::Ptr<eng::Texture> texture, eng::Rect rect,
                                                    bool rotated);
    static eng::Ptr<FilterSprite> createWithSpriteFrame(eng::Ptr<eng::SpriteFrame> frame);
    static eng::Ptr<FilterSprite> createWithSpriteFrameName(const std::string& name);
    bool initWithTexture(eng::Ptr<eng::Texture> texture, eng::Rect rect);
    // The filter matrix has no effect on the drawing.
    void setFilterMat(const std::array<float, 16>& matrix) { _matrix = matrix; }
    void draw(eng::Renderer& renderer, const eng::Affine& transform, uint32_t flags) override;

private:
    // The sprite as the engine built it, given its corner program; false when the engine could not.
    bool withPass(bool built);

    eng::Ptr<eng::Program> _pass;
    std::array<float, 16> _matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
