#pragma once
// What the court's windows share: their texts, the picture test, the behaviour records and the numbers
// kept on widgets as user data.

#include <string>

namespace eng {
class Node;
} // namespace eng

namespace harem {

// The empty picture that stands where nothing is shown yet.
inline constexpr const char* kNoPicture = "xxxxx.png";

std::string uiText(int index);
bool pictureExists(const std::string& name);
void behaviour(int id);
void* asUserData(int value);
int fromUserData(const eng::Node* node);

} // namespace harem
