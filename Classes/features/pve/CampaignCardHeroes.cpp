/*
 * Supplies the card battle with hero numbers drawn from the game's hero tables and the player's
 * own heroes. baseInfo gives what belongs to the hero at any level, and baseAttributes adds the
 * level table scaled by grade and star. ownedHero prefers the numbers stored with the player's
 * hero and falls back on baseAttributes. The level table is read once, at construction, and only
 * looked up afterwards.
 */
#include "features/pve/CampaignCardHeroes.h"

#include <map>

#include "cardbattle/core/CardHeroRecord.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "cscommon/table/XmlTable.h"
#include "data/ClientContent.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"

namespace campaignheroes {
namespace {

using cardbattle::CardHeroBase;
using cardbattle::CardHeroRecord;
using cardbattle::CardHeroStats;
using cardbattle::CardStat;

// The standard hero of each level; a hero's own numbers scale it by grade and star.
struct StandardLevel {
    // `gong`, `fang` and `xue` are scaled for each hero; `bao` is passed on unscaled as `minjie`.
    float gong = 0, fang = 0, bao = 0, xue = 0;
};
// A hero of grade 3 and star 1 is the standard one: 0.82 + 0.06 * 3 = 1.00. At star 3 the same
// hero has 1 + 0.12 * 2 = 1.24 times those numbers. Speed follows grade alone: 88 + 4 * 3 = 100.
constexpr float kGradeStep = 0.06f;
constexpr float kGradeBase = 0.82f;
constexpr float kStarStep = 0.12f;
constexpr float kSpeedBase = 88.0f;
constexpr float kSpeedPerGrade = 4.0f;
constexpr float kParry = 5.0f, kDodge = 5.0f;

class GameDataHeroes : public cardbattle::CardHeroSource {
public:
    // Rows without a "value" are skipped, and if a level appears twice the first row wins, since
    // try_emplace does not overwrite.
    GameDataHeroes() {
        cscommon::XmlTable table = cscommon::XmlTable::open(clientContent(), "hero/heroStandardBaseCfg.xml");
        for (const cscommon::XmlRow row : table.rows())
            if (row.has("value"))
                _standard.try_emplace(row.integer("value"), StandardLevel{row.real("gong"), row.real("fang"),
                                                                          row.real("bao"), row.real("xue")});
        table.finish();
    }

    // An unknown hero returns false and leaves `out` untouched. Attack type and unit type fall
    // back to 1 when the table holds zero or less.
    bool baseInfo(const std::string& heroId, CardHeroBase& out) const override {
        const cscommon::HeroBaseInfo* info =
            cscommon::csHeroCfg::getInstance()->heroBase.getHeroBaseInfo(heroId);
        if (!info) return false;
        out.grade = info->pinJie;
        out.sex = static_cast<int>(info->sex);
        out.attackType = info->attacktype > 0 ? info->attacktype : 1;
        out.unitType = info->herounitstype > 0 ? info->herounitstype : 1;
        out.shape = 1;
        out.speed = kSpeedBase + kSpeedPerGrade * static_cast<float>(info->pinJie);
        out.parry = kParry;
        out.dodge = kDodge;
        // Rigidity is the hero's own: it decides how often the war drum challenges him.
        out.bodynum = info->coefficients[cscommon::AttribBodynum];
        return true;
    }

    // Fails for an unknown hero or an empty level table; the emptiness test must come before the
    // lookup, which dereferences an entry in every case.
    bool baseAttributes(const std::string& heroId, int level, int star, CardHeroStats& out) const override {
        CardHeroBase base;
        if (!baseInfo(heroId, base) || _standard.empty()) return false;
        // Takes the nearest listed level at or below the wanted one, without interpolating. With
        // rows for 1, 10 and 20, level 15 uses 10 and level 30 uses 20; level 0 lies below the
        // first row and uses that row.
        auto it = _standard.upper_bound(level);
        const StandardLevel& s = it == _standard.begin() ? it->second : std::prev(it)->second;
        const float factor = (kGradeBase + kGradeStep * static_cast<float>(base.grade)) *
                             (1.0f + kStarStep * static_cast<float>(std::max(star, 1) - 1));
        // One table value feeds three fields: `gong` also sets `atn` and `apn`, and `fang` also
        // sets `addef` and `apdef`.
        out.gong = out.atn = out.apn = CardStat::fixed(s.gong * factor);
        out.fang = out.addef = out.apdef = CardStat::fixed(s.fang * factor);
        out.minjie = CardStat::fixed(s.bao);
        out.xue = CardStat::fixed(s.xue * factor);
        out.speed = CardStat::fixed(base.speed);
        out.parry = CardStat::fixed(base.parry);
        out.dodge = CardStat::fixed(base.dodge);
        out.bodynum = CardStat::fixed(base.bodynum);
        return true;
    }

    // `out` is filled step by step, so its contents count only when true is returned. A star below
    // 1 is raised to 1.
    bool ownedHero(const std::string& heroId, CardHeroRecord& out) const override {
        const WuJiangInfo* hero = wuJiangManager().getWuJiangById(heroId);
        if (!hero) return false;
        out.heroId = heroId;
        out.name = heroName(heroId);
        out.ownedUid = hero->uid;
        out.star = std::max(hero->star, 1);
        out.level = hero->level;
        if (!baseInfo(heroId, out.base)) return false;
        // An owned hero fights with its own record when the server sent one, else as its level and star say.
        const cscommon::HeroDataAttribute& a = hero->attribute.data;
        // A maximum `xue` of zero or less is taken as the sign that no record was sent.
        if (a.xue.max <= 0) return baseAttributes(heroId, out.level, out.star, out.stats);
        auto stat = [](const cscommon::FThreshold& t) { return CardStat{t.value, t.max, t.min}; };
        // The values are assigned by position, so their order must follow the fields of
        // CardHeroStats; reordering either side would swap numbers without a compile error.
        out.stats = {stat(a.gong),  stat(a.fang),  stat(a.minjie), stat(a.xue),
                     stat(a.atn),   stat(a.apn),   stat(a.addef),  stat(a.apdef),
                     stat(a.speed), stat(a.parry), stat(a.dodge),  stat(a.bodynum)};
        return true;
    }

    // A hero without a name in the table is shown by its id.
    std::string heroName(const std::string& heroId) const override {
        std::string name = cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(heroId);
        return name.empty() ? heroId : name;
    }

private:
    std::map<int, StandardLevel> _standard;
};

} // namespace

// Builds the source on the spot, which reads the level table, so the client content must be
// available before this call.
void install() {
    cardbattle::setHeroSource(std::make_shared<GameDataHeroes>());
}

} // namespace campaignheroes
