/*
 * Answers the card battle's questions about heroes from two places: the game's configuration
 * tables, and the player's own collection. Attributes of heroes that are not owned are calculated
 * through a replaceable formula held in static storage, so it is shared by all instances and must
 * be set before such attributes are requested. Installing supplies a default formula and registers
 * a source. Whatever the origin, attributes pass through one conversion into the card battle's own
 * stat type.
 */
#include "cardbattle/game/CardHeroSourceOfGame.h"

#include "cscommon/formula/FormulaManager.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"

using cardbattle::CardHeroStats;
using cardbattle::CardStat;

namespace {

// Held inside a function, so it is created on first use and starts out empty; baseAttributes
// reports failure while it is.
CardHeroSourceOfGame::Formula& formula() {
    static CardHeroSourceOfGame::Formula current;
    return current;
}

CardStat stat(const cscommon::FThreshold& t) {
    return {t.value, t.max, t.min};
}

// Fields are paired by name, so an attribute added to both types also needs a line here to reach
// the card battle.
CardHeroStats statsOf(const cscommon::HeroDataAttribute& d) {
    CardHeroStats s;
    s.gong = stat(d.gong), s.fang = stat(d.fang), s.minjie = stat(d.minjie), s.xue = stat(d.xue);
    s.atn = stat(d.atn), s.apn = stat(d.apn), s.addef = stat(d.addef), s.apdef = stat(d.apdef);
    s.speed = stat(d.speed), s.parry = stat(d.parry), s.dodge = stat(d.dodge), s.bodynum = stat(d.bodynum);
    return s;
}

} // namespace

void CardHeroSourceOfGame::setFormula(Formula f) {
    formula() = std::move(f);
}

// Calling this again changes nothing: a formula or a hero source that is already set is kept, so a
// replacement may be put in place beforehand.
void CardHeroSourceOfGame::install() {
    // Enemies and tutorial heroes are rated by the game's own attribute formulas.
    if (!formula())
        setFormula([](int level, int star, const std::string& heroId, int idx, int attribute, bool ai) {
            return static_cast<double>(cscommon::FormulaManager::getInstance()->calculateHeroAttrib(
                level, star, heroId, static_cast<cscommon::HeroAttribIdx>(idx),
                static_cast<cscommon::HeroAttribIdx>(attribute), ai));
        });
    if (!cardbattle::heroSource()) cardbattle::setHeroSource(std::make_shared<CardHeroSourceOfGame>());
}

// For an unknown hero the output is left untouched. The shape is not filled in here, unlike in
// ownedHero.
bool CardHeroSourceOfGame::baseInfo(const std::string& heroId, cardbattle::CardHeroBase& out) const {
    const auto* hero = cscommon::csHeroCfg::getInstance()->heroBase.getHeroBaseInfo(heroId);
    if (!hero) return false;
    out.grade = hero->pinJie;
    out.sex = hero->sex;
    out.attackType = hero->attacktype;
    out.unitType = hero->herounitstype;
    out.speed = hero->coefficients[cscommon::AttribSpeed];
    out.parry = hero->coefficients[cscommon::AttribParry];
    out.dodge = hero->coefficients[cscommon::AttribDodge];
    out.bodynum = hero->coefficients[cscommon::AttribBodynum];
    return true;
}

bool CardHeroSourceOfGame::baseAttributes(const std::string& heroId, int level, int star,
                                          CardHeroStats& out) const {
    if (!formula()) return false;
    const auto record = WuJiangInfo::calculateBaseAttribute(level, star, heroId, 0, true, formula());
    out = statsOf(record.data);
    return true;
}

bool CardHeroSourceOfGame::ownedHero(const std::string& heroId, cardbattle::CardHeroRecord& out) const {
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(std::string_view(heroId));
    if (!hero) return false;
    out.heroId = hero->id;
    // The name is looked for in three steps: the hero's own, then the one in the tables, then the
    // plain id, so the label falls back to the id when no name is found.
    out.name = hero->name.empty() ? heroName(hero->id) : hero->name;
    out.ownedUid = hero->uid;
    out.star = hero->star;
    out.level = hero->level;
    out.base.grade = hero->grade;
    out.base.sex = hero->sex;
    out.base.attackType = hero->attackType;
    out.base.unitType = hero->unitsType;
    out.base.shape = hero->shape;
    out.stats = statsOf(hero->attribute.data);
    // The caller's record may already hold skills, and the loop only appends, so the list is
    // emptied first. Suit effects without a skill are passed over.
    out.suitSkills.clear();
    for (const EquipSuitEffectInfo& effect : hero->suitEffects)
        if (!effect.skill.empty()) out.suitSkills.push_back(effect.skill);
    return true;
}

std::string CardHeroSourceOfGame::heroName(const std::string& heroId) const {
    const std::string name = cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(heroId);
    return name.empty() ? heroId : name;
}

// The hero id is ignored: the bonus is read from one shared configuration entry, whoever asks.
CardHeroStats CardHeroSourceOfGame::guideBonus(const std::string&) const {
    return statsOf(cscommon::cHeroCfg::getInstance()->configAttribute.data);
}
