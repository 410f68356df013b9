/*
 * Drives a whole card battle from plain data, inside one thread of calls. Heroes go into the scene
 * first, build turns the scene into the battle's singletons, pacer and time bar, and run then
 * ticks until the time bar reports an end. Events posted on the CardBattleNotification bus are
 * answered by the stage and by relay before the post returns. The singletons and the bus belong to
 * the whole process, so creating a second World ends the battle of the first.
 */
#include "CardTestWorld.h"

#include "cardbattle/control/CardTokenPool.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/core/CardContent.h"
#include "cardbattle/core/CardElementsUidMaker.h"
#include "cardbattle/view/CardPlayersManager.h"

namespace cardtest {

MemoryContent::MemoryContent() {
    // The reader holds this object's address and looks a name up at each call, so texts put later
    // are served too. The destructor must take the reader away before the map is gone.
    cardbattle::setContentReader([this](const std::string& name, std::string& text) {
        auto it = _files.find(name);
        if (it == _files.end()) return false;
        text = it->second;
        return true;
    });
}

MemoryContent::~MemoryContent() {
    cardbattle::setContentReader({});
}

void InstantStage::playNormalAttack(const CardAttackInfo&) {
    // The pacer hears the whole blow, in this order, before the call returns, so build must have
    // set it.
    pacer->onHalfSecondPassed();
    pacer->onBlow();
    pacer->onBlowDone();
}

// The skill applies once and then reaches its targets one by one: two targets make three events,
// no target makes just the apply. The payloads are locals, so a listener can use them only while
// it is being called.
bool InstantStage::playSkillShow(const CardSkillDamageInfo& info) {
    auto* bus = CardBattleNotification::getInstance();
    CardSkillDamageInfo apply = info;
    apply.kind = CardSkillDamageInfo::kApply;
    int uid = info.uid;
    bus->notificationEvent(CardBattleEventType::Skill, &uid, nullptr, &apply);
    for (const auto& [target, where] : info.targets) {
        CardSkillDamageInfo reached = info;
        reached.kind = CardSkillDamageInfo::kArmReached;
        reached.targetUid = target;
        bus->notificationEvent(CardBattleEventType::Skill, &uid, nullptr, &reached);
    }
    return true;
}

std::unique_ptr<CardBattlePlayerDef> makeDef(const HeroSpec& wanted) {
    auto def = std::make_unique<CardBattlePlayerDef>();
    def->team = wanted.team;
    def->position = wanted.position;
    def->name = wanted.heroId;
    auto& h = def->hero;
    h.heroId = wanted.heroId;
    h.star = wanted.star;
    h.base.unitType = wanted.units;
    h.base.attackType = wanted.attackType;
    // Both leading numbers of a stat get the same value: attack 300 makes atn and apn each {300,
    // 300, 0}.
    auto fixed = [](float v) { return cardbattle::CardStat{v, v, 0}; };
    h.stats.atn = h.stats.apn = fixed(wanted.attack);
    h.stats.addef = h.stats.apdef = fixed(wanted.defence);
    h.stats.xue = fixed(wanted.blood);
    h.stats.speed = fixed(wanted.speed);
    h.stats.minjie = fixed(wanted.crit);
    h.stats.parry = fixed(wanted.parry);
    h.stats.dodge = fixed(wanted.dodge);
    return def;
}

void resetBattle() {
    CardPlayersManager::destroy();
    Card_HeroControlMgr::destroy();
    Card_BattleUserManager::releaseInfo();
    CardElementsUidMaker::destroy();
    CardBattleNotification::destory();
}

World::World() {
    resetBattle();
}

World::~World() {
    // Left to themselves, members die after this body, and the pacer and time bar would outlive
    // the singletons that resetBattle ends.
    pacer.reset();
    timeBar.reset();
    resetBattle();
}

void World::add(const HeroSpec& wanted) {
    scene.heroes.push_back(makeDef(wanted));
}

// A false answer comes before the pacer and time bar exist, and run uses both, so run may follow
// only a true one. Heroes have to be added before this call.
bool World::build(bool autoFight) {
    auto* uids = CardElementsUidMaker::getInstance();
    for (const auto& def : scene.heroes)
        uids->getElemUid(def->team, def->position, def->hero.heroId);
    if (!Card_BattleUserManager::createWithDef(scene)) return false;
    if (!Card_HeroControlMgr::getInstance()->init()) return false;
    Card_HeroControlMgr::getInstance()->setIsAutoFight(autoFight);
    pacer = std::make_unique<CardShowPacer>(&stage);
    stage.pacer = pacer.get();
    timeBar = std::make_unique<CardTimeBarModel>();
    // The time bar gets bare pointers; the scene stays the owner and is destroyed after the time
    // bar.
    std::vector<CardBattlePlayerDef*> defs;
    for (const auto& def : scene.heroes)
        defs.push_back(def.get());
    timeBar->setPlayerDef(defs);
    timeBar->onBattleEnd = [this](int kind) { endKind = kind; };
    relay();
    int start = static_cast<int>(scene.startTokens) + CardTokenPool::kGrantBase;
    CardBattleNotification::getInstance()->notification(CardBattleNotificationType::GeneralToken, 0, &start);
    return true;
}

// The callbacks capture this World and are not removed one by one: they go when resetBattle ends
// the bus.
void World::relay() {
    auto* bus = CardBattleNotification::getInstance();
    bus->registeEvent(CardBattleEventType::RoundBegin, this, [this](void* uid, void*, void*) {
        ++rounds;
        int acting = *static_cast<int*>(uid);
        CardBattleNotification::getInstance()->notificationEvent(CardBattleEventType::CurAttackHero, &acting);
    });
    bus->registeEvent(CardBattleEventType::CanAct, this, [](void* uid, void*, void*) {
        CardBattleNotification::getInstance()->notificationEvent(CardBattleEventType::ControlBegin, uid);
    });
    bus->registeEvent(CardBattleEventType::RoundEnd, this, [](void* uid, void*, void*) {
        CardBattleNotification::getInstance()->notificationEvent(CardBattleEventType::RoundEndToTimeBar, uid);
    });
    bus->registeEvent(CardBattleEventType::ReliveBegin, this, [](void*, void* uid, void*) {
        int who = *static_cast<int*>(uid);
        // A uid without a hero only skips the flag; ReliveEnd is still posted, with the uid as the
        // second argument, as it came.
        if (auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(who)) hero->reviving = false;
        CardBattleNotification::getInstance()->notificationEvent(CardBattleEventType::ReliveEnd, nullptr,
                                                                 &who);
    });
    bus->registeEvent(CardBattleEventType::DieEnd, this, [](void*, void*, void*) {
        // Judged at every death, while the card view waits until a whole side has fallen.
        CardBattleNotification::getInstance()->notification(CardBattleNotificationType::JudgeEnd);
    });
}

_CARD_BATTLE_HERO_INFO* World::hero(int team, int position) const {
    auto* manager = Card_BattleUserManager::getInstance();
    auto* t = team == 1001 ? manager->selfTeam() : manager->enemyTeam();
    return manager->getHeroInfo(t, position);
}

int World::run(int maxTicks) {
    Card_HeroControlMgr::getInstance()->initHeroPassiveSkill();
    timeBar->start();
    // One tick moves the time bar and the pacer by the same stretch of time. An endKind of 0 means
    // still fighting, so a spent budget answers 0.
    for (int tick = 0; tick < maxTicks && !endKind; ++tick) {
        timeBar->tick();
        pacer->update(CardTimeBarModel::kTickSeconds);
    }
    return endKind;
}

} // namespace cardtest
