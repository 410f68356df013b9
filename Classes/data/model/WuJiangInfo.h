#pragma once
// One hero owned by the player: identity, star, level, experience, deployment, shape, worn equipment, skills,
// suit effects and its attribute records (wire + configuration + physics = total).

#include "cscommon/GameTypes.h"
#include "cscommon/hero/WuJiangAttribute.h"
#include "data/model/HeroEquimentManager.h"
#include "data/model/HeroSkill.h"

#include <functional>
#include <string>
#include <vector>

class GoodsMsg;
class HeroMsg;

struct EquipSuitEffectInfo {
    // What a suit effect raises, by its type.
    enum Type : int {
        Xue = 1,
        Attack = 2,
        Defence = 3,
        Minjie = 4
    };
    int id = 0;
    int type = 0;
    int value = 0; // a percentage or an amount, by type
    std::string skill;
};

class WuJiangInfo {
public:
    // A hero attribute from the formulas: (a, b, hero id, idx, attribute index, AI flag) -> value.
    using HeroFormula =
        std::function<double(int a, int b, const std::string& heroId, int idx, int attrib, bool ai)>;

    WuJiangInfo() = default;
    WuJiangInfo(const WuJiangInfo& other);
    WuJiangInfo& operator=(const WuJiangInfo& other);
    virtual ~WuJiangInfo() = default;

    virtual WuJiangInfo& operator<<(const HeroMsg& msg);
    // Sets the shape and looks up the shape's launch power again.
    void changeShape(int newShape);

    bool addEquiment(const GoodsMsg& msg) { return equipment.addEquiment(msg); }
    void removeEquiment(const GoodsMsg& msg) { equipment.removeEquiment(msg); }
    void modifyEquiment(const GoodsMsg& msg) { equipment.modifyEquiment(msg); }
    ZhuangBeiInfo* getEquiment(int uid) const { return equipment.getEquiment(uid); }
    ZhuangBeiInfo* getEquiment(cscommon::EquimentType slot) const { return equipment.getEquiment(slot); }
    const auto& getEquimentInfos() const { return equipment.getEquimentInfos(); }
    HeroEquimentManager& getEquimentManager() { return equipment; }
    void updateEquimentEffect() { equipment.updateEquimentEffect(); }
    void cleanup() { equipment.cleanup(); }

    bool isSkillExsit(std::string_view id, cscommon::HeroSkillType t) const {
        return skills.isSkillExsit(id, t);
    }
    bool isSkillEmpty(cscommon::HeroSkillType t) const { return skills.isSkillEmpty(t); }
    int addSkill(const HeroSkill& s) { return skills.addSkill(s); }
    int replaceSkill(std::string_view oldId, const HeroSkill& s) { return skills.replaceSkill(oldId, s); }
    int removeSkill(std::string_view id, cscommon::HeroSkillType t) { return skills.removeSkill(id, t); }
    int modifySkill(const HeroSkill& s) { return skills.modifySkill(s); }
    HeroSkill* getSkillById(std::string_view id, cscommon::HeroSkillType t) const {
        return skills.getSkillById(id, t);
    }
    HeroSkillsControl::SkillTable getSkills(cscommon::HeroSkillType t) const { return skills.getSkills(t); }
    void clearSkills(cscommon::HeroSkillType t) { skills.clearSkills(t); }
    HeroSkillsControl& getSkillControl() { return skills; }

    static cscommon::WuJiangAttribute calculateBaseAttribute(int a, int b, const std::string& heroId, int idx,
                                                             bool ai, const HeroFormula& formula);
    // The owned hero's total without its equipment; an empty record for an unknown uid.
    static cscommon::WuJiangAttribute calculateHeroAttrWithoutEquip(int uid);
    // The hero's data attributes as they would be without the item worn in `slot`.
    static cscommon::HeroDataAttribute getHeroProInfoWithoutEquip(int uid, cscommon::EquimentType slot);

    int uid = 0;
    int star = 0;
    int level = 1;
    int grade = 0;
    int exp = 0;
    int shape = 1;
    int maxStar = 0;
    int unitsType = 0;
    int attackType = 0;
    int state = cscommon::HeroStateNone;
    std::string id;
    std::string name;
    int sex = 0;
    HeroSkillsControl skills;
    HeroEquimentManager equipment;
    cscommon::WuJiangAttribute attribute;
    cscommon::WuJiangAttribute wireAttribute;
    cscommon::WuJiangAttribute configAttribute;
    cscommon::WuJiangAttribute physicAttribute;
    bool isOwned = false;
    int refreshTimes = 0;
    std::vector<EquipSuitEffectInfo> suitEffects;
};
