// The card battle scene's own choices on the starter content: manual play for a player who never chose,
// the war drum's chance and its one challenger in the duel lesson, the duels' announcement of the sixth
// stage and the first victory's word before the result goes out.
#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/control/CardBattleGuide.h"
#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/duel/CardBattleFight.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cardbattle/view/CardBattle.h"
#include "cardbattle/view/CardBattleContent.h"
#include "cardbattle/view/CardBattleControl.h"
#include "cardbattle/view/CardHeroTimeBar.h"
#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "core/WritablePath.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "features/home/GuidesMgr.h"
#include "support/CardContent.h"
#include "support/SceneCamera.h"
#include "support/StarterTables.h"

#include <cscommon/battle/Random.h>
#include <cscommon/table/AssetFolders.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The saved choice of play: 1 is by hand and 2 is automatic, as the first test's table shows.
constexpr const char* kModelKey = "cardBattleOperationModel";
constexpr int kFramesPerSecond = 40;

// Builds one fighter with flat stats: attack fills both attack stats, and rigidity goes into
// bodynum, the value the drum tests vary.
std::unique_ptr<CardBattlePlayerDef> hero(int team, int position, const std::string& id, float rigidity,
                                          float attack = 300, float blood = 2000) {
    auto def = std::make_unique<CardBattlePlayerDef>();
    def->team = team;
    def->position = position;
    def->name = id;
    def->hero.heroId = id;
    def->hero.base.grade = 2;
    auto fixed = [](float v) { return cardbattle::CardStat{v, v, 0}; };
    auto& s = def->hero.stats;
    s.atn = s.apn = fixed(attack);
    s.addef = s.apdef = fixed(60);
    s.xue = fixed(blood);
    // The player's hero in position 1 is the faster one, 120 against 90 for everyone else here.
    s.speed = fixed(position == 1 && team == 1001 ? 120 : 90);
    s.bodynum = fixed(rigidity);
    return def;
}

class DuelFlow : public ::testing::Test {
protected:
    // The tables load once for the whole suite, while the card content, the save folder and the
    // guide state are set up again for each test.
    static void SetUpTestSuite() { startertables::load(); }
    static void TearDownTestSuite() { startertables::unload(); }
    void SetUp() override {
        cardtest::loadCardContent();
        // A fixed seed makes the random draws repeat from run to run, so the drum counts below are
        // stable.
        cscommon::seedRandom(5);
        // The process id keeps test processes running side by side out of each other's saves.
        dataFolder = std::filesystem::temp_directory_path() / ("kv-duel-" + std::to_string(getpid()));
        std::filesystem::create_directories(dataFolder);
        core::setWritablePath(dataFolder);
        // The singleton outlives a test, so it is dropped here, once the path points at the new
        // folder, and nothing read earlier is carried over.
        MyUserDefault::destroyInstance();
        NoviceGuide::_guideOver = true;
        PveBattleStatistics::getInstance()->setCurMissionIdx(3, 1);
    }
    void TearDown() override {
        // The camera and the scene go before the folder and the singletons that a battle may still
        // be using.
        camera.close();
        eng::Director::get().reset();
        MyUserDefault::destroyInstance();
        std::filesystem::remove_all(dataFolder);
        NoviceGuide::_guideOver = false;
        GuidesMgr::destroy();
        PveScoreRecord::destroy();
    }
    void frames(int n) {
        // Each frame advances the game by 1/40 s, so frames(40) plays one second.
        for (int i = 0; i < n; ++i)
            eng::Director::get().runFrame(1.0f / kFramesPerSecond);
    }
    // One of the player's heroes (uid 1001) against two enemies (4001, 4002) of the given rigidity.
    CardBattle* start(float ownRigidity, const char* enemy = "huaXiong") {
        CardBattleSceneDef def;
        def.heroes.push_back(hero(1001, 1, "guanYu", ownRigidity, 400, 2600));
        def.heroes.push_back(hero(4001, 1, enemy, 40));
        // The second enemy stands in position 2 of team 4001, and the tests address it as 4002.
        def.heroes.push_back(hero(4001, 2, "huangJinNvBingA", 40));
        def.background = "cardBg1";
        // The outcome is copied into the fixture, where a test can poll it while it runs frames.
        battle = CardBattle::createWithDef(def, nullptr, [this](const CardBattleOutcome& o) { sent = o; });
        if (!battle) return nullptr;
        eng::Director::get().runWithScene(battle);
        frames(1);
        // The caller gets a plain pointer; the fixture's battle member keeps the scene alive.
        return battle.get();
    }
    // How many of `tries` enemy attacks by `attacker` on the player's hero sound the drum.
    int drums(int attacker, int tries) {
        // Calls the challenge directly without running frames, so no blows are exchanged and the
        // heroes stay as they were. The reset after each try clears the offer, so one that sounded
        // isn't counted again in the next.
        CardBattleFight* fight = battle->getBattleFight();
        int offered = 0;
        for (int n = 0; n < tries; ++n) {
            fight->onJiaoZhen(attacker, 1001);
            if (fight->offering()) ++offered;
            fight->resetVariable();
        }
        return offered;
    }

