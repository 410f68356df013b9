/*
 * Loads stage definitions from XML kept in memory and checks the parsed values, the movement
 * through a stage's scenes and the manager's cache of stages. The fixture swaps the global content
 * source and the global scene hooks before each test, because the loader reaches both without
 * being passed them. TearDown resets them and destroys the manager, so that neither cached stages
 * nor hooks reach the next test.
 */
#include "data/ClientContent.h"
#include "data/stage/TollgateManager.h"
#include "support/MemoryFiles.h"

#include <gtest/gtest.h>

// The real-time scene reader belongs to the battle; this stand-in keeps each scene's dialogue count.
class BattleSceneDef {
public:
    int startLines = 0;
    int endLines = 0;
};

namespace {

constexpr const char* Stage = R"(<tollgate>
  <EXPLAIN text="Drive off the raiders."/>
  <General liangCao="5" tongBi="190" enemyLv="3" playerExp="12" wuJiangExp="24"/>
  <diaoluo><g id="cl_tieKuang" value="2" gaiLv="60"/><g id="zb"/><g value="3"/></diaoluo>
  <scenes><scene a="1"/><scene a="2"/><scene a="3"/></scenes>
</tollgate>)";

class Stages : public ::testing::Test {
protected:
    void SetUp() override {
        files = std::make_shared<testsupport::MemoryFiles>();
        files->files = {
            {"chapter/c1m1.xml", Stage},
            {"chapter/c1m2.xml", R"(<t><general liangCao="1" tongBi="2"/></t>)"},
            {"pve/PveFirstPass.xml", R"(<r><node stage="5" reward="a"/><node stage="5" reward="b"/></r>)"}};
        setClientContent(files);
        realTimeScenes().read = [](const tinyxml2::XMLElement&) {
            auto scene = std::make_shared<BattleSceneDef>();
            // Both counts start above zero, so that clearing them can be seen.
            scene->startLines = scene->endLines = 2;
            return scene;
        };
        realTimeScenes().clearStartDialogues = [](BattleSceneDef& s) { s.startLines = 0; };
        realTimeScenes().clearEndDialogues = [](BattleSceneDef& s) { s.endLines = 0; };
    }
    void TearDown() override {
        realTimeScenes() = {};
        setClientContent(nullptr);
        TollgateManager::destroy();
    }
    std::shared_ptr<testsupport::MemoryFiles> files;
};

} // namespace

TEST_F(Stages, ReadsStageFilesWithScenesAndCursors) {
    auto stage = TollgateInfo::createWithXml("chapter/c1m1.xml", false);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->explainText, "Drive off the raiders."); // element names in any case
    EXPECT_EQ(stage->enemyLv, 3);
    EXPECT_EQ(stage->wuJiangExp, 24);
    // Three drops are listed, but the one without an id is skipped. The bare "zb" falls back to
    // value 1, gaiLv 100 and type 0.
    ASSERT_EQ(stage->gains.size(), 2u);
    EXPECT_EQ(stage->gains[0].goodsType, cscommon::GoodsMaterial);
    EXPECT_EQ(stage->gains[1].goodsType, 0);
    EXPECT_EQ(stage->gains[1].value, 1);
    EXPECT_EQ(stage->gains[1].gaiLv, 100);
    ASSERT_EQ(stage->scenes.size(), 3u);
    EXPECT_TRUE(stage->gotoNextScene());
    EXPECT_TRUE(stage->gotoNextScene());
    // The cursor goes 0, 1, 2 and then 3: the last call finds no scene yet still moves it, so
    // afterwards it equals the number of scenes.
    EXPECT_FALSE(stage->gotoNextScene());
    EXPECT_EQ(stage->getCurSceneIndex(), 3);
    stage->clearDialogues();
    EXPECT_EQ(stage->getLastScene()->startLines + stage->getLastScene()->endLines, 0);

    EXPECT_EQ(TollgateInfo::createWithXml("chapter/c1m2.xml", false), nullptr); // no enemyLv
    EXPECT_EQ(TollgateInfo::createWithXml("chapter/c9m9.xml", false), nullptr);
    auto none = TollgateInfo::create();
    EXPECT_FALSE(none->isCanGotoNextScene());
    EXPECT_EQ(none->getCurScene(), nullptr);
    EXPECT_EQ(none->getNextCardScene(), nullptr);
    EXPECT_EQ(none->curCardSceneIndex, 0);
    EXPECT_EQ(none->getBossHeroInfo().id, "");
}

TEST_F(Stages, TheCacheKeepsItsFirstStageAndFailedLoads) {
    TollgateManager* manager = TollgateManager::create();
    // Two nodes name stage 5 and the first one wins; a stage without a node gives an empty text.
    EXPECT_EQ(manager->getFirstGoodsByStage(5), "a");
    EXPECT_EQ(manager->getFirstGoodsByStage(6), "");
    EXPECT_EQ(manager->getTollgateInfoOrCreate(9, 9), nullptr);
    files->files["chapter/c9m9.xml"] = Stage; // a stage that failed stays failed until removed
    EXPECT_EQ(manager->getTollgateInfoOrCreate(9, 9), nullptr);
    manager->removeTollgateInfo(9, 9);
    EXPECT_NE(manager->getTollgateInfoOrCreate(9, 9), nullptr);
    TollgateInfo* first = manager->getTollgateInfo(9, 9);
    // A stage already held is not replaced, so a pointer handed out earlier, such as first, still
    // names the cached stage.
    manager->addTollgateInfo(9, 9, TollgateInfo::create());
    EXPECT_EQ(manager->getTollgateInfo(9, 9), first);
    manager->setCurTollgateIndex(9, 9);
    EXPECT_EQ(manager->getCurTollgate(), first);
}
