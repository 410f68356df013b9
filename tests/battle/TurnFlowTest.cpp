// The turn flow's hard cases: completions that outlive their turn, a hero moving twice, nobody allowed to
// move, capturable enemies in the turn order, and a fight that ends once.

#include "BattleFixture.h"

#include "battle/core/HeroFettersResult.h"
#include "battle/elements/Hero.h"
#include "cscommon/battle/HeroAgent.h"
#include "cscommon/battle/RoundMgr.h"

using namespace battletest;

namespace {
constexpr int kEnemy = 4001;

class TurnFlow : public FieldFixture {
protected:
    void listen() {
        BattleNotification::getInstance()->registeEvent(
            BattleEventType::RoundBegin, this,
            [this](void* uid, void*, void*) { begins.push_back(argUid(uid)); });
    }
    void TearDown() override {
        if (auto* bus = BattleNotification::peekInstance()) bus->unregisteAll(this);
        FieldFixture::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    std::vector<int> begins;
};
} // namespace

TEST_F(TurnFlow, AFightEndsOnce) {
    build({player(TeamSelf, "guanYu", 400, 700), player(TeamCapturable, "caoCao1", 1000, 700)});
    EXPECT_TRUE(flow->onBattleStart());
    EXPECT_TRUE(flow->isStarted());
    EXPECT_TRUE(flow->onBattleEnd(BattleEndType::Win));
    // Both sides falling in one frame: the second end is ignored.
    EXPECT_FALSE(flow->onBattleEnd(BattleEndType::Lose));
    EXPECT_EQ(flow->ends, 1);
    EXPECT_EQ(flow->lastEnd, BattleEndType::Win);
    EXPECT_FALSE(flow->onBattleStart());
    EXPECT_FALSE(ElementsControlerManager::getInstance()->isRunning());
}

TEST_F(TurnFlow, ACompletionDoesNothingOnceItsTurnHasEnded) {
    withGround();
    build({player(TeamSelf, "guanYu", 300, 300), player(TeamCapturable, "caoCao1", 1100, 1100)});
    listen();
    ASSERT_TRUE(flow->startBattle());
    EXPECT_TRUE(begins.empty()); // the camera is still on its way
    // The own hero bleeds to death during the camera move; the enemy's turn starts at once.
    hero(TeamSelf)->setAttribute(AttrXue, common::Value::ofInt(-1));
    frames(80);
    EXPECT_EQ(begins, std::vector<int>{kEnemy});
    ASSERT_NE(users()->getCur(), nullptr);
    EXPECT_EQ(users()->getCur()->getHCtrl(), kEnemy);
}

TEST_F(TurnFlow, MovingTwiceSkipsOnlyTheCamera) {
    withGround();
    build({player(TeamSelf, "guanYu", 300, 300), player(TeamCapturable, "caoCao1", 1100, 1100)});
    listen();
    users()->checkIsSelfControl_2Times(TeamSelf);
    EXPECT_TRUE(users()->checkIsSelfControl_2Times(TeamSelf));
    const eng::Vec2 camera = ground->getPosition();
    ASSERT_TRUE(flow->startBattle());
    EXPECT_EQ(begins, std::vector<int>{TeamSelf}); // begun without waiting for a camera move
    frames(40);
    EXPECT_EQ(ground->getPosition(), camera);
    EXPECT_EQ(begins.size(), 1u);
}

TEST_F(TurnFlow, TheCameraMovesToTheHeroWhoseTurnItIs) {
    withGround();
    build({player(TeamSelf, "guanYu", 700, 400), player(TeamCapturable, "caoCao1", 1100, 1100)});
    listen();
    ASSERT_TRUE(flow->startBattle());
    frames(40);
    EXPECT_EQ(begins, std::vector<int>{TeamSelf});
    const eng::Vec2 onScreen = ground->convertToViewPort(position(TeamSelf));
    // Framed with the enemy (400 across, 700 up): their middle would come to the centre, which puts the
    // hero at 160 across and below the band's foot, so he stands on the foot, and the enemy shows too.
    EXPECT_NEAR(onScreen.x, 160, 1);
    EXPECT_NEAR(onScreen.y, fieldview::kFrameFoot, 1);
    const eng::Vec2 enemy = ground->convertToViewPort(position(kEnemy));
    EXPECT_NEAR(enemy.x, 560, 1);
    EXPECT_NEAR(enemy.y, fieldview::kFrameFoot + 700, 1);
    EXPECT_FALSE(users()->getIsCameraMoving());
}

// The camera counts as busy (the field stops following the hero) exactly while the turn's own camera move
// runs: another move shown meanwhile does not end it early, and a hero already centred ends it at once.
TEST_F(TurnFlow, TheCameraIsBusyOnlyWhileTheTurnsOwnMoveRuns) {
    withGround();
    build({player(TeamSelf, "guanYu", 300, 300), player(TeamCapturable, "caoCao1", 1100, 1100)});
    ASSERT_TRUE(flow->startBattle());
    frames(40);
    ASSERT_FALSE(users()->getIsCameraMoving());
    users()->moveOffenderToView(nullptr); // the own hero stands centred already
    frames(4);
    EXPECT_FALSE(users()->getIsCameraMoving());
    // The camera shows the enemy, then the turn's move sets off back to the own hero; meanwhile the enemy,
    // centred, is shown again in a moment.
    Controller* enemy = users()->getUserControler(kEnemy);
    ASSERT_NE(enemy, nullptr);
    users()->moveAimControlerToView(enemy, nullptr);
    frames(40);
    users()->moveOffenderToView(nullptr);
    int shown = 0;
    users()->moveAimControlerToView(enemy, [&] { ++shown; });
    frames(8);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(users()->getIsCameraMoving());
    frames(40);
    EXPECT_FALSE(users()->getIsCameraMoving());
}

TEST_F(TurnFlow, WhenNobodyMayMoveOneRoundPassesAndTheTurnGoesOn) {
    build({player(TeamSelf, "guanYu", 400, 700), player(TeamCapturable, "caoCao1", 1000, 700)});
    ASSERT_TRUE(flow->startBattle());
    for (Controller* c : users()->getControlers())
        dynamic_cast<UserController*>(c)->forbid_control = true;
    const float before = flow->roundsSeen;
    users()->onSwitch();
    EXPECT_EQ(flow->roundsSeen, before + 1);
    ASSERT_NE(users()->getCur(), nullptr);
    EXPECT_EQ(users()->getCur()->getHCtrl(), kEnemy);
    // Each switch skips one round at most, then goes on: here a skipped round and the wrap to the first
    // mover, never an endless skip.
    users()->onSwitch();
    EXPECT_EQ(flow->roundsSeen, before + 3);
    EXPECT_EQ(users()->getCur()->getHCtrl(), TeamSelf);
}

TEST_F(TurnFlow, ACapturableEnemyIsPassedOverOnce) {
    auto capture = player(TeamCapturable, "caoCao1", 800, 700);
    capture.isCaptureHero = true;
    build({player(TeamSelf, "guanYu", 400, 700), capture, player(TeamCapturable, "xuChu1", 1000, 900)});
    ASSERT_TRUE(flow->startBattle());
    users()->onSwitch();
    ASSERT_NE(users()->getCur(), nullptr);
    EXPECT_EQ(users()->getCur()->getHCtrl(), 4002);
    EXPECT_FALSE(users()->isEnemysEmpty()); // 4002 cannot be captured
}

TEST_F(TurnFlow, AnExtraMoveKeepsTheTurn) {
    build({player(TeamSelf, "guanYu", 400, 700), player(TeamCapturable, "caoCao1", 1000, 700)});
    ASSERT_TRUE(flow->startBattle());
    users()->getRoundMgr()->getHero(TeamSelf)->roundsLeft = 2;
    EXPECT_TRUE(users()->switchToNext());
    EXPECT_EQ(users()->getCur()->getHCtrl(), TeamSelf);
}

TEST_F(TurnFlow, ChangingTheFigureKeepsUidAimingAidsAndBullet) {
    build({player(TeamSelf, "guanYu", 400, 700), player(TeamCapturable, "caoCao1", 1000, 700)});
    auto* body = dynamic_cast<HeroRigidBody*>(hero(TeamSelf)->getRigidCtrl()->getRigid());
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->hasAimingAids());
    const WuJiangInfo other = heroRecord("zhangFei", 2, 1500, 200);
    ASSERT_TRUE(body->changeRigid(&other));
    EXPECT_EQ(body->getUid(), TeamSelf);
    EXPECT_TRUE(body->hasAimingAids());
    EXPECT_TRUE(body->isSweptWhenMoving());
    EXPECT_NEAR(body->getPosition().x, 400, 1);
}

