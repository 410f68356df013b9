// Seeded automatic battles between random teams drawn from the starter heroes, on the starter rule files:
// every battle ends, every skill and buff takes part, and one seed always gives one battle.
#include "CardTestWorld.h"

#include "cardbattle/buffs/CardBuff.h"
#include "cardbattle/control/CardDuelState.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/rules/CardHeroSkillCfg.h"
#include "cardbattle/rules/CardSkillDefManager.h"
#include "cardbattle/skills/CardSkill.h"

#include <cscommon/battle/Random.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <tinyxml2.h>

using namespace cardtest;

namespace {

// Gives the ids in file order. battle() picks heroes by index, so reordering the file changes what
// a seed produces. The list is empty when the file cannot be loaded, which SetUp() checks.
std::vector<std::string> starterHeroes() {
    std::vector<std::string> ids;
    tinyxml2::XMLDocument doc;
    if (!cardbattle::loadXmlContent("hero/cardHeroSkillInfo.xml", doc)) return ids;
    for (auto* hero = doc.RootElement()->FirstChildElement(); hero; hero = hero->NextSiblingElement())
        ids.emplace_back(hero->Attribute("id"));
    return ids;
}

// What two runs of one seed are compared by. A kind of 0 means the battle was not built or did not
// end; 1, 2 and 3 are won, lost and tied. The defaulted comparison covers each field, so a new
// field joins the check by itself.
struct Outcome {
    int kind = 0;
    int rounds = 0;
    long long bloodLeft = 0;
    bool operator==(const Outcome&) const = default;
};

// Ids noticed during battles. One object can be passed to many battles and gathers over all of
// them.
struct Seen {
    std::set<std::string> skills;
    std::set<std::string> buffs;
};

const char* const kDuelSkills[] = {"cjn_dt_gong", "cjn_dt_fang", "cjn_dt_bao", "cjn_dt_xue"};

// Plays one battle decided by its seed. Teams, values, tokens and the duel result are drawn from
// the same random sequence, so adding, removing or moving a draw changes everything after it for
// each seed. Seeding comes before the world is made, so no draw can come from an earlier sequence.
Outcome battle(std::uint64_t seed, const std::vector<std::string>& heroes, Seen& seen) {
    cscommon::seedRandom(seed);
    World world;
    for (int team : {1001, 4001}) {
        const int count = cscommon::RANDOM(1, 6);
        // Places are drawn without being put back: a pick of 2 from the full list takes place 3
        // and leaves 1, 2, 4, 5 and 6. At most six heroes are drawn, so the list cannot run out.
        std::vector<int> slots = {1, 2, 3, 4, 5, 6};
        for (int n = 0; n < count; ++n) {
            const int pick = cscommon::RANDOM(0, static_cast<int>(slots.size()) - 1);
            HeroSpec wanted;
            wanted.team = team;
            wanted.position = slots[pick];
            slots.erase(slots.begin() + pick);
            wanted.heroId = heroes[cscommon::RANDOM(0, static_cast<int>(heroes.size()) - 1)];
            wanted.attack = static_cast<float>(cscommon::RANDOM(200, 500));
            wanted.defence = static_cast<float>(cscommon::RANDOM(50, 200));
            wanted.blood = static_cast<float>(cscommon::RANDOM(1500, 4000));
            wanted.speed = static_cast<float>(cscommon::RANDOM(60, 160));
            wanted.crit = static_cast<float>(cscommon::RANDOM(0, 30));
            wanted.parry = static_cast<float>(cscommon::RANDOM(0, 20));
            wanted.dodge = static_cast<float>(cscommon::RANDOM(0, 15));
            wanted.units = cscommon::RANDOM(1, 7);
            wanted.star = cscommon::RANDOM(1, 5);
            world.add(wanted);
        }
    }
    world.scene.startTokens = static_cast<float>(cscommon::RANDOM(0, 6));
    // A world that cannot be built returns the default outcome, whose kind of 0 fails the callers'
    // checks.
    if (!world.build()) return {};
    auto* bus = CardBattleNotification::getInstance();
    // The address of seen serves as the listener's key, by which the handlers are removed at the
    // end. They are registered before the duel skill is given, so its notices count as well.
    bus->registeEvent(CardBattleEventType::Skill, &seen, [&seen](void*, void*, void* info) {
        seen.skills.insert(static_cast<CardSkillDamageInfo*>(info)->skillId);
    });
    bus->registeEvent(CardBattleEventType::BuffShow, &seen, [&seen](void*, void*, void* info) {
        auto* shown = static_cast<CardBuffDamageInfo*>(info);
        // A buff has taken part once it was got or triggered; other kinds of notice do not count.
        if (shown->kind == CardBuffDamageInfo::kGot || shown->kind == CardBuffDamageInfo::kTriggered)
            seen.buffs.insert(shown->buffId);
    });
    if (std::getenv("KV_CARD_TRACE")) {
        // The trace uses the address of heroes as its key, which keeps it apart from the handlers
        // registered under seen.
        for (int id = 0; id <= 18; ++id)
            bus->registeEvent(static_cast<CardBattleEventType>(id), &heroes, [id](void* a, void* b, void* c) {
                // The uid comes from the first of the two arguments that is set, or is -1 when
                // neither is.
                int uid = a ? *static_cast<int*>(a) : b ? *static_cast<int*>(b) : -1;
                std::string extra;
                // The number decides which type the payload is cast to, so these checks must
                // change together with the values of CardBattleEventType.
                if (id == 12)
                    extra = static_cast<CardSkillDamageInfo*>(c)->skillId + " k" +
                            std::to_string(static_cast<CardSkillDamageInfo*>(c)->kind) + " #" +
                            std::to_string(static_cast<CardSkillDamageInfo*>(c)->skillIndex);
                if (id == 0)
                    extra = "kind" + std::to_string(static_cast<CardAttackInfo*>(c)->kind) + " ph" +
                            std::to_string(static_cast<CardAttackInfo*>(c)->phase) + " #" +
                            std::to_string(static_cast<CardAttackInfo*>(c)->skillIndex) + " hits" +
                            std::to_string(static_cast<CardAttackInfo*>(c)->hits.size());
                if (id == 13)
                    extra = static_cast<CardBuffDamageInfo*>(c)->buffId + " k" +
                            std::to_string(static_cast<CardBuffDamageInfo*>(c)->kind);
                std::fprintf(stderr, "ev%d %d %s\n", id, uid, extra.c_str());
            });
    }
    // A duel's result lands on one hero, as after a duel fought from this battle.
    CardDuelState::buffStackTimes() =
        cscommon::RANDOM(1, 3) == 1 ? cscommon::RANDOM(-6, -2) : cscommon::RANDOM(5, 10);
    // The stack count was set just above for this battle, so no value carries over from the one
    // before: one time in three it is -6 to -2, otherwise 5 to 10. When no hero is found, the duel
    // skill is left out.
    if (auto* hero = world.hero(cscommon::RANDOM(1, 2) == 1 ? 1001 : 4001, 1))
        hero->onSkill(kDuelSkills[cscommon::RANDOM(0, 3)], 0, 0);
    Outcome outcome;
    outcome.kind = world.run();
    outcome.rounds = world.rounds;
    // Sums what is left on both sides. Each value is cut to a whole number, so equal battles
    // compare exactly, without a tolerance.
    for (auto* hero : Card_BattleUserManager::getInstance()->allHeroes())
        outcome.bloodLeft += static_cast<long long>(hero->hp());
    // The handlers refer to objects of the caller, and the next battle may register under the same
    // keys, so both sets are removed before returning.
    bus->unregisteAll(&seen);
    bus->unregisteAll(&heroes);
    return outcome;
}

// The baked assets beside the test program, when the environment does not name them.
void findAssets() {
    // A folder already named in the environment wins, but an empty value counts as not set.
    if (const char* set = std::getenv("KV_ASSET_DIR"); set && *set) return;
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // Goes up two levels from the program: /build/bin/soak gives /build/assets. When the link
    // cannot be read, the variable stays as it was.
    if (!error) setenv("KV_ASSET_DIR", (exe.parent_path().parent_path() / "assets").c_str(), 1);
}

class CardSoak : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the loads below, which read from the asset folder.
        findAssets();
        ASSERT_TRUE(
            Card_SkillDefManager::getInstance()->initSkillConfigs("skillCard/", "skillCard/CardBuff/"));
        ASSERT_TRUE(CardHeroSkillCfg::getInstance()->initWithXMLFile("hero/cardHeroSkillInfo.xml"));
        heroes = starterHeroes();
        // battle() draws an index up to size() - 1, so an empty list would leave it no valid
        // range.
        ASSERT_FALSE(heroes.empty());
    }
    std::vector<std::string> heroes;
};

} // namespace

