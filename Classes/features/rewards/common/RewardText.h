#pragma once
// The reward windows' texts: formats of the text table filled in order, and the picture and name of a
// reward id.

#include <string>
#include <variant>
#include <vector>

namespace rewards {

using TextArg = std::variant<int, std::string>;

// Each "%d" or "%s" of the format takes the next argument, in order; surplus markers stay as they are.
std::string fillText(const std::string& format, const std::vector<TextArg>& args);
// The first "^~^" of a text becomes a line break.
std::string firstBreak(std::string text);

// How a reward id shows: its picture and name. Currencies have their own; a goods id its own picture and
// the goods table's name; a hero his head and name.
struct RewardLook {
    std::string picture;
    std::string name;
    int grade = 1;
    bool soulStone = false; // drawn on the cell itself, without a frame
};
RewardLook lookOf(const std::string& id, bool isHero);

} // namespace rewards
