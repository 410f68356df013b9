#pragma once
// One loader for effect files: an armature file gives an armature (its data is added on the way), any
// other layout gives its node tree with the file's timeline running on it under TimelineTag (when the file
// has one). Null when the file is missing or broken.
#include "engine/anim/Armature.h"
#include "engine/anim/Timeline.h"

namespace eng {

// The top node of a timeline effect, anchored at its middle like an armature. Copies of a widget leave
// effect nodes out.
class EffectNode : public Node {
public:
    EffectNode() = default;
};

class EffectLoader {
public:
    static constexpr int TimelineTag = 10;
    static Ptr<Node> load(const std::string& file);
    // The timeline running on a node made by load, or null.
    static Timeline* timelineOf(Node* node);
};

} // namespace eng
