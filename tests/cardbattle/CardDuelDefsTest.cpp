// The real-time battles a card battle hands its duels and capture fights to: who fights, with which blood,
// attack and defence, the easy start of the first duels, and the round limits.
#include "CardTestWorld.h"

#include "battle/core/BattleSceneDef.h"
#include "battle/stats/PveBattleStatistics.h"
#include "battle/units/UnitDef.h"
#include "cardbattle/duel/CardDuelDefs.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/stage/TollgateInfo.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

using namespace cardtest;

namespace {
// A card scene with one hero on the player's side and two enemies, of whom the one in slot 3 must
// not enter a duel. The unit types choose whether a fighter uses its physical or its magic attack.
struct DuelScene : World {
    DuelScene(int ownUnits, int enemyUnits) {
        add({.team = 1001,
             .position = 2,
             .heroId = "own",
             .attack = 300,
             .defence = 100,
             .blood = 1000,
             .units = ownUnits});
        add({.team = 4001,
             .position = 1,
             .heroId = "foe",
             .attack = 200,
             .defence = 150,
             .blood = 900,
             .units = enemyUnits});
        add({.team = 4001, .position = 3, .heroId = "bystander"});
        // Magic and physical attack differ, so the choice between them shows.
        for (auto& def : scene.heroes)
            def->hero.stats.apn = {def->hero.stats.atn.value / 2, def->hero.stats.atn.max / 2, 0};
        // Index 1 is the foe, as heroes keep the order they were added in. Its magic defence of
        // 250 is above its physical 150, so the larger can be told apart.
        scene.heroes[1]->hero.stats.apdef = {250, 250, 0};
        scene.round = 12;
        scene.playerPosition = {200, 640};
        scene.enemyPosition = {520, 640};
        build();
        // The heroes exist only once the scene is built, so they are looked up after it.
        own = hero(1001, 2);
        foe = hero(4001, 1);
        own->stats.xue.value = 640; // the card battle's blood goes into the duel
    }
    // Finds a side by team, because the order of players in the stage is not fixed here. The
    // pointer leads into the stage and lasts no longer than it; null means the team has no
    // fighter.
    const BattlePlayerDef* fighter(int team, const TollgateInfo& stage) const {
        for (const auto& p : stage.scenes.front()->players)
            if (p.team == team) return &p;
        return nullptr;
    }
    _CARD_BATTLE_HERO_INFO* own = nullptr;
    _CARD_BATTLE_HERO_INFO* foe = nullptr;
};
} // namespace

