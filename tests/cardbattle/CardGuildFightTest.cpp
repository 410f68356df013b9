// A guild dungeon's fight inside the card battle: each blow a boss takes goes to the server by itself,
// the server's blood only ever lowers a boss, and the fight is won when the main boss falls.
#include "CardTestWorld.h"

#include "cardbattle/control/CardGuildFight.h"
#include "cardbattle/control/CardHeroControlMgr.h"
#include "cardbattle/core/CardBattleNotification.h"
#include "cardbattle/core/CardBattleSceneDef.h"
#include "cardbattle/runtime/CardHeroInfo.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "features/social/guild/GuildCopyManager.h"
#include "features/social/guild/GuildInteract.h"
#include "features/social/guild/dungeon/GuildFight.h"
#include "support/NetCapture.h"

#include <gtest/gtest.h>

using namespace cardtest;

namespace {
// One hero faces a main boss at place 1 and guards at places 2 and 4; place 3 stays empty on
// purpose for the test of missing cards. The guild fight is switched on after the heroes are
// built.
struct GuildField : World {
    GuildField() {
        add({.team = 1001, .position = 1, .heroId = "a", .blood = 2000});
        add({.team = 4001, .position = 1, .heroId = "boss", .blood = 5000});
        add({.team = 4001, .position = 2, .heroId = "guard", .blood = 1000});
        add({.team = 4001, .position = 4, .heroId = "guard", .blood = 1000});
        build();
        GuildInteract::getInstance();
        GuildCopyManager* copy = GuildCopyManager::getInstance();
        copy->isGuildFight = true;
        copy->mainBossId = 1;
    }
    // Both managers outlive a test unless destroyed, and the fight flag and boss records would
    // carry over into the next one.
    ~GuildField() {
        GuildInteract::destroy();
        GuildCopyManager::destroy();
    }
    // The blows sent, as (boss place, damage).
    std::vector<std::pair<int, int>> blows() const {
        std::vector<std::pair<int, int>> out;
        for (const auto& frame : net.sent) {
            const GuildMsg msg = frame.as<GuildMsg>();
            // Other guild messages may be in the capture as well, so just the damage reports are
            // unpacked, in the order they were sent.
            if (msg.type() != GuildMsg::HERO_HART_INFO) continue;
            for (const auto& hit : msg.booshartinfo())
                out.emplace_back(hit.sequence(), hit.hartval());
        }
        return out;
    }
    // A member is constructed before the constructor's body runs, so the capture is in place when
    // the first hero is added.
    NetCapture net;
};
} // namespace

// The changes run one after another on the same boss, so each loss is measured from the value the
// line before left. Five of the changes must send nothing: a loss under one point, a hit on the
// player's own hero, a heal, the server's blood, and a loss outside the guild fight.
TEST(CardGuildFight, EveryBlowOnABossGoesOutByItselfAndNothingElseDoes) {
    GuildField f;
    auto* boss = f.hero(4001, 1);
    auto* guard = f.hero(4001, 2);
    // From 5000 this is a loss of 199.6, sent as 199: fractions are cut off, not rounded.
    boss->setAttribute(kAttrBlood, 4800.4f);
    guard->setAttribute(kAttrBlood, 900);
    boss->setAttribute(kAttrBlood, 4799.8f); // 0.6 is no whole point
    f.hero(1001, 1)->setAttribute(kAttrBlood, 1500);
    boss->setAttribute(kAttrBlood, 4900); // healed
    {
        cardguild::ServerBloodScope server;
        boss->setAttribute(kAttrBlood, 4000);
    }
    EXPECT_FALSE(GuildCopyManager::getInstance()->isApplyingServerBlood) << "the scope ends with its block";
    // The base is now the 4000 set inside the scope, so the report says 100. The server's own drop
    // from 4900 is neither sent nor added to this blow.
    boss->setAttribute(kAttrBlood, 3900);
    GuildCopyManager::getInstance()->isGuildFight = false;
    boss->setAttribute(kAttrBlood, 3000);
    EXPECT_EQ(f.blows(), (std::vector<std::pair<int, int>>{{1, 199}, {2, 100}, {1, 100}}));
}

TEST(CardGuildFight, ServerBloodOnlyLowersAndStopsAtAPlaceWithNoCard) {
    GuildField f;
    std::vector<int> shown;
    // Place 3 is left out because no card stands there to listen to.
    for (int place : {1, 2, 4}) {
        auto* hero = f.hero(4001, place);
        CardBattleNotification::getInstance()->registe(
            CardBattleNotificationType::Blood, hero, hero->uid,
            [&](void* change) { shown.push_back(static_cast<CardBloodChange*>(change)->amount); });
    }
    // The list is worked through in order: place 1 falls from 5000 to 4000, place 2 would rise and
    // is left alone, place 3 has no card and ends the pass. Place 4 would have dropped to 1, which
    // makes the early stop visible.
    cardguild::applyServerBlood({{1, 4000}, {2, 1200}, {3, 5}, {4, 1}});
    EXPECT_FLOAT_EQ(f.hero(4001, 1)->hp(), 4000);
    EXPECT_FLOAT_EQ(f.hero(4001, 2)->hp(), 1000) << "more blood than the card has leaves it";
    EXPECT_FLOAT_EQ(f.hero(4001, 4)->hp(), 1000) << "nothing after the place with no card";
    // The card shows the amount lost, 1000, and not the new blood. One entry also proves that the
    // refused rise at place 2 sent no notice.
    EXPECT_EQ(shown, std::vector<int>{1000});
    EXPECT_TRUE(f.blows().empty()) << "the server's own blood is not reported back";
}

