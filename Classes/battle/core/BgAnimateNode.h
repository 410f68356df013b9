#pragma once
// One animation of a battle ground, as the ground table lists it: an armature when its name holds "txzc"
// (its data file registered only while it is made), a timeline effect otherwise, placed and started.

#include "data/tables/BattleCfg.h"
#include "engine/base/Ref.h"

namespace eng {
class Node;
}

// The started node at the entry's place; null (logged) when its file gives none.
eng::Ptr<eng::Node> createBgAnimateNode(const BgAnimateInfo& entry);
