/*
 * Runs the turn of one hero, driven by events on the battle's bus. CurAttackHero sets _acting and,
 * unless a taunt's attack takes the turn, answers CanAct or ActionOver. ControlBegin lets the hero
 * act by itself or opens the input for touches, an attack record in the blow phase becomes damage,
 * and ActionOver closes the turn with RoundEnd. These steps work on _acting, so a turn has to
 * begin with CurAttackHero. _locked keeps touches out while an action runs, and _mode decides
 * which target set a touch is checked against.
 */
#include "cardbattle/control/CardHeroControlMgr.h"

#include "cardbattle/buffs/CardBuff.h"
#include "cardbattle/control/CardBattleGuide.h"
#include "cardbattle/control/CardDuelReturn.h"
#include "cardbattle/control/CardGuildFight.h"
#include "cardbattle/control/CardTokenPool.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/skills/CardSkill.h"

#include <cmath>
#include <cscommon/battle/Random.h>

using namespace cardbattle;

namespace {

// Held by pointer so that destroy() can drop one battle's manager and the next getInstance()
// builds a fresh one, which needs init() again.
std::unique_ptr<Card_HeroControlMgr>& instance() {
    static std::unique_ptr<Card_HeroControlMgr> manager;
    return manager;
}

CardBattleNotification* bus() {
    return CardBattleNotification::getInstance();
}

constexpr int kEnemySkillChance = 70;        // an enemy uses its skill on a draw above this
constexpr float kTreatmentBloodShare = 0.5f; // a healing enemy waits for a friend below half its blood
constexpr float kResurrectBloodShare = 0.3f; // a reviving enemy waits for its own blood below this share
constexpr const char* kTutorialSkillHero = "zhangJiao";

// The aim the player chooses among for a skill of that aim.
CardTargetAim choosableAim(CardTargetAim aim) {
    // Random and facing aims widen to their whole row or team, since the player picks the target;
    // sureAttackMode notes separately whether the touch then counts for one hero or for the whole
    // set.
    switch (aim) {
    case kAimRandomFront:
    case kAimFaceFront:
    case kAimFront:
        return kAimFront;
    case kAimRandomBack:
    case kAimFaceBack:
    case kAimBack:
        return kAimBack;
    case kAimRandomAll:
    case kAimAll:
        return kAimAll;
    case kAimRandomDie:
    case kAimAllDie:
        return kAimAllDie;
    default:
        return aim;
    }
}

} // namespace

Card_HeroControlMgr::Card_HeroControlMgr() = default;
Card_HeroControlMgr::~Card_HeroControlMgr() {
    // The handlers hold a pointer to this object, so none may outlive it.
    unregisterFunc();
}

Card_HeroControlMgr* Card_HeroControlMgr::getInstance() {
    if (!instance()) instance().reset(new Card_HeroControlMgr());
    return instance().get();
}

void Card_HeroControlMgr::destroy() {
    instance().reset();
}

bool Card_HeroControlMgr::init() {
    _skills = CardSkillManager::create();
    _buffNumbers = CardBuffManager::create();
    _tokens = std::make_unique<CardTokenPool>();
    registerFunc();
    return _skills && _buffNumbers;
}

void Card_HeroControlMgr::registerFunc() {
    // The first pointer carries a uid and the third a record or a mode. They can point at the
    // sender's locals, so each value is read within the call.
    auto* b = bus();
    b->registeEvent(CardBattleEventType::CurAttackHero, this, [this](void* uid, void*, void*) {
        if (uid) setCurAttackHeroInfo(*static_cast<int*>(uid));
    });
    b->registeEvent(CardBattleEventType::ControlBegin, this, [this](void* uid, void*, void*) {
        onHandleControlBegin(uid ? *static_cast<int*>(uid) : -1);
    });
    b->registeEvent(CardBattleEventType::ActionOver, this, [this](void*, void*, void*) { onRoundEnd(); });
    b->registeEvent(CardBattleEventType::AttackInfo, this, [this](void*, void*, void* record) {
        if (!record) return;
        auto* attack = static_cast<CardAttackInfo*>(record);
        if (attack->kind == kAttackNormal && attack->phase == kPhaseBuilt) ++_attacksPosted;
        onHandleAttackDamage(attack);
    });
    b->registeEvent(CardBattleEventType::TouchHero, this, [this](void* uid, void*, void*) {
        if (uid) onHandleTouchHeroImg(*static_cast<int*>(uid));
    });
    b->registeEvent(CardBattleEventType::AttackMode, this, [this](void*, void*, void* mode) {
        if (mode) sureAttackMode(*static_cast<int*>(mode));
    });
}