TEST_F(TurnFlow, NamesFromOutsideStayInsideTheSearchPaths) {
    const std::pair<const char*, bool> names[] = {
        {"guanYu1", true}, {"../guanYu1", false}, {"/etc/passwd", false}, {"a/../../b", false}, {"", false}};
    for (const auto& [name, safe] : names)
        EXPECT_EQ(isSafeAssetName(name), safe) << name;
    WuJiangInfo sly = heroRecord("../../config/secret", 1, 10, 10);
    EXPECT_EQ(HeroRigidBody::create(&sly, {100, 100}, 0, false, true), nullptr);
}

TEST_F(TurnFlow, ABondedHeroStandsInForTheFallenOnce) {
    withGround();
    auto own = player(TeamSelf, "guanYu", 400, 400);
    const HeroFettersResult result(FettersResultType::Change, heroRecord("zhangFei", 2, 1500, 200));
    own.setHeroFettersResult(&result);
    build({own, player(TeamCapturable, "caoCao1", 1000, 1000)});
    ASSERT_TRUE(flow->startBattle());
    frames(40);
    hero(TeamSelf)->setAttribute(AttrAnger, common::Value::ofReal(40));
    hero(TeamSelf)->setAttribute(AttrXue, common::Value::ofInt(-1));
    frame();
    // The tombstone stands: the hero is still in the battle and the turns wait.
    ASSERT_NE(hero(TeamSelf), nullptr);
    EXPECT_EQ(users()->getState(), UserControlerManager::Suspended);
    frames(40 * 3);
    EXPECT_EQ(users()->getState(), UserControlerManager::Running);
    EXPECT_FLOAT_EQ(hero(TeamSelf)->readReal(AttrXue), 1500);
    EXPECT_FLOAT_EQ(hero(TeamSelf)->readReal(AttrAnger), 40); // anger survives the change
    auto* body = dynamic_cast<HeroRigidBody*>(hero(TeamSelf)->getRigidCtrl()->getRigid());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getHeroId(), "zhangFei");
    EXPECT_EQ(body->getUid(), TeamSelf);
    // The result is used up: the next fall is final.
    hero(TeamSelf)->setAttribute(AttrXue, common::Value::ofInt(-1));
    frames(3);
    EXPECT_EQ(hero(TeamSelf), nullptr);
}

