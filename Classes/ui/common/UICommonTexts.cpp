// Goods-name colours, grade and attribute names, money amounts and equipment attribute lines.
#include "ui/UICommonInterface.h"

#include "data/UserInfoAccess.h"
#include "data/model/GoodsInfo.h"
#include "data/model/UserBackPackManager.h"
#include "engine/ui/Text.h"
#include "ui/UIText.h"
#include "ui/common/Vocabulary.h"

#include <fmt/format.h>

namespace {

// Turns goods, money and equipment values into words, colours and lines on text widgets. The
// vocabulary supplies text indices, with 0 for a value that has no text, and uitext turns an index
// into the words shown. Null widgets are tolerated, so a window may pass just the texts it has.
// The equipment lines fill the caller's rows from the top, while the description of a piece of
// equipment also needs its entry in the player's backpack.
constexpr int kEquipmentType = 1;
// The main value of this attribute is written with a percent sign, matching the percent flag of
// attribute 7 in the table of lines below.
constexpr int kCritAttribute = 7;
// A main attribute's name is kept to two Chinese characters.
constexpr std::size_t kMainNameBytes = 6;
constexpr float kCountedFraction = 1e-6f;

// Cut at most `bytes` bytes without splitting a UTF-8 character.
std::string cutUtf8(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    std::size_t end = bytes;
    // A byte of the form 10xxxxxx continues a character, so the cut moves back to where that
    // character starts. Two Latin letters followed by two three-byte characters, cut at 6, would
    // split the second one, so the end moves to 5.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

void show(eng::Text* text, const std::string& value) {
    if (!text) return;
    text->setString(value);
    text->setVisible(true);
}

} // namespace

void UICommonInterface::setColorOfGoodsName(int grade, eng::Text* text, int /*goodsType*/) {
    if (!text) return;
    const vocab::Rgb c = vocab::goodsNameColour(grade);
    text->setTextColor({c.r, c.g, c.b, 255});
}

std::string UICommonInterface::getEquipAttrNameByType(int attributeIndex) {
    // No test for 0 is needed, as an unknown index falls back to the name of attribute 2.
    return uitext::get(vocab::equipAttributeNameTextId(attributeIndex));
}

std::string UICommonInterface::getGoodsPinJieDesc(const GoodsInfo* goods) {
    if (!goods) return {};
    const int gradeText = vocab::gradeTextId(goods->grade);
    std::string text = gradeText ? uitext::get(gradeText) : std::string();
    if (goods->gdsType == kEquipmentType) {
        // The equipment type is read from the backpack entry with the same uid, not from the
        // argument. If there is no such entry, or its type is outside 1 to 5, the grade word is
        // returned instead.
        const auto* equip = dynamic_cast<const ZhuangBeiInfo*>(backPack().getGoodsInfo(goods->uid));
        const int typeText = equip ? vocab::equipTypeTextId(equip->effect.equipType) : 0;
        return typeText ? uitext::get(typeText) : text;
    }
    // The kind's text carries its own separator from the grade word.
    if (const int suffix = vocab::goodsTypeSuffixTextId(goods->gdsType)) text += uitext::get(suffix);
    return text;
}

void UICommonInterface::setMoneyTextInfo(float amount, eng::Text* value, eng::Text* unit,
                                         eng::Vec2 /*position*/) {
    // This test must agree with the one in moneyValueText. With a unit, 250000 shows "25.0" and
    // the unit; 99999 shows whole and hides it. With no unit text, 250000 is written in full.
    const bool tenThousands = unit && amount >= vocab::kTenThousandsFrom;
    if (unit) unit->setVisible(tenThousands);
    if (value) value->setString(vocab::moneyValueText(amount, unit != nullptr));
}

void UICommonInterface::setEquipProShowInfo(std::pair<eng::Text*, eng::Text*> main,
                                            std::vector<std::pair<eng::Text*, eng::Text*>> rows,
                                            const cscommon::EquimentEffect& effect) {
    const int mainName = vocab::attributeNameTextId(effect.mainPro);
    const std::string name = mainName ? cutUtf8(uitext::get(mainName), kMainNameBytes) : std::string();
    std::string value;
    // The fraction is cut off, not rounded: 12.9 of attribute 7 reads "12 %".
    if (mainName)
        value = fmt::format("{}{}", static_cast<int>(effect.mainValue),
                            effect.mainPro == kCritAttribute ? " %" : "");
    show(main.first, name);
    show(main.second, value);

    struct Line {
        int attribute;
        float amount;
        bool percent;
    };
    // The order of this table is the order on screen, so attribute 12 follows 7 and comes before
    // 8.
    const Line lines[] = {
        {2, float(effect.atn), false},      {3, float(effect.apn), false},   {5, float(effect.adDef), false},
        {6, float(effect.apDef), false},    {7, effect.minjie, true},        {12, effect.xue, false},
        {8, float(effect.speed), false},    {9, float(effect.parry), false}, {10, float(effect.dodge), false},
        {11, float(effect.bodynum), false},
    };
    size_t row = 0;
    for (const Line& line : lines) {
        // An amount of zero is skipped without using up a row, so attributes 2 and 8 alone fill
        // rows 0 and 1. Amounts that find no row left are dropped.
        if (line.amount <= kCountedFraction || row >= rows.size()) continue;
        show(rows[row].first, uitext::get(vocab::attributeNameTextId(line.attribute)));
        show(rows[row].second, fmt::format("{}{}", static_cast<int>(line.amount), line.percent ? " %" : ""));
        ++row;
    }
}
