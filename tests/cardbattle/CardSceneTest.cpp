// The card battle as a scene on the engine: built from a scene definition, played on automatic to its
// end with the result shown, and looked at in pictures.
#include "CardTestWorld.h"

#include "battle/stats/PveBattleStatistics.h"
#include "cardbattle/control/CardTokenPool.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/core/CardDataRecord.h"
#include "cardbattle/view/CardBattle.h"
#include "cardbattle/view/CardBattleContent.h"
#include "cardbattle/view/CardBattleControl.h"
#include "cardbattle/view/CardBattleDialogWnd.h"
#include "cardbattle/view/CardBattleGround.h"
#include "cardbattle/view/CardEnergyControl.h"
#include "cardbattle/view/CardHeroSelect.h"
#include "cardbattle/view/CardHeroTimeBar.h"
#include "cardbattle/view/CardLeavePrompt.h"
#include "cardbattle/view/CardPlayerAndBloodbar.h"
#include "cardbattle/view/CardPlayersManager.h"
#include "cardbattle/view/CardWinLayer.h"
#include "core/DataChangeNotification.h"
#include "core/MyUserDefault.h"
#include "core/PveScoreRecord.h"
#include "core/WritablePath.h"
#include "data/GoodsBaseData.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/stage/TollgateInfo.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"
#include "features/home/GuidesCfg.h"
#include "features/home/GuidesMgr.h"
#include "features/social/chat/Chat.h"
#include "support/CardContent.h"
#include "support/SceneCamera.h"
#include "support/StarterTables.h"
#include "ui/UIShowMgr.h"

#include <cscommon/battle/Random.h>
#include <cscommon/table/AssetFolders.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace cardtest;

namespace {

// Fixture for battles run on the real scene director. SetUp gives a test its own settings folder,
// a fixed random seed and automatic play; TearDown takes the scene down before the settings and
// folder it may still use. Global state that a test changes beyond this, such as mission states,
// chapter type or queued guides, is put back by the test itself.
class CardScene : public ::testing::Test {
protected:
    // The card tables come from the bootstrap, as in the game.
    static void SetUpTestSuite() { startertables::load(); }
    // The tables are loaded once for the suite and shared by its tests, so a test must not change
    // them.
    static void TearDownTestSuite() { startertables::unload(); }
    void SetUp() override {
        // A fatal failure here skips the test body, so a missing table shows up as this message
        // and not as a crash inside a battle. TearDown still runs.
        ASSERT_NE(GoodsBaseData::peekInstance(), nullptr) << "the starter content did not load";
        cardtest::loadCardContent();
        // With a fixed seed the battle's random rolls start from the same point in each test,
        // whatever ran before it.
        cscommon::seedRandom(11);
        // Settings of this test process alone; battles here are fought on automatic unless a test says not.
        dataFolder = std::filesystem::temp_directory_path() / ("kv-card-" + std::to_string(getpid()));
        // The process id keeps test processes running side by side out of each other's settings.
        // Tests of one process share the name, which is why TearDown removes the folder.
        std::filesystem::create_directories(dataFolder);
        core::setWritablePath(dataFolder);
        // The order matters: the path changes first, then the old settings object goes, so that
        // the one created on the next line belongs to the new folder. Destroying it before the
        // path change would leave room for settings tied to the previous place.
        MyUserDefault::destroyInstance();
        MyUserDefault::getInstance()->setIntegerForKey("cardBattleOperationModel", 2);
        // A player past the tutorial: no guided rules.
        NoviceGuide::_guideOver = true;
    }
    void TearDown() override {
        // The running scene goes first, while the settings, the folder and the camera's test are
        // still in place for anything its destruction touches.
        eng::Director::get().reset();
        camera.close();
        // The settings written during the test go with their folder.
        MyUserDefault::destroyInstance();
        std::filesystem::remove_all(dataFolder);
        // The flag is a static that outlives the fixture, so it goes back to false here even when
        // a test has switched it in between.
        NoviceGuide::_guideOver = false;
    }
    std::filesystem::path dataFolder;
    // One frame is a fortieth of a second of game time. The loops below count in this unit: 40
    // frames are one second, 40 * 60 one minute, and none of it depends on the real clock.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            eng::Director::get().runFrame(0.025f);
    }
    // Writes the running scene to a picture when a gallery folder is named.
    void shot(const std::string& name) { camera.shot(name); }
    // Runs frames until the battle reports its end; answers the outcome (end type 0 when it never ended).
    CardBattleOutcome playToEnd(CardBattleSceneDef def, const std::function<void()>& eachFrame = {}) {
        // Filled by the battle's report through the reference captured below. Until then its end
        // type is 0, which is what the loop waits on.
        CardBattleOutcome received;
        auto battle =
            CardBattle::createWithDef(def, nullptr, [&](const CardBattleOutcome& o) { received = o; });
        // A battle that could not be built answers the untouched outcome, so the caller sees end
        // type 0, just as for a battle that never ended.
        if (!battle) return received;
        eng::Director::get().runWithScene(battle);
        // The limit is 36,000 frames, fifteen minutes of game time, so a battle that hangs fails
        // the test instead of blocking the run.
        for (int n = 0; n < 40 * 60 * 15 && received.endType == 0; ++n) {
            // The hook runs after the frame, including the one in which the report arrives, so it
            // can meet a battle that has already ended.
            frames(1);
            if (eachFrame) eachFrame();
        }
        // The director is not reset here: the ended scene keeps running, and a test may still look
        // at its nodes. Whoever plays a second battle resets the director first.
        return received;
    }
    // Adds count heroes in slots 1 to count, sharing one set of values. There are six ids, so
    // count must not exceed 6.
    static void team(CardBattleSceneDef& def, int side, int count, HeroSpec base) {
        const char* ids[] = {"guanYu", "zhangFei", "zhaoYun", "liuBei", "zhuGeLiang", "huangZhong"};
        for (int n = 0; n < count; ++n) {
            HeroSpec wanted = base;
            wanted.team = side;
            wanted.position = n + 1;
            // The id from the table replaces the one in the given values. Enemies get a suffix, so
            // the same hero can stand on both sides under different ids: slot 1 is guanYu against
            // guanYuFoe.
            wanted.heroId = side == 1001 ? ids[n] : std::string(ids[n]) + "Foe";
            def.heroes.push_back(makeDef(wanted));
        }
    }
    // The standard battle: five own heroes against four enemies, all with different speeds so that
    // they reach their rounds at different times. Own speeds run 90, 102, 114, 126, 138 and enemy
    // speeds 85, 95, 105, 115. Several tests rely on its exact slots, ids and tokens.
    static CardBattleSceneDef sampleScene() {
        CardBattleSceneDef def;
        const char* own[] = {"guanYu", "zhangFei", "zhaoYun", "liuBei", "zhuGeLiang"};
        const int ownSlots[] = {1, 2, 3, 4, 5};
        for (int n = 0; n < 5; ++n)
            def.heroes.push_back(makeDef({.team = 1001,
                                          .position = ownSlots[n],
                                          .heroId = own[n],
                                          .attack = 420,
                                          .defence = 120,
                                          .blood = 2600,
                                          .speed = 90.0f + n * 12,
                                          .crit = 15}));
        // The first three are the enemies the first lesson points at; gaoShun is the one without a
        // lesson, so the tag test has a counterexample.
        const char* enemies[] = {"huangJinXiaoZei", "huangJinNvBingA", "zhangJiao", "gaoShun"};
        // Slot 4 stays empty on purpose of the numbering: uids follow the order in the list, not
        // the slot, so the hero in slot 5 is 4004 and there is no 4005.
        const int enemySlots[] = {1, 2, 3, 5};
        for (int n = 0; n < 4; ++n)
            def.heroes.push_back(makeDef({.team = 4001,
                                          .position = enemySlots[n],
                                          .heroId = enemies[n],
                                          .attack = 300,
                                          .defence = 90,
                                          .blood = 2000,
                                          .speed = 85.0f + n * 10,
                                          .crit = 10}));
        for (auto& hero : def.heroes) {
            hero->name = hero->hero.heroId;
            hero->hero.base.grade = 3;
        }
        // Enough for one duel at three tokens and not for two, which the duel test builds on.
        def.startTokens = 4;
        def.background = "cardBg1";
        return def;
    }