TEST_F(TurnFlow, BloodBarNamesAndStars) {
    auto own = player(TeamSelf, "guanYu", 400, 400);
    own.hero.level = 12;
    own.name = "Guan Yu";
    auto enemy = player(TeamCapturable, "caoCao1", 1000, 1000);
    enemy.hero.level = 9;
    enemy.hero.shape = 4;
    enemy.name = "Cao Cao";
    EXPECT_EQ(PlayersManager::bloodBarName(own, BattleType::Pve), "12 Guan Yu");
    EXPECT_EQ(PlayersManager::bloodBarName(enemy, BattleType::Pve), "9 Cao Cao");
    EXPECT_EQ(PlayersManager::bloodBarStars(enemy, BattleType::Pve), 4); // a scene enemy shows its shape
    EXPECT_EQ(PlayersManager::bloodBarStars(own, BattleType::Pve), 3);
    // The bar a factory makes sits on the body under tag 10, where the fetters find it.
    battleParts().makeBloodBar = [](const BattlePlayerDef&, HeroBodyData&, HeroRigidBody&, BattleType, int) {
        return eng::Node::create();
    };
    build({own, enemy});
    battleParts().makeBloodBar = nullptr;
    EXPECT_NE(hero(TeamSelf)->getRigidCtrl()->getRigid()->getChildByTag(PlayersManager::kBloodBarTag),
              nullptr);
}

TEST_F(TurnFlow, AnEmoticonNamingNoEffectIsSkipped) {
    build({player(TeamSelf, "guanYu", 400, 400), player(TeamCapturable, "caoCao1", 1000, 1000)});
    PlayersManager* heroes = ElementsManager::getInstance()->getPlayersManager();
    EXPECT_FALSE(heroes->showEmoticon(TeamSelf, 9999));
    EXPECT_EQ(hero(TeamSelf)->getRigidCtrl()->getRigid()->getChildByTag(PlayersManager::kBubbleTag), nullptr);
    EXPECT_FALSE(heroes->showEmoticon(2999, 101)); // no such hero
}

TEST_F(TurnFlow, AHeroThrownOffTheFieldComesBackBeforeTheTurnMovesOn) {
    withGround();
    build({player(TeamSelf, "guanYu", 300, 300), player(TeamCapturable, "caoCao1", 1100, 1100)});
    listen();
    ASSERT_TRUE(flow->startBattle());
    frames(40);
    users()->setIsHeroHurted(true);
    users()->setHurtedHeroUid(kEnemy);
    users()->setHurtedHeroArimPos(720, 700);
    EXPECT_FALSE(users()->onSwitch()); // the turn waits for the hero to come back
    EXPECT_EQ(begins, std::vector<int>{TeamSelf});
    frames(40 * 3);
    EXPECT_NEAR(position(kEnemy).x, 720, 1);
    EXPECT_NEAR(position(kEnemy).y, 700, 1);
    EXPECT_EQ(begins, (std::vector<int>{TeamSelf, kEnemy}));
}
