#pragma once
// A description bubble: a scaled background with a picture inside and a text, shown beside a point,
// facing one way or mirrored, with a short flip.

#include "engine/scene/Scene.h"

#include <string>

namespace eng {
class Label;
class Sprite;
} // namespace eng

enum class GenDescDirection : int {
    AsDrawn = 1, // any other value shows the bubble mirrored
    Mirrored = 2,
};

class GenDescWnd : public eng::Layer {
public:
    static constexpr float kFlipSeconds = 0.1f;
    static eng::Ptr<GenDescWnd> create(const std::string& background, eng::Size size,
                                       const std::string& picture, eng::Size pictureSize);
    void show(GenDescDirection direction, const std::string& text);
    eng::Size getDescBgSize() const;
    GenDescDirection direction() const { return _direction; }
    eng::Label* label() const { return _label.get(); }

    virtual bool init(const std::string& background, eng::Size size, const std::string& picture,
                      eng::Size pictureSize);

private:
    using eng::Layer::init;
    GenDescDirection _direction = GenDescDirection::AsDrawn;
    eng::Ptr<eng::Sprite> _background;
    eng::Ptr<eng::Sprite> _picture;
    eng::Ptr<eng::Label> _label;
};
