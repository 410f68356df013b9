// The preload scene on the real game, headless: with no lists it moves on as soon as it is ready;
// with lists it waits for every load, failed ones included; the lists file takes an entry once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/login/GameImagesMgr.h"
#include "core/login/ResPreLoadScene.h"
#include "desktop/Runtime.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Director.h"

namespace fs = std::filesystem;

namespace {

class Preload : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("kv-preload-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        const char* assets = std::getenv("KV_ASSET_DIR");
        options.contentDir = assets ? assets : "assets";
        options.dataDir = (dir / "data").string();
        options.server = "http://127.0.0.1:9/"; // nothing here talks to a server
        std::string error;
        rt = desktop::Runtime::create(options, &error);
        ASSERT_TRUE(rt) << error;
        GameImagesMgr::destroy();
    }
    void TearDown() override {
        GameImagesMgr::destroy();
        rt.reset();
        fs::remove_all(dir);
    }

    // The preload scene in front, followed by an empty scene of the test's.
    ResPreLoadScene* start() {
        auto preload = ResPreLoadScene::create();
        EXPECT_TRUE(preload);
        if (!preload) return nullptr;
        preload->setNextScene([] { return eng::Scene::create(); });
        eng::Director::get().replaceScene(preload);
        rt->step(1);
        return preload.get();
    }

    // Frames until the scene has moved on; the picture loads finish on a worker in real time.
    int framesUntilMovedOn(ResPreLoadScene* scene) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int frames = 0;
        while (!scene->hasMovedOn() && std::chrono::steady_clock::now() < deadline) {
            rt->step(1);
            ++frames;
            std::this_thread::yield();
        }
        return scene->hasMovedOn() ? frames : -1;
    }

    fs::path dir;
    desktop::RuntimeOptions options;
    std::unique_ptr<desktop::Runtime> rt;
};

TEST_F(Preload, WithoutListsItMovesOnOnceReady) {
    eng::Ptr<ResPreLoadScene> scene(start());
    ASSERT_TRUE(scene);
    // The music, then the game root (there is one already); the frame after, the empty lists.
    for (int i = 0; i < 5 && !scene->isFinishLoad(); ++i)
        rt->step(1);
    ASSERT_TRUE(scene->isFinishLoad());
    EXPECT_FALSE(scene->hasMovedOn());
    rt->step(1);
    EXPECT_TRUE(scene->hasMovedOn());
}

TEST_F(Preload, ItWaitsForEveryLoadAndAFailedOneCounts) {
    const fs::path lists = dir / "lists";
    fs::create_directories(lists);
    std::ofstream(lists / GameImagesMgr::kFileName) << R"(<GameImages>
        <ImageFiles><node value="ui/star.png"/><node value="ui/no-such-picture.png"/></ImageFiles>
        <PlistFiles><node value="no-such-sheet.plist"/></PlistFiles>
        <JsonFiles><node value="ccsRes/ui_tongYong_TiShiKuang.csb"/></JsonFiles>
    </GameImages>)";
    eng::FileUtils::getInstance()->addResourceRoot(lists.string(), true);
    eng::Ptr<ResPreLoadScene> scene(start());
    ASSERT_TRUE(scene);
    for (int i = 0; i < 5 && !scene->isFinishLoad(); ++i)
        rt->step(1);
    rt->step(1); // the lists are read and the loads begin
    EXPECT_FALSE(scene->hasMovedOn());
    EXPECT_GT(framesUntilMovedOn(scene.get()), 0);
    EXPECT_EQ(GameImagesMgr::getInstance()->getImageFiles().size(), 2u);
}

TEST_F(Preload, TheListsFileTakesAnEntryOnce) {
    GameImagesMgr::initXMLFilePath();
    ASSERT_TRUE(GameImagesMgr::createXMLFile());
    ASSERT_TRUE(GameImagesMgr::saveImgFile(GameResType::Plist, "sheets/a.plist"));
    std::ifstream first(GameImagesMgr::getFilePath());
    const std::string once((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(GameImagesMgr::saveImgFile(GameResType::Plist, "sheets/a.plist"));
    std::ifstream second(GameImagesMgr::getFilePath());
    const std::string twice((std::istreambuf_iterator<char>(second)), std::istreambuf_iterator<char>());
    EXPECT_EQ(once, twice);
    EXPECT_NE(once.find(R"(<PlistFiles>)"), std::string::npos);
    EXPECT_NE(once.find(R"(value="sheets/a.plist")"), std::string::npos);
}

} // namespace