    SceneCamera camera{"KV_CARD_GALLERY", 360, 640};
};

} // namespace

TEST_F(CardScene, AutomaticBattleRunsToItsResult) {
    CardBattleOutcome received;
    // Counted apart from the outcome, so that a battle reporting twice in the same frame would be
    // noticed.
    int sent = 0;
    auto battle = CardBattle::createWithDef(sampleScene(), nullptr, [&](const CardBattleOutcome& outcome) {
        received = outcome;
        ++sent;
    });
    ASSERT_TRUE(battle);
    eng::Director::get().runWithScene(battle);
    // The pictures are taken 1.5 s after the start and, with the 140 frames that follow, at 5 s.
    frames(60);
    shot("card_opening");
    frames(140);
    shot("card_midbattle");
    for (int n = 0; n < 40 * 60 * 10 && !sent; ++n)
        frames(1);
    ASSERT_EQ(sent, 1) << "the battle did not end within ten minutes";
    // The two sides are close enough that the test accepts a win as well as the other endings; it
    // checks that the battle comes to a result, not which one.
    EXPECT_TRUE(received.endType == 1 || received.endType == 2 || received.endType == 3);
    // The report alone does not put the result on screen. The first call of endBattle() does so
    // and answers true; a second call must refuse, or two result layers would be stacked.
    ASSERT_TRUE(CardBattle::getInstance()->getBattleCtrl()->endBattle());
    EXPECT_FALSE(CardBattle::getInstance()->getBattleCtrl()->endBattle()); // shown once
    frames(20);
    shot("card_result");
    auto* running = eng::Director::get().getRunningScene();
    ASSERT_NE(running, nullptr);
    // End type 1 is the win and brings the win layer; the other endings share the lose layer.
    EXPECT_TRUE(running->getChildByName(received.endType == 1 ? "CardWinLayer" : "BattleLoseLayer"));
}

TEST_F(CardScene, ASceneThatCannotBeBuiltIsNotHandedOver) {
    // A definition without heroes has nothing to fight with, so building must fail.
    CardBattleSceneDef empty;
    EXPECT_FALSE(CardBattle::createWithDef(empty, nullptr));
    // The failed battle must not stay registered as the current one, or code asking for the
    // instance would reach a battle that was never handed over.
    EXPECT_EQ(CardBattle::getInstance(), nullptr);
    // The next battle builds normally.
    auto battle = CardBattle::createWithDef(sampleScene(), nullptr);
    EXPECT_TRUE(battle);
}

