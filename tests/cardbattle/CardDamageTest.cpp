// Worked examples of the battle's arithmetic: damage, dodge, parry, target choice and general tokens.
#include "CardTestWorld.h"

#include "cardbattle/control/CardDamage.h"
#include "cardbattle/control/CardTokenPool.h"
#include "cardbattle/core/CardBattleNotification.h"

#include <cscommon/battle/Random.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace cardtest;

namespace {
// One attacker against one target. The specs are taken by value so that their teams can be
// overwritten, and their position must be slot 1, where a() and t() look.
struct Duel : World {
    Duel(HeroSpec attacker, HeroSpec target) {
        attacker.team = 1001;
        target.team = 4001;
        add(attacker);
        add(target);
        build();
    }
    _CARD_BATTLE_HERO_INFO* a() { return hero(1001, 1); }
    _CARD_BATTLE_HERO_INFO* t() { return hero(4001, 1); }
    // One normal hit of the attacker on the target, rolled and applied.
    BeAttackedHeroInfo hit() {
        CardAttackInfo record;
        record.attacker = a();
        record.kind = kAttackNormal;
        // Fills record.hits with an entry for the target; no blood is taken until the entry is
        // disposed below.
        CardHeroAttackMgr::addDamage(record, t());
        // A copy, so what disposing changes in it, such as damage cut to the blood left, reaches
        // the caller but not the record.
        auto applied = record.hits.begin()->second;
        CardDamageDisposeInfo info;
        info.isAttack = true;
        Card_DamageDispose::getInstance()->DisposeDamageOnlyOneHero(applied, info);
        return applied;
    }
};
} // namespace

TEST(CardDamage, NormalHitFormula) {
    // low and high are both inclusive. The base is attack minus defence, so 300 against 100 gives
    // 200 and a range of 180 to 220, and a critical hit gives 270 to 330. 100 against 120 would be
    // negative and is raised to 1.
    struct Case {
        float attack, defence, crit;
        int low, high;
    } cases[] = {
        {100, 120, 0, 1, 1},       // attack below defence still hurts by one
        {300, 100, 0, 180, 220},   // 200 with a spread of 0.9 to 1.1
        {300, 100, 100, 270, 330}, // critical: 1.5 times
        {1000, 0, 0, 900, 1100},
    };
    for (const auto& c : cases)
        for (int seed = 1; seed <= 20; ++seed) {
            // Seeded before the duel is built, so that a failing roll comes back on the next run.
            cscommon::seedRandom(static_cast<std::uint64_t>(seed));
            // The blood is far above the largest hit, since damage is cut to the blood left and a
            // small pool would hide a hit that is too strong.
            Duel duel({.attack = c.attack, .crit = c.crit}, {.defence = c.defence, .blood = 100000});
            const auto applied = duel.hit();
            ASSERT_EQ(applied.damages.size(), 1u);
            EXPECT_GE(applied.damages[0].damage, c.low) << c.attack << "/" << c.defence;
            EXPECT_LE(applied.damages[0].damage, c.high) << c.attack << "/" << c.defence;
            EXPECT_EQ(applied.damages[0].crit, c.crit >= 100);
        }
}

TEST(CardDamage, DodgeParryAndSeveralEntries) {
    {
        // With a dodge of 100 the dodge is certain, so this block needs no seed.
        Duel duel({.attack = 300}, {.defence = 100, .blood = 5000, .dodge = 100});
        // One blow now carries three damage entries, each with its own flags.
        duel.t()->setAttribute(kAttrAttackDamageTimes, 3, true);
        const auto applied = duel.hit();
        ASSERT_EQ(applied.damages.size(), 3u);
        EXPECT_TRUE(applied.damages[0].dodge);
        EXPECT_EQ(applied.damages[0].damage, 0);
        EXPECT_GT(applied.damages[1].damage, 0); // a dodge cancels only the first entry
        EXPECT_GT(applied.damages[2].damage, 0);
    }
    for (int seed = 1; seed <= 20; ++seed) {
        cscommon::seedRandom(static_cast<std::uint64_t>(seed));
        Duel duel({.attack = 1100}, {.defence = 100, .blood = 5000, .parry = 100});
        const auto applied = duel.hit();
        EXPECT_TRUE(applied.damages[0].parry);
        // 1100 against 100 is a base of 1000, spread to 900 to 1100. A parry leaves 30 to 70
        // percent of it, so the result lies between 270 and 770; the 1 taken off allows for
        // rounding down.
        EXPECT_GE(applied.damages[0].damage, 900 * 30 / 100 - 1);
        EXPECT_LE(applied.damages[0].damage, 1100 * 70 / 100);
    }
}

