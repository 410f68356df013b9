#pragma once
// Roots of the tree: a Scene is what the director runs; a Layer is a full-screen group (windows
// derive from it); a ColorLayer is a Layer filled with one colour. All three start with the design
// size as content size, place their bottom-left corner at their position and scale about their
// centre.
#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Ptr<Scene> create();
    bool init() override;
};

class Layer : public Node {
public:
    static Ptr<Layer> create();
    bool init() override;
};

class ColorLayer : public Layer {
public:
    static Ptr<ColorLayer> create(Color4 color);
    static Ptr<ColorLayer> create(Color4 color, float width, float height);
    bool init() override;
    bool initWithColor(Color4 color, Size size);
    void draw(Renderer& renderer, const Affine& transform, uint32_t flags) override;
};

} // namespace eng
