/*
 * Matches widget paths by whole names, split at "/", and turns script words into numbers and boxes
 * into text. The functions keep no state and can be called in any order.
 */
#include "Targets.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace drive {

bool pathMatches(const std::string& path, const std::string& target) {
    if (path == target) return true;
    // The path must be strictly longer, so that a character stands before the ending to be
    // checked: "Image_1/Button_1" matches "Button_1", but "BigButton_1" does not.
    return path.size() > target.size() &&
           path.compare(path.size() - target.size(), target.size(), target) == 0 &&
           path[path.size() - target.size() - 1] == '/';
}

bool sameWidget(const std::string& owner, const std::string& widget) {
    if (owner == widget) return true;
    auto inside = [](const std::string& a, const std::string& b) {
        return a.size() > b.size() && a.compare(0, b.size(), b) == 0 && a[b.size()] == '/';
    };
    return inside(owner, widget) || inside(widget, owner);
}

std::optional<double> number(const std::string& text) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // An empty text would parse as 0 with nothing left over, hence its own test; "12px" fails on
    // the leftover "px".
    if (text.empty() || *end) return std::nullopt;
    return v;
}

std::string describe(const Box& b) {
    std::ostringstream s;
    s << "(" << std::lround(b.x) << "," << std::lround(b.y) << " " << std::lround(b.w) << "x"
      << std::lround(b.h) << ")";
    return s.str();
}

} // namespace drive
