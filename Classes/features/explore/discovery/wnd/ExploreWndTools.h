#pragma once
// What the exploration windows share besides their texts: the goods the player holds, effects that play
// as soon as they are made, centring a node on another and the self-closing boxes.

#include <string>

#include "engine/base/Ref.h"
#include "ui/MessageBoxKv.h"

namespace eng {
class Node;
} // namespace eng

namespace explore {

// How many of these goods the backpack holds.
int goodsCount(const std::string& goodsId);
// An effect playing its clip in a loop (its first clip, or its armature's first animation, when the clip is
// empty or unknown); null when the file is missing.
eng::Ptr<eng::Node> playingEffect(const char* file, const std::string& clip);
void centreOn(eng::Node* child, const eng::Node* parent);
// A self-closing box over the window.
void showText(eng::Node* parent, const std::string& text, MType kind);

} // namespace explore