TEST(CardDamage, AKillingBlowTakesOnlyTheBloodLeftAndKillsOnce) {
    Duel duel({.attack = 5000}, {.defence = 0, .blood = 120});
    int deaths = 0;
    CardBattleNotification::getInstance()->registeEvent(CardBattleEventType::DieBegin, &deaths,
                                                        [&](void*, void*, void*) { ++deaths; });
    // Even the weakest roll, 4500, is far above the 120 blood, and the entry reports what was
    // really taken.
    EXPECT_EQ(duel.hit().damages[0].damage, 120);
    EXPECT_EQ(duel.t()->hp(), 0);
    EXPECT_TRUE(duel.t()->dead);
    // Hitting a dead hero again must not raise DieBegin a second time or push aliveCount below
    // zero.
    duel.hit();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(duel.t()->getPlayer()->aliveCount, 0);
}

TEST(CardDamage, HealsStopAtTheMaximum) {
    Duel duel({}, {.blood = 1000});
    // Lowers the current blood to 900 and leaves the maximum at 1000, which gives the heal room
    // for 100.
    duel.t()->setAttribute(kAttrBlood, 900);
    // A heal is a negative damage entry. 500 is offered, 100 fits, and ChangedHeroHp writes the
    // -100 back into this same record.
    BeAttackedHeroInfo heal{duel.a(), duel.t(), {{-500, false, false, false}}};
    CardDamageDisposeInfo info;
    Card_DamageDispose::getInstance()->ChangedHeroHp(heal, info);
    EXPECT_EQ(duel.t()->hp(), 1000);
    EXPECT_EQ(heal.damages[0].damage, -100); // the heal shown is the blood gained
}

TEST(CardTargets, NormalAttackAndAims) {
    // Slots 1 to 3 are the front row and 4 to 6 the back row, with slot n in front of slot n + 3.
    // A standard aim from 4 therefore finds 1, and from 5 finds 2. The normal attack from 2, with
    // no front row left, takes 5 in its own column.
    struct Case {
        int attackerSlot;
        std::vector<int> enemies; // living enemy slots
        std::vector<int> dead;
        CardTargetAim aim;       // kAimNone: the normal attack's own order
        std::vector<int> expect; // positions
    } cases[] = {
        {5, {3}, {1, 2}, kAimNone, {3}},
        {2, {4, 5}, {}, kAimNone, {5}},
        {4, {1, 2, 3, 4, 5, 6}, {}, kAimStandard, {1}},
        {5, {1, 2, 3, 4, 5, 6}, {}, kAimStandard, {2}},
        {1, {4, 6}, {1, 2}, kAimFront, {4, 6}},    // no living front row: the others
        {2, {1, 3, 4, 6}, {5}, kAimFaceBack, {1}}, // 5 dead: 2, then 1
        {1, {1, 2}, {}, kAimAllDie, {}},
        {1, {2, 5}, {4}, kAimAllDie, {4}},
        {3, {1, 2, 3}, {}, kAimSelf, {}}, // self names the actor, checked below
    };
    for (const auto& c : cases) {
        World world;
        world.add({.team = 1001, .position = c.attackerSlot, .heroId = "a"});
        for (int slot : c.enemies)
            world.add({.team = 4001, .position = slot, .heroId = fmt::format("e{}", slot)});
        // A hero built with no blood counts as dead from the start but still holds its slot, which
        // kAimAllDie relies on.
        for (int slot : c.dead)
            world.add({.team = 4001, .position = slot, .heroId = fmt::format("d{}", slot), .blood = 0});
        ASSERT_TRUE(world.build());
        auto* attacker = world.hero(1001, c.attackerSlot);
        std::vector<int> got;
        // The normal attack has its own path through the attack builder, which needs just the
        // attacker and returns positions.
        if (c.aim == kAimNone) {
            CardAttackInfo probe;
            probe.attacker = attacker;
            got = Card_HeroControlMgr::getInstance()->attackBuilder().getAttackPostion(probe);
        } else if (c.aim == kAimSelf) {
            // The enemy side is asked for, yet the self aim answers with the actor. The expected
            // list holds enemy positions, so this case is checked here and skips the comparison
            // below.
            auto picked = Card_SkillDefManager::getInstance()->getTargetHerosByType(
                kTargetEnemy, kAimSelf, {attacker->uid, attacker->position});
            EXPECT_EQ(picked, (std::map<int, int>{{attacker->uid, attacker->position}}));
            continue;
        } else {
            // The result maps uid to position, so the positions come out in uid order, which
            // follows the order the heroes were added in.
            for (const auto& [uid, position] : Card_SkillDefManager::getInstance()->getTargetHerosByType(
                     kTargetEnemy, c.aim, {attacker->uid, attacker->position}))
                got.push_back(position);
        }
        EXPECT_EQ(got, c.expect) << "aim " << c.aim << " from " << c.attackerSlot;
    }
}

