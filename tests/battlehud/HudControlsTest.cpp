// The HUD's controls in a real battle: the clocks and their pause, the round countdown that passes the
// turn on, energy per round, the escape from a duel, the ranked-room leave flow, and emoticons.
#include "BattleHudFixture.h"

#include "battle/core/BattleNotification.h"
#include "battle/hud/HudParts.h"
#include "battle/hud/chat/ChatInBattleMgr.h"
#include "battle/skills/SkillClientDef.h"
#include "battle/skills/SkillControlLayer.h"
#include "battle/stats/PveBattleStatistics.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserWuJiangManager.h"
#include "data/stage/TollgateInfo.h"
#include "engine/anim/Armature.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/app/Device.h"
#include "features/home/GuidesMgr.h"
#include "support/NetCapture.h"
#include "support/NodeSearch.h"
#include "ui/MessageBoxKv.h"

TEST_F(BattleHudTest, ClocksPauseOnTheToggleEvenBeforeTheyStart) {
    ASSERT_TRUE(enter());
    TimeControl* time = hud()->getTimeCtrl();
    ASSERT_NE(time, nullptr);
    EXPECT_FALSE(time->isStarted());
    // A pause posted before the battle starts: the clocks start paused and the second post lets them run.
    DataChangeNotification::getInstance()->notification(DataChange::BattlePauseToggle);
    ASSERT_TRUE(untilOwnTurn());
    EXPECT_TRUE(time->isStarted());
    EXPECT_FALSE(time->isRunning());
    const int elapsed = time->getElapsed();
    // At 40 frames a second this is two seconds, enough for a clock that still ran to show it.
    runtime->step(80);
    EXPECT_EQ(time->getElapsed(), elapsed);
    DataChangeNotification::getInstance()->notification(DataChange::BattlePauseToggle);
    EXPECT_TRUE(time->isRunning());
    // Two seconds and one frame: the spare frame puts the second full second surely behind, and a
    // third is still far off, so exactly 2 is added.
    runtime->step(81);
    EXPECT_EQ(time->getElapsed(), elapsed + 2);
}

TEST_F(BattleHudTest, TheRoundCountdownTicksThreeTwoOneAndPassesTheTurnOnce) {
    ASSERT_TRUE(enter());
    ASSERT_TRUE(untilOwnTurn());
    TimeControl* time = hud()->getTimeCtrl();
    Controller* own = users()->getSelf();
    // From here the clock is driven by hand through tick and no frame is stepped, so the seven
    // calls are the whole time that passes.
    time->setRoundLeftTime(5);
    std::vector<int> left;
    std::vector<bool> ownTurn;
    for (int tick = 0; tick < 7; ++tick) {
        time->tick(1.0f);
        left.push_back(time->getRoundLeftTime());
        // Sampled after each tick, so both lists line up. The fifth tick takes 1 to 0 and the turn
        // is already gone in that same call. With two heroes a second pass could hand the turn
        // back, so the false at -1 and -2 shows that it is passed once.
        ownTurn.push_back(users()->getCur() == own);
    }
    EXPECT_EQ(left, (std::vector<int>{4, 3, 2, 1, 0, -1, -2}));
    EXPECT_EQ(ownTurn, (std::vector<bool>{true, true, true, true, false, false, false}));
}

TEST_F(HudTest, OnlyArenaBattlesTickEveryTenSeconds) {
    struct Case {
        BattleType type;
        int ticks;
    };
    // The two arena types expect 3 in 35 seconds, one each at 10, 20 and 30; the other two stay
    // silent.
    for (Case c : {Case{BattleType::Pve, 0}, Case{BattleType::LivePvp, 3}, Case{BattleType::VirtualPvp, 3},
                   Case{BattleType::RankedRoom, 0}}) {
        auto time = TimeControl::create();
        ASSERT_TRUE(time);
        time->setBattleType(c.type);
        // The counter is shared and keeps its value from case to case, so the difference is what
        // gets compared.
        const int before = eng::Device::vibrationCount();
        for (int s = 0; s < 35; ++s)
            time->tick(1.0f);
        EXPECT_EQ(eng::Device::vibrationCount() - before, c.ticks) << static_cast<int>(c.type);
    }
    // No battle is built in this test whose teardown could do it, so the shared notification
    // centre is dropped by hand.
    BattleNotification::destory();
}

