#pragma once
// How a journey step names what it acts on: a widget by its path (or the last names of it), numbers
// written in the script, and boxes as a failure report prints them.
#include "Stage.h"

#include <optional>
#include <string>

namespace drive {

// True when `path` is `target` or ends in "/target".
bool pathMatches(const std::string& path, const std::string& target);
// The owner of a touch counts as the widget itself when it is the widget, inside it, or holds it.
bool sameWidget(const std::string& owner, const std::string& widget);
// The whole word as a number, or nothing.
std::optional<double> number(const std::string& text);
// "(x,y wxh)" in whole design points.
std::string describe(const Box& b);

} // namespace drive
