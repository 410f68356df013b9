#pragma once
// A whole number kept in a node's user data: the uid a list cell shows, the page a tab stands for.

#include "engine/scene/Node.h"

#include <cstdint>

inline void setCellValue(eng::Node* node, int value) {
    node->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(value)));
}

inline int cellValue(const eng::Node* node) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(node->getUserData()));
}
