/*
 * Turns a skill id into a live object and supplies what the individual skill rules share. Creation
 * picks a class by id, then init links the object to its definition, which the damage and buff
 * helpers read afterwards. The search for the nearest enemy works on the agents of the owner's
 * round manager.
 */
#include "cscommon/battle/Skill.h"

#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/Random.h"
#include "cscommon/battle/RoundMgr.h"
#include "cscommon/battle/SkillDefManager.h"
#include "cscommon/battle/SkillFamily.h"
#include "cscommon/formula/FormulaBinTree.h"

#include <functional>
#include <map>
#include <string_view>

namespace cscommon {
namespace {

template <class T> std::shared_ptr<Skill> make() {
    return std::make_shared<T>();
}

// Built on the first call. The keys are views of string literals, so they stay valid for the whole
// run.
const std::map<std::string_view, std::shared_ptr<Skill> (*)()>& family() {
    static const std::map<std::string_view, std::shared_ptr<Skill> (*)()> classes = {
        {"jn_huiBiGuLi", &make<HuiBiGuLi>},
        {"jn_zhiFeiJi", &make<ZhiFeiJi>},
        {"jn_qingXin", &make<QingXin>},
        {"jn_quSan", &make<QuSan>},
        {"jn_chuanYun", &make<ChuanYun>},
        {"jn_duoPo", &make<DuoPo>},
        {"jn_wuShuangLuanWu", &make<WuShuangLuanWu>},
        {"jn_miaoShouHuiChun", &make<MiaoShouHuiChun>},
        {"jn_leiMing", &make<LeiMing>},
        {"jn_shanDian", &make<ShanDian>},
        {"jn_erCiXingDong", &make<ErCiXingDong>},
        {"jn_buMie", &make<BuMie>},
        {"jn_poFeng", &make<PoFeng>},
        {"jn_emergencyTreatment", &make<EmergencyTreatment>},
        {"jn_tieBuShan", &make<TieBuShan>},
    };
    return classes;
}

} // namespace

// The id "JN_QUSAN" misses the table, which compares case, and becomes a SkillCommon even though
// its definition is found. init is virtual, so a class can adjust its values after the common
// part.
std::shared_ptr<Skill> Skill::create(const std::string& id, int level) {
    const auto found = family().find(id);
    std::shared_ptr<Skill> skill = found == family().end() ? make<SkillCommon>() : found->second();
    if (!skill->init(id, level)) return nullptr;
    return skill;
}

bool Skill::init(const std::string& id, int level) {
    const SkillDef* def = SkillDefManager::getInstance()->getSkillDef(id);
    if (!def) return false;
    // Only borrowed from the manager. Storing a SkillDef here is what makes the downcast in
    // skillDef() valid.
    _def = def;
    _id = id;
    _level = level;
    _lifecycle = def->lifecycle;
    return true;
}

const SkillDef* Skill::skillDef() const {
    return static_cast<const SkillDef*>(_def);
}

// With value 50, delta 10 and level 3 the share is 80 percent; an offence of 33 gives 26.4, hence
// 26.
int Skill::skillDamage(float offence) const {
    const DamageDef* d = _def ? _def->damage.get() : nullptr;
    if (!d || d->valueType != ValuePercent) return 0;
    return truncateResult(static_cast<float>(d->value + d->delta * _level) * offence / 100);
}

void Skill::handOnSubBuffs(HeroAgent* target) const {
    if (!_def || !target) return;
    for (const auto& [position, sub] : _def->subs) {
        // Each entry draws for itself, and a draw equal to the probability still passes.
        if (!sub || RANDOM(0, 100) > sub->probability) continue;
        std::shared_ptr<Buff> buff = buildBuff(sub.get());
        if (buff && buff->attach(target)) buff->setSource(_owner);
    }
}

HeroAgent* nearestEnemyOf(const HeroAgent& owner) {
    if (!owner.roundMgr) return nullptr;
    HeroAgent* nearest = nullptr;
    float best = 0;
    for (const auto& [team, agents] : owner.roundMgr->heroes()) {
        if (team == owner.side) continue;
        for (const auto& agent : agents) {
            const float d = RoundMgr::getDistance({owner.x, owner.y}, {agent->x, agent->y});
            // best means nothing until nearest is set, hence the first test. At distances 5, 3 and
            // 3 the second agent wins.
            if (!nearest || d < best) {
                nearest = agent.get();
                best = d;
            }
        }
    }
    return nearest;
}

} // namespace cscommon
