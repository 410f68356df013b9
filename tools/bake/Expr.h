#pragma once
// `${...}` substitution used by layouts, pieces, repetition and SVG templates. An expression is either a
// single name (its value is taken as it stands: a colour, a text, a number) or arithmetic over numbers and
// names with + - * / % and parentheses.
#include <functional>
#include <optional>
#include <string>

namespace bake {

using Lookup = std::function<std::optional<std::string>(const std::string& name)>;

// Replaces every `${expr}`; on failure returns nullopt and sets `error` to the reason.
std::optional<std::string> substitute(const std::string& text, const Lookup& lookup, std::string& error);

// Formats a number the way the baked files write it: integers without a point, others with up to 3 places.
std::string formatNumber(double value);

// Parses a whole string as a number; nullopt when it is not one.
std::optional<double> parseNumber(const std::string& text);

} // namespace bake
