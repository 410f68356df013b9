#pragma once
// Shows its children only where its stencil node draws (or only where it does not, when inverted).
// The stencil is any node placed in the clipping node's space: a DrawNode shape, or a sprite whose
// transparent pixels do not count when the alpha threshold is below 1. The stencil may move (it runs
// actions while the clipping node is in the running scene) and may also be one of the children.
// A hidden stencil masks nothing: an inverted clip then shows all its children, a plain one none.
#include "engine/scene/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    static Ptr<ClippingNode> create(Ptr<Node> stencil = nullptr);

    void setStencil(Ptr<Node> stencil);
    Node* getStencil() const { return _stencil.get(); }
    void setInverted(bool on) {
        _inverted = on;
        markChanged();
    }
    bool isInverted() const { return _inverted; }
    // Stencil pixels count when their alpha is above the threshold; 1 = every drawn pixel counts.
    void setAlphaThreshold(float t) {
        _alphaThreshold = t;
        markChanged();
    }
    float getAlphaThreshold() const { return _alphaThreshold; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const Affine& parentTransform, uint32_t parentFlags) override;

private:
    bool stencilIsOwn() const { return _stencil && _stencil->getParent() == nullptr; }
    Ptr<Node> _stencil;
    bool _inverted = false;
    float _alphaThreshold = 1;
};

} // namespace eng
