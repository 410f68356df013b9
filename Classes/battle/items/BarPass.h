#pragma once
// The blood bars of a field drawn in one pass over its bodies. Each bar is a child of its hero, so in the
// plain draw order it sits between two figures: the figures and the bars' pictures would take turns and
// every hero would cost draw calls of its own. A bar visited on a field that holds a pass is only noted,
// with the transform it was visited under; the pass, a node of the field just over the bodies, draws the
// bars of its frame in the order they came. A bar whose body stands over the pass (or on a field without
// one) draws in place.
#include "engine/scene/Node.h"

#include <cstdint>
#include <vector>

class BloodBar;

class BarPass : public eng::Node {
public:
    static eng::Ptr<BarPass> create();
    BarPass();

    // The pass that draws `bar` this frame, or null when the bar is to draw in place.
    static BarPass* of(const eng::Node& bar);
    void note(BloodBar& bar, const eng::Affine& parentTransform, uint32_t parentFlags);

    void visit(eng::Renderer& renderer, const eng::Affine& parentTransform, uint32_t parentFlags) override;
    void onEnter() override;
    void onExit() override;

protected:
    ~BarPass() override;

private:
    struct Noted {
        eng::Ptr<BloodBar> bar;
        eng::Affine transform;
        uint32_t flags = 0;
    };
    std::vector<Noted> _noted;
    uint64_t _frame = 0; // the frame the notes belong to
};
