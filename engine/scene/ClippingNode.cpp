/*
 * Draws a node's content through a mask made by a second node. The stencil is held outside the
 * child list, so entering, leaving and cleanup are passed on to it here; one that has a parent
 * gets them through that parent instead, and passing them on would run them twice. The renderer
 * needs a fixed order: mask, content, end.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

namespace eng {

Ptr<ClippingNode> ClippingNode::create(Ptr<Node> stencil) {
    Ptr<ClippingNode> c = createNode<ClippingNode>();
    c->setStencil(std::move(stencil));
    return c;
}

void ClippingNode::setStencil(Ptr<Node> stencil) {
    if (_stencil == stencil) return;
    if (stencilIsOwn() && isRunning()) _stencil->onExit();
    _stencil = std::move(stencil);
    markChanged();
    if (stencilIsOwn() && isRunning()) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencilIsOwn() && !_stencil->isRunning()) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (stencilIsOwn()) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExit() {
    if (stencilIsOwn() && _stencil->isRunning()) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencilIsOwn()) _stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const Affine& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    // A hidden stencil masks nothing: an inverted clip then shows everything, a plain one nothing.
    if (!_stencil || !_stencil->isVisible()) {
        if (!_stencil || _inverted) Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The stencil gets the full world matrix, as a child would; Node::visit below gets the
    // parent's, since it multiplies in this node's own transform itself.
    const Affine world = parentTransform * getNodeToParentTransform();
    renderer.setGlobalZ(getGlobalZOrder());
    renderer.beginStencil(_inverted, _alphaThreshold);
    _stencil->visit(renderer, world, parentFlags | kDrawTransformDirty);
    renderer.beginClippedContent();
    Node::visit(renderer, parentTransform, parentFlags);
    renderer.endStencil();
}

} // namespace eng