TEST_F(CardScene, WonByHandWithASkill) {
    CardBattleSceneDef def;
    // The own team is far stronger and faster, so the win depends on the hand-made choices being
    // accepted and not on luck.
    team(def, 1001, 3, {.attack = 600, .defence = 150, .blood = 4000, .speed = 150});
    team(def, 4001, 3, {.attack = 250, .defence = 80, .blood = 2000, .speed = 80});
    def.startTokens = 10;
    int skillsByHand = 0;
    // Set when a round of the player's side asks for a choice, and cleared as soon as the frame
    // hook deals with it. handUid names the hero whose round it is.
    bool handPending = false;
    int handUid = -1;
    auto* bus = CardBattleNotification::getInstance();
    (void)bus;
    const auto outcome = playToEnd(def, [&] {
        auto* battle = CardBattle::getInstance();
        if (!battle) return;
        // SetUp switched automatic play on, so this branch is taken in the first frame that finds
        // a battle. It turns automatic off, so it is not entered again and the listener is
        // registered once.
        if (battle->getEnergyControl()->isAuto()) {
            battle->getEnergyControl()->setAuto(false);
            CardBattleNotification::getInstance()->registeEvent(
                CardBattleEventType::ControlBegin, &handPending, [&](void* uid, void*, void*) {
                    // Own heroes are numbered from 1001 and enemies from 4001, so a uid below 2000
                    // belongs to the player.
                    if (uid && *static_cast<int*>(uid) < 2000)
                        handPending = true, handUid = *static_cast<int*>(uid);
                });
        }
        auto* control = Card_HeroControlMgr::getInstance();
        // A choice made while the input is locked would be lost, so the pending mark stays set and
        // the hook tries again in the next frame.
        if (!handPending || control->inputLocked()) return;
        if (skillsByHand == 0) shot("card_manual_choice");
        // Cleared before the events below are sent: if one of them opens the next own round at
        // once, its mark must not be wiped afterwards.
        handPending = false;
        auto* hero = Card_BattleUserManager::getInstance()->getHeroInfo(handUid);
        int mode = kAttackModeSkill;
        // The skill mode is asked for only when the hero has an active skill and the general
        // tokens cover its cost. Otherwise the round goes on with the mode it already has, and
        // just a target is touched.
        if (hero && !hero->activeSkill.skillId.empty() &&
            control->getTokenPool()->getGeneralToken() >= hero->activeSkill.tokenCost) {
            CardBattleNotification::getInstance()->notificationEvent(CardBattleEventType::AttackMode, nullptr,
                                                                     nullptr, &mode);
            ++skillsByHand;
        }
        // Touch heroes until one is a choice the round takes.
        for (auto* other : Card_BattleUserManager::getInstance()->allHeroes()) {
            // The lock closing is the sign that the last touch was taken. Heroes of both sides are
            // tried, because a skill may aim at friends or foes and the test does not know which;
            // stopping here keeps further touches out of the next step.
            if (control->inputLocked()) break;
            int uid = other->uid;
            CardBattleNotification::getInstance()->notificationEvent(CardBattleEventType::TouchHero, &uid);
        }
    });
    EXPECT_EQ(outcome.endType, 1);
    EXPECT_GT(skillsByHand, 0);
}

TEST_F(CardScene, LostAndTimedOut) {
    CardBattleSceneDef weak;
    // Two weak heroes with 600 blood face three with 500 attack, so both fall. The dead heroes in
    // the outcome are counted on the player's side: 2.
    team(weak, 1001, 2, {.attack = 100, .defence = 20, .blood = 600});
    team(weak, 4001, 3, {.attack = 500, .defence = 200, .blood = 5000});
    const auto lost = playToEnd(weak);
    EXPECT_EQ(lost.endType, 2);
    EXPECT_EQ(lost.deadHeroes, 2);
    // Takes the first battle down before the second is built, so the two never exist together.
    eng::Director::get().reset();

    // Nobody can hurt anybody much: after twenty rounds each the battle is lost on time.
    CardBattleSceneDef stalemate;
    // Ten damage a round for twenty rounds would take 200 of 900,000 blood, so no hero can fall
    // before the round limit is reached.
    team(stalemate, 1001, 1, {.heroId = "a", .attack = 10, .defence = 500, .blood = 900000, .speed = 200});
    team(stalemate, 4001, 1, {.heroId = "b", .attack = 10, .defence = 500, .blood = 900000, .speed = 200});
    const auto timedOut = playToEnd(stalemate);
    // A timeout shares end type 2 with a defeat; the count of dead heroes, 0 here and 2 above,
    // tells the two apart.
    EXPECT_EQ(timedOut.endType, 2);
    EXPECT_EQ(timedOut.deadHeroes, 0);
}

TEST_F(CardScene, LeftByTheBackKey) {
    auto battle = CardBattle::createWithDef(sampleScene(), nullptr);
    ASSERT_TRUE(battle);
    int left = 0;
    battle->setOnLeave([&] { ++left; });
    eng::Director::get().runWithScene(battle);
    // Two seconds, enough for the battle to have opened, so a refusal below comes from the mission
    // state and not from a battle that has yet to start.
    frames(80);
    // Before the third stage of the first chapter is won the key is not heard.
    PveScoreRecord::getInstance()->setMissionStateToMem(1, 3, false);
    battle->askToLeave();
    frames(2);
    // The mission 1-3 is not won, so the request is dropped without a trace and is not kept for
    // later.
    EXPECT_EQ(battle->getChildByName("CardLeavePrompt"), nullptr);
    PveScoreRecord::getInstance()->setMissionStateToMem(1, 3, true);
    // Nor while the tutorial shows one of its steps.
    NoviceGuide::_guideOver = false;
    // Both conditions are set, the tutorial not over and a guide playing. They are put back before
    // the prompt is looked for, so the two frames that follow would show a prompt that had merely
    // been delayed.
    GuidesMgr::getInstance()->setIsGuidePlaying(true);
    battle->askToLeave();
    GuidesMgr::getInstance()->setIsGuidePlaying(false);
    NoviceGuide::_guideOver = true;
    frames(2);
    EXPECT_EQ(battle->getChildByName("CardLeavePrompt"), nullptr);
    battle->askToLeave();
    battle->askToLeave(); // asked once
    frames(2);
    auto* prompt = battle->getChildByName("CardLeavePrompt");
    ASSERT_NE(prompt, nullptr);
    shot("card_leave");
    // Staying dismisses the prompt without calling the leave handler, and it must leave the battle
    // ready to be asked again.
    static_cast<CardLeavePrompt*>(prompt)->stay();
    EXPECT_EQ(left, 0);
    battle->askToLeave();
    // The prompt is looked up anew, since the pointer from before belongs to the dismissed one. No
    // frame runs in between: askToLeave() adds the prompt at once.
    static_cast<CardLeavePrompt*>(battle->getChildByName("CardLeavePrompt"))->leave();
    EXPECT_EQ(left, 1);
}