void Card_HeroControlMgr::unregisterFunc() {
    // The bus may already be gone when the battle ends; never create a new one for this.
    if (auto* existing = CardBattleNotification::existing()) existing->unregisteAll(this);
}

bool Card_HeroControlMgr::isCanAttackByAttr(const _CARD_BATTLE_HERO_INFO* hero) {
    return hero->getAttribute(kAttrForbidAttack, true) <= 0;
}

bool Card_HeroControlMgr::isCanSkillByAttr(const _CARD_BATTLE_HERO_INFO* hero) {
    return hero->getAttribute(kAttrForbidSkill, true) <= 0;
}

void Card_HeroControlMgr::setCurAttackHeroInfo(int uid) {
    auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(uid);
    // Also set to null for an unknown uid; onRoundEnd then returns at once instead of closing the
    // previous hero's turn again.
    _acting = hero;
    if (!hero) {
        bus()->notificationEvent(CardBattleEventType::ActionOver, &uid);
        return;
    }
    // Both counts are taken before onRoundBegin, because buffs may already attack inside it.
    const int attacksBefore = _attacksPosted;
    _attackCountAtRoundBegin = hero->attackCount;
    hero->onRoundBegin();
    // A taunted hero's round is its taunt buff's attack; when no attack came of it, the round goes on.
    if (hero->getAttribute(kAttrChaoFeng, true) > 0 && _attacksPosted != attacksBefore) return;
    int acting = hero->uid;
    // The hero may have died in onRoundBegin. One ban alone does not end the turn; it takes both.
    if (hero->dead || (!isCanAttackByAttr(hero) && !isCanSkillByAttr(hero)))
        bus()->notificationEvent(CardBattleEventType::ActionOver, &acting);
    else
        bus()->notificationEvent(CardBattleEventType::CanAct, &acting);
}

// The uid is not used; the turn belongs to _acting. A hero under manual control gets its targets
// and rings first, then a waiting duel may take over, and only after the guild's blood is synced
// does the input open.
void Card_HeroControlMgr::onHandleControlBegin(int uid) {
    if (!_acting) return;
    if (_auto || _acting->teamId != kTeamSelf) {
        _locked = true;
        handleAutoFight();
        return;
    }
    handleControlFight();
    if (_view && _view->hasPendingDuel()) {
        // The return point tells CardDuelReturn::resume to unlock the input, which stays locked
        // for as long as the duel lasts.
        duelReturnPoint = kDuelAtControlBegin;
        _locked = true;
        if (_view->startPendingDuel()) return;
    }
    cardguild::syncBlood();
    _locked = false;
    if (auto& check = CardBattleGuide::hooks().check) check(nullptr); // the running battle
}

void Card_HeroControlMgr::handleControlFight() {
    _mode = kAttackModeNormal;
    _chosen = -1;
    _attackTargets.clear();
    // Emptied so that sureAttackMode looks the skill's targets up anew for this hero.
    _skillTargets.clear();
    _attackTargets = Card_SkillDefManager::getInstance()->getTargetHerosByType(
        kTargetEnemy, kAimFront, {_acting->uid, _acting->position});
    setSelectArmVisible_normal(true);
}

void Card_HeroControlMgr::setRings(const std::map<int, int>& targets, bool visible) {
    if (!_view) return;
    for (const auto& [uid, position] : targets)
        _view->setSelectAimVisible(uid, visible);
}

