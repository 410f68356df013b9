#pragma once
// The short text that rises and fades over a guild window after a gift or an application.

#include <string>

namespace eng {
class Node;
struct Vec2;
} // namespace eng

namespace GuildFloatingText {
void show(eng::Node* parent, const std::string& text, const eng::Vec2& at);
}