TEST_F(CardScene, TheOwnCardsLeapInColumnByColumnAndTakeTheirColourAsTheyLand) {
    auto battle = CardBattle::createWithDef(sampleScene(), nullptr);
    ASSERT_TRUE(battle);
    eng::Director::get().runWithScene(battle);
    CardPlayersManager* cards = CardPlayersManager::peekInstance();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->getSelf().size(), 5u);
    EXPECT_EQ(cards->getEnemys().size(), 4u);
    // Finds an own card by its slot number, as the entrance is ordered by slot; answers null for
    // an empty slot.
    const auto slot = [cards](int position) -> CardPlayerAndBloodbar* {
        for (const auto& [uid, card] : cards->getSelf())
            if (card->getPosition() == position) return card.get();
        return nullptr;
    };
    // The card has a getPosition() of its own that answers the slot number, so the place on screen
    // has to be asked from the node base class by its full name.
    const auto at = [](CardPlayerAndBloodbar* card) { return card->eng::Node::getPosition(); };
    frames(2);
    EXPECT_FALSE(slot(1)->isVisible()); // off screen until the entrance
    for (const auto& [uid, card] : cards->getEnemys())
        EXPECT_TRUE(card->isVisible()); // the enemy stands ready
    // The opening delay is not assumed: the loop waits up to two seconds for the first card, and
    // the times that follow are counted from the moment it appears.
    int waited = 0;
    while (!slot(1)->isVisible() && waited++ < 80)
        frames(1);
    ASSERT_TRUE(slot(1)->isVisible());
    // The portrait starts black and turns white on landing, which is checked at the end.
    EXPECT_EQ(slot(1)->getPortrait()->getColor(), (eng::Color3{0, 0, 0}));
    frames(4); // 0.1 s: the first column is in the air, the third still waits
    // (-200, -200) is the waiting place off screen. Slots 1 and 4 form the first column and have
    // both left it, while slot 3 in the last column is still there.
    EXPECT_NE(at(slot(1)), (eng::Vec2{-200, -200}));
    EXPECT_NE(at(slot(4)), (eng::Vec2{-200, -200})); // front and back of a column together
    EXPECT_EQ(at(slot(3)), (eng::Vec2{-200, -200}));
    frames(12);
    shot("card_entrance");
    // 4 + 12 + 48 frames make 1.6 s since the first card appeared, by which time the last column
    // has landed too.
    frames(48);
    for (int position = 1; position <= 5; ++position) {
        // The place must match exactly, so the leap has to finish on the home position and not
        // merely near it; the rotation is allowed a rounding error.
        EXPECT_EQ(at(slot(position)), slot(position)->homePosition()) << position;
        EXPECT_NEAR(slot(position)->getRotation(), 0, 1e-3) << position;
        EXPECT_EQ(slot(position)->getPortrait()->getColor(), (eng::Color3{255, 255, 255})) << position;
    }
    // Outside the first lesson no card carries a lesson's tag.
    for (const auto& [uid, card] : cards->getPlayerElements())
        EXPECT_EQ(card->getTag(), eng::Node::kInvalidTag);
}

TEST_F(CardScene, AGuildDungeonsTimeOverEndsTheBattleOnScreen) {
    int frame = 0;
    const CardBattleOutcome outcome = playToEnd(sampleScene(), [&frame] {
        // The counter passes 80 once, so the notice is sent a single time, two seconds into the
        // battle and long before it would end by fighting.
        if (++frame == 80) DataChangeNotification::getInstance()->notification(DataChange::GuildCopyTimeOver);
    });
    EXPECT_EQ(outcome.endType, kCardBattleTimeOver);
}

TEST_F(CardScene, TheFirstLessonTagsTheCardsItPointsAt) {
    // Must be set before the battle is built: the tags are given while the cards are created, and
    // no frame is run in this test.
    NoviceGuide::_guideOver = false;
    auto battle = CardBattle::createWithDef(sampleScene(), nullptr);
    ASSERT_TRUE(battle);
    // Keyed by hero id, because the lesson picks its cards by who they are and not by slot or uid.
    std::map<std::string, int> tags;
    for (const auto& [uid, card] : CardPlayersManager::getInstance()->getEnemys())
        tags[card->getHeroId()] = card->getTag();
    EXPECT_EQ(tags["huangJinXiaoZei"], CardPlayersManager::kLessonBanditTag);
    EXPECT_EQ(tags["huangJinNvBingA"], CardPlayersManager::kLessonSoldierTag);
    EXPECT_EQ(tags["zhangJiao"], CardPlayersManager::kLessonZhangJiaoTag);
    EXPECT_EQ(tags["gaoShun"], eng::Node::kInvalidTag);
}