TEST(CardDuelDefs, ThresholdsScaleAndTheFirstDuelsMeetAWeakerEnemy) {
    // The fields are value, maximum and minimum, in that order, and scaling applies to all three.
    cscommon::FThreshold t{50, 100, 20};
    CardDuelDefs::scale(t, 0.1f);
    EXPECT_FLOAT_EQ(t.max, 10);
    EXPECT_FLOAT_EQ(t.min, 2);
    EXPECT_FLOAT_EQ(t.value, 5);
    // Doubling gives -10, which lies below the minimum of 0 and is raised to it.
    cscommon::FThreshold low{-5, 100, 0};
    CardDuelDefs::scale(low, 2);
    EXPECT_FLOAT_EQ(low.value, 0); // kept within its bounds
    // The factor starts at a tenth and grows by a tenth for each duel fought: 4 duels give 0.5, 8
    // give 0.9, and from 9 on the enemy has its full strength.
    const struct {
        int count;
        float factor;
    } cases[] = {{0, 0.1f}, {4, 0.5f}, {8, 0.9f}, {9, 1.0f}, {30, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CardDuelDefs::easyStartFactor(c.count), c.factor) << c.count;
}

TEST(CardDuelDefs, ADuelFieldsBothHeroesWithTheirCardState) {
    DuelScene f(1, 3); // a physical own hero, a magic enemy
    // Nine duels put the factor at 1, so the figures below are the heroes' own.
    userInfo().cardPkTime = 9;
    // The foe comes first as the one who starts the duel. The statistics checked below still take
    // the player's hero as self, whoever started.
    auto stage = CardDuelDefs::buildDuel(f.scene, 6, *f.foe, *f.own, CardDuelDefs::Owner::Challenge, false);
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->enemyLv, 6);
    const BattleSceneDef& scene = *stage->scenes.front();
    EXPECT_EQ(scene.round, 12);          // the card scene's round limit
    ASSERT_EQ(scene.players.size(), 2u); // the bystander stays out
    const BattlePlayerDef* own = f.fighter(1001, *stage);
    const BattlePlayerDef* foe = f.fighter(4001, *stage);
    ASSERT_TRUE(own && foe);
    EXPECT_FLOAT_EQ(own->hero.attribute.data.xue.value, 640);
    EXPECT_FLOAT_EQ(own->hero.attribute.data.xue.max, 1000);
    // The lowest blood is -1 in this challenged duel, while a duel the player starts keeps the
    // card's 0.
    EXPECT_FLOAT_EQ(own->hero.attribute.data.xue.min, -1);
    EXPECT_FLOAT_EQ(own->hero.attribute.data.gong.value, 300); // physical: its physical attack
    // The fixture halves the physical attack to get the magic one: 200 becomes 100.
    EXPECT_FLOAT_EQ(foe->hero.attribute.data.gong.value, 100); // magic: its magic attack
    EXPECT_FLOAT_EQ(foe->hero.attribute.data.fang.value, 250); // the larger defence
    EXPECT_FLOAT_EQ(foe->hero.attribute.data.minjie.value, 0);
    EXPECT_FLOAT_EQ(own->x, 200);
    EXPECT_FLOAT_EQ(foe->x, 520);
    EXPECT_EQ(userInfo().cardPkTime, 9); // past the easy start nothing is counted
    const auto* stats = PveBattleStatistics::getInstance();
    EXPECT_EQ(stats->getSelfIndex(), f.own->uid);
    // The pair is current blood, then maximum.
    EXPECT_EQ(stats->getSelfBloodInfo(), std::make_pair(640, 1000));
    EXPECT_EQ(stats->getEnemyIndex(), f.foe->uid);
}

TEST(CardDuelDefs, TheEasyStartWeakensAttackAndDefenceButNotBlood) {
    // The easy start applies to ordinary duels only; a guild duel neither weakens the enemy nor
    // counts towards it.
    for (bool guild : {false, true}) {
        DuelScene f(1, 1);
        userInfo().cardPkTime = 0;
        auto stage = CardDuelDefs::buildDuel(f.scene, 1, *f.own, *f.foe, CardDuelDefs::Owner::Active, guild);
        ASSERT_TRUE(stage);
        const BattlePlayerDef* foe = f.fighter(4001, *stage);
        // With no duel fought the factor is 0.1, so attack 200 becomes 20 and defence 250 becomes
        // 25, while the blood stays at 900.
        EXPECT_FLOAT_EQ(foe->hero.attribute.data.gong.value, guild ? 200 : 20);
        EXPECT_FLOAT_EQ(foe->hero.attribute.data.fang.value, guild ? 250 : 25);
        EXPECT_FLOAT_EQ(foe->hero.attribute.data.xue.value, 900);
        // Building the duel is what advances the count, so a stage built twice counts twice.
        EXPECT_EQ(userInfo().cardPkTime, guild ? 0 : 1);
        // The player's own duel keeps the card definition's lowest blood.
        EXPECT_FLOAT_EQ(f.fighter(1001, *stage)->hero.attribute.data.xue.min, 0);
    }
}

