// A duel's outcome carried back into the card battle: blood, the winner's bonus, the interrupted round.
#include "CardRuleKit.h"

#include "cardbattle/control/CardDuelReturn.h"
#include "cardbattle/control/CardDuelState.h"
#include "cardbattle/core/CardBattleNotification.h"

#include <cscommon/battle/Random.h>
#include <gtest/gtest.h>

using namespace cardtest;

namespace {
// One hero on each side with 2000 blood, enough to tell a wound from a death in the sums below.
struct DuelField : World {
    DuelField() {
        add({.team = 1001, .position = 1, .heroId = "a", .blood = 2000});
        add({.team = 4001, .position = 1, .heroId = "x", .blood = 2000});
        build();
    }
};
} // namespace

TEST(CardDuel, BloodOfBothHeroesIsCarriedBackAndShown) {
    DuelField f;
    auto* a = f.hero(1001, 1);
    auto* x = f.hero(4001, 1);
    std::vector<int> shown;
    // Each hero listens under its own uid, so a change reported for the wrong hero would not be
    // heard.
    for (auto* hero : {a, x})
        CardBattleNotification::getInstance()->registe(
            CardBattleNotificationType::Blood, hero, hero->uid,
            [&](void* change) { shown.push_back(static_cast<CardBloodChange*>(change)->amount); });
    // The changes are losses given as positive numbers. The first hero keeps 2000 - 300 = 1700.
    // The second loses more than it has and dies, yet the amount shown is the full 2500, not the
    // 2000 it had.
    CardDuelReturn::applyBlood(
        {.selfUid = a->uid, .enemyUid = x->uid, .selfBloodChange = 300, .enemyBloodChange = 2500});
    EXPECT_FLOAT_EQ(a->hp(), 1700);
    EXPECT_TRUE(x->dead);
    EXPECT_EQ(shown, (std::vector<int>{300, 2500}));
}

TEST(CardDuel, TheWinnerTakesTheBonusAndALeftDuelNone) {
    // 1 means the player's hero won, -1 the enemy's, and 0 that the duel was left without a
    // winner, which grants nothing.
    for (int tip : {1, -1, 0}) {
        DuelField f;
        auto* a = f.hero(1001, 1);
        auto* x = f.hero(4001, 1);
        const CardDuelReturn::Bonus bonus =
            CardDuelReturn::grantBonus({.selfUid = a->uid, .enemyUid = x->uid, .winTip = tip});
        if (tip == 0) {
            EXPECT_EQ(bonus.roll, 0);
            continue;
        }
        EXPECT_GE(bonus.roll, 1);
        EXPECT_LE(bonus.roll, 4);
        EXPECT_EQ(bonus.ownHero, tip == 1); // only the player's own winner is celebrated
        // The stacks are also kept in the duel state, and the two must agree.
        EXPECT_EQ(CardDuelState::buffStackTimes(), bonus.stacks);
        EXPECT_GE(bonus.stacks, 5);
        EXPECT_LE(bonus.stacks, 10);
    }
}

TEST(CardDuel, TheInterruptedRoundGoesOn) {
    // inDuel and the return point together decide how the round goes on. A duel out of an action
    // ends that action; one at the end of a round hands over to the time bar.
    struct Case {
        bool inDuel;
        int returnPoint;
        CardBattleEventType expect;
    } cases[] = {{true, 0, CardBattleEventType::ActionOver},
                 {false, Card_HeroControlMgr::kDuelAtRoundEnd, CardBattleEventType::RoundEndToTimeBar}};
    for (const auto& c : cases) {
        DuelField f;
        auto* control = Card_HeroControlMgr::getInstance();
        control->inDuel = c.inDuel;
        control->duelReturnPoint = c.returnPoint;
        bool heard = false;
        CardBattleNotification::getInstance()->registeEvent(c.expect, &heard,
                                                            [&](void*, void*, void*) { heard = true; });
        CardDuelReturn::resume();
        EXPECT_TRUE(heard);
        EXPECT_FALSE(control->inDuel);
    }
    DuelField f;
    auto* control = Card_HeroControlMgr::getInstance();
    control->setInputLocked(true);
    // This return point raises no event the test waits for; what shows that the round goes on is
    // the lifted input lock.
    control->duelReturnPoint = Card_HeroControlMgr::kDuelAtControlBegin;
    CardDuelReturn::resume();
    EXPECT_FALSE(control->inputLocked()); // the player's control goes on
}

TEST(CardDuel, ARefusedDuelShakesTheEnemy) {
    RuleKit kit;
    // The penalty works through these passive skills, so they have to be loaded before any duel is
    // refused.
    for (const char* id : {"cjn_dt_gong", "cjn_dt_fang", "cjn_dt_bao", "cjn_dt_xue"})
        kit.skill(id, "passive", R"(<Target type="friends" aim="self"/>)");
    ASSERT_TRUE(kit.load());
    int bloodRolls = 0;
    // The kind of penalty is rolled, so several seeds are tried to meet the one that costs blood.
    for (int seed = 1; seed <= 16; ++seed) {
        cscommon::seedRandom(static_cast<std::uint64_t>(seed));
        DuelField f;
        auto* a = f.hero(1001, 1);
        auto* x = f.hero(4001, 1);
        const CardDuelReturn::Penalty penalty = CardDuelReturn::penalise(x->uid);
        EXPECT_GE(penalty.stacks, -6);
        EXPECT_LE(penalty.stacks, -2);
        EXPECT_FLOAT_EQ(a->hp(), 2000); // the challenger keeps its blood
        // Roll 4 is the one that takes blood, and the negative stacks are its percentage: -4 costs
        // 2000 * 4 / 100 = 80. Other rolls have no blood loss to check.
        if (penalty.roll != 4) continue;
        ++bloodRolls;
        EXPECT_FLOAT_EQ(2000 - x->hp(), 2000 * -penalty.stacks / 100.0f);
    }
    // Without this the test would pass even if no seed had rolled the blood penalty.
    EXPECT_GT(bloodRolls, 0);
    DuelField f;
    EXPECT_EQ(CardDuelReturn::penalise(4999).roll, 0); // a hero that is gone takes nothing
}