// Decides in a fixed order: the tutorial's script, a queued skill, a queued duel, then
// judgeIsCanUseSkill. The queued orders are for the player's heroes, and a ban on skills leaves
// them queued for a later turn.
void Card_HeroControlMgr::handleAutoFight() {
    _CARD_BATTLE_HERO_INFO* hero = _acting;
    if (!hero) return;
    if (CardBattleGuide::inFirstMissionTutorial()) {
        if (hero->heroId == kTutorialSkillHero && !hero->activeSkill.skillId.empty())
            onSkill_auto(true);
        else
            onAttack_auto();
        return;
    }
    const bool enemy = hero->teamId != kTeamSelf;
    if (!enemy && isCanSkillByAttr(hero)) {
        if (hero->skillQueued) {
            // Cleared before the skill runs, so that the order cannot be carried out twice.
            hero->skillQueued = false;
            hero->onSkill(hero->activeSkill.skillId, 0, 0);
            bus()->notification(CardBattleNotificationType::AutoHeroInfo);
            return;
        }
        if (hero->duelQueued) {
            // The builder serves only to find the slot a normal attack would hit. The duel stays
            // queued when no slot answers.
            _builder.setCurAttackhero(hero);
            _builder.setIsAutoFight(true);
            CardAttackInfo probe;
            probe.attacker = hero;
            const auto positions = _builder.getAttackPostion(probe);
            hero->attackCount++;
            _builder.setCurAttackhero(nullptr);
            if (!positions.empty()) {
                auto* target = Card_BattleUserManager::getInstance()->getHeroInfo(
                    Card_BattleUserManager::getInstance()->enemyTeam(), positions.front());
                hero->duelQueued = false;
                bus()->notification(CardBattleNotificationType::AutoHeroInfo);
                if (target) {
                    // Set before startDuel, which takes it back when the duel does not come about;
                    // CardDuelReturn::resume relies on it to end the turn.
                    inDuel = true;
                    startDuel(hero->uid, target->uid);
                    return;
                }
            }
        }
    }
    if (judgeIsCanUseSkill(enemy))
        onSkill_auto(enemy);
    else
        onAttack_auto();
}

bool Card_HeroControlMgr::isRandomOk(const _CARD_BATTLE_HERO_INFO* hero, bool enemy) const {
    // Draws 71 to 100 pass, so an enemy goes on to the other conditions in about 30 turns of 100.
    // An own hero simply follows its autoSkill setting.
    return enemy ? cscommon::RANDOM(1, 100) > kEnemySkillChance : hero->autoSkill;
}

bool Card_HeroControlMgr::isGenerelTokenEnougth(const _CARD_BATTLE_HERO_INFO* hero, bool enemy) const {
    // Enemies pay no tokens; just the one named skill is closed to their automatic choice.
    if (enemy) return hero->activeSkill.skillId != "cjn_shaChangDianBing";
    return _tokens && _tokens->getGeneralToken() >= hero->activeSkill.tokenCost;
}

// The player's heroes need a known skill with at least one target. An enemy also holds back by
// blood: a healer whose friend has a maximum of 800 waits until that friend is below 400, and form
// 5 needs the hero itself below 300 of 1000.
bool Card_HeroControlMgr::isTargetEnough(const _CARD_BATTLE_HERO_INFO* hero, bool enemy) const {
    if (hero->activeSkill.skillId.empty()) return false;
    auto* defs = Card_SkillDefManager::getInstance();
    const Card_skillDef* def = defs->getCardSkillDef(hero->activeSkill.skillId);
    if (!def) return false;
    const auto targets =
        defs->getTargetHerosByType(def->target.type, def->target.aim, {hero->uid, hero->position});
    if (targets.empty()) return false;
    if (!enemy) return true;
    if (hero->activeSkill.form == kFormTreatment) {
        auto* manager = Card_BattleUserManager::getInstance();
        for (const auto& [uid, position] : targets)
            if (auto* t = manager->getHeroInfo(uid); t && t->hp() < t->maxHp() * kTreatmentBloodShare)
                return true;
        return false;
    }
    if (hero->activeSkill.form == 5) return hero->hp() < hero->maxHp() * kResurrectBloodShare;
    return true;
}