TEST(CardDuelDefs, ACaptureFightHasNoRoundLimit) {
    DuelScene f(1, 1);
    auto stage = CardDuelDefs::buildCapture(f.scene, 4, *f.own, "huaXiong", 4, 1);
    ASSERT_TRUE(stage);
    const BattleSceneDef& scene = *stage->scenes.front();
    // The card scene's own limit of 12 is not carried over; -1 stands for no limit.
    EXPECT_EQ(scene.round, -1);
    ASSERT_EQ(scene.players.size(), 2u);
    const BattlePlayerDef* own = f.fighter(1001, *stage);
    const BattlePlayerDef* enemy = f.fighter(4001, *stage);
    ASSERT_TRUE(own && enemy);
    // As in a duel, the hero enters with the 640 blood it has left in the card battle.
    EXPECT_FLOAT_EQ(own->hero.attribute.data.xue.value, 640);
    EXPECT_FLOAT_EQ(enemy->x, 520);
    EXPECT_FALSE(CardDuelDefs::buildCapture(f.scene, 4, *f.own, "", 4, 1)); // no capture hero, no fight
}

TEST(CardDuelDefs, TheCaptureFighterIsALivingHero) {
    World w;
    w.add({.team = 1001, .position = 1, .heroId = "zhangChunHua"});
    w.add({.team = 1001, .position = 2, .heroId = "other"});
    w.add({.team = 4001, .position = 1, .heroId = "foe"});
    ASSERT_TRUE(w.build());
    // While she lives, the flag makes the choice fall on this hero although another of the team is
    // alive as well.
    EXPECT_EQ(CardDuelDefs::getSelfHeroInfo_Cap(true)->heroId, "zhangChunHua");
    w.hero(1001, 1)->dead = true;
    // Asked several times, so that a choice that varies from call to call cannot pass by luck.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(CardDuelDefs::getSelfHeroInfo_Cap(true)->heroId, "other");
    w.hero(1001, 2)->dead = true;
    // With nobody left alive the result is null, which the caller has to expect.
    EXPECT_EQ(CardDuelDefs::getSelfHeroInfo_Cap(false), nullptr);
}

TEST(CardDuelDefs, TheCardSceneFieldUnitsGoIntoItsDuelsAndCaptureFights) {
    // The scene reader builds field units through this hook, so it has to be set before the scene
    // is parsed.
    BattleSceneDef::setUnitReader([](const tinyxml2::XMLElement& e) { return UnitDef::buildWithXmlElem(e); });
    tinyxml2::XMLDocument doc;
    doc.Parse(R"(<scene sequence="1" bgImage="bg_1" aiType="1" round="5"><enemys/>
        <units><unit type="TURRET" round="0"><configures><configure x="600" y="900" blood="300" interval="3"
            radius="400"><subShells type="1" angle="20"><shell type="0" speed="300" gong="10" num="3"/>
            </subShells></configure></configures></unit><unit type="nothing"/><unit type="TURRET"/></units>
        </scene>)");
    CardBattleSceneDef read;
    ASSERT_TRUE(read.initWithXMLElem(*doc.RootElement()));
    ASSERT_EQ(read.units.size(), 1u); // the first unit that cannot be read ends the list
    EXPECT_EQ(read.units.front()->type, TURRET);
    const CardBattleSceneDef copy(read);
    // Compares pointers, not contents: a copied scene refers to the same unit objects.
    EXPECT_EQ(copy.units.front(), read.units.front()); // copies share the definitions

    DuelScene f(1, 1);
    f.scene.units = copy.units;
    auto duel = CardDuelDefs::buildDuel(f.scene, 1, *f.own, *f.foe, CardDuelDefs::Owner::Active, false);
    auto capture = CardDuelDefs::buildCapture(f.scene, 1, *f.own, "huaXiong", 4, 1);
    ASSERT_TRUE(duel && capture);
    // Both kinds of stage must carry the card scene's units, again as the same objects and not as
    // rebuilt ones.
    for (const auto* stage : {duel.get(), capture.get()}) {
        ASSERT_EQ(stage->scenes.front()->units.size(), 1u);
        EXPECT_EQ(stage->scenes.front()->units.front(), read.units.front());
    }
}
