/*
 * Exercises the stage rules of PveRules against a small catalogue kept in memory, then the star
 * formulas and the seeded dice. The fixture writes XML into a fake file store, loads the catalogue
 * from it and hands the rules a roll function that returns whatever number the test has chosen.
 * Tests then edit the player state directly or go through begin, followed by win or lose, and
 * compare the returned Outcome with that state. A battle has to be begun before it can be won or
 * lost, while sweep and reset work without one.
 */
#include <gtest/gtest.h>

#include "sandbox/Account.h"
#include "sandbox/features/pve/PveAccount.h"
#include "sandbox/features/pve/PveRules.h"
#include "support/MemoryFiles.h"

using namespace sandbox::pve;

namespace {

// The fixed amounts are relied on by tests further down: tongBi 100 is the copper of a first win,
// and playerExp 10 is read back as roleExp. The drop and gift strings are pasted in as raw XML, so
// they have to be well formed.
std::string stageFile(int stamina, const char* drops, const char* firstPass) {
    return std::string("<tollgate><general liangCao=\"") + std::to_string(stamina) +
           "\" tongBi=\"100\" enemyLv=\"1\" playerExp=\"10\" wuJiangExp=\"20\"/><diaoluo>" + drops +
           "</diaoluo><firstPass>" + firstPass + "</firstPass></tollgate>";
}

// Chapter 1: a normal stage, a boss, and an elite guarded by that boss. Chapter 2 opens at 6 stars.
class PveRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.files["chapter/chapters.xml"] = R"(<chapters>
          <chapter sequence="1" title="a" bgPic="b">
            <mission sequence="1" gqType="0" challengeLimit="2"/>
            <mission sequence="2" gqType="2" challengeLimit="3"/>
            <mission sequence="3" gqType="1" challengeLimit="1"/>
          </chapter>
          <chapter sequence="2" title="a" bgPic="b"><mission sequence="1" gqType="0" challengeLimit="5"/></chapter>
        </chapters>)";
        // The second drop leaves out value and gaiLv on purpose: it must be read as one piece at
        // 100 % chance.
        files.files["chapter/c1m1.xml"] = stageFile(5, R"(<g id="cl_a" value="2" gaiLv="50"/><g id="cl_b"/>)",
                                                    R"(<g id="hs_tongYong" value="2"/>)");
        files.files["chapter/c1m2.xml"] = stageFile(8, "", "");
        files.files["chapter/c1m3.xml"] = stageFile(10, "", "");
        files.files["chapter/c2m1.xml"] = stageFile(5, "", "");
        files.files["chapter/chapterOpenCondition.xml"] =
            R"(<c><chapter index="1" starNum="0"/><chapter index="2" starNum="6"/></c>)";
        // The second price stands before the first, so a lookup by position instead of by value
        // would return 40 for the first reset. Only type 0 has prices, which leaves elites without
        // any reset.
        files.files["chapter/ResetCost.xml"] =
            R"(<r><reset type="0" freeTime="0"><cost value="2" yuanBao="40"/><cost value="1" yuanBao="20"/></reset></r>)";
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on with
        // a half-loaded catalogue.
        ASSERT_TRUE(catalogue.load(files));
    }

    // Wins the stage once with the given stars, starting from a fresh begin.
    Outcome clear(int chapter, int mission, int stars) {
        // EXPECT is used because gtest's ASSERT macros return without a value and cannot stand in
        // a function that returns an Outcome.
        EXPECT_TRUE(rules.begin(state, rich, chapter, mission).ok());
        return rules.win(state, rich, stars);
    }

    testsupport::MemoryFiles files;
    PveCatalogue catalogue;
    // Read anew at each roll, so a test can change it between two battles. A roll hits when it is
    // not above the chance: 100 misses a 50 % drop but still grants a sure one.
    int nextRoll = 100;
    // Must stay below the catalogue, because members are initialised in the order of their
    // declaration. The catalogue is still empty at this point and is filled in SetUp. The lambda
    // ignores the range it is asked for.
    PveRules rules{catalogue, [this](int, int) { return nextRoll; }};
    // Stages are keyed by chapter * 100 + mission, so stage 1-1 is 101 and the boss 1-2 is 102.
    PveState state;
    // The values are stamina, ingots and sweep tickets, in that order.
    Purse rich{100, 100, 5};
};

