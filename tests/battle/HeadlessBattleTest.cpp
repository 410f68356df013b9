// Two heroes fight a few turns on a real physics world: each launch goes through the turn manager and the
// hero controller, bodies come to rest, the contacts turn into attacks once, the rules take blood and the
// turn passes on.

#include "BattleFixture.h"

#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/RoundMgr.h"

#include <cmath>

using namespace battletest;

namespace {
constexpr int kEnemy = 4001;
// An aim of this strength sends a hero of the starter physics about 600 points.
constexpr float kAim = 0.1f;
constexpr int kRestFrames = 40 * 6; // a launch must be over within six seconds
} // namespace

class HeadlessBattle : public FieldFixture {};

TEST_F(HeadlessBattle, TurnsAlternateAndEveryLaunchRests) {
    build({player(TeamSelf, "guanYu", 420, 720), player(TeamCapturable, "caoCao1", 1020, 720)});
    std::vector<int> roundBegins;
    BattleNotification::getInstance()->registeEvent(
        BattleEventType::RoundBegin, this,
        [&](void* uid, void*, void*) { roundBegins.push_back(argUid(uid)); });
    // Each blow the rules deal comes with its record: the change and, as its value, what dealt it (0, a
    // collision of the heroes), never the blood left.
    std::vector<DamageShow> blows;
    BattleNotification::getInstance()->registeEvent(
        BattleEventType::Damage, this,
        [&](void*, void*, void* d) { blows.push_back(*static_cast<const DamageShow*>(d)); });
    ASSERT_TRUE(flow->startBattle());
    ASSERT_EQ(roundBegins, std::vector<int>{TeamSelf}); // the first turn began once

    const float ownStart = hero(TeamSelf)->readReal(AttrXue);
    const float enemyStart = hero(kEnemy)->readReal(AttrXue);
    int turns = 0;
    for (; turns < 6; ++turns) {
        Controller* cur = users()->getCur();
        ASSERT_NE(cur, nullptr);
        const int uid = cur->getHCtrl();
        const int other = uid == TeamSelf ? kEnemy : TeamSelf;
        const eng::Vec2 before = position(uid);
        launchTowards(position(other), kAim);
        const int frames = framesUntilTurnLeaves(uid);
        ASSERT_GT(frames, 0) << "turn " << turns << " never ended";
        EXPECT_LT(frames, kRestFrames) << "turn " << turns << " took too long to rest";
        for (int id : {int{TeamSelf}, kEnemy}) {
            const eng::Vec2 p = position(id);
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            EXPECT_GT(p.x, -20.f);
            EXPECT_LT(p.x, 1460.f);
            EXPECT_LT(body(id)->GetLinearVelocity().Length(), 1.0f); // frozen once at rest
        }
        // The first launch crosses the gap; later ones start from heroes standing close together.
        EXPECT_GT(position(uid).distance(before), turns == 0 ? 300.f : 20.f) << "turn " << turns;
        if (!users()->getCur() || hero(other) == nullptr) break;
        EXPECT_EQ(users()->getCur()->getHCtrl(), other);
    }
    EXPECT_EQ(roundBegins.size(), static_cast<size_t>(turns + 1));
    // Launched straight at each other, blows land both ways.
    EXPECT_LT(hero(kEnemy)->readReal(AttrXue), enemyStart);
    EXPECT_LT(hero(TeamSelf)->readReal(AttrXue), ownStart);
    ASSERT_FALSE(blows.empty());
    for (const DamageShow& blow : blows)
        EXPECT_EQ(blow.value, 0);
    EXPECT_EQ(users()->getRoundMgr()->getHero(kEnemy)->blood,
              static_cast<int>(hero(kEnemy)->readReal(AttrXue)));
    // Each wrap of the turn order back to the first mover is a round.
    EXPECT_GE(flow->roundsSeen, 2.f);
    BattleNotification::getInstance()->unregisteEvent(this);
}

TEST_F(HeadlessBattle, AFallenHeroLeavesAndTheOtherSideWins) {
    build(
        {player(TeamSelf, "guanYu", 600, 720, 2000, 3000), player(TeamCapturable, "caoCao1", 900, 720, 50)});
    std::vector<ElemDieInfo> deaths;
    // Listeners after the elements' own: the uid is gone by then, its team and element id are not.
    BattleNotification::getInstance()->registeEvent(
        BattleEventType::ElemDie, reinterpret_cast<void*>(~uintptr_t{0}),
        [&](void*, void*, void* data) { deaths.push_back(*static_cast<ElemDieInfo*>(data)); });
    ASSERT_TRUE(flow->startBattle());
    // A measured launch: the heroes end up side by side, weapons touching.
    launchTowards(position(kEnemy), kAim / 3);
    for (int n = 0; n < kRestFrames && deaths.empty(); ++n)
        frame();
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].uid, kEnemy);
    EXPECT_EQ(deaths[0].team, TeamCapturable);
    EXPECT_EQ(deaths[0].elementId, -1);
    int team = 0;
    EXPECT_FALSE(ElementsUidMaker::getInstance()->getTeam(kEnemy, team));
    EXPECT_EQ(hero(kEnemy), nullptr);
    EXPECT_TRUE(users()->isEnemysEmpty());
    EXPECT_EQ(ElementsManager::getInstance()->getPlayersManager()->getEnemys().size(), 0u);
    BattleNotification::getInstance()->unregisteAll(reinterpret_cast<void*>(~uintptr_t{0}));
}
