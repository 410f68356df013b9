#pragma once
// Texts of the exploration and fief windows with their "%d" and "%s" places filled in order. Only those two
// markers are read; anything else, a stray "%" included, stands as written, and a place with no value left
// stays empty.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace explore {

using TextArg = std::variant<int, std::string>;

std::string fillText(std::string_view format, const std::vector<TextArg>& args);
std::string uiText(int index);
std::string tipText(int index);

} // namespace explore
