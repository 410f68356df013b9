#pragma once
// The game's shared picture, colour, text and sound names by grade, kind and event. UICommonInterface
// puts them on widgets; these lookups only name them, so every window shows the same vocabulary.

#include <cstdint>
#include <string>

namespace vocab {

// Quality grade of goods and heroes: 1 (white) to 6 (red).
constexpr int kLowestGrade = 1;
constexpr int kHighestGrade = 6;
constexpr int kSoulStoneType = 3; // goods type whose frames show no picture

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Frames and backgrounds.
std::string goodsFrameOfImage(int grade, int goodsType); // soul stone: empty picture; unknown grade: grade 1
std::string goodsFrameOfButton(int grade);               // unknown grade: empty picture
std::string heroFrame(int grade);                        // unknown grade: grade 1
std::string heroCardBackground(int grade);               // unknown grade: grade 1
std::string soulStoneMark(int grade);                    // "" leaves the picture as it was
std::string heroUnitTypePicture(int unitType);
std::string moneyTypePicture(int moneyType);   // "" leaves the picture as it was
std::string attributePicture(int attributeId); // "" leaves the picture as it was
std::string starPicture(bool full);

Rgb goodsNameColour(int grade);

// UI text indices.
int gradeTextId(int grade);          // 0 when the grade has none
int goodsTypeSuffixTextId(int type); // 0 when the type has none
int equipTypeTextId(int equipType);  // 0 outside 1..5
int attributeNameTextId(int attributeIndex);
int equipAttributeNameTextId(int attributeIndex); // every unknown index names attack

// Background music by its number; "" stops the music and plays nothing.
std::string musicFile(int music);
std::string cardBattleSound(int moment); // "" plays nothing
std::string killSound(int kills);        // more than six kills sound as six
std::string hurtSound(int sex, double fraction);
std::string attackSound(const char* stem, double fraction);
float volumeOfLevel(int level);

// Money amounts: from this amount on they are shown in tens of thousands with one decimal.
constexpr float kTenThousandsFrom = 100000.0f;
// The value text of an amount; `withUnit` tells whether a unit text will name ten thousand.
std::string moneyValueText(float amount, bool withUnit);

} // namespace vocab