TEST_F(PveRulesTest, CatalogueReadsStagesCostsAndConditions) {
    const Stage* s = catalogue.stage(1, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->stamina, 5);
    EXPECT_EQ(s->fightLimit, 2);
    EXPECT_EQ(s->roleExp, 10);
    ASSERT_EQ(s->drops.size(), 2u);
    EXPECT_EQ(s->drops[1].count, 1);
    EXPECT_EQ(s->drops[1].chance, 100);
    EXPECT_EQ(catalogue.stage(1, 3)->kind, StageKind::Elite);
    // The stage after a chapter's last one is the first of the next chapter, and the very last
    // stage has no successor.
    EXPECT_EQ(catalogue.nextStage(1, 3), (std::pair{2, 1}));
    EXPECT_EQ(catalogue.nextStage(2, 1), std::nullopt);
    EXPECT_EQ(catalogue.starsToOpen(2), 6);
    // A chapter with no open condition answers 100 stars.
    EXPECT_EQ(catalogue.starsToOpen(7), 100);
    EXPECT_EQ(catalogue.resetCost(StageKind::Normal, 1), 20);
    EXPECT_EQ(catalogue.resetCost(StageKind::Normal, 2), 40);
    EXPECT_EQ(catalogue.resetCost(StageKind::Normal, 3), std::nullopt);
    EXPECT_EQ(catalogue.resetCost(StageKind::Elite, 1), std::nullopt);
}

// The replaced file lacks liangCao, playerExp and wuJiangExp, and this single bad stage must fail
// the whole load. The fixture's own catalogue was loaded earlier and is not touched.
TEST_F(PveRulesTest, CatalogueRefusesAStageFileWithoutCosts) {
    files.files["chapter/c1m2.xml"] = "<tollgate><general tongBi=\"1\" enemyLv=\"1\"/></tollgate>";
    PveCatalogue broken;
    EXPECT_FALSE(broken.load(files));
}

TEST_F(PveRulesTest, BeginRefusesWhatThePlayerCannotDo) {
    struct Case {
        const char* what;
        int chapter, mission;
        Purse purse;
        Refusal expected;
    };
    state.stages[101].fights = 2; // stage 1-1 fought out today
    // With the frontier on 1-3 the elite itself is reached, so its refusal can only come from the
    // boss's two stars, while 2-1 lies past the frontier.
    state.chapter = 1;
    state.mission = 3;
    state.stages[102].stars = 2; // the boss guarding the elite lacks a star
    const Case cases[] = {
        {"unknown stage", 1, 9, rich, Refusal::UnknownStage},
        {"no fights left", 1, 1, rich, Refusal::NoFightsLeft},
        {"too little stamina", 1, 2, {7, 0, 0}, Refusal::NoStamina},
        {"elite behind a two-star boss", 1, 3, rich, Refusal::Locked},
        {"beyond the frontier", 2, 1, rich, Refusal::Locked},
        {"enough stamina", 1, 2, {8, 0, 0}, Refusal::None},
    };
    for (const Case& c : cases) {
        // Each case starts without a battle, so the check below shows whether this very begin
        // opened one.
        state.battle.reset();
        Outcome out = rules.begin(state, c.purse, c.chapter, c.mission);
        EXPECT_EQ(out.refusal, c.expected) << c.what;
        EXPECT_EQ(state.battle.has_value(), c.expected == Refusal::None) << c.what;
    }
}

