/*
 * Reads the formula texts and damage ratios into one process-wide instance and evaluates them on
 * demand. A calculation copies its formula text, writes numbers over the variable names and passes
 * the copy to evaluateFormula, so the stored texts stay unchanged between calls. Hero attributes
 * also draw on the hero tables for the numbers to put in, and damage resolves its random groups
 * before evaluation. Loading must come first, as an empty text evaluates to 0.
 */
#include "cscommon/formula/FormulaManager.h"

#include "cscommon/formula/FormulaBinTree.h"
#include "cscommon/formula/FormulaText.h"
#include "cscommon/hero/BattleHeroTables.h"
#include "cscommon/hero/HeroTables.h"
#include "cscommon/table/XmlTable.h"

#include <algorithm>
#include <initializer_list>

namespace cscommon {
namespace {

// A function-local static is built on first use, so the slot works however early it is called. It
// is returned by reference because create(), getInstance() and destroy() replace or clear the
// pointer itself.
std::unique_ptr<FormulaManager>& slot() {
    static std::unique_ptr<FormulaManager> instance;
    return instance;
}

struct TextField {
    const char* element;
    std::string* target;
};

// Reads the elements in order into their fields, stopping at the first missing one (those before it keep
// their new values).
bool readTexts(const ContentFiles& files, std::initializer_list<TextField> fields) {
    // The file is opened again for each group of fields, so the groups do not depend on a shared
    // table object.
    XmlTable table = XmlTable::open(files, FormulaManager::kFile);
    for (const TextField& f : fields) {
        const XmlRow row = table.require(f.element);
        if (!row) break;
        *f.target = row.text("value");
    }
    return table.finish();
}

} // namespace

// Assigning to the slot destroys any earlier instance, so pointers obtained before this call
// become invalid, even when the new load fails. Registration comes before init(), which is why
// getInstance() still reaches a partly loaded object.
FormulaManager* FormulaManager::create(const ContentFiles& files) {
    slot() = std::make_unique<FormulaManager>();
    FormulaManager* manager = slot().get();
    return manager->init(files) ? manager : nullptr;
}

// Never gives null. After destroy() the next call makes a fresh instance with empty texts and zero
// ratios; it does not load the file again.
FormulaManager* FormulaManager::getInstance() {
    if (!slot()) slot() = std::make_unique<FormulaManager>();
    return slot().get();
}

void FormulaManager::destroy() {
    slot().reset();
}

// The && chain stops at the first failing group. If the damage group fails, the hero texts are
// already in place, while the condition and equipment texts keep their former values.
bool FormulaManager::initFormula(const ContentFiles& files) {
    return initHeroAttrFormulaWithXml(files) && initDamageFormulaWithXml(files) &&
           initConditionFormulaWithXml(files) && initEquipFormulaWithXML(files);
}

bool FormulaManager::initHeroAttrFormulaWithXml(const ContentFiles& files) {
    return readTexts(files, {{"gongFormula", &_gongFormula},
                             {"fangFormula", &_fangFormula},
                             {"xueFormula", &_xueFormula},
                             {"baoFormula", &_baoFormula}});
}

bool FormulaManager::initDamageFormulaWithXml(const ContentFiles& files) {
    XmlTable table = XmlTable::open(files, kFile);
    const XmlRow formula = table.require("damageFormula");
    // The ratios are looked up only once the formula itself was found. They are then read in list
    // order, so a missing horseDamageRatio leaves the head ratio updated and the other two as they
    // were.
    if (formula) {
        _damageFormula = formula.text("value");
        const std::initializer_list<std::pair<const char*, float*>> ratios = {
            {"headDamageRatio", &_headDamageRatio},
            {"horseDamageRatio", &_horseDamageRatio},
            {"herocrash", &_heroCrashRatio}};
        for (const auto& [element, target] : ratios) {
            const XmlRow row = table.require(element);
            if (!row) break;
            *target = row.real("value");
        }
    }
    return table.finish();
}

bool FormulaManager::initConditionFormulaWithXml(const ContentFiles& files) {
    return readTexts(files, {{"weaponCondition", &_weaponCondition},
                             {"armorCondition", &_armorCondition},
                             {"headCondition", &_headCondition},
                             {"jewelCondition", &_jewelCondition}});
}

bool FormulaManager::initEquipFormulaWithXML(const ContentFiles& files) {
    return readTexts(files, {{"zbGongFormula", &_zbGongFormula},
                             {"zbFangFormula", &_zbFangFormula},
                             {"zbBaoFormula", &_zbBaoFormula},
                             {"zbXueFormula", &_zbXueFormula}});
}

// Combines the hero's own coefficient with the standard value for the level, then runs the
// matching formula. The pointers to both hero table instances are used directly, so those tables
// must exist before the call.
float FormulaManager::calculateHeroAttrib(int level, int star, const std::string& heroId, HeroAttribIdx,
                                          HeroAttribIdx attribute, bool isAi) const {
    const HeroCoeOfAttrib coe = csHeroCfg::getInstance()->heroBase.getHeroCoeOfAttrib(heroId);
    const cAiHeroCfg* ai = cAiHeroCfg::getInstance();
    const WuJiangAttribute standard =
        isAi ? ai->aiBase.getAiBaseAttrib(level) : ai->heroBase.getHeroBaseAttrib(level);
    const HeroDataAttribute& d = standard.data;
    const float s = static_cast<float>(star);
    switch (attribute) {
    // The combined attack value has no coefficient of its own and takes the larger of the two
    // attack ones: 1.2 and 0.8 give 1.2. AttribFang does the same with the two defence
    // coefficients.
    case AttribGong:
        return calculateHeroAttribByStandard(_gongFormula, s, d.gong.value,
                                             std::max(coe[AttribAtn], coe[AttribApn]));
    case AttribAtn:
        return calculateHeroAttribByStandard(_gongFormula, s, d.gong.value, coe[AttribAtn]);
    case AttribApn:
        return calculateHeroAttribByStandard(_gongFormula, s, d.gong.value, coe[AttribApn]);
    case AttribFang:
        return calculateHeroAttribByStandard(_fangFormula, s, d.fang.value,
                                             std::max(coe[AttribAddef], coe[AttribApdef]));
    case AttribAddef:
        return calculateHeroAttribByStandard(_fangFormula, s, d.fang.value, coe[AttribAddef]);
    case AttribApdef:
        return calculateHeroAttribByStandard(_fangFormula, s, d.fang.value, coe[AttribApdef]);
    case AttribXue:
        return calculateHeroAttribByStandard(_xueFormula, s, d.xue.value, coe[AttribXue]);
    // Crit is a plain product without a formula text, so the star has no influence: a coefficient
    // of 0.5 and a standard of 40 give 20.
    case AttribCrit:
        return coe[AttribCrit] * d.minjie.value;
    default:
        return 0.f;
    }
}

// With "gong*param3+star", a standard of 100, param3 1.5 and star 2, the text becomes
// "100.000*1.500+2.000" and gives 152.
float FormulaManager::calculateHeroAttribByStandard(const std::string& formula, float star, float standard,
                                                    float param3) {
    std::string text = formula;
    // Only the first standard name that occurs is replaced.
    for (const char* name : {"gong", "fang", "bao", "xue"}) {
        // A second standard name stays in the text and ends the parse there: "gong+fang" with 100
        // turns into "100.000+fang", which evaluates to 100.
        if (text.find(name) != std::string::npos) {
            replace_all(text, name, standard);
            break;
        }
    }
    replace_all(text, "star", star);
    replace_all(text, "param3", param3);
    return evaluateFormula(text);
}

// Unlike calculateHeroAttribByStandard, this works from the level itself and needs no standard
// record.
float FormulaManager::calculateHeroAttrib(const std::string& formula, float star, float level, float param3) {
    std::string text = formula;
    replace_all(text, "level", level);
    replace_all(text, "star", star);
    replace_all(text, "param3", param3);
    return evaluateFormula(text);
}

// Only these four attributes have an equipment formula; the separate attack and defence kinds fall
// to the default and give 0.
float FormulaManager::calculateEquipAttrib(int zbLevel, int zbPinJie, HeroAttribIdx attribute) const {
    switch (attribute) {
    case AttribGong:
        return calculateEquipAttrib(_zbGongFormula, zbLevel, zbPinJie);
    case AttribFang:
        return calculateEquipAttrib(_zbFangFormula, zbLevel, zbPinJie);
    case AttribCrit:
        return calculateEquipAttrib(_zbBaoFormula, zbLevel, zbPinJie);
    case AttribXue:
        return calculateEquipAttrib(_zbXueFormula, zbLevel, zbPinJie);
    default:
        return 0.f;
    }
}

float FormulaManager::calculateEquipAttrib(const std::string& formula, int zbLevel, int zbPinJie) {
    std::string text = formula;
    replace_all(text, "zbLevel", zbLevel);
    replace_all(text, "zbPinJie", zbPinJie);
    return evaluateFormula(text);
}

// The fraction is cut off, not rounded: "level/10+star" with level 25 and star 1 is 3.5 and gives
// 3.
int FormulaManager::condition(const std::string& formula, int level, int star) {
    std::string text = formula;
    replace_all(text, "level", level);
    replace_all(text, "star", star);
    return truncateResult(evaluateFormula(text));
}

// With "(gonga-fangb)*{20,100,2,1}", gonga 150 and fangb 50, a draw of at most 20 gives 200 and
// true; a higher draw gives 100 and false.
std::pair<float, bool> FormulaManager::calculateDamage(float gonga, float, float mina, float, float fangb,
                                                       float) const {
    std::string text = _damageFormula;
    replace_all(text, "gonga", gonga);
    replace_all(text, "fangb", fangb);
    replace_all(text, "mina", mina);
    // Names must be numbers by now, since a name inside a group would be read as 0. Intervals go
    // before chance groups because the comma in "{3,10,[1,2],0}" would otherwise make five pieces
    // and empty the text.
    cacule_all_interval_val(text);
    // Kept as its own statement because it rewrites the text; evaluation has to see the resolved
    // result.
    const bool flag = cacule_all_random_chance_val(text);
    return {evaluateFormula(text), flag};
}

} // namespace cscommon
