// The battle scene built in one call: a part that cannot be made gives no scene and leaves nothing
// behind; a battle's parts end once, whoever ends them first.

#include "BattleFixture.h"

#include "battle/flow/Battle.h"
#include "support/FieldStandIns.h"

using namespace battletest;

namespace {

// The plain HUD, counting what the battle asks of it.
class TestHud : public StandInHud {
public:
    void startAction() override { ++starts; }
    void setTotalTime(int seconds) override { totalTime = seconds; }
    void enableEnergy(bool on) override { energy = on; }
    int starts = 0;
    int totalTime = 0;
    bool energy = true;
};

// Counts flows that end, to see the teardown run once.
int& flowsEnded() {
    static int n = 0;
    return n;
}
class EndingFlow : public CountingFlow {
public:
    ~EndingFlow() override { ++flowsEnded(); }
};

class Assembly : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::get().reset();
        eng::FileUtils::getInstance()->reset(assetDir());
        for (const auto& folder : cscommon::assetFolders())
            if (!folder.empty()) eng::FileUtils::getInstance()->addSearchPath(folder);
        core::setWritablePath(std::filesystem::temp_directory_path() /
                              ("kv-rta-" + std::to_string(getpid())));
        MyUserDefault::destroyInstance();
        saved = battleParts();
        flowsEnded() = 0;
        def.background.name = "zc001";
        def.timeCount = 90;
        def.sunState = false;
        def.players = {player(TeamSelf, "guanYu", 400, 700), player(TeamCapturable, "caoCao1", 1000, 700)};
    }
    void TearDown() override {
        Battle::destroy();
        eng::Director::get().reset();
        battleParts() = saved;
    }
    void installParts() {
        battleParts().makeGround = [](const BattleBackGroundDef&) -> eng::Ptr<eng::Node> {
            return eng::createNode<TestGround>();
        };
        battleParts().makeHud = [this](BattleType) -> eng::Ptr<eng::Node> {
            auto hud = eng::createNode<TestHud>();
            lastHud = hud.get();
            return hud;
        };
        battleParts().makeFlow = [](BattleType, PveChapterType) -> std::unique_ptr<BattleControl> {
            return std::make_unique<EndingFlow>();
        };
    }
    static bool nothingLeft() {
        return !BattleWorld::getInstance() && !ElementsUidMaker::getInstance() &&
               !ElementsControlerManager::getInstance() && !ElementsManager::getInstance() &&
               !BattleNotification::peekInstance() && !Battle::getInstance() && !BattleGroundView::current();
    }

    BattleParts saved;
    BattleSceneDef def;
    TestHud* lastHud = nullptr;
};

} // namespace

TEST_F(Assembly, AMissingPartGivesNoBattleAndLeavesNothing) {
    struct Case {
        const char* what;
        std::function<void()> remove;
    };
    const Case cases[] = {
        {"no field", [] { battleParts().makeGround = nullptr; }},
        {"no HUD", [] { battleParts().makeHud = nullptr; }},
        {"no flow for the battle type", [] { battleParts().makeFlow = nullptr; }},
        {"a HUD that cannot be made",
         [] { battleParts().makeHud = [](BattleType) { return eng::Ptr<eng::Node>(); }; }},
    };
    for (const Case& c : cases) {
        installParts();
        c.remove();
        EXPECT_EQ(Battle::createWithDef(def, BattleType::Pve, nullptr), nullptr) << c.what;
        EXPECT_TRUE(nothingLeft()) << c.what;
    }
    // A battle type without a turn manager of its own cannot be built either.
    installParts();
    EXPECT_EQ(Battle::createWithDef(def, BattleType::LivePvp, nullptr), nullptr);
    EXPECT_TRUE(nothingLeft());
}

TEST_F(Assembly, APveBattleStartsHalfASecondAfterAssemblyOnce) {
    installParts();
    auto battle = Battle::createWithDef(def, BattleType::Pve, nullptr);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getName(), Battle::kSceneName);
    ASSERT_NE(lastHud, nullptr);
    EXPECT_EQ(lastHud->totalTime, 90);
    EXPECT_FALSE(lastHud->energy);
    eng::Director::get().runWithScene(battle);
    for (int n = 0; n < 19; ++n)
        eng::Director::get().runFrame(0.025f);
    EXPECT_FALSE(battle->getBattleControl()->isStarted());
    // The start zoom takes 2.5 s once the wait is over; the battle then runs, having started once.
    for (int n = 0; n < 40 * 4; ++n)
        eng::Director::get().runFrame(0.025f);
    EXPECT_TRUE(battle->getBattleControl()->isStarted());
    EXPECT_EQ(lastHud->starts, 1);
    EXPECT_TRUE(ElementsControlerManager::getInstance()->isRunning());
}

TEST_F(Assembly, TheTeardownRunsOncePerBattle) {
    installParts();
    auto first = Battle::createWithDef(def, BattleType::Pve, nullptr);
    ASSERT_NE(first, nullptr);
    // A second battle never builds over the first: the first's parts end as it begins.
    auto second = Battle::createWithDef(def, BattleType::Pve, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(first->isTornDown());
    EXPECT_EQ(flowsEnded(), 1);
    EXPECT_EQ(Battle::getInstance(), second.get());
    first.reset(); // the old scene goes by its count; nothing of the new battle goes with it
    EXPECT_NE(BattleWorld::getInstance(), nullptr);
    Battle::destroy();
    EXPECT_TRUE(nothingLeft());
    EXPECT_EQ(flowsEnded(), 2);
    second.reset(); // the scene's own end finds its battle already ended
    EXPECT_EQ(flowsEnded(), 2);
}
