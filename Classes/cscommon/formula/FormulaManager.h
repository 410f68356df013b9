#pragma once
// The attribute, equipment and damage formulas of "commonCfg/hero/heroAttribute.xml", and their evaluation.
// One instance for the process: create() loads it; getInstance() reaches it whether or not the load went
// through (a failed load keeps what was read before the failing element, the rest stays empty and gives 0).

#include "cscommon/GameTypes.h"
#include "cscommon/table/ContentFiles.h"

#include <memory>
#include <string>
#include <utility>

namespace cscommon {

class FormulaManager {
public:
    static constexpr const char* kFile = "commonCfg/hero/heroAttribute.xml";

    FormulaManager() = default;
    virtual ~FormulaManager() = default;

    // Makes and registers the instance, then loads it; null when the load fails (the instance stays).
    static FormulaManager* create(const ContentFiles& files);
    // The registered instance; an empty one when none was created.
    static FormulaManager* getInstance();
    static void destroy();

    bool init(const ContentFiles& files) { return initFormula(files); }
    bool initFormula(const ContentFiles& files);
    bool initHeroAttrFormulaWithXml(const ContentFiles& files);
    bool initDamageFormulaWithXml(const ContentFiles& files);
    bool initConditionFormulaWithXml(const ContentFiles& files);
    bool initEquipFormulaWithXML(const ContentFiles& files);

    // Hero attributes from the hero's coefficients and the standard record of the level (the AI record when
    // `isAi`). `unused` is kept for the callers' signature.
    float calculateHeroAttrib(int level, int star, const std::string& heroId, HeroAttribIdx unused,
                              HeroAttribIdx attribute, bool isAi) const;
    static float calculateHeroAttribByStandard(const std::string& formula, float star, float standard,
                                               float param3);
    static float calculateHeroAttrib(const std::string& formula, float star, float level, float param3);

    float calculateEquipAttrib(int zbLevel, int zbPinJie, HeroAttribIdx attribute) const;
    static float calculateEquipAttrib(const std::string& formula, int zbLevel, int zbPinJie);

    int calculateWeaponCondition(int level, int star) const {
        return condition(_weaponCondition, level, star);
    }
    int calculateArmorCondition(int level, int star) const { return condition(_armorCondition, level, star); }
    int calculateHeadCondition(int level, int star) const { return condition(_headCondition, level, star); }
    int calculateJewelCondition(int level, int star) const { return condition(_jewelCondition, level, star); }

    // The damage formula with its attacker (gonga, mina) and defender (fangb) values; the flag tells whether
    // a chance group took its first value. The second, fourth and sixth values are not used.
    std::pair<float, bool> calculateDamage(float gonga, float, float mina, float, float fangb, float) const;

    float headDamageRatio() const { return _headDamageRatio; }
    float horseDamageRatio() const { return _horseDamageRatio; }
    float heroCrashRatio() const { return _heroCrashRatio; }
    const std::string& damageFormula() const { return _damageFormula; }
    const std::string& baoFormula() const { return _baoFormula; }

private:
    static int condition(const std::string& formula, int level, int star);

    float _headDamageRatio = 0;
    float _horseDamageRatio = 0;
    float _heroCrashRatio = 0;
    std::string _damageFormula;
    std::string _gongFormula;
    std::string _fangFormula;
    std::string _xueFormula;
    std::string _baoFormula;
    std::string _weaponCondition;
    std::string _armorCondition;
    std::string _headCondition;
    std::string _jewelCondition;
    std::string _zbGongFormula;
    std::string _zbFangFormula;
    std::string _zbXueFormula;
    std::string _zbBaoFormula;
};

} // namespace cscommon
