/*
 * Supplies reward windows with filled-in texts and with the picture, name and grade for a reward
 * id. Names come from the text table for currencies and from the hero or goods tables for the
 * rest.
 */
#include "features/rewards/common/RewardText.h"

#include "cscommon/goods/csGoodsCfg.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "ui/UIText.h"

namespace rewards {

namespace {
constexpr int kTextCopper = 1;
constexpr int kTextIngots = 2;
constexpr int kTextStamina = 10034;
constexpr int kTextEndurance = 10035;
} // namespace

// The argument's own type decides how it is printed, not the marker letter. For example, "%d/%d
// %s" with 2 and 5 gives "2/5 %s". Inserted text is not scanned again, so a "%d" inside an
// argument stays as it is.
std::string fillText(const std::string& format, const std::vector<TextArg>& args) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 'd' || format[i + 1] == 's') &&
            next < args.size()) {
            const TextArg& arg = args[next++];
            out += std::holds_alternative<int>(arg) ? std::to_string(std::get<int>(arg))
                                                    : std::get<std::string>(arg);
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::string firstBreak(std::string text) {
    return uitext::withFirstLineBreak(text);
}

RewardLook lookOf(const std::string& id, bool isHero) {
    RewardLook look;
    // Currency ids are matched before isHero is looked at, so the flag has no effect on them.
    if (id == "realMoney") return {"djYB.png", uitext::get(kTextIngots), 5, false};
    if (id == "gameMoney") return {"djJB.png", uitext::get(kTextCopper), 4, false};
    if (id == "tiLi") return {"zjmLC.png", uitext::get(kTextStamina), 3, false};
    if (id == "naiLi") return {"dj_tieXueLingPai.png", uitext::get(kTextEndurance), 3, false};
    if (isHero) {
        look.picture = "tx_" + id + ".png";
        look.name = cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(id);
        look.grade = cscommon::csHeroCfg::getInstance()->heroBase.getHeroPinJie(id);
        return look;
    }
    const auto* goods = cscommon::csGoodsCfg::getInstance();
    look.picture = id + ".png";
    look.name = goods->getGoodsName(id);
    // A goods id without a table entry gets grade 1, and the check below keeps it from counting as
    // a soul stone.
    look.grade = goods->getGoodsInfo(id) ? goods->getGoodsPinJie(id) : 1;
    look.soulStone = goods->getGoodsInfo(id) &&
                     cscommon::csGoodsCfg::getGoodsTypeByGoodsId(id) == cscommon::GoodsSoulStone;
    return look;
}

} // namespace rewards
