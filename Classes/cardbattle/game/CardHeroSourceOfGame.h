#pragma once

#include "cardbattle/core/CardHeroRecord.h"

#include <functional>

// The card battle's view of the game's hero tables and of the player's own heroes. Enemy attributes come
// from the attribute formulas by level and star, which the battle rules install.
class CardHeroSourceOfGame : public cardbattle::CardHeroSource {
public:
    // (level, star, hero id, index, attribute, AI flag) -> value, as the game's attribute formulas give it.
    using Formula = std::function<double(int, int, const std::string&, int, int, bool)>;
    static void setFormula(Formula formula);
    static void install();

    bool baseInfo(const std::string& heroId, cardbattle::CardHeroBase& out) const override;
    bool baseAttributes(const std::string& heroId, int level, int star,
                        cardbattle::CardHeroStats& out) const override;
    bool ownedHero(const std::string& heroId, cardbattle::CardHeroRecord& out) const override;
    std::string heroName(const std::string& heroId) const override;
    cardbattle::CardHeroStats guideBonus(const std::string& heroId) const override;
};
