/*
 * Builds a hero record from its message and the configuration tables, and works out attributes
 * with equipment taken off. The decoder stores the sent values, adds the configured and physics
 * records to get the total, and lets changeShape put the launch power of the current figure on
 * top. The two equipment calculations look the hero up in the player's hero manager and return a
 * reduced copy, leaving the owned record as it is. Decoding expects a blank record, because skills
 * and suit effects are appended.
 */
#include "data/model/WuJiangInfo.h"

#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "data/tables/SkillsCfg.h"

#include <cmath>

using cscommon::FThreshold;
using cscommon::WuJiangAttribute;

WuJiangInfo::WuJiangInfo(const WuJiangInfo& other) {
    *this = other;
}

// The copy constructor, the hero manager's copy and its in-place update all go through this list,
// so a new field has to be added here or it is silently lost in each of them.
WuJiangInfo& WuJiangInfo::operator=(const WuJiangInfo& other) {
    if (this == &other) return *this;
    uid = other.uid;
    star = other.star;
    level = other.level;
    grade = other.grade;
    exp = other.exp;
    shape = other.shape;
    maxStar = other.maxStar;
    unitsType = other.unitsType;
    attackType = other.attackType;
    state = other.state;
    id = other.id;
    name = other.name;
    sex = other.sex;
    skills = other.skills;
    equipment = other.equipment;
    attribute = other.attribute;
    wireAttribute = other.wireAttribute;
    configAttribute = other.configAttribute;
    physicAttribute = other.physicAttribute;
    isOwned = other.isOwned;
    refreshTimes = other.refreshTimes;
    suitEffects = other.suitEffects;
    // Has to follow the copies of id and of the attribute records: it builds its lookup key from
    // the one and writes into the others.
    changeShape(shape);
    return *this;
}

WuJiangInfo& WuJiangInfo::operator<<(const HeroMsg& m) {
    uid = m.uid();
    id = m.id();
    star = m.star();
    level = m.level();
    exp = m.exp();
    state = m.state();
    unitsType = m.unitstype();
    attackType = m.attacktype();
    // Shapes count from 1; a hero sent without one (0, the field left out) wears his first figure.
    shape = m.shape() > 0 ? m.shape() : 1;
    maxStar = m.maxstar();
    name = cscommon::cHeroCfg::getInstance()->heroBase.getHeroName(id);
    const auto& heroes = cscommon::csHeroCfg::getInstance()->heroBase;
    // Name, grade and sex are not in the message; they come from the tables by id, so id must be
    // set first.
    grade = heroes.getHeroPinJie(id);
    sex = heroes.getHeroSex(id);

    // Value and maximum both start at the sent number; only the lower bound differs between
    // attributes.
    auto valueMax = [](float v, float min) { return FThreshold{v, v, min}; };
    auto& w = wireAttribute.data;
    w.gong = valueMax(m.gong(), 0);
    w.fang = valueMax(m.fang(), 0);
    w.minjie = valueMax(m.minjie(), 0);
    w.xue = valueMax(m.xue(), -1.f);
    w.atn = valueMax(m.atn(), 0);
    w.apn = valueMax(m.apn(), 0);
    w.addef = valueMax(m.addef(), 0);
    w.apdef = valueMax(m.apdef(), 0);
    w.speed = valueMax(m.speed(), 0);
    w.parry = valueMax(m.parry(), 0);
    w.dodge = valueMax(m.dodge(), 0);
    w.bodynum = valueMax(static_cast<float>(m.bodynum()), 0);
    // li and zhuan are sent as hundredths: 250 becomes 2.5.
    wireAttribute.rigid.li = valueMax(m.li() / 100.f, -1.f);
    wireAttribute.rigid.steering = valueMax(m.zhuan() / 100.f, -1.f);

    const auto& battle = *cscommon::cHeroCfg::getInstance();
    configAttribute = battle.configAttribute;
    physicAttribute = battle.physicAttribute;
    attribute = wireAttribute + configAttribute + physicAttribute;
    // Runs after the sum, since it sets the launch power in the total outright; summing afterwards
    // would overwrite it with the power from the physics table.
    changeShape(shape);
    refreshTimes = m.refreshtimes();

    const auto& skillTable = SkillsCfg::getInstance()->base;
    // A hero without a skill sends an empty id, which must not become a skill entry.
    if (!m.skillid().empty())
        skills.addSkill(HeroSkill(m.skillid(), skillTable.getSkillType(m.skillid()),
                                  skillTable.getSkillPinJie(m.skillid()), m.skilllv()));
    for (const HeroMsg_SuitEffectInfo& suit : m.suitinfo())
        suitEffects.push_back({suit.id(), suit.type(), suit.proval(), suit.skill()});
    return *this;
}

// Looks up launch power under the id's stem plus the shape number: an id "hero2" with shape 3
// reads "hero3", and an id "hero" reads the same key.
void WuJiangInfo::changeShape(int newShape) {
    shape = newShape;
    // Star forms of a hero end in a digit 1-6; their launch power is kept under the stem.
    std::string stem = id;
    if (stem.find_first_of("123456") != std::string::npos && !stem.empty()) stem.pop_back();
    const float power = static_cast<float>(
        cscommon::cHeroCfg::getInstance()->powerExtra.getHeroPowerExtra(stem + std::to_string(shape)));
    // Written to the physics part and to the total, because the total is a stored sum that does
    // not follow its parts.
    physicAttribute.rigid.powerGain.value = physicAttribute.rigid.powerGain.max = power;
    attribute.rigid.powerGain.value = attribute.rigid.powerGain.max = power;
}