TEST_F(BattleHudTest, EnergyGrowsEachOwnRoundUpToItsMaximum) {
    ASSERT_TRUE(enter());
    ASSERT_TRUE(untilOwnTurn());
    Controller* own = users()->getSelf();
    own->setAttribute(AttrAngerMax, common::Value::ofReal(500));
    own->setAttribute(AttrAnger, common::Value::ofReal(480));
    // The gain is read from the hero and not fixed here. The expected value follows it: a gain of
    // 10 would give 490, a gain of 30 would stop at 500.
    const int gain = static_cast<int>(own->readReal(AttrAngerDeltaEnergy));
    // The pair is current energy and maximum. It starts at -1, -1 so that a notification that does
    // not come cannot pass for a right one.
    std::pair<int, int> heard{-1, -1};
    // The value is not used; its address is the key under which the listener is registered and
    // later taken off.
    int owner = 0;
    BattleNotification::getInstance()->registe(
        BattleNotificationType::AngerChanged, &owner, own->getHCtrl(),
        [&](void* record) { heard = *static_cast<std::pair<int, int>*>(record); });
    hud()->increaseSelfAnger();
    EXPECT_EQ(heard, std::make_pair(std::min(480 + gain, 500), 500));
    own->setAttribute(AttrAnger, common::Value::ofReal(499));
    // 499 + 50 would be 549, so the store holds 500 before the next round's gain. That gain must
    // then leave the energy at its maximum.
    own->setAttribute(AttrAngerAdd, common::Value::ofReal(50)); // the store adds and clamps
    hud()->increaseSelfAnger();
    EXPECT_EQ(heard, std::make_pair(500, 500));
    // The listener holds references to locals of this test, so it has to go before they do.
    BattleNotification::getInstance()->unregisteAll(&owner);
}

TEST_F(BattleHudTest, EscapingADuelLosesItAndGoesBack) {
    // Shared state, like the statistics below, and set back at the end so that later tests start
    // from the usual values.
    NoviceGuide::_guideOver = true;
    PveBattleStatistics::getInstance()->setPveChapterType(PveChapterType::Chapter);
    // The duel is pushed over the card battle; leaving pops back to it.
    auto stage = TollgateInfo::create();
    auto scene = std::make_shared<BattleSceneDef>(def);
    scene->round = 10;
    stage->scenes.push_back(scene);
    // enter() does not fit here: it passes no stage and replaces the running scene, whereas
    // leaving the duel needs a scene underneath to pop back to. Its step of naming the first mover
    // is therefore repeated below.
    battle = Battle::createWithDef(def, BattleType::Pve, stage.get());
    ASSERT_TRUE(battle);
    users()->initCurControler(TeamSelf);
    eng::Director::get().pushScene(battle);
    ASSERT_TRUE(untilOwnTurn());
    // A chapter stage counts its rounds: 10 of 10 at the first own round.
    EXPECT_TRUE(hud()->getTimeCtrl()->isRoundLimited());
    // The limit is the scene's round = 10, and the first own round is already taken off it, which
    // leaves 9.
    EXPECT_EQ(hud()->getTimeCtrl()->getRoundsLeft(), 9);
    eng::Button* escape = hud()->getBtnBackToCardBattle();
    ASSERT_NE(escape, nullptr);
    EXPECT_TRUE(escape->isVisible());
    shot("duel-escape-button");
    // Any value other than -1 would do: it lets the check after the escape see that leaving has
    // written the tip.
    PveBattleStatistics::getInstance()->setWinTip(1);
    // The hero is in mid-flight when the player leaves.
    Controller* own = users()->getSelf();
    PowerInfo push{own->getRigidCtrl()->getRigidPos(), {9000, 4000}};
    BattleNotification::getInstance()->notificationEvent(BattleEventType::Push, nullptr, nullptr, &push);
    runtime->step(3);
    tapNode(escape);
    // The box is looked for only after these frames, which give the tap time to bring it up.
    runtime->step(20);
    auto* box = findKind<MessageBoxKv>(hud());
    ASSERT_NE(box, nullptr);
    shot("duel-escape-ask");
    box->onBtnEnsure();
    runtime->step(3);
    EXPECT_EQ(PveBattleStatistics::getInstance()->getWinTip(), -1);
    EXPECT_TRUE(PveBattleStatistics::getInstance()->isBackFromDanTiao());
    // The duel was pushed, so popping it makes the scene below the running one again.
    EXPECT_NE(eng::Director::get().getRunningScene(), battle.get());
    PveBattleStatistics::getInstance()->setPveChapterType(PveChapterType::None);
    PveBattleStatistics::getInstance()->setIsBackFromDanTiao(false);
    NoviceGuide::_guideOver = false;
}