TEST(CardTargets, BloodAndAttributeRankingsBreakTiesByPosition) {
    World world;
    world.add({.team = 1001, .position = 1, .heroId = "a"});
    world.add({.team = 4001, .position = 2, .heroId = "x", .blood = 500});
    world.add({.team = 4001, .position = 3, .heroId = "y", .blood = 500});
    world.add({.team = 4001, .position = 4, .heroId = "z", .blood = 500});
    world.add({.team = 4001, .position = 6, .heroId = "w", .blood = 700});
    ASSERT_TRUE(world.build());
    auto* defs = Card_SkillDefManager::getInstance();
    auto* a = world.hero(1001, 1);
    // Returns the position of the first hero picked, or 0 for none, which no slot uses.
    auto pick = [&](CardTargetAim aim) {
        auto out = defs->getTargetHerosByType(kTargetEnemy, aim, {a->uid, a->position});
        return out.empty() ? 0 : out.begin()->second;
    };
    // Slots 2, 3 and 4 are level at 500 blood, and the lowest position wins.
    EXPECT_EQ(pick(kAimBloodCurLowest), 2);
    // Slot 4 has the same blood as slot 2, so it takes no part; the back row's next value is slot 6.
    EXPECT_EQ(pick(kAimBloodLowestBack), 6);
    world.hero(4001, 3)->stats.atn.max = 0;
    world.hero(4001, 3)->initHeroBaseData();
    // Even 9000 here must not bring slot 3 into the ranking, because its physical attack was taken
    // away above.
    world.hero(4001, 3)->setAttribute(kAttrFaGong, 9000, true);
    EXPECT_NE(pick(static_cast<CardTargetAim>(1000)), 3); // no physical attack: not ranked for it
}

TEST(CardTokens, EncodedChanges) {
    // The value passed to updateEnergy encodes the change. From 100 up it grants value minus 100
    // tokens, so 102 gives two. A small positive value adds points, and a negative one takes
    // tokens away but not below zero: 2 with -3 ends at 0.
    struct Case {
        int tokens, points, value;
        int expectTokens, expectPoints;
    } cases[] = {
        {0, 0, 102, 2, 0},                      // a scene starting with two tokens
        {0, 0, 100, 0, 0},                      // a grant of nothing changes nothing
        {0, 4, 1, 3, 0},                        // five points make three tokens
        {9, 0, 103, 10, 0},                     // capped at ten
        {10, 0, 102, 10, 0}, {10, 0, 1, 10, 1}, // points still gather at ten tokens
        {2, 0, -3, 0, 0},    {5, 0, -2, 3, 0},
    };
    for (const auto& c : cases) {
        World world;
        world.add({});
        // Set before the build, so that no starting tokens are added to those of the case.
        world.scene.startTokens = 0;
        ASSERT_TRUE(world.build());
        auto* pool = Card_HeroControlMgr::getInstance()->getTokenPool();
        pool->updateGeneralTokenNum(c.tokens);
        // Points are added one at a time and stay below five, since the fifth would turn them into
        // tokens before the step under test.
        for (int n = 0; n < c.points; ++n)
            pool->updateEnergy(1);
        pool->updateEnergy(c.value);
        EXPECT_EQ(pool->getGeneralToken(), c.expectTokens) << c.value;
        EXPECT_EQ(pool->energyPoints(), c.expectPoints) << c.value;
        // The team keeps its own copy of the count, as a float, and it has to follow the pool.
        EXPECT_EQ(Card_BattleUserManager::getInstance()->selfTeam()->generalTokens,
                  static_cast<float>(c.expectTokens));
    }
}