WuJiangAttribute WuJiangInfo::calculateBaseAttribute(int a, int b, const std::string& heroId, int idx,
                                                     bool ai, const HeroFormula& formula) {
    WuJiangAttribute result;
    // Without a formula the result is a default record, lacking even the damage bonus set at the
    // end.
    if (!formula) return result;
    auto set = [&](FThreshold& t, int attrib) {
        const float v = static_cast<float>(formula(a, b, heroId, idx, attrib, ai));
        t = {v, v, 0};
    };
    set(result.data.gong, cscommon::AttribGong);
    set(result.data.fang, cscommon::AttribFang);
    set(result.data.minjie, cscommon::AttribCrit);
    set(result.data.xue, cscommon::AttribXue);
    set(result.data.atn, cscommon::AttribAtn);
    set(result.data.apn, cscommon::AttribApn);
    set(result.data.addef, cscommon::AttribAddef);
    set(result.data.apdef, cscommon::AttribApdef);
    result.data.attackDamageBonus.value = 1.0f;
    result.data.attackDamageBonus.max = 10.0f;
    return result;
}

// Takes off the combined effect of all worn items; the suit effects are not handled separately
// here.
WuJiangAttribute WuJiangInfo::calculateHeroAttrWithoutEquip(int uid) {
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(uid);
    if (!hero) return {};
    return hero->attribute - hero->equipment.getEquimentsEffect();
}

cscommon::HeroDataAttribute WuJiangInfo::getHeroProInfoWithoutEquip(int uid, cscommon::EquimentType slot) {
    const WuJiangInfo* hero = wuJiangManager().getWuJiangById(uid);
    if (!hero) return {};
    // A copy, so the reductions below never reach the owned hero. Only the values go down; the
    // maxima stay.
    cscommon::HeroDataAttribute d = hero->attribute.data;
    const ZhuangBeiInfo* item = hero->getEquiment(slot);
    if (!item) return d;
    auto less = [](FThreshold& t, int percent) {
        // The percentage is cut to a whole number before it is taken off: 10 percent of 255 is 25,
        // leaving 230. Each further suit effect works on the already reduced value.
        t.value -= static_cast<float>(static_cast<long long>(std::trunc(t.value * percent)) / 100);
    };
    // Suit percentages come off before the item's fixed amounts, so they are measured on values
    // that still include the item.
    for (const EquipSuitEffectInfo& suit : hero->suitEffects) {
        switch (suit.type) {
        case EquipSuitEffectInfo::Xue:
            less(d.xue, suit.value);
            break;
        case EquipSuitEffectInfo::Attack:
            less(d.atn, suit.value), less(d.apn, suit.value);
            break;
        case EquipSuitEffectInfo::Defence:
            less(d.addef, suit.value), less(d.apdef, suit.value);
            break;
        case EquipSuitEffectInfo::Minjie:
            // Unlike the others this keeps the fraction: 10 percent off 2.5 leaves 2.25.
            d.minjie.value -= d.minjie.value * suit.value / 100.f;
            break;
        default:
            break;
        }
    }
    const auto& e = item->effect;
    FThreshold* main = nullptr;
    switch (e.mainPro) {
    case cscommon::AttribAtn:
        main = &d.atn;
        break;
    case cscommon::AttribApn:
        main = &d.apn;
        break;
    case cscommon::AttribAddef:
        main = &d.addef;
        break;
    case cscommon::AttribApdef:
        main = &d.apdef;
        break;
    // The crit index stands for minjie, as it does in calculateBaseAttribute.
    case cscommon::AttribCrit:
        main = &d.minjie;
        break;
    case cscommon::AttribSpeed:
        main = &d.speed;
        break;
    case cscommon::AttribParry:
        main = &d.parry;
        break;
    case cscommon::AttribDodge:
        main = &d.dodge;
        break;
    case cscommon::AttribBodynum:
        main = &d.bodynum;
        break;
    case cscommon::AttribXue:
        main = &d.xue;
        break;
    default:
        return d;
    }
    // The main property is stored apart from the plain amounts, so one attribute can be lowered
    // twice: a main value of 50 on atn plus an atn of 20 takes off 70.
    main->value -= e.mainValue;
    d.atn.value -= static_cast<float>(e.atn);
    d.apn.value -= static_cast<float>(e.apn);
    d.addef.value -= static_cast<float>(e.adDef);
    d.apdef.value -= static_cast<float>(e.apDef);
    d.speed.value -= static_cast<float>(e.speed);
    d.parry.value -= static_cast<float>(e.parry);
    d.dodge.value -= static_cast<float>(e.dodge);
    d.bodynum.value -= static_cast<float>(e.bodynum);
    d.minjie.value -= e.minjie;
    d.xue.value -= e.xue;
    return d;
}