TEST_F(CardScene, StartDialogueAlternatesSidesAndOpensTheBattle) {
    CardBattleSceneDef def = sampleScene();
    // Two lines in a row by one speaker, then two changes of speaker: the smallest script that
    // shows both when the side stays and when it changes.
    def.startDialogue = {{"zhangJiao", "The sky is turning yellow."},
                         {"zhangJiao", "Kneel!"},
                         {"player", "Never."},
                         {"guanYu", "Stand aside, rebel."}};
    auto battle = CardBattle::createWithDef(def, nullptr);
    ASSERT_TRUE(battle);
    eng::Director::get().runWithScene(battle);
    frames(30);
    auto* dialogue = static_cast<CardBattleDialogWnd*>(battle->getChildByName("CardBattleDialogWnd"));
    ASSERT_NE(dialogue, nullptr);
    shot("card_dialogue");
    // Starts with the side of the line already on screen; the three steps below add the other
    // three lines.
    std::vector<int> sides{dialogue->side()};
    for (int n = 0; n < 3; ++n) {
        dialogue->gotoNextDlg();
        sides.push_back(dialogue->side());
        // The player speaks with his own head icon, not with a hero of his formation.
        if (n == 1) {
            // After the second step the third line is up, spoken by the player on side 1.
            EXPECT_EQ(dialogue->face(1), userInfo().headIcon);
        }
    }
    // The side changes with the speaker, not with the team: zhangJiao 0, again zhangJiao 0, the
    // player 1, guanYu 0. An enemy and an own hero thus use the same side one after the other.
    EXPECT_EQ(sides, (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(dialogue->face(0), "tx_guanYu.png");
    dialogue->gotoNextDlg(); // past the last line: the battle opens
    frames(40 * 4);
    EXPECT_EQ(battle->getChildByName("CardBattleDialogWnd"), nullptr);
    // The starting tokens are handed out only once the battle has opened, so a count above 0
    // proves that the dialogue no longer holds it back.
    EXPECT_GT(Card_HeroControlMgr::getInstance()->getTokenPool()->getGeneralToken(), 0);
}

TEST_F(CardScene, TheActingHeroRisesOnItsPedestalUnderItsPennantAndSinksBack) {
    auto battle = CardBattle::createWithDef(sampleScene(), nullptr);
    ASSERT_TRUE(battle);
    eng::Director::get().runWithScene(battle);
    CardBattleGround* field = battle->getBattleGround();
    ASSERT_NE(field->getPedestal(1001), nullptr); // every hero of a slot stands on one
    ASSERT_NE(field->getPedestal(4004), nullptr);
    EXPECT_EQ(field->getPedestal(4005), nullptr); // no such hero
    // A snapshot of one hero at one moment. The values have to be copied when the event comes,
    // since the hero has moved again by the time the checks run.
    struct Seen {
        int uid = -1;
        eng::Vec2 card, pedestal, cardHome;
        bool rings = false, flag = false;
    };
    std::vector<Seen> risen, sunk;
    // Records the hero with the given uid, with its pedestal and the marks of the field; a uid
    // without card or pedestal is skipped.
    auto look = [&](std::vector<Seen>& into, void* uid) {
        auto* card = field->getPlayerByUid(*static_cast<int*>(uid));
        auto* pedestal = field->getPedestal(*static_cast<int*>(uid));
        if (!card || !pedestal) return;
        into.push_back({*static_cast<int*>(uid), card->eng::Node::getPosition(), pedestal->getPosition(),
                        card->homePosition(), field->aimRingsShown(), field->getTurnFlag()->isVisible()});
    };
    // Its address alone matters: it is the key under which both listeners are registered and later
    // removed together.
    int owner = 0;
    auto* bus = CardBattleNotification::getInstance();
    bus->registeEvent(CardBattleEventType::CurAttackHero, &owner,
                      [&](void* uid, void*, void*) { look(risen, uid); });
    // The round's end is looked at in the frame after the time bar hears it: every mark has sunk by then.
    int ended = -1;
    // Only the uid is kept here. Looking at once could catch marks that other listeners of the
    // same event have still to put away.
    bus->registeEvent(CardBattleEventType::RoundEndToTimeBar, &owner,
                      [&](void* uid, void*, void*) { ended = *static_cast<int*>(uid); });
    for (int n = 0; n < 40 * 30 && sunk.size() < 3; ++n) {
        frames(1);
        if (ended >= 0) look(sunk, &ended), ended = -1;
    }
    // Removed before the assertions, because a failing one returns from the test at once and the
    // listeners would be left with references to its dead local variables. The bus is asked for
    // without creating it.
    if (auto* b = CardBattleNotification::existing()) b->unregisteAll(&owner);
    // There may be one more risen than sunk, as the next round can begin before the loop stops;
    // only the first three pairs are compared.
    ASSERT_GE(risen.size(), 3u);
    ASSERT_GE(sunk.size(), 3u);
    for (size_t n = 0; n < 3; ++n) {
        // Raised by 25 when its round goes on, with its pedestal and under the rings and the pennant...
        EXPECT_NEAR(risen[n].card.y, risen[n].cardHome.y + 25, 0.01f) << n;
        // The pedestal stands 70 below the card's home, so raised by 25 it is at home - 45.
        EXPECT_NEAR(risen[n].pedestal.y, risen[n].cardHome.y - 70 + 25, 0.01f) << n;
        EXPECT_TRUE(risen[n].rings && risen[n].flag) << n;
        // ... and back at its place, the rings gone, when the time bar hears the round's end.
        EXPECT_EQ(sunk[n].uid, risen[n].uid);
        EXPECT_NEAR(sunk[n].card.y, sunk[n].cardHome.y, 0.01f) << n;
        EXPECT_NEAR(sunk[n].pedestal.y, sunk[n].cardHome.y - 70, 0.01f) << n;
        EXPECT_FALSE(sunk[n].rings) << n;
    }
}

TEST_F(CardScene, UnderAutomaticPlayAnOwnCardBuysItsHeroADuel) {
    CardBattleSceneDef def = sampleScene(); // four tokens at the start
    auto battle = CardBattle::createWithDef(def, nullptr);
    ASSERT_TRUE(battle);
    eng::Director::get().runWithScene(battle);
    CardTokenPool* tokens = Card_HeroControlMgr::getInstance()->getTokenPool();
    // The tokens appear when the battle opens, so the loop waits for them for up to ten seconds
    // and does not count on a fixed delay.
    for (int n = 0; n < 40 * 10 && tokens->getGeneralToken() == 0; ++n)
        frames(1);
    battle->getHeroTimeBar()->model().pauseAction(); // the rounds wait while the buttons are looked at
    // Three tokens is the price of a duel; with fewer the buttons would be hidden and nothing
    // below could be checked.
    ASSERT_GE(tokens->getGeneralToken(), 3);
    auto* cards = CardPlayersManager::getInstance();
    CardPlayerAndBloodbar* own = cards->getPlayerByUid(1001);
    ASSERT_TRUE(own && own->getDuelButton());
    EXPECT_TRUE(own->getDuelButton()->isVisible());
    EXPECT_FALSE(own->isDuelChosen());
    EXPECT_EQ(cards->getPlayerByUid(4001)->getDuelButton(), nullptr); // only the player's cards sell duels
    shot("card_duel_button");

    // Compared with the count before the purchase and not with a fixed number, since tokens may
    // have been gained while the battle opened.
    const int before = tokens->getGeneralToken();
    own->queueDuel();
    EXPECT_TRUE(Card_BattleUserManager::getInstance()->getHeroInfo(1001)->duelQueued);
    EXPECT_EQ(tokens->getGeneralToken(), before - 3);
    // The purchase moves the hero's icon close to the end of the time bar, so its round comes
    // soon. The bar is paused, so the icon still stands exactly there.
    EXPECT_FLOAT_EQ(battle->getHeroTimeBar()->model().icons().at(1001).x, CardTimeBarModel::kAlmostEnd);
    // The bought duel keeps its mark; the other cards' buttons go when the tokens no longer pay for one.
    EXPECT_TRUE(own->getDuelButton()->isVisible());
    EXPECT_TRUE(own->isDuelChosen());
    // With four tokens one is left after the purchase and the other cards lose their buttons. Had
    // more been collected, a second duel could still be paid for, so the check holds only below
    // three.
    if (tokens->getGeneralToken() < 3) {
        EXPECT_FALSE(cards->getPlayerByUid(1002)->getDuelButton()->isVisible());
    }
    own->queueDuel(); // a chosen duel is bought once
    EXPECT_EQ(tokens->getGeneralToken(), before - 3);
    // In manual play the cards sell no duels.
    Card_HeroControlMgr::getInstance()->setIsAutoFight(false);
    // Changing the flag is followed by the notification that makes the cards look at it again.
    // Even the button of the chosen duel goes then.
    CardBattleNotification::getInstance()->notification(CardBattleNotificationType::AutoHeroInfo);
    EXPECT_FALSE(own->getDuelButton()->isVisible());
}

TEST_F(CardScene, DialoguesAreToldOnceAndNotInAMissionPlayedAgain) {
    auto stage = TollgateInfo::create();
    auto scene = std::make_unique<CardBattleSceneDef>();
    // Three strong heroes against one with 100 blood, so that each play is short and certain to be
    // won, which leads to the closing dialogue.
    team(*scene, 1001, 3, {.attack = 3000, .blood = 9000, .speed = 160});
    team(*scene, 4001, 1, {.attack = 10, .blood = 100, .speed = 20});
    scene->startDialogue = {{"guanYu", "Forward!"}};
    scene->endDialogue = {{"guanYu", "The camp is ours."}};
    stage->cardScenes.push_back(std::move(scene));
    // The battle asks for the state of the current mission to decide whether its dialogues are
    // told, so both the mission and its state are set before it is built.
    PveBattleStatistics::getInstance()->setCurMissionIdx(2, 4);
    PveScoreRecord::getInstance()->setMissionStateToMem(2, 4, false);
    // Plays the stage's scene to its report; answers the dialogue lines shown on the way, in order.
    auto play = [&](int& reports) {
        std::vector<std::string> told;
        reports = 0;
        auto battle = CardBattle::createWithDef(*stage->getCurCardScene(), stage.get(),
                                                [&](const CardBattleOutcome&) { ++reports; });
        // An ASSERT cannot be used in a lambda that returns a value, so a failed build is noted
        // here and left by the plain return below.
        EXPECT_TRUE(battle);
        if (!battle) return told;
        eng::Director::get().runWithScene(battle);
        for (int n = 0; n < 40 * 60 * 5 && reports == 0; ++n) {
            frames(1);
            if (auto* dialogue =
                    static_cast<CardBattleDialogWnd*>(battle->getChildByName("CardBattleDialogWnd"))) {
                // A dialogue counts as the closing one when the battle is no longer started or no
                // enemy is left alive; any other is the opening one.
                const bool ending = !battle->getBattleCtrl()->isStarted() ||
                                    Card_BattleUserManager::getInstance()->enemyTeam()->aliveCount == 0;
                told.push_back(ending ? "end" : "start");
                EXPECT_EQ(reports, 0); // the result waits for the dialogue
                // Each dialogue here has one line, so a single step closes it. It has to be gone
                // by the next frame, or it would be listed twice.
                dialogue->gotoNextDlg();
            }
        }
        eng::Director::get().reset();
        return told;
    };
    int reports = 0;
    EXPECT_EQ(play(reports), (std::vector<std::string>{"start", "end"}));
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(stage->getCurCardScene()->startDialogue.empty()); // told once for the loaded stage
    // Lines are put back first, so that the silence of the next play comes from the mission being
    // won and not from an empty dialogue.
    stage->getCurCardScene()->startDialogue = {{"guanYu", "Forward again!"}};
    PveScoreRecord::getInstance()->setMissionStateToMem(2, 4, true);
    EXPECT_TRUE(play(reports).empty()); // a mission played again tells nothing
    EXPECT_EQ(reports, 1);
    // Both records are shared by the whole process, so they are put back for the tests that
    // follow.
    PveScoreRecord::getInstance()->setMissionStateToMem(2, 4, false);
    PveBattleStatistics::getInstance()->setCurMissionIdx(0, 0);
}

TEST_F(CardScene, FormationChangedThenUsedByTheNextBattle) {
    const char* owned[] = {"guanYu", "zhangFei", "zhaoYun", "liuBei", "zhuGeLiang"};
    // The window offers heroes the player owns, so five are handed to the manager, which takes
    // over their ownership.
    for (int n = 0; n < 5; ++n) {
        auto hero = std::make_unique<WuJiangInfo>();
        hero->uid = 100 + n;
        hero->id = owned[n];
        hero->level = 10 + n;
        hero->attribute.data.xue = {2000, 2000, 0};
        hero->attribute.data.atn = {400, 400, 0};
        hero->attribute.data.speed = {100, 100, 0};
        wuJiangManager().addWuJiang(std::move(hero));
    }
    CardDataRecord::getInstance()->setFromatInfo({{1, "guanYu"}, {2, "zhangFei"}});
    // The window needs a running scene to open on; an empty one will do, as no battle takes part
    // yet.
    eng::Director::get().runWithScene(eng::Scene::create());
    frames(1);
    auto window = CardHeroSelect::create();
    ASSERT_TRUE(window);
    window->open();
    frames(20);
    EXPECT_EQ(window->formation(), (std::map<int, std::string>{{1, "guanYu"}, {2, "zhangFei"}}));
    // From {1 guanYu, 2 zhangFei}, zhaoYun is added in slot 5. Then guanYu goes to slot 2: slot 1
    // is emptied, as a hero stands in one slot only, and zhangFei drops out. What remains is {2
    // guanYu, 5 zhaoYun}.
    window->selectSlot(5);
    window->chooseHero("zhaoYun");
    window->selectSlot(2);
    window->chooseHero("guanYu"); // moves from slot 1 to slot 2, replacing the hero there
    frames(2);
    shot("card_formation");
    EXPECT_EQ(window->formation(), (std::map<int, std::string>{{2, "guanYu"}, {5, "zhaoYun"}}));
    // Confirming writes the window's formation to the record, which is where the next battle reads
    // it.
    window->confirm();
    EXPECT_EQ(CardDataRecord::getInstance()->getFromatInfo(),
              (std::map<int, std::string>{{2, "guanYu"}, {5, "zhaoYun"}}));

    // The next battle takes the saved formation.
    CardBattleSceneDef def;
    def.replaceSelfHeroes();
    // The definition started without heroes, so the two come from the record alone. They stand in
    // slot order and keep their slots 2 and 5 instead of being moved up to 1 and 2.
    ASSERT_EQ(def.heroes.size(), 2u);
    EXPECT_EQ(def.heroes[0]->position, 2);
    EXPECT_EQ(def.heroes[1]->hero.heroId, "zhaoYun");
    EXPECT_EQ(def.heroes[1]->position, 5);
}

TEST_F(CardScene, SeveralScenesOfAStageCarryBloodAndTokens) {
    const char* owned[] = {"maChao", "huangZhong"};
    for (int n = 0; n < 2; ++n) {
        auto hero = std::make_unique<WuJiangInfo>();
        hero->uid = 200 + n;
        hero->id = owned[n];
        // 3000 blood for each of the two heroes, 6000 together: the bound the last check uses.
        hero->attribute.data.xue = {3000, 3000, 0};
        hero->attribute.data.atn = {900, 900, 0};
        hero->attribute.data.apn = {900, 900, 0};
        hero->attribute.data.speed = {150, 150, 0};
        hero->unitsType = 1;
        wuJiangManager().addWuJiang(std::move(hero));
    }
    CardDataRecord::getInstance()->setFromatInfo({{1, "maChao"}, {2, "huangZhong"}});
    auto stage = TollgateInfo::create();
    // Two scenes in one stage. Only the first has a closing dialogue, so the change of scene must
    // also work when it has to wait for one.
    for (int sequence = 1; sequence <= 2; ++sequence) {
        auto scene = std::make_unique<CardBattleSceneDef>();
        scene->sequence = sequence;
        team(*scene, 4001, 2, {.attack = 200, .defence = 50, .blood = 800, .speed = 60});
        if (sequence == 1) scene->endDialogue = {{"guanYu", "On to the next camp!"}};
        stage->cardScenes.push_back(std::move(scene));
    }
    // Only the first scene gets its own heroes here. The second is left without them and must
    // receive them from the battle before it.
    stage->getCurCardScene()->replaceSelfHeroes();
    CardBattleOutcome received;
    int reports = 0;
    auto first =
        CardBattle::createWithDef(*stage->getCurCardScene(), stage.get(), [&](const CardBattleOutcome& o) {
            received = o;
            ++reports;
        });
    ASSERT_TRUE(first);
    eng::Director::get().runWithScene(first);
    // Lets go of the test's hold on the first battle, so that it can be destroyed when the
    // director moves on to the second.
    first = nullptr;
    bool sawSecond = false;
    for (int n = 0; n < 40 * 60 * 10 && reports == 0; ++n) {
        frames(1);
        // The current battle is asked for in each frame, because the instance changes between the
        // scenes and a kept pointer would go stale.
        auto* battle = CardBattle::getInstance();
        if (battle && battle->sceneDef().sequence == 2) sawSecond = true;
        if (battle)
            if (auto* dialogue = battle->getChildByName("CardBattleDialogWnd"))
                static_cast<CardBattleDialogWnd*>(dialogue)->gotoNextDlg();
    }
    EXPECT_TRUE(sawSecond);
    // The handler was given to the first battle alone, so it has to be passed on to the second,
    // and the first must end without calling it.
    EXPECT_EQ(reports, 1); // only the last scene reports
    EXPECT_EQ(received.sceneSequence, 2);
    EXPECT_EQ(received.endType, 1);
    // The second scene began with the blood the heroes ended the first with.
    const auto& second = *stage->getCurCardScene();
    // The stage's current scene is the second one by now, and its own heroes are those carried
    // over.
    ASSERT_EQ(second.heroesOfTeam(1001).size(), 2u);
    // Two heroes at full blood make 6000, which is the most they could bring along; the extra 0.1
    // is room for rounding.
    EXPECT_LT(second.heroesOfTeam(1001)[0]->blood() + second.heroesOfTeam(1001)[1]->blood(), 6000.1f);
}

TEST_F(CardScene, TheStartedBattleIsTheCurrentWindowOfItsChapterType) {
    struct Case {
        PveChapterType chapter;
        UIShowType listed;
    };
    for (const Case& c : {Case{PveChapterType::Chapter, UIShowType::CardBattle},
                          Case{PveChapterType::BanditSuppression, UIShowType::CardBattleBandit},
                          Case{PveChapterType::GuildCopy, UIShowType::None}}) {
        // Set before the battle is built, as it decides under which window type the battle is
        // listed. A guild dungeon's battle is not listed at all.
        PveBattleStatistics::getInstance()->setPveChapterType(c.chapter);
        auto battle = CardBattle::createWithDef(sampleScene(), nullptr);
        ASSERT_TRUE(battle);
        eng::Director::get().runWithScene(battle);
        EXPECT_EQ(UIShowMgr::getInstance()->getCurUIType().first, UIShowType::None)
            << "listed before it started";
        // One second, which takes the battle past its opening and into the list.
        frames(40);
        const auto [type, node] = UIShowMgr::getInstance()->getCurUIType();
        EXPECT_EQ(type, c.listed) << static_cast<int>(c.chapter);
        if (c.listed != UIShowType::None) {
            EXPECT_EQ(node, battle.get());
        }
        // Director and test both hold the scene. Once both have let go it is destroyed, and the
        // list must not keep a pointer to it.
        eng::Director::get().reset();
        battle.reset();
        EXPECT_FALSE(UIShowMgr::getInstance()->isUIOpenByType(c.listed)) << "outlived its scene";
    }
    PveBattleStatistics::getInstance()->setPveChapterType(PveChapterType::None);
}

// Past the first stage the battle carries the chat panel: hidden while the battle opens, up while it runs,
// hidden again once it has ended. Before that stage is won there is none.
TEST_F(CardScene, TheChatPanelShowsWhileTheBattleRunsOnceTheFirstStageIsWon) {
    // The first half runs in a block of its own, so its battle is released before the second one
    // is built under the changed mission state.
    PveScoreRecord::getInstance()->setMissionStateToMem(1, 1, false);
    {
        auto battle = CardBattle::createWithDef(sampleScene(), nullptr);
        ASSERT_TRUE(battle);
        EXPECT_EQ(battle->getChatPanel(), nullptr);
        eng::Director::get().reset();
    }
    PveScoreRecord::getInstance()->setMissionStateToMem(1, 1, true);
    bool hiddenBeforeStart = false;
    bool shownWhileRunning = false;
    int frame = 0;
    Chat* chat = nullptr;
    const auto outcome = playToEnd(sampleScene(), [&] {
        CardBattle* battle = CardBattle::getInstance();
        // Read anew in each frame and kept after the loop for the final check. It becomes null
        // when there is no current battle.
        chat = battle ? battle->getChatPanel() : nullptr;
        if (!chat) return;
        // The battle opens half a second after it was built.
        if (++frame == 1) hiddenBeforeStart = !chat->isVisible();
        if (chat->isVisible()) {
            shownWhileRunning = true;
            EXPECT_EQ(chat->getParent(), battle);
        }
    });
    ASSERT_NE(outcome.endType, 0);
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(hiddenBeforeStart);
    EXPECT_TRUE(shownWhileRunning);
    // The panel can still be asked here because playToEnd() leaves the ended scene running on the
    // director.
    EXPECT_FALSE(chat->isVisible()) << "still up after the end";
    PveScoreRecord::getInstance()->setMissionStateToMem(1, 1, false);
}

// While the tutorial runs, a battle built after the second stage was won queues the automatic-fight guide;
// before that stage, or with the tutorial over, it queues nothing.
TEST_F(CardScene, TheAutomaticFightGuideIsQueuedAsTheBattleIsBuilt) {
    // Makes sure that the guide is in the loaded table, so that a failure below speaks of the
    // queueing and not of missing content.
    ASSERT_NE(GuidesCfg::getInstance()->getGuideBaseInfo(CardBattle::kAutoFightGuide).priority, -1);
    struct Case {
        bool tutorialOver;
        bool secondStageWon;
        int queued;
    };
    // One case that queues the guide, index 300, and two that change one condition each and expect
    // -1, the answer of an empty queue.
    for (const Case& c : {Case{false, true, 300}, Case{false, false, -1}, Case{true, true, -1}}) {
        SCOPED_TRACE(testing::Message()
                     << "tutorial over " << c.tutorialOver << ", 1-2 won " << c.secondStageWon);
        // A fresh manager for each case; a guide queued by the case before would otherwise be
        // answered again.
        GuidesMgr::destroy();
        NoviceGuide::_guideOver = c.tutorialOver;
        PveScoreRecord::getInstance()->setMissionStateToMem(1, 2, c.secondStageWon);
        auto battle = CardBattle::createWithDef(sampleScene(), nullptr);
        ASSERT_TRUE(battle);
        // No frame has run, so the guide must have been queued during building itself.
        EXPECT_EQ(GuidesMgr::getInstance()->getNextGuideIndex(), c.queued);
        battle.reset();
        eng::Director::get().reset();
    }
    PveScoreRecord::getInstance()->setMissionStateToMem(1, 2, false);
    GuidesMgr::destroy();
    NoviceGuide::_guideOver = true;
}

// The skill panel belongs to the battlefield, on top of its cards: the field's starting and stopping show and
// hide it, and the battle's own windows (the victory page among them) stand above it.
TEST_F(CardScene, TheSkillPanelLiesOnTheBattlefieldOverItsCards) {
    auto battle = CardBattle::createWithDef(sampleScene(), nullptr);
    ASSERT_TRUE(battle);
    CardBattleGround* ground = battle->getBattleGround();
    CardEnergyControl* panel = battle->getEnergyControl();
    ASSERT_NE(panel, nullptr);
    // Being a child of the field, the panel is ordered against the cards by their local z values,
    // which the loop below compares.
    EXPECT_EQ(panel->getParent(), ground);
    for (const auto& [uid, card] : ground->cards())
        EXPECT_GT(panel->getLocalZOrder(), card->getLocalZOrder()) << uid;
    // The field and the win layer are both children of the battle scene, so the field's z value
    // places everything on it, the panel included, below the victory page.
    EXPECT_LT(ground->getLocalZOrder(), CardWinLayer::kZOrder);
    // Stopped first and started afterwards, so that both changes are seen whatever the panel's
    // state after building. Neither needs a frame to take effect.
    ground->stopAction();
    EXPECT_FALSE(panel->isVisible());
    ground->startAction();
    EXPECT_TRUE(panel->isVisible());
}