TEST_F(PveRulesTest, FirstWinPaysFirstPassGiftsAndMovesTheFrontier) {
    nextRoll = 51; // misses the 50 % drop, the sure drop still comes
    Outcome out = clear(1, 1, 2);
    ASSERT_TRUE(out.ok());
    EXPECT_TRUE(out.firstPass);
    EXPECT_FALSE(out.threeStarPass);
    EXPECT_TRUE(out.frontierMoved);
    EXPECT_EQ(out.staminaSpent, 5);
    EXPECT_EQ(out.copper, 100);
    // Goods list the stage drops first and the first-pass gifts after them: cl_a missed with 51
    // against 50, leaving cl_b and then the gift.
    ASSERT_EQ(out.goods.size(), 2u);
    EXPECT_EQ(out.goods[0].goodsId, "cl_b");
    EXPECT_EQ(out.goods[1].goodsId, "hs_tongYong");
    EXPECT_EQ((std::pair{state.chapter, state.mission}), (std::pair{1, 2}));
    EXPECT_FALSE(state.battle.has_value());

    // A roll equal to the chance counts as a hit, so cl_a now drops. There are again two goods,
    // but this time both are drops and the gift is not paid twice.
    nextRoll = 50;
    Outcome again = clear(1, 1, 3);
    EXPECT_FALSE(again.firstPass);
    EXPECT_TRUE(again.threeStarPass);
    EXPECT_FALSE(again.frontierMoved);
    ASSERT_EQ(again.goods.size(), 2u);
    EXPECT_EQ(again.goods[0].goodsId, "cl_a");
    EXPECT_EQ(state.stages[101].stars, 3);
    EXPECT_EQ(state.stages[101].fights, 2);
    EXPECT_EQ((std::pair{state.chapter, state.mission}), (std::pair{1, 2}));
}

TEST_F(PveRulesTest, AnEndIsCreditedOnceAndStarsKeepTheBest) {
    clear(1, 1, 3);
    // The first win consumed the battle, so a repeated end finds nothing to credit.
    EXPECT_EQ(rules.win(state, rich, 3).refusal, Refusal::NoBattle);
    EXPECT_EQ(rules.lose(state).refusal, Refusal::NoBattle);
    ASSERT_TRUE(rules.begin(state, rich, 1, 1).ok());
    Outcome lost = rules.lose(state);
    EXPECT_TRUE(lost.ok());
    EXPECT_FALSE(lost.won);
    EXPECT_EQ(lost.staminaSpent, 0);
    EXPECT_EQ(state.stages[101].stars, 3);
    // The lost battle costs neither stamina nor a fight: the count stays at the one from the win.
    EXPECT_EQ(state.stages[101].fights, 1);
}

TEST_F(PveRulesTest, ChaptersOpenByStarsAndTheLastStageFinishesTheRoad) {
    clear(1, 1, 1);
    clear(1, 2, 3);
    clear(1, 3, 1);
    // Winning the elite moves the frontier into chapter 2 although its stars are still missing;
    // begin checks them separately.
    EXPECT_EQ((std::pair{state.chapter, state.mission}), (std::pair{2, 1}));
    EXPECT_EQ(rules.begin(state, rich, 2, 1).refusal, Refusal::Locked); // 5 of 6 stars
    state.stages[101].fights = 0;
    // Raises the best result of 1-1 from one star to two, which makes 2 + 3 + 1 = 6 and opens
    // chapter 2.
    clear(1, 1, 2);
    Outcome last = clear(2, 1, 3);
    ASSERT_TRUE(last.ok());
    EXPECT_TRUE(last.frontierMoved);
    // There is no stage 2-2: a frontier one past the last mission means that everything has been
    // won.
    EXPECT_EQ((std::pair{state.chapter, state.mission}), (std::pair{2, 2}));
}