bool Card_HeroControlMgr::judgeIsCanUseSkill(bool enemy) const {
    const _CARD_BATTLE_HERO_INFO* hero = _acting;
    if (!hero) return false;
    return isRandomOk(hero, enemy) && isGenerelTokenEnougth(hero, enemy) && isTargetEnough(hero, enemy) &&
           isCanSkillByAttr(hero) && !hero->activeSkill.skillId.empty();
}

void Card_HeroControlMgr::onSkill_auto(bool enemy) {
    _CARD_BATTLE_HERO_INFO* hero = _acting;
    hero->onSkill(hero->activeSkill.skillId, enemy ? 0 : hero->activeSkill.tokenCost, 0);
}

void Card_HeroControlMgr::onAttack_auto() {
    _builder.setCurAttackhero(_acting);
    _builder.setIsAutoFight(true);
    sendAttackInfo();
}

void Card_HeroControlMgr::sendAttackInfo() {
    CardAttackInfo record = _builder.getHeroAttack();
    // Let go before the event, because the handler sets the builder's hero again when a blow
    // comes.
    _builder.setCurAttackhero(nullptr);
    // Without a target the builder has ended the round itself.
    if (record.hits.empty() && record.kind == kAttackNormal) return;
    bus()->notificationEvent(CardBattleEventType::AttackInfo, nullptr, nullptr, &record);
}

void Card_HeroControlMgr::onHandleAttackDamage(CardAttackInfo* record) {
    // The applied records sent below come back to this handler through the bus; this test stops
    // them from being worked on again.
    if (record->phase != kPhaseBlow) return;
    _builder.setCurAttackhero(record->attacker);
    std::map<int, BeAttackedHeroInfo> hits;
    // The hits are moved out, so a record sent on at the end for want of a living target carries
    // none.
    hits.swap(record->hits);
    auto* manager = Card_BattleUserManager::getInstance();
    bool anyHit = false;
    for (auto& [uid, hit] : hits) {
        // Looked up by uid at this moment, since a target may have died after the record was built
        // or through an earlier hit of it.
        auto* target = manager->getHeroInfo(uid);
        if (!target || target->dead) continue;
        anyHit = true;
        _damage.record.clear();
        _damage.record.attacker = record->attacker;
        _damage.record.kind = record->kind;
        _damage.record.skillIndex = record->skillIndex;
        _damage.record.skillId = record->skillId;
        CardHeroAttackMgr::addDamage(_damage.record, target);
        {
            CardBuffHookScope scope;
            _damage.DisposeDamage();
        }
        // Copied, and the shared record cleared, before sending, so that a handler that starts
        // another blow finds _damage free.
        CardAttackInfo applied = _damage.record;
        applied.phase = kPhaseApplied;
        _damage.record.clear();
        bus()->notificationEvent(CardBattleEventType::AttackInfo, nullptr, nullptr, &applied);
    }
    if (!anyHit) {
        record->phase = kPhaseApplied;
        bus()->notificationEvent(CardBattleEventType::AttackInfo, nullptr, nullptr, record);
    }
}

void Card_HeroControlMgr::sureAttackMode(int mode) {
    if (!_acting) return;
    if (mode == kAttackModeSkill && _skillTargets.empty()) {
        auto* defs = Card_SkillDefManager::getInstance();
        if (const Card_skillDef* def = defs->getCardSkillDef(_acting->activeSkill.skillId)) {
            // Depends on the order of the aims: each value from kAimRandomAll to kAimSelf hits
            // just the touched hero, the others the whole set.
            _singleTarget = def->target.aim >= kAimRandomAll && def->target.aim <= kAimSelf;
            _skillTargets = defs->getTargetHerosByType(def->target.type, choosableAim(def->target.aim),
                                                       {_acting->uid, _acting->position});
        }
    }
    if (mode != _mode) {
        // The rings that go first, so that a hero in both sets keeps its ring.
        if (mode == kAttackModeSkill) {
            setSelectArmVisible_normal(false);
            setSelectAimVisible_skill(true);
        } else {
            setSelectAimVisible_skill(false);
            setSelectArmVisible_normal(true);
        }
    }
    _mode = mode;
}

