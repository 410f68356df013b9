/*
 * Builds the two sides of a battle from a scene definition and answers lookups for heroes and
 * skills. One lazily created manager owns the heroes in _storage, while _self, _enemy and _all
 * hold plain pointers to them. Setup runs createWithDef, then initWithDef, which fills the heroes
 * and their skills and indexes the active skills per team last. The lookups hand out pointers into
 * this data, so none may be used after releaseInfo. Setup adds to what the manager already holds,
 * so a fresh battle needs releaseInfo first.
 */
#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/core/CardElementsUidMaker.h"
#include "cardbattle/rules/CardHeroSkillCfg.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "features/social/guild/GuildCopyManager.h"

#include <algorithm>
#include <array>

using namespace cardbattle;

namespace {

std::unique_ptr<Card_BattleUserManager>& instance() {
    static std::unique_ptr<Card_BattleUserManager> manager;
    return manager;
}

// Skills that belong to the player's side alone: an enemy never gets them.
constexpr std::array kPlayerOnlySkills = {"cjn_shaChangDianBing", "cjn_dianJiang",  "cjn_fuHuoXiangYi",
                                          "cjn_shaChang",         "cjn_fengXian",   "cjn_huan",
                                          "cjn_rongYao",          "cjn_zb_dianBing"};

} // namespace

// Copies heroId, position, uid and teamId into its work, so these must be set on the hero
// beforehand. A skill without a definition is skipped silently.
void _CARD_BATTLE_HERO_INFO::initHeroOpenSkill(const std::string& skillId) {
    if (teamId == kTeamEnemy &&
        std::find(kPlayerOnlySkills.begin(), kPlayerOnlySkills.end(), skillId) != kPlayerOnlySkills.end())
        return;
    const Card_skillDef* def = Card_SkillDefManager::getInstance()->getCardSkillDef(skillId);
    if (!def) return;
    cardHeroskill skill;
    skill.skillId = skillId;
    skill.kind = def->skillType;
    skill.form = def->skillForm;
    skill.tokenCost = def->tokenCost();
    skill.ownerHeroId = heroId;
    skill.ownerPosition = position;
    skill.ownerUid = uid;
    if (skill.kind == kSkillActive)
        activeSkill = skill;
    else if (skill.kind == kSkillPassive)
        passiveSkills.push_back(skill);
    // The first entry for an id stays here, whereas activeSkill above is overwritten by the latest
    // active skill.
    skills.try_emplace(skillId, skill);
}

// Stores pointers to the entries in each hero's own skills, not copies. If two heroes bring the
// same active skill, the first one met keeps the id for the team.
void _CARD_BATTLE_PLAY_INFO::createAllHeroActiveSkill() {
    for (auto& [position, hero] : heroes)
        for (auto& [id, skill] : hero->skills)
            if (skill.kind == kSkillActive) activeSkills.try_emplace(id, &skill);
}

Card_BattleUserManager* Card_BattleUserManager::getInstance() {
    if (!instance()) instance() = std::make_unique<Card_BattleUserManager>();
    return instance().get();
}

Card_BattleUserManager* Card_BattleUserManager::createWithDef(const CardBattleSceneDef& def) {
    auto* manager = getInstance();
    if (!manager->initWithDef(def)) return nullptr;
    return manager;
}

// Destroys the heroes along with the manager; a later getInstance starts with an empty one.
void Card_BattleUserManager::releaseInfo() {
    instance().reset();
}