TEST_F(PveRulesTest, SweepNeedsThreeStarsATicketFightsAndStamina) {
    // This win uses one of the two fights of 1-1. The refused sweeps below must not use the other,
    // or the successful one would find none left.
    clear(1, 1, 2);
    EXPECT_EQ(rules.sweep(state, rich, 1, 1).refusal, Refusal::NotThreeStars);
    state.stages[101].stars = 3;
    EXPECT_EQ(rules.sweep(state, {100, 0, 0}, 1, 1).refusal, Refusal::NoSweepTicket);
    EXPECT_EQ(rules.sweep(state, {4, 0, 1}, 1, 1).refusal, Refusal::NoStamina);
    // Exactly the stage's stamina and a single ticket are enough.
    Outcome swept = rules.sweep(state, {5, 0, 1}, 1, 1);
    ASSERT_TRUE(swept.ok());
    EXPECT_EQ(swept.ticketsSpent, 1);
    EXPECT_EQ(swept.staminaSpent, 5);
    EXPECT_EQ(swept.stars, 3);
    EXPECT_FALSE(swept.firstPass);
    EXPECT_FALSE(swept.frontierMoved);
    EXPECT_EQ(rules.sweep(state, rich, 1, 1).refusal, Refusal::NoFightsLeft);
}

TEST_F(PveRulesTest, ResetsArePricedInOrderUntilTheyRunOut) {
    state.stages[101].fights = 2;
    EXPECT_EQ(rules.reset(state, {0, 19, 0}, 1, 1).refusal, Refusal::NoIngots);
    Outcome first = rules.reset(state, {0, 100, 0}, 1, 1);
    EXPECT_EQ(first.ingotsSpent, 20);
    EXPECT_EQ(state.stages[101].fights, 0);
    // The fights are already back at 0 here, so a reset is sold even when the stage is not fought
    // out. Each one bought moves on to the next price.
    EXPECT_EQ(rules.reset(state, {0, 100, 0}, 1, 1).ingotsSpent, 40);
    EXPECT_EQ(rules.reset(state, {0, 100, 0}, 1, 1).refusal, Refusal::NoResetLeft);
    // A new day clears the count of resets, and the price starts again at 20.
    rules.startDay(state, 1);
    EXPECT_EQ(state.stages[101].resets, 0);
    EXPECT_EQ(rules.reset(state, {0, 100, 0}, 1, 1).ingotsSpent, 20);
}

TEST(PveStars, LossesAndBloodGiveStars) {
    // Two or more losses still leave one star, and a negative count is treated as no loss.
    const std::pair<int, int> losses[] = {{0, 3}, {1, 2}, {2, 1}, {5, 1}, {-1, 3}};
    for (auto [dead, stars] : losses)
        EXPECT_EQ(PveRules::starsForLosses(dead), stars) << dead;
    // 0.7f is slightly less than the double 0.7, so a limit compared as a double would turn this
    // case into two stars.
    EXPECT_EQ(PveRules::starsForBloodLeft(0.7f), 3);
    EXPECT_EQ(PveRules::starsForBloodLeft(0.69f), 2);
    EXPECT_EQ(PveRules::starsForBloodLeft(0.1f), 1);
}

} // namespace

// An account file with a seed rolls the same dice every time it is played; without one the shared dice
// roll, and a seed of another account does not disturb the first's sequence.
TEST(PveDice, ASeededAccountRepeatsItsRolls) {
    auto rolls = [](sandbox::Account& account) {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i)
            out.push_back(rollFor(account, 1, 100));
        return out;
    };
    sandbox::Account first, again, other;
    first.setInt("pve", "seed", 7);
    again.setInt("pve", "seed", 7);
    other.setInt("pve", "seed", 8);
    const std::vector<int> seven = rolls(first);
    // Takes one roll of the other account between the two runs of seed 7; dice shared between
    // accounts would shift the second run.
    rollFor(other, 1, 100);
    EXPECT_EQ(rolls(again), seven);
    EXPECT_NE(rolls(other), seven);
    // The number of rolls is kept in the account next to the seed, and only for seeded accounts:
    // the unseeded one below stays at 0.
    EXPECT_EQ(first.getInt("pve", "rolls"), 8);
    sandbox::Account unseeded;
    for (int r : rolls(unseeded)) {
        EXPECT_GE(r, 1);
        EXPECT_LE(r, 100);
    }
    EXPECT_EQ(unseeded.getInt("pve", "rolls"), 0);
}