    std::filesystem::path dataFolder;
    SceneCamera camera{"KV_DUEL_GALLERY", 360, 640};
    // A second reference beside the Director's. Tests that play several battles reset the Director
    // and then clear this, so the old scene is gone before the next one is made.
    eng::Ptr<CardBattle> battle;
    // An endType of 0 means that no result has gone out yet.
    CardBattleOutcome sent;
};

} // namespace

TEST_F(DuelFlow, APlayerWhoNeverChoseFightsByHand) {
    struct Case {
        int saved; // 0: nothing saved
        bool automatic;
        int savedAfter;
    } cases[] = {{0, false, 1}, {1, false, 1}, {2, true, 2}};
    for (const Case& c : cases) {
        // Dropping both the singleton and its folder removes the choice that the previous case
        // left behind.
        MyUserDefault::destroyInstance();
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        // For 0 the key stays unset, which is the player who never chose.
        if (c.saved) MyUserDefault::getInstance()->setIntegerForKey(kModelKey, c.saved);
        ASSERT_NE(start(40), nullptr);
        EXPECT_EQ(Card_HeroControlMgr::getInstance()->isAutoFight(), c.automatic) << c.saved;
        // The default of 0 differs from both choices, so reading 1 in the first case proves that
        // the battle itself saved it.
        EXPECT_EQ(MyUserDefault::getInstance()->getIntegerForKey(kModelKey, 0), c.savedAfter) << c.saved;
        eng::Director::get().reset();
        battle = nullptr;
    }
}

TEST_F(DuelFlow, ADuelAcceptedAsTheBattleEndsIsNotFought) {
    ASSERT_TRUE(start(1000)); // a rigidity no draw passes
    CardBattleFight* fight = battle->getBattleFight();
    fight->onJiaoZhen(4001, 1001);
    ASSERT_TRUE(fight->offering());
    ASSERT_TRUE(fight->jiaoZhenSucc()); // the duel's announcement plays
    // Plants an index of -1 as a marker: building a duel would overwrite it with the hero's own.
    PveBattleStatistics::getInstance()->setSelfBloodInfo({-1, {0, 0}});
    // Ends the battle after the duel was accepted but before its announcement has finished.
    battle->getHeroTimeBar()->model().endBattle(kCardBattleLose);
    frames(2 * kFramesPerSecond); // past the announcement's frame of entry
    // No duel was built: its heroes' blood was never handed to the field.
    EXPECT_EQ(PveBattleStatistics::getInstance()->getSelfIndex(), -1);
    // A duel would have put its own scene in front of the battle.
    EXPECT_EQ(eng::Director::get().getRunningScene(), battle.get());
    EXPECT_FALSE(fight->offering());
}

TEST_F(DuelFlow, TheDrumSoundsByRigidityAndInTheLessonForItsChallengerOnly) {
    struct Case {
        float rigidity;
        bool lesson;
        int attacker;        // 4001 huaXiong, 4002 huangJinNvBingA
        // At rigidity 40 the expected count is 200 * 40 / 275, about 29, so 10 to 60 leaves wide
        // room for chance. The bounds for the other cases are exact.
        int atLeast, atMost; // of 200 attacks
    } cases[] = {
        {0, false, 4001, 0, 0},       // never challenged
        {275, false, 4001, 200, 200}, // always
        {40, false, 4001, 10, 60},    // about 40 in 275
        {0, true, 4002, 200, 200},    // the lesson's challenger, whatever the rigidity
        {300, true, 4001, 0, 0},      // any other enemy is never heard in the lesson
    };
    for (const Case& c : cases) {
        // The guide state outlives a battle, so each case sets both values before it starts. The
        // last case uses rigidity 300, which would pass every draw outside the lesson, so a count
        // of 0 shows that the lesson's rule decides.
        NoviceGuide::_guideOver = !c.lesson;
        GuidesMgr::getInstance()->setCurGuideIndex(c.lesson ? CardBattleGuide::kDuelGuide : -1);
        ASSERT_NE(start(c.rigidity), nullptr);
        const int offered = drums(c.attacker, 200);
        EXPECT_GE(offered, c.atLeast) << c.rigidity << " " << c.lesson;
        EXPECT_LE(offered, c.atMost) << c.rigidity << " " << c.lesson;
        eng::Director::get().reset();
        battle = nullptr;
    }
}