bool Card_BattleUserManager::initWithDef(const CardBattleSceneDef& def) {
    if (def.heroes.empty()) return false;
    auto* uids = CardElementsUidMaker::getInstance();
    for (const auto& playerDef : def.heroes) {
        auto hero = std::make_unique<_CARD_BATTLE_HERO_INFO>();
        const auto& record = playerDef->hero;
        hero->teamId = playerDef->team;
        hero->position = playerDef->position;
        hero->heroId = record.heroId;
        hero->heroName = playerDef->name;
        hero->star = record.star;
        hero->level = record.level;
        hero->shape = record.base.shape;
        hero->grade = record.base.grade;
        hero->attackType = record.base.attackType;
        hero->unitsType = record.base.unitType;
        hero->autoSkill = playerDef->firstSkill;
        int uid = -1;
        // The lookup by team, hero and position is tried first; the other overload supplies the
        // uid only when that one reports failure.
        if (!uids->getElemUid(playerDef->team, record.heroId, playerDef->position, uid))
            uid = uids->getElemUid(playerDef->team, playerDef->position, record.heroId);
        hero->uid = uid;
        hero->stats = record.stats;
        // Needs the stats copied just above. It leaves current blood as recorded, so a hero
        // recorded with 0 blood enters the battle dead.
        hero->initHeroBaseData();
        hero->dead = hero->stats.xue.value <= 0;

        auto* skillCfg = CardHeroSkillCfg::getInstance();
        const std::string active = skillCfg->getActiveSkillById(record.heroId).first;
        if (!active.empty()) hero->initHeroOpenSkill(active);
        for (const auto& [skillId, level] : skillCfg->getPassiveSkill(record.heroId, record.star))
            hero->initHeroOpenSkill(skillId);
        // The player's own heroes also fight with the skills their equipment suits bring.
        if (hero->teamId == kTeamSelf)
            for (const std::string& skillId : record.suitSkills)
                hero->initHeroOpenSkill(skillId);

        // The third team fights on the enemy side and shares its object. A hero of any other team
        // stays without a side and is destroyed at the end of this pass.
        std::unique_ptr<_CARD_BATTLE_PLAY_INFO>* team = nullptr;
        if (hero->teamId == kTeamSelf)
            team = &_self;
        else if (hero->teamId == kTeamThird || hero->teamId == kTeamEnemy)
            team = &_enemy;
        if (!team) continue;
        if (!*team) *team = std::make_unique<_CARD_BATTLE_PLAY_INFO>();
        (*team)->teamId = hero->teamId;
        // setAttribute lowers this count on a death and revive raises it, so it must start with
        // the living heroes alone.
        if (!hero->dead) ++(*team)->aliveCount;
        (*team)->heroes[hero->position] = hero.get();
        // The plain pointers are taken before the move below empties the local owner; the hero
        // itself stays at the same address.
        hero->setPlayer(team->get());
        _all[{hero->heroId, hero->teamId, hero->uid}] = hero.get();
        _storage.push_back(std::move(hero));
    }
    // The active skills are indexed after the loop, once the heroes of both sides have their
    // skills.
    if (_self) _self->generalTokens = def.startTokens;
    for (auto* team : {_self.get(), _enemy.get()})
        if (team) team->createAllHeroActiveSkill();
    return true;
}

_CARD_BATTLE_HERO_INFO* Card_BattleUserManager::getHeroInfo(int uid) const {
    for (const auto* team : {_self.get(), _enemy.get()}) {
        if (!team) continue;
        for (const auto& [position, hero] : team->heroes)
            if (hero->uid == uid) return hero;
    }
    return nullptr;
}

// The team pointer is compared, never dereferenced: whatever differs from _self selects the enemy
// side.
_CARD_BATTLE_HERO_INFO* Card_BattleUserManager::getHeroInfo(const _CARD_BATTLE_PLAY_INFO* team,
                                                            int position) const {
    const auto* searched = team == _self.get() ? _self.get() : _enemy.get();
    if (!searched) return nullptr;
    auto it = searched->heroes.find(position);
    return it == searched->heroes.end() ? nullptr : it->second;
}

_CARD_BATTLE_HERO_INFO* Card_BattleUserManager::getHeroInfo(const _CARD_BATTLE_PLAY_INFO* team,
                                                            const std::string& heroId) const {
    const auto* searched = team == _self.get() ? _self.get() : _enemy.get();
    if (!searched) return nullptr;
    for (const auto& [position, hero] : searched->heroes)
        if (hero->heroId == heroId) return hero;
    return nullptr;
}