TEST_F(HudTest, LeavingARankedRoomAsksOnceAndEndsWithTheExitAnswer) {
    int exits = 0, cleared = 0;
    BattleHudParts saved = battleHudParts();
    // The comma expression counts the call and then answers true, so the HUD takes the request as
    // sent.
    battleHudParts().sendExitChallenge = [&] { return ++exits, true; };
    battleHudParts().clearSentExit = [&] { ++cleared; };
    battleHudParts().isRoomCreator = [] { return true; }; // nobody to wait for
    PvpBattleStatistics::getInstance()->battleMode = PvpBattleStatistics::kModeRankedFight;
    auto hud = BattleControlLayer::create(BattleType::RankedRoom);
    ASSERT_TRUE(hud);
    scene()->addChild(hud, kAboveEverything);
    runtime->step(2);
    hud->onBtnBackByType();
    EXPECT_TRUE(hud->isBackInProgress());
    // Whether this call did nothing shows further down, where a single confirmation must lead to
    // exactly one exit request.
    hud->onBtnBackByType(); // a second back while asking: nothing
    runtime->step(10);
    auto* box = findKind<MessageBoxKv>(scene());
    ASSERT_NE(box, nullptr);
    shot("room-leave-ask");
    box->onBtnEnsure();
    EXPECT_EQ(exits, 1);
    // Confirming sends the request but does not finish the leave. It stays in progress until the
    // end of the fight is announced, and that is also when the sent exit is cleared, once.
    EXPECT_TRUE(hud->isBackInProgress());
    DataChangeNotification::getInstance()->notification(DataChange::RankedRoomFightEnded);
    runtime->step(2);
    EXPECT_FALSE(hud->isBackInProgress());
    EXPECT_EQ(cleared, 1);
    // The replaced functions refer to the local counters, so the saved ones must be back before
    // this test returns.
    battleHudParts() = saved;
    PvpBattleStatistics::getInstance()->battleMode = 0;
    hud->removeFromParent();
}

TEST_F(HudTest, EveryEmoticonShowsItsWholeFaceInEachOfItsWays) {
    for (int group = 1; group <= ChatInBattleMgr::kGroups; ++group)
        for (int variant = 1; variant <= ChatInBattleMgr::kVariants; ++variant) {
            std::string file, clip;
            // The id packs both numbers: group 2, variant 3 is 203. The file to load and the clip
            // to play in it come back through the last two arguments.
            ASSERT_TRUE(ChatInBattleMgr::emoticonFiles(group * 100 + variant, file, clip));
            eng::Ptr<eng::Node> node = eng::EffectLoader::load(file);
            ASSERT_NE(node, nullptr) << file;
            eng::Node* face = node->findDescendant("face");
            eng::Timeline* timeline = eng::EffectLoader::timelineOf(node.get());
            ASSERT_TRUE(face && timeline) << file;
            scene()->addChild(node, kAboveEverything);
            timeline->play(clip, true);
            // Over one loop the face stands shown and bright most of the time (a glow pulses it, a blink
            // hides it now and then, a stamp lands from clear).
            int whole = 0;
            constexpr int kLoop = 45;
            for (int f = 0; f < kLoop; ++f) {
                runtime->step(1);
                // The displayed opacity takes the parents' fading into account, so a face dimmed
                // from above does not count as whole either.
                if (face->isVisible() && face->getDisplayedOpacity() > 180) ++whole;
            }
            // 45 / 2 is 22 in whole numbers, so at least 23 of the 45 frames must show the face.
            EXPECT_GT(whole, kLoop / 2) << file << " " << clip;
            node->removeFromParent();
        }
}

