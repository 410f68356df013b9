/*
 * Sets up the full-screen roots and draws the one-colour fill. Scene and Layer take their whole
 * placement from one helper, while ColorLayer runs that set-up first and then replaces the size.
 */
#include "engine/scene/Scene.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {
namespace {
void fullScreen(Node* n) {
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPositionAtCorner(true);
    n->setContentSize(Director::get().getWinSize());
}
} // namespace

Ptr<Scene> Scene::create() {
    return createNode<Scene>();
}
bool Scene::init() {
    fullScreen(this);
    return true;
}

Ptr<Layer> Layer::create() {
    return createNode<Layer>();
}
bool Layer::init() {
    fullScreen(this);
    return true;
}

Ptr<ColorLayer> ColorLayer::create(Color4 color) {
    // Built by hand because createNode() would run init(), which sets transparent black at window
    // size.
    Ptr<ColorLayer> l(new ColorLayer);
    if (!l->initWithColor(color, Director::get().getWinSize())) return nullptr;
    return l;
}
Ptr<ColorLayer> ColorLayer::create(Color4 color, float width, float height) {
    Ptr<ColorLayer> l(new ColorLayer);
    if (!l->initWithColor(color, {width, height})) return nullptr;
    return l;
}
bool ColorLayer::init() {
    return initWithColor({0, 0, 0, 0}, Director::get().getWinSize());
}
bool ColorLayer::initWithColor(Color4 color, Size size) {
    // The qualified call matters: a plain init() would reach ColorLayer::init(), which calls back
    // here without end. It must also come before setContentSize(), since it sets the window size.
    Layer::init();
    setCascadeOpacityEnabled(false); // a dimmed backdrop must not dim what stands on it
    setContentSize(size);
    setColor(color.rgb());
    setOpacity(color.a);
    return true;
}

void ColorLayer::draw(Renderer& renderer, const Affine& transform, uint32_t) {
    const Color4 c(getDisplayedColor(), getDisplayedOpacity());
    if (c.a == 0) return;
    renderer.drawQuad(nullptr, transform, Rect({0, 0}, getContentSize()), {0, 0}, {1, 1}, c);
}

} // namespace eng