TEST(CardGuildFight, TheFightIsWonWhenTheMainBossFalls) {
    GuildField f;
    auto* control = Card_HeroControlMgr::getInstance();
    f.hero(4001, 2)->setAttribute(kAttrBlood, 0);
    EXPECT_EQ(control->isWin(), kCardBattleGoesOn) << "a guard's fall decides nothing";
    f.hero(4001, 1)->setAttribute(kAttrBlood, 0);
    EXPECT_EQ(control->isWin(), kCardBattleWin) << "the guard at place 4 still stands";
    GuildCopyManager::getInstance()->isGuildFight = false;
    // The same field is judged by the ordinary rule once the flag is off, and there a single
    // standing guard keeps the battle going.
    EXPECT_EQ(control->isWin(), kCardBattleGoesOn);
}

// The fight is built from the stage's scene corrected by the server's boss records: the matching enemies
// take the guild's blood and both attacks as value and maximum, a felled guard stays out (a felled main
// boss does not), and the scene's own heroes of the player's side make room for the formation.
TEST(CardGuildFight, TheBossesTakeTheGuildsBloodAndAttacksBeforeTheFight) {
    CardBattleSceneDef scene;
    auto add = [&scene](int team, int position, bool isKey) {
        auto def = std::make_unique<CardBattlePlayerDef>();
        def->team = team;
        def->position = position;
        def->isKey = isKey;
        // The stage's numbers differ from those in the records, so a value that was not taken over
        // is easy to tell.
        def->hero.stats.xue = cardbattle::CardStat::fixed(5000);
        def->hero.stats.atn = cardbattle::CardStat::fixed(10);
        def->hero.stats.apn = cardbattle::CardStat::fixed(20);
        scene.heroes.push_back(std::move(def));
    };
    add(1001, 1, false);
    add(4001, 1, true);
    add(4001, 2, false);
    add(4001, 3, false);
    // After the place come current blood, maximum, apn and atn. Both records have no blood left;
    // the sixth value marks the first one as the main boss, and that alone keeps him in the scene.
    const std::vector<GuildBossInfo> bosses{{1, 0, 9000, 70, 80, true, true},
                                            {2, 0, 1000, 30, 40, false, true}};
    int mainBoss = -1;
    guildfight::applyBosses(scene, bosses, mainBoss);
    EXPECT_EQ(mainBoss, 1);
    // Of four, the player's own hero and the felled guard at place 2 are gone.
    ASSERT_EQ(scene.heroes.size(), 2u);
    const auto& boss = scene.heroes[0]->hero.stats;
    EXPECT_EQ(scene.heroes[0]->position, 1);
    // The boss enters with the guild's 0 as his current blood, not refilled to the 9000 maximum.
    EXPECT_FLOAT_EQ(boss.xue.value, 0);
    EXPECT_FLOAT_EQ(boss.xue.max, 9000);
    // The two attacks are given different values, so mixing up apn and atn would fail.
    for (const auto& [stat, value] : {std::pair{boss.apn, 70.0f}, std::pair{boss.atn, 80.0f}}) {
        EXPECT_FLOAT_EQ(stat.value, value);
        EXPECT_FLOAT_EQ(stat.max, value);
    }
    EXPECT_EQ(scene.heroes[1]->position, 3); // no record: as the stage has him
    EXPECT_FLOAT_EQ(scene.heroes[1]->hero.stats.atn.max, 10);
}

TEST(CardGuildFight, ABossTakesItsAttacksAndBloodFromTheDungeonsRecord) {
    GuildField f;
    GuildCopyManager* copy = GuildCopyManager::getInstance();
    copy->curGrade = 3;
    // The record is stored under the dungeon's grade, which has to equal curGrade above for the
    // hero to find it.
    copy->setBossInfo(3, {.sequence = 2, .curBlood = 700, .maxBlood = 1200, .apn = 90, .atn = 140});
    auto* heroes = Card_BattleUserManager::getInstance();
    auto* guard = f.hero(4001, 2);
    // The record is found by the position passed in, matched against its sequence.
    heroes->correctHeroBaseData(2, *guard);
    // atn ends up as the physical attack and apn as the magic one, in the maximum as well as in
    // the current value.
    EXPECT_FLOAT_EQ(guard->getAttribute(kAttrWuGong, true), 140);
    EXPECT_FLOAT_EQ(guard->getAttribute(kAttrFaGong, false), 90);
    EXPECT_FLOAT_EQ(guard->stats.atn.max, 140);
    EXPECT_FLOAT_EQ(guard->hp(), 700);
    EXPECT_FLOAT_EQ(guard->maxHp(), 1200);
    auto* boss = f.hero(4001, 1);
    // The only record is for position 2, so the boss keeps the 5000 he was built with.
    heroes->correctHeroBaseData(1, *boss); // no record of that position: unchanged
    EXPECT_FLOAT_EQ(boss->hp(), 5000);
}
