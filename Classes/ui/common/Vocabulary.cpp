/*
 * Maps grades, kinds and events to file names, colours and text indices. The functions keep no
 * changing state and touch no widget, so the same arguments give the same answer; where chance
 * plays a part, the caller passes in the fraction. A value outside a table gets either a default
 * entry or an empty result, an empty string or index 0, and callers rely on which of the two it
 * is.
 */
#include "ui/common/Vocabulary.h"

#include <array>
#include <fmt/format.h>
#include <map>

namespace vocab {
namespace {

bool validGrade(int grade) {
    return grade >= kLowestGrade && grade <= kHighestGrade;
}

std::string numbered(const char* stem, int n) {
    return fmt::format("{}{}.png", stem, n);
}

constexpr int kMaxKillSound = 6;
constexpr float kQuietVolume = 0.15f;
// Single-precision thirds, as the dice of the hurt sound compare them.
constexpr float kOneThird = 0.33333334f;
constexpr float kTwoThirds = 0.6666667f;

} // namespace

std::string goodsFrameOfImage(int grade, int goodsType) {
    // The type is tested before the grade, so a soul stone gets this picture whatever its grade.
    if (goodsType == kSoulStoneType) return "xxxxx.png";
    return numbered("xuiWPK", validGrade(grade) ? grade : kLowestGrade);
}

std::string goodsFrameOfButton(int grade) {
    return validGrade(grade) ? numbered("xuiWPK", grade) : "xxxxx.png";
}

std::string heroFrame(int grade) {
    return numbered("xuiWPK", validGrade(grade) ? grade : kLowestGrade);
}

std::string heroCardBackground(int grade) {
    return numbered("heroBg", validGrade(grade) ? grade : kLowestGrade);
}

std::string soulStoneMark(int grade) {
    switch (grade) {
    case 1:
    case 2:
    // Grade 10 is accepted here although the other grade lookups end at 6, so validGrade must not
    // be put in front of this switch.
    case 10:
        return "jgLVBS.png";
    case 3:
        return "jgLBS.png";
    case 4:
        return "jgZIBS.png";
    case 5:
        return "jgCBS.png";
    case 6:
        return "jgHSBS.png";
    default:
        return {};
    }
}

std::string heroUnitTypePicture(int unitType) {
    static const std::array<const char*, 7> pictures = {"bu.png",  "qi.png",    "ce.png", "yi.png",
                                                        "shu.png", "kuang.png", "yao.png"};
    // Unit types count from 1 and the array from 0: type 7 reads index 6, while 0 and 8 both get
    // the first picture.
    if (unitType < 1 || unitType > static_cast<int>(pictures.size())) return pictures[0];
    return pictures[unitType - 1];
}

std::string moneyTypePicture(int moneyType) {
    if (moneyType == 1) return "zjmYB.png";
    if (moneyType == 2) return "JB.png";
    return {};
}

std::string attributePicture(int attributeId) {
    // These ids are not covered like those of attributeNameTextId: 1 and 4 have a picture but no
    // name there, and 8 to 12 have a name but no picture here.
    static const std::map<int, const char*> pictures = {
        {1, "wjShuXingZiTi2.png"}, {2, "wjShuXingZiTi1.png"}, {3, "wjShuXingZiTi3.png"},
        {4, "wjShuXingZiTi5.png"}, {5, "wjShuXingZiTi4.png"}, {6, "wjZX.png"},
        {7, "wjShuXingZiTi4.png"},
    };
    const auto it = pictures.find(attributeId);
    return it == pictures.end() ? std::string() : it->second;
}

std::string starPicture(bool full) {
    return full ? "mjSXX.png" : "mjKXX.png";
}

Rgb goodsNameColour(int grade) {
    switch (grade) {
    case 2:
        return {58, 146, 5};
    case 3:
        return {13, 110, 171};
    case 4:
        return {197, 46, 177};
    case 5:
        return {183, 136, 9};
    case 6:
        return {255, 0, 0};
    // Grade 1 has no case of its own and shares this dark colour with unknown grades.
    default:
        return {33, 33, 37};
    }
}

int gradeTextId(int grade) {
    static const std::array<int, 6> ids = {17, 16, 15, 14, 13, 78};
    // The array needs an entry for each grade that validGrade admits; raising kHighestGrade alone
    // would read past its end. Grade 1 gives 17 and grade 6 gives 78.
    return validGrade(grade) ? ids[grade - 1] : 0;
}

int goodsTypeSuffixTextId(int type) {
    // Type 0 is a real key, so only a missing key means no suffix. Type 1 is absent, and
    // getGoodsPinJieDesc returns for equipment before it asks.
    static const std::map<int, int> ids = {{0, 18}, {2, 20}, {3, 21}, {4, 22}, {5, 23}};
    const auto it = ids.find(type);
    return it == ids.end() ? 0 : it->second;
}

int equipTypeTextId(int equipType) {
    constexpr int kFirstEquipTypeText = 10510;
    // The five texts lie in a row: type 1 gives 10510 and type 5 gives 10514.
    return equipType >= 1 && equipType <= 5 ? kFirstEquipTypeText + equipType - 1 : 0;
}

int attributeNameTextId(int index) {
    static const std::map<int, int> ids = {{2, 10217}, {3, 10218}, {5, 10219},  {6, 10220},  {7, 10221},
                                           {8, 10222}, {9, 10223}, {10, 10224}, {11, 10225}, {12, 10226}};
    const auto it = ids.find(index);
    return it == ids.end() ? 0 : it->second;
}

int equipAttributeNameTextId(int index) {
    const int id = attributeNameTextId(index);
    return id == 0 ? attributeNameTextId(2) : id;
}

std::string musicFile(int music) {
    // The music number is the index in this array, so a new track belongs at the end; inserting
    // one earlier would shift the numbers that callers use. Number 0 is kaiPaiFight.ogg and 6 is
    // background.ogg.
    static const std::array<const char*, 12> files = {
        "kaiPaiFight.ogg",   "bossGuan.ogg", "danTiaoZhanChang.ogg", "wuJiangZhuaBu.ogg",
        "pvpFight.ogg",      "pvpQueue.ogg", "background.ogg",       "zhangJieList.ogg",
        "tanSuoJieMian.ogg", "haremBg.ogg",  "tiaoXiMeiNv.ogg",      "taskBg.ogg",
    };
    if (music < 0 || music >= static_cast<int>(files.size())) return {};
    return files[music];
}

std::string cardBattleSound(int moment) {
    static const std::array<const char*, 3> files = {"cardBattleBegin.ogg", "cardBattleSucc.ogg",
                                                     "cardBattleLose.ogg"};
    if (moment < 0 || moment >= static_cast<int>(files.size())) return {};
    return files[moment];
}

std::string killSound(int kills) {
    // Three kills give pwsKill_3.ogg, nine give pwsKill_6.ogg.
    return fmt::format("pwsKill_{}.ogg", kills > kMaxKillSound ? kMaxKillSound : kills);
}

std::string hurtSound(int sex, double fraction) {
    const char* stem = sex == 1 ? "shouShangNv" : "shouShangNan";
    // Each variant takes about a third of the range: 0.2 gives 1, 0.5 gives 2 and 0.9 gives 3.
    // Both limits belong to the lower variant.
    const int variant = fraction <= kOneThird ? 1 : (fraction > kTwoThirds ? 3 : 2);
    return fmt::format("{}{}.ogg", stem, variant);
}

std::string attackSound(const char* stem, double fraction) {
    return fmt::format("{}{}.ogg", stem, fraction <= 0.5 ? 1 : 2);
}

float volumeOfLevel(int level) {
    if (level == 1) return kQuietVolume;
    if (level == 2 || level == 3) return 1.0f;
    return 0.0f;
}

// Without a unit text nothing would say "ten thousand", so the whole amount is written.
std::string moneyValueText(float amount, bool withUnit) {
    if (withUnit && amount >= kTenThousandsFrom) {
        // Goes through whole thousands so that the decimal is cut, not rounded up: 129999 becomes
        // 129 and shows "12.9", where rounding would claim 13.0.
        const int thousands = static_cast<int>(amount / 1000.0f);
        return fmt::format("{:.1f}", thousands / 10.0);
    }
    return fmt::format("{}", static_cast<int>(amount));
}

} // namespace vocab
