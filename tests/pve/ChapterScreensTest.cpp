// The campaign's screens on the engine over the baked starter content: the map, a chapter's stages and a
// stage's detail, with pictures written when KV_PVE_GALLERY names a folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/PveScoreRecord.h"
#include "core/WritablePath.h"
#include "cscommon/table/AssetFolders.h"
#include "data/GoodsBaseData.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/stage/TollgateManager.h"
#include "engine/app/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/pve/CampaignCardHeroes.h"
#include "features/pve/chapter/ChapterDetailWnd.h"
#include "features/pve/chapter/ChapterScene.h"
#include "features/pve/chapter/ChapterWnd.h"
#include "features/pve/chapter/TollgateDetailWnd.h"
#include "ui/UiFixture.h"

namespace {

class ChapterScreens : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        core::setWritablePath(std::filesystem::temp_directory_path() /
                              ("kv-pve-ui-" + std::to_string(::getpid())));
        std::filesystem::create_directories(core::writablePath());
        files = std::make_unique<cscommon::FolderFiles>(assetDir(), cscommon::assetFolders());
        ASSERT_NE(GoodsBaseData::create(*files), nullptr);
        campaignheroes::install();
        TollgateManager::create();
        userInfo().level = 3;
        userInfo().getPlayerRecordHandle().updatePVERecord({1, 4});
        for (int mission = 1; mission <= 3; ++mission)
            PveScoreRecord::getInstance()->setScoreToMem(1, mission, 3 - mission % 2);
    }
    void TearDown() override {
        window.reset();
        GoodsBaseData::destroy();
        TollgateManager::destroy();
        PveScoreRecord::destroy();
        userInfo().cleanup();
        std::filesystem::remove_all(core::writablePath());
        UiFixture::TearDown();
    }

    ChapterScene* openScene() {
        ChapterScene* chapters = ChapterScene::getInstance();
        EXPECT_NE(chapters, nullptr);
        if (chapters) eng::Director::get().replaceScene(eng::Ptr<eng::Scene>(chapters));
        seconds(0.5f);
        return chapters;
    }

    void shot(const std::string& name) {
        const char* gallery = std::getenv("KV_PVE_GALLERY");
        if (!gallery) return;
        if (!window) {
            std::string error;
            window =
                eng::Window::open({.title = "pve", .width = 720, .height = 1280, .visible = false}, &error);
            if (!window) return;
            renderer = eng::Renderer::create();
        }
        int w = 0, h = 0;
        window->drawableSize(w, h);
        renderer->beginFrame(w, h, {0, 0, 0, 255});
        eng::Director::get().drawScene(*renderer);
        renderer->endFrame();
        auto pixels = renderer->readPixels(w, h);
        eng::Renderer::writePng(std::string(gallery) + "/" + name + ".png", w, h, pixels);
    }

    std::unique_ptr<cscommon::FolderFiles> files;
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::Renderer> renderer;
};

TEST_F(ChapterScreens, TheMapTheChapterAndAStage) {
    ChapterScene* chapters = openScene();
    ASSERT_NE(chapters, nullptr);
    EXPECT_TRUE(chapters->getChapterWnd()->isVisible());
    EXPECT_TRUE(chapters->getChapterWnd()->isChapterCanOpen(1));
    EXPECT_FALSE(chapters->getChapterWnd()->isChapterCanOpen(2));
    shot("pve_chapter_map");

    chapters->showChapter(1);
    seconds(0.5f);
    ChapterDetailWnd* detail = chapters->getChapterDetailWnd();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(chapters->getState(), ChapterScene::ShowingDetail);
    auto* list = dynamic_cast<eng::ListView*>(detail->getRoot()->findDescendant("ListView_1"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItemCount(), 4u); // three cleared stages and the next one
    auto* top = dynamic_cast<eng::Text*>(list->getItem(0)->findDescendant("Label_3"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getString(), "4.Ambush on the Ridge");
    EXPECT_EQ(detail->getBossName(5), "guanHai");
    shot("pve_chapter_detail");

    chapters->showChapter(2); // beyond the progress: nothing changes
    EXPECT_EQ(detail->getChapterSequence(), 1);

    TollgateDetailWnd* stage = chapters->getTollgateDetailWnd();
    ASSERT_NE(stage, nullptr);
    chapters->setState(ChapterScene::ShowingStage);
    stage->setMissionSequence(1, 1);
    stage->setVisible(true);
    seconds(0.5f);
    auto text = [&](const char* name) {
        auto* t = dynamic_cast<eng::Text*>(stage->getRoot()->findDescendant(name));
        return t ? t->getString() : std::string("(missing)");
    };
    EXPECT_EQ(text("Label_1"), "1-1 Smoke over Zhuo");
    EXPECT_EQ(text("Label_29_2"), "10");
    EXPECT_EQ(text("Label_33_1"), "5");
    EXPECT_EQ(text("Label_76_1").empty(), false);
    shot("pve_stage_detail");

    chapters->onQuit();
    EXPECT_EQ(chapters->getState(), ChapterScene::ShowingDetail);
    chapters->onQuit();
    EXPECT_EQ(chapters->getState(), ChapterScene::ShowingList);
}

} // namespace
