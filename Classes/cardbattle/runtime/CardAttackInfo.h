#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

class _CARD_BATTLE_HERO_INFO;

// The shape in which skills, buffs and the skill event pass targets: uid -> (position, hits).
using CardTargetMap = std::map<int, std::pair<int, int>>;

// One damage entry: positive loses blood, negative heals.
struct BeAttackedDamageInfo {
    int damage = 0;
    bool crit = false;
    bool parry = false;
    bool dodge = false;
};

// One hit hero of an attack.
struct BeAttackedHeroInfo {
    _CARD_BATTLE_HERO_INFO* attacker = nullptr;
    _CARD_BATTLE_HERO_INFO* target = nullptr;
    std::vector<BeAttackedDamageInfo> damages;
};

// The kinds of an attack record.
enum CardAttackKind : int {
    kAttackNone = 0,
    kAttackNormal = 1,
    kAttackSkill = 2,
    kAttackByBuff = 3, // a counter-attack, damage dealt by a buff or a hero's sacrifice
};

// The phases of a normal attack as the show and the damage step hand it back and forth.
enum CardAttackPhase : int {
    kPhaseBuilt = 0,
    kPhaseBlow = 1,
    kPhaseApplied = 2,
};

// One attack (the payload of event 0).
struct CardAttackInfo {
    _CARD_BATTLE_HERO_INFO* attacker = nullptr;
    int phase = kPhaseBuilt;
    int kind = kAttackNone;
    int skillIndex = -1;
    std::string skillId;
    std::map<int, BeAttackedHeroInfo> hits; // uid -> hit

    void clear() { *this = CardAttackInfo{}; }
};

// The flags of one damage application, read and changed by the damage hooks of buffs.
struct CardDamageDisposeInfo {
    bool isCrit = false;
    bool isDodge = false;
    bool isAttack = false;
    bool isHandleBuff = true;
    bool isTrigger = false;
    int amount = 0;
    std::string skillId;
    int attackType = kAttackNone;

    // Damage dealt by a buff: every flag clear, attack type 3; with hooks the Begin hooks still run.
    static CardDamageDisposeInfo buffDamage(bool withHooks) {
        CardDamageDisposeInfo info;
        info.isHandleBuff = withHooks;
        info.attackType = kAttackByBuff;
        return info;
    }
    // Only the Begin hooks flag set.
    static CardDamageDisposeInfo hooksOnly() { return {}; }
    // The settings of a skill's own damage.
    static CardDamageDisposeInfo skill(const std::string& id) {
        CardDamageDisposeInfo info;
        info.isAttack = true;
        info.skillId = id;
        info.attackType = kAttackSkill;
        return info;
    }
};

// Payload of the skill event 12.
struct CardSkillDamageInfo {
    enum Kind : int {
        kBuildShow = 0,  // a skill starts: build its show
        kArmReached = 1, // the show reached one target
        kApply = 2,      // apply the skill
    };
    int kind = kBuildShow;
    int skillIndex = 0;
    int uid = -1;
    std::string skillId;
    int targetUid = -1;
    int timeCnt = 0;
    CardTargetMap targets;
};

// Payload of the buff display event 13.
struct CardBuffDamageInfo {
    enum Kind : int {
        kGot = 0,
        kTriggered = 1,
        kRemoved = 2,
        kStackChanged = 3,
    };
    int kind = kGot;
    int buffKey = -1;
    int fromUid = -1;
    int ownerUid = -1;
    std::string buffId;
    int stackTimes = -1;
    bool isReplay = false;
    CardTargetMap targets;
    std::map<int, std::pair<int, int>> damages; // key -> (uid, amount)
};