TEST_F(DuelFlow, TheSixthStageAnnouncesDuelsOnceBeforeTheBattleStarts) {
    // Play is automatic, so the battle needs no input once the announcement is over.
    MyUserDefault::getInstance()->setIntegerForKey(kModelKey, 2);
    NoviceGuide::_guideOver = false;
    PveBattleStatistics::getInstance()->setCurMissionIdx(1, 6);
    ASSERT_NE(start(40), nullptr);
    frames(kFramesPerSecond); // past the start wait
    EXPECT_TRUE(GuidesMgr::getInstance()->isGuidePlayed(CardBattleGuide::kDuelOpensGuide));
    eng::Scene* running = eng::Director::get().getRunningScene();
    auto overlays = [running] {
        int n = 0;
        // Counts the scene's direct children at the z-order the announcement uses; other children
        // don't matter.
        for (const auto& child : running->getChildren())
            if (child->getLocalZOrder() == 99999999) ++n;
        return n;
    };
    EXPECT_EQ(overlays(), 1);
    frames(kFramesPerSecond);
    camera.shot("duels-announced");
    EXPECT_FALSE(battle->getBattleCtrl()->isStarted()); // the battle waits for the announcement
    // Eight seconds have now passed since the first frame, enough for the announcement to finish
    // and the battle to begin.
    frames(6 * kFramesPerSecond);
    EXPECT_EQ(overlays(), 0);
    EXPECT_TRUE(battle->getBattleCtrl()->isStarted());
    // A second battle of the same stage starts at once.
    eng::Director::get().reset();
    // Only the scene is dropped here. The guide manager and the saved data stay, so the
    // announcement still counts as played.
    battle = nullptr;
    ASSERT_NE(start(40), nullptr);
    frames(kFramesPerSecond);
    // One second is enough this time, while the first battle was still waiting after two.
    EXPECT_TRUE(battle->getBattleCtrl()->isStarted());
}

// Plays the same one-sided battle twice, first with the novice guide under way and then with it
// over, and compares how long the result takes to go out after the enemy dies.
TEST_F(DuelFlow, TheFirstVictoryHasItsWordBeforeTheResultGoesOut) {
    for (bool firstBattle : {true, false}) {
        MyUserDefault::getInstance()->setIntegerForKey(kModelKey, 2);
        NoviceGuide::_guideOver = !firstBattle;
        PveBattleStatistics::getInstance()->setCurMissionIdx(1, 1);
        // Without this the second round would see the first round's endType and stop at once.
        sent = {};
        CardBattleSceneDef def;
        // Attack 5000 against 200 blood, and 10 against 9000, make a quick win certain. Rigidity 0
        // keeps the drum from interrupting with a duel.
        def.heroes.push_back(hero(1001, 1, "guanYu", 0, 5000, 9000));
        def.heroes.push_back(hero(4001, 1, "huaXiong", 0, 10, 200));
        def.background = "cardBg1";
        battle = CardBattle::createWithDef(def, nullptr, [this](const CardBattleOutcome& o) { sent = o; });
        ASSERT_NE(battle, nullptr);
        eng::Director::get().runWithScene(battle);
        // Both are loop counts, with -1 for not yet seen.
        int frameOfEnd = -1, frameSent = -1;
        // Gives up after 120 seconds of game time, 4800 frames, so a battle that never reports
        // fails the check below instead of hanging.
        for (int n = 0; n < 120 * kFramesPerSecond && frameSent < 0; ++n) {
            frames(1);
            if (frameOfEnd < 0 && Card_BattleUserManager::getInstance()->getHeroInfo(4001)->dead)
                frameOfEnd = n;
            if (sent.endType != 0) frameSent = n;
            // Two seconds after the death the word should still be showing, as it lasts about
            // three.
            if (firstBattle && frameOfEnd >= 0 && n == frameOfEnd + 2 * kFramesPerSecond)
                camera.shot("first-victory");
        }
        ASSERT_GE(frameSent, 0) << firstBattle;
        EXPECT_EQ(sent.endType, 1);
        // The word stays on screen for about three seconds; without it the result follows the last blow.
        if (firstBattle)
            EXPECT_GT(frameSent - frameOfEnd, 2 * kFramesPerSecond);
        else
            EXPECT_LT(frameSent - frameOfEnd, 2 * kFramesPerSecond);
        eng::Director::get().reset();
        battle = nullptr;
    }
}