TEST_F(CardSoak, EveryStarterDefinitionLoads) {
    auto* defs = Card_SkillDefManager::getInstance();
    // Each skill the factory can make needs a definition in the rule files, and the failing id is
    // printed.
    for (const auto& id : CardSkillFactoryIds())
        EXPECT_NE(defs->getCardSkillDef(id), nullptr) << id;
}

TEST_F(CardSoak, SeededBattlesEndAndEveryRuleTakesPart) {
    const char* wanted = std::getenv("KV_CARD_SOAK");
    // The variable sets the number of battles, 150 without it. Text that is not a number reads as
    // 0 and is raised to 1.
    const int battles = wanted ? std::max(1, std::atoi(wanted)) : 150;
    // Shared by all the battles, since the checks after the loop ask whether each id turned up at
    // least once in the whole run. A small number of battles may not reach them all.
    Seen seen;
    std::map<int, int> ends;
    for (int seed = 1; seed <= battles; ++seed) {
        const Outcome outcome = battle(static_cast<std::uint64_t>(seed), heroes, seen);
        ASSERT_NE(outcome.kind, 0) << "battle " << seed << " did not end";
        ++ends[outcome.kind];
    }
    for (const auto& id : CardSkillFactoryIds())
        EXPECT_TRUE(seen.skills.count(id)) << id << " never used";
    for (const auto& id : CardBuffFactoryIds())
        EXPECT_TRUE(seen.buffs.count(id)) << id << " never got or triggered";
    std::printf("card soak: %d battles, %d won, %d lost, %d tied\n", battles, ends[1], ends[2], ends[3]);
}

TEST_F(CardSoak, OneSeedOneBattle) {
    Seen seen;
    // Each call seeds again, so the order in which the two sides are evaluated does not matter. A
    // difference means that something besides the seed influences a battle, such as state left by
    // the one before.
    for (std::uint64_t seed : {7u, 42u, 1234u})
        EXPECT_EQ(battle(seed, heroes, seen), battle(seed, heroes, seen)) << seed;
}

TEST_F(CardSoak, OneTracedBattle) {
    // The variable has two uses: its value is the seed here, and its presence turns on the trace
    // inside battle(), also for other tests in the same run.
    const char* seed = std::getenv("KV_CARD_TRACE");
    if (!seed) GTEST_SKIP();
    Seen seen;
    EXPECT_NE(battle(static_cast<std::uint64_t>(std::atoi(seed)), heroes, seen).kind, 0);
}
