#pragma once

// Shared numbers of the card battle: teams, event and notification ids, attribute ids, end kinds.

namespace cardbattle {

// Team codes; a hero uid is its team code plus a running number (1001, 1002 ... 4001, 4002 ...).
enum CardTeam : int {
    kTeamNone = 0,
    kTeamSelf = 1001,
    kTeamFriend = 2001,
    kTeamThird = 3001,
    kTeamEnemy = 4001,
    kTeamFifth = 5001,
    kTeamSixth = 6001,
    kTeamDefault = 7001,
};

constexpr int kFormationSlots = 6;
constexpr int kMaxGeneralTokens = 10;
constexpr int kDuelTokenCost = 3;

} // namespace cardbattle

// The event channel of the card battle bus; each delivery carries three untyped pointers.
enum class CardBattleEventType : int {
    AttackInfo = 0,        // (attacker uid or null, null, CardAttackInfo*)
    RoundBegin = 1,        // (uid, null, null)
    CurAttackHero = 2,     // (uid, null, null)
    CanAct = 3,            // (uid, null, null)
    ControlBegin = 4,      // (uid, null, null)
    ActionOver = 5,        // (uid or null, null, null)
    RoundEnd = 6,          // (uid, null, null)
    RoundEndToTimeBar = 7, // (uid or null, null, null)
    DieBegin = 8,          // (null, uid, null)
    DieEnd = 9,            // (null, uid, null)
    ReliveBegin = 10,      // (null, uid, null)
    ReliveEnd = 11,        // (null, uid, null)
    Skill = 12,            // (uid, null, CardSkillDamageInfo*)
    BuffShow = 13,         // (null, null, CardBuffDamageInfo*)
    ResetTimeBar = 14,     // (uid, null, int* percent)
    SpeedChanged = 15,     // (null, uid, float* speed)
    TouchHero = 16,        // (uid, null, null)
    AttackMode = 17,       // (null, null, int* mode)
    Capture = 18,          // (std::string* hero id, null, null)
};

// The notification channel: plain, or keyed by an integer with one pointer.
enum class CardBattleNotificationType : int {
    Blood = 0,           // keyed by uid, payload CardBloodChange*
    GeneralToken = 1,    // key 0, payload int* (see CardTokenPool)
    JudgeEnd = 2,        // plain
    GuidePause = 3,      // plain
    SkillBtnVisible = 4, // plain
    AutoHeroInfo = 5,    // plain
};

enum CardAttributeId : int {
    kAttrNone = 0,
    kAttrWuGong = 1,
    kAttrFaGong = 2,
    kAttrWuFang = 3,
    kAttrFaFang = 4,
    kAttrBlood = 5,
    kAttrSpeed = 6,
    kAttrAgile = 7,
    kAttrParry = 8,
    kAttrDodge = 9,
    kAttrRigidity = 10,
    kAttrRoundTimes = 11,
    kAttrSkillBonus = 12,
    kAttrAttackBonus = 13,
    kAttrDamageBonus = 14,
    kAttrAttackIgnoreSleep = 15,
    kAttrAttackDamageTimes = 16,
    kAttrForbidSkill = 17,
    kAttrForbidAttack = 18,
    kAttrChaoFeng = 19,
    kAttrSpare = 20,
    kAttrCount = 21,
};

enum CardBattleEndType : int {
    kCardBattleGoesOn = 0,
    kCardBattleWin = 1,
    kCardBattleLose = 2,
    kCardBattleTie = 3,
    kCardBattleTimeOver = 4,
};

// How a round's action was chosen by the player: normal attack, skill or duel.
enum CardAttackMode : int {
    kAttackModeNormal = 1,
    kAttackModeSkill = 2,
    kAttackModeDuel = 4,
};

// Blood change shown on a hero card (notification 0): positive is blood lost, negative blood gained.
struct CardBloodChange {
    int amount = 0;
    bool crit = false;
    bool parry = false;
    bool dodge = false;
};
