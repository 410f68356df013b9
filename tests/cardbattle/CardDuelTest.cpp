// A duel's outcome carried back into the card battle: blood, the winner's bonus, the interrupted round.
#include "CardRuleKit.h"

#include "cardbattle/control/CardDuelReturn.h"
#include "cardbattle/control/CardDuelState.h"
#include "cardbattle/core/CardBattleNotification.h"

#include <cscommon/battle/Random.h>
#include <gtest/gtest.h>

using namespace cardtest;

namespace {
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
    for (auto* hero : {a, x})
        CardBattleNotification::getInstance()->registe(
            CardBattleNotificationType::Blood, hero, hero->uid,
            [&](void* change) { shown.push_back(static_cast<CardBloodChange*>(change)->amount); });
    CardDuelReturn::applyBlood(
        {.selfUid = a->uid, .enemyUid = x->uid, .selfBloodChange = 300, .enemyBloodChange = 2500});
    EXPECT_FLOAT_EQ(a->hp(), 1700);
    EXPECT_TRUE(x->dead);
    EXPECT_EQ(shown, (std::vector<int>{300, 2500}));
}

TEST(CardDuel, TheWinnerTakesTheBonusAndALeftDuelNone) {
    for (int tip : {1, -1, 0}) {
        DuelField f;
        auto* a = f.hero(1001, 1);
        auto* x = f.hero(4001, 1);
        const std::string skill =
            CardDuelReturn::grantBonus({.selfUid = a->uid, .enemyUid = x->uid, .winTip = tip});
        if (tip == 0) {
            EXPECT_TRUE(skill.empty());
            continue;
        }
        EXPECT_EQ(skill.rfind("cjn_dt_", 0), 0u);
        EXPECT_GE(CardDuelState::buffStackTimes(), 5);
        EXPECT_LE(CardDuelState::buffStackTimes(), 10);
    }
}

TEST(CardDuel, TheInterruptedRoundGoesOn) {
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
    control->duelReturnPoint = Card_HeroControlMgr::kDuelAtControlBegin;
    CardDuelReturn::resume();
    EXPECT_FALSE(control->inputLocked()); // the player's control goes on
}

TEST(CardDuel, AFailedChallengeCostsTheChallengerBlood) {
    RuleKit kit;
    kit.skill("cjn_dt_xue", "passive", R"(<Target type="friends" aim="self"/>)");
    ASSERT_TRUE(kit.load());
    for (int seed = 1; seed <= 10; ++seed) {
        cscommon::seedRandom(static_cast<std::uint64_t>(seed));
        DuelField f;
        auto* a = f.hero(1001, 1);
        int over = 0;
        CardBattleNotification::getInstance()->registeEvent(CardBattleEventType::ActionOver, &over,
                                                            [&](void*, void*, void*) { ++over; });
        CardDuelReturn::failChallenge(a->uid);
        const float lost = 2000 - a->hp();
        EXPECT_GE(lost, 40);  // 2 %
        EXPECT_LE(lost, 120); // 6 %
        EXPECT_EQ(over, 1);
    }
}
