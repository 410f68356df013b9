#pragma once
// Hands the battle's core the parts built here: the flows of every kind of battle, the AI controllers and
// the auto-fight tree, the scene items with their controllers, and the heroes' blood bars. Called once
// at start-up, before any battle is made.

namespace battleflow {

void installParts();

} // namespace battleflow