void Card_HeroControlMgr::onHandleTouchHeroImg(int uid) {
    if (_locked || !_acting) return;
    auto* manager = Card_BattleUserManager::getInstance();
    auto* touched = manager->getHeroInfo(uid);
    if (!touched) return;
    if (_mode == kAttackModeNormal || _mode == kAttackModeDuel) {
        if (!_attackTargets.count(uid)) return;
        _chosen = uid;
        // Locked before anything is sent, so that a second touch cannot start another action.
        _locked = true;
        setSelectArmVisible_normal(false);
        bus()->notification(CardBattleNotificationType::SkillBtnVisible);
        if (_mode == kAttackModeDuel) {
            int payload = -kDuelTokenCost;
            bus()->notification(CardBattleNotificationType::GeneralToken, 0, &payload);
            inDuel = true;
            startDuel(_acting->uid, uid);
            return;
        }
        _builder.setIsAutoFight(false);
        _builder.setCurAttackPos({touched->position});
        _builder.setCurAttackhero(_acting);
        sendAttackInfo();
        return;
    }
    if (_mode == kAttackModeSkill) {
        if (!_skillTargets.count(uid)) return;
        _chosen = uid;
        _locked = true;
        setSelectAimVisible_skill(false);
        bus()->notification(CardBattleNotificationType::SkillBtnVisible);
        // With a single target only the touched hero is passed on; otherwise the touch merely
        // confirms the whole set.
        const std::map<int, int> targets =
            _singleTarget ? std::map<int, int>{{uid, touched->position}} : _skillTargets;
        _acting->onSkill(_acting->activeSkill.skillId, _acting->activeSkill.tokenCost, targets, 0, 0);
    }
}

void Card_HeroControlMgr::startDuel(int attackerUid, int targetUid) {
    if (_view && _view->startActiveDuel(attackerUid, targetUid)) return;
    // Without a screen to fight it on, one duel in five is still refused and shakes the enemy; an
    // accepted one cannot be fought, so the round goes on as if it had been left.
    if (cscommon::RANDOM(1, 100) > CardDuelReturn::kChallengeSuccess) CardDuelReturn::penalise(targetUid);
    // Reset before ActionOver, as the next turn may begin inside that event.
    inDuel = false;
    int acting = attackerUid;
    bus()->notificationEvent(CardBattleEventType::ActionOver, &acting);
}

void Card_HeroControlMgr::setIsAutoFight(bool autoFight) {
    _auto = autoFight;
    // While locked, an action is already under way, so only the flag changes and counts from the
    // next turn on. Otherwise the waiting hero is taken over at once.
    if (!autoFight || _locked || !_acting) return;
    _locked = true;
    if (_mode == kAttackModeSkill)
        setSelectAimVisible_skill(false);
    else
        setSelectArmVisible_normal(false);
    if (_view) _view->hideCurHeroAim();
    handleAutoFight();
}

void Card_HeroControlMgr::countRound() {
    // A round without a normal attack (a skill, a stun, a heal) still counts towards the time-out, or a
    // battle of healers and stunned heroes would never end.
    if (_acting && _acting->attackCount == _attackCountAtRoundBegin) ++_acting->attackCount;
}

// Runs once per ActionOver. With counter buffs held, the first call starts them and returns; each
// must then bring one ActionOver of its own. With two of them the second call counts 1 and waits,
// the third counts 2 and closes the turn.
void Card_HeroControlMgr::onRoundEnd() {
    if (!_acting) return;
    if (_counterPending > 0) {
        if (++_counterDone < _counterPending) return;
        _counterPending = _counterDone = 0;
        countRound();
        _acting->onRoundEnd();
        int uid = _acting->uid;
        bus()->notificationEvent(CardBattleEventType::RoundEnd, &uid);
        return;
    }
    // Gathered first, because the buffs may change the hero's list while they run.
    std::vector<CardBuff*> carriers;
    for (CardBuff* buff : _acting->heldBuffs())
        if (buff->buffId == "cbuff_fanJiShangHai") carriers.push_back(buff);
    if (carriers.empty()) {
        countRound();
        _acting->onRoundEnd();
        int uid = _acting->uid;
        bus()->notificationEvent(CardBattleEventType::RoundEnd, &uid);
        return;
    }
    // Set before the buffs run, since their ActionOver may arrive within the loop.
    _counterPending = static_cast<int>(carriers.size());
    _counterDone = 0;
    CardBuffHookScope scope;
    for (CardBuff* carrier : carriers)
        carrier->onRoundEnd();
}

