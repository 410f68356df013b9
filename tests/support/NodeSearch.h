#pragma once
// Finding a node by its kind in a scene tree, for tests that drive windows through the real scene.

#include "engine/scene/Node.h"

// The first node of the tree under (and including) `node` that is a T, depth first; null if none.
template <class T> T* findKind(eng::Node* node) {
    if (!node) return nullptr;
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (const auto& child : node->getChildren())
        if (T* found = findKind<T>(child.get())) return found;
    return nullptr;
}
