#pragma once
// Shows part of a sprite by a percentage: a bar that grows from one side (or from a midpoint), or a
// radial sweep clockwise from twelve o'clock.
#include "engine/scene/Sprite.h"

namespace eng {

class ProgressTimer : public Node {
public:
    enum class Type {
        Radial,
        Bar,
    };
    static Ptr<ProgressTimer> create(Ptr<Sprite> sprite);

    void setType(Type t) {
        _type = t;
        markChanged();
    }
    Type getType() const { return _type; }
    // 0 to 100.
    void setPercentage(float p);
    float getPercentage() const { return _percent; }
    // Bar: where the bar grows from, as a fraction of the size ((0, y) = from the left edge).
    void setMidpoint(Vec2 m) {
        _midpoint = m;
        markChanged();
    }
    // Bar: which axes grow ((1, 0) = horizontal only).
    void setBarChangeRate(Vec2 r) {
        _rate = r;
        markChanged();
    }
    void setReverseDirection(bool on) {
        _reverse = on;
        markChanged();
    }
    Sprite* getSprite() const { return _sprite.get(); }
    void setSprite(Ptr<Sprite> sprite);

    void draw(Renderer& renderer, const Affine& transform, uint32_t flags) override;

private:
    Ptr<Sprite> _sprite;
    Type _type = Type::Radial;
    float _percent = 0;
    Vec2 _midpoint{0.5f, 0.5f}, _rate{1, 1};
    bool _reverse = false;
};

} // namespace eng
