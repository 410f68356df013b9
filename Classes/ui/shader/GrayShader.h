#pragma once
// Turns one node grey and back: locked buildings, heroes not owned, exhausted resets, disabled
// buttons. Only the node itself changes; its children keep their look.

namespace eng {
class Node;
}

class GrayShader {
public:
    // Buttons stay grey through later touches; image views, nine-slice and plain sprites turn grey;
    // anything else, or null, is left alone.
    static void convertToGray(eng::Node* node);
    static void resumeFromGray(eng::Node* node);
};