TEST_F(HudTest, OverARankedRoomsChatLineTheSkillBarStandsHigher) {
    BattleHudParts saved = battleHudParts();
    battleHudParts().isRoomCreator = [] { return true; }; // nobody to wait for
    PvpBattleStatistics::getInstance()->battleMode = PvpBattleStatistics::kModeRankedFight;
    auto hud = BattleControlLayer::create(BattleType::RankedRoom);
    ASSERT_TRUE(hud);
    // The chat line is what the higher position depends on, so it is required before the bar is
    // looked at.
    ASSERT_NE(hud->getChatWnd(), nullptr);
    scene()->addChild(hud, kAboveEverything);
    runtime->step(2);
    eng::Node* bar = hud->getSkillCtrl()->findDescendant("Image_1");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPositionY(), SkillControlLayer::kHiddenY);
    // Nobody's hero is in this HUD's battle: the own uid is 0, and the round of uid 0 begins.
    BattleNotification::getInstance()->notificationEvent(BattleEventType::RoundBegin, uidArg(0));
    // The final position is compared exactly, so the bar's way up has to be over within these
    // frames.
    runtime->step(30);
    EXPECT_EQ(bar->getPositionY(), SkillControlLayer::kShownYWithChat);
    battleHudParts() = saved;
    PvpBattleStatistics::getInstance()->battleMode = 0;
    hud->removeFromParent();
}

TEST_F(HudTest, ALivePvpBattleTakesTheGeneralSkillsOfItsLobbysHero) {
    UserWuJiangManager& heroes = wuJiangManager();
    // Both heroes share id and star and differ in uid, level and state, so a different number of
    // skills comes from the level.
    auto add = [&](int uid, int level, int state) {
        HeroMsg m;
        m.set_uid(uid);
        m.set_id("guanYu");
        m.set_state(state);
        m.set_star(2);
        m.set_level(level);
        return heroes.addWuJiang(m);
    };
    // The arena's hero is new; the ranked rooms' hero is seasoned and guards the town meanwhile.
    ASSERT_TRUE(add(9001, 1, cscommon::HeroStatePvp));
    ASSERT_TRUE(add(9002, 60, cscommon::HeroStateGuard));
    // Ties the second hero to the ranked rooms, although its state is guard and not PvP.
    ASSERT_TRUE(heroes.setPaiweiWujiang(9002));
    auto shownFor = [](int lobby) {
        // The lobby is set before the panel gets its battle type, since the choice of hero depends
        // on it.
        PvpBattleStatistics::getInstance()->pvpMode = lobby;
        auto panel = SkillControlLayer::create();
        panel->setBattleType(BattleType::LivePvp);
        std::size_t shown = 0;
        // A button without a skill has an empty id in the list, so the non-empty ids are counted
        // and not the size.
        for (const std::string& id : panel->shownSkills())
            shown += !id.empty();
        return shown;
    };
    // The expected count: the general skills open at this level, cut to the number of buttons,
    // because the panel cannot show more.
    auto opened = [](int level) {
        return std::min<std::size_t>(
            SkillControlLayer::kButtons,
            SkillClientDefMgr::getInstance()->getGenSkillsOfChapter(0, level).size());
    };
    // If both levels opened equally many skills, the two checks below could not tell which hero
    // was taken.
    ASSERT_LT(opened(1), opened(60));
    EXPECT_EQ(shownFor(static_cast<int>(PvpBattleType::Arena)), opened(1));
    EXPECT_EQ(shownFor(static_cast<int>(PvpBattleType::RankedRooms)), opened(60));
    // With an unknown lobby no hero is found, and the panel must cope with that by leaving each
    // button empty.
    EXPECT_EQ(shownFor(7), 0u); // no lobby of this game
    PvpBattleStatistics::getInstance()->pvpMode = 0;
    heroes.removeWuJiang(9001);
    heroes.removeWuJiang(9002);
}