// Works as an exclusive or: an own hero with opposite false gives _self, with opposite true
// _enemy, and an enemy hero with opposite true gives _self again. The third team counts as enemy.
_CARD_BATTLE_PLAY_INFO* Card_BattleUserManager::teamOf(const _CARD_BATTLE_HERO_INFO* hero, bool opposite) {
    if (!hero) return nullptr;
    const bool own = hero->teamId == kTeamSelf;
    return (own != opposite) ? _self.get() : _enemy.get();
}

std::vector<_CARD_BATTLE_HERO_INFO*> Card_BattleUserManager::allHeroes() const {
    std::vector<_CARD_BATTLE_HERO_INFO*> out;
    out.reserve(_all.size());
    for (const auto& [key, hero] : _all)
        out.push_back(hero);
    return out;
}

// Dead heroes don't count. With nobody alive the starting value 1000000 comes back, so callers
// must not take it for a real attackCount.
int Card_BattleUserManager::getMinTime() const {
    int least = 1000000;
    for (const auto& [key, hero] : _all)
        if (!hero->dead) least = std::min(least, hero->attackCount);
    return least;
}

int Card_BattleUserManager::getCardCurDieHero(bool own) const {
    const auto* team = own ? _self.get() : _enemy.get();
    if (!team) return 0;
    return static_cast<int>(std::count_if(team->heroes.begin(), team->heroes.end(),
                                          [](const auto& entry) { return entry.second->dead; }));
}

// The map is a copy, but its pointers lead to the live skills of the heroes.
std::map<std::string, cardHeroskill*> Card_BattleUserManager::getAllActiveSkill(bool own) const {
    const auto* team = own ? _self.get() : _enemy.get();
    return team ? team->activeSkills : std::map<std::string, cardHeroskill*>{};
}

// Overrides a hero with the guild boss whose sequence equals the position; without a match the
// hero stays as it is. The attack values are set as base too, since checkAttributeChange rebuilds
// from the base and would otherwise undo them.
void Card_BattleUserManager::correctHeroBaseData(int position, _CARD_BATTLE_HERO_INFO& hero) const {
    const GuildCopyManager* copy = GuildCopyManager::getInstance();
    for (const GuildBossInfo& boss : copy->getBossInfoByLv_all(copy->curGrade)) {
        if (boss.sequence != position) continue;
        hero.setAttribute(kAttrWuGong, static_cast<float>(boss.atn), true);
        hero.setAttribute(kAttrFaGong, static_cast<float>(boss.apn), true);
        // Blood is written directly, which bypasses the blood notice and death handling of
        // setAttribute. The maximum goes first because it caps the current value: 1200 of 1000
        // becomes 1000.
        hero.stats.xue.max = static_cast<float>(boss.maxBlood);
        hero.stats.xue.value = std::min(static_cast<float>(boss.curBlood), hero.stats.xue.max);
        return;
    }
}

cardHeroskill* Card_BattleUserManager::getActiveSkill(bool own, const std::string& skillId) const {
    const auto* team = own ? _self.get() : _enemy.get();
    if (!team) return nullptr;
    auto it = team->activeSkills.find(skillId);
    return it == team->activeSkills.end() ? nullptr : it->second;
}

namespace {
// Searches the hero's full skill map, so the getPassiveSkill overloads built on it also find an
// active skill by its id.
cardHeroskill* skillOf(_CARD_BATTLE_HERO_INFO* hero, const std::string& skillId) {
    if (!hero) return nullptr;
    auto it = hero->skills.find(skillId);
    return it == hero->skills.end() ? nullptr : &it->second;
}
} // namespace

cardHeroskill* Card_BattleUserManager::getPassiveSkill(const _CARD_BATTLE_PLAY_INFO* team, int position,
                                                       const std::string& skillId) const {
    return skillOf(getHeroInfo(team, position), skillId);
}

cardHeroskill* Card_BattleUserManager::getPassiveSkill(const _CARD_BATTLE_PLAY_INFO* team,
                                                       const std::string& heroId,
                                                       const std::string& skillId) const {
    return skillOf(getHeroInfo(team, heroId), skillId);
}

// Unlike getInstance this never creates a manager, so a hook scope that closes after releaseInfo
// finds null and leaves things alone.
Card_BattleUserManager* Card_BattleUserManager::existing() {
    return instance().get();
}