void Card_HeroControlMgr::initHeroPassiveSkill() {
    // The inner loop walks a copy, so a skill that changes the hero's passive list does not break
    // it.
    for (auto* hero : Card_BattleUserManager::getInstance()->allHeroes())
        for (const cardHeroskill& skill : std::vector<cardHeroskill>(hero->passiveSkills))
            hero->onSkill(skill.skillId, skill.tokenCost, 0);
}

int Card_HeroControlMgr::isWin() const {
    auto* manager = Card_BattleUserManager::getInstance();
    auto* self = manager->selfTeam();
    auto* enemy = manager->enemyTeam();
    const int ownAlive = self ? self->aliveCount : 0;
    const int enemyAlive = enemy ? enemy->aliveCount : 0;
    // A guild dungeon's fight is won as soon as its main boss falls, whoever else still stands.
    if (cardguild::running() && cardguild::mainBossDead()) return kCardBattleWin;
    if (ownAlive == 0) return enemyAlive == 0 ? kCardBattleTie : kCardBattleLose;
    // Tested before the enemy count: past the limit, the battle is lost even with no enemy
    // standing.
    if (manager->getMinTime() > kMaxAttacksBeforeTimeOut) return kCardBattleLose;
    if (enemyAlive == 0) return kCardBattleWin;
    return kCardBattleGoesOn;
}

bool Card_HeroControlMgr::getAgile(float& factor, const _CARD_BATTLE_HERO_INFO* attacker) const {
    return CardDamageFormula::getAgile(factor, attacker);
}

// Only computes; blood is left alone. In targets, first is the slot and second the number of
// entries; the uid key plays no part. Slots are looked up in the hero's own team for
// kTargetFriends and in the other team for any other side.
CardAttackInfo Card_HeroControlMgr::calculateDamageByParm(_CARD_BATTLE_HERO_INFO* attacker,
                                                          const CardTargetMap& targets, CardTargetType side,
                                                          float factor, bool) {
    using namespace CardDamageFormula;
    CardAttackInfo record;
    record.attacker = attacker;
    record.kind = kAttackSkill;
    if (!attacker) return record;
    auto* manager = Card_BattleUserManager::getInstance();
    auto* team = manager->teamOf(attacker, side != kTargetFriends);
    if (!team) return record;
    for (const auto& [uid, info] : targets) {
        auto it = team->heroes.find(info.first);
        if (it == team->heroes.end() || it->second->dead) continue;
        _CARD_BATTLE_HERO_INFO* target = it->second;
        BeAttackedHeroInfo hit;
        hit.attacker = attacker;
        hit.target = target;
        for (int n = 0; n < info.second; ++n) {
            float critFactor = 1.0f;
            const bool crit = getAgile(critFactor, attacker);
            const float r = spread(true);
            float damage = 1;
            if (knownUnits(attacker->unitsType)) {
                const float base = std::trunc(attackValue(attacker) - defenceValue(attacker, target));
                // Cut once here and again after the factor: 100 against 67 with a critical hit and
                // a spread of 1 gives 49.5, cut to 49, and a factor of 1.3 makes 63.7, cut to 63.
                damage = std::trunc(base * critFactor * r);
            }
            int entry = static_cast<int>(damage * factor);
            if (entry <= 0) entry = 1;
            hit.damages.push_back({entry, crit, false, false});
        }
        record.hits[target->uid] = hit;
    }
    return record;
}
