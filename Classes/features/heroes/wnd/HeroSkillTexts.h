#pragma once
// A hero skill's name and first-level text as the hero screens show them: from the skill table, or, for
// the card battle's skills that the table does not hold, from the card rules' texts.

#include <string>

namespace heroskills {

std::string name(const std::string& skillId);
std::string description(const std::string& skillId);

} // namespace heroskills
