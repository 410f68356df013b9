#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "desktop/Runtime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "features/home/HomeLayer.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/home/UserWnd.h"
#include "features/items/exchange/AcerExchangeCopper.h"
#include "ui/MessageBoxKv.h"

#include <optional>

namespace {

// The town on the real runtime, headless: its buildings from an open-state list, dragged and tapped.
class HomeTownTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() / ("kv-home-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        desktop::RuntimeOptions options;
        options.contentDir = std::getenv("KV_ASSET_DIR");
        options.dataDir = dataDir.string();
        std::string error;
        runtime = desktop::Runtime::create(options, &error);
        ASSERT_TRUE(runtime) << error;
        runtime->step(2);
        auto* builds = HomeLayerOpenStateMgr::getInstance();
        for (const char* open :
             {"Button_1_fangDa", "Button_5_fangDa", "Button_4_fangDa", "Button_2_13", "Button_2_7"}) {
            builds->addBuidInfo(open, std::string(open) + " is open.", "1", true);
        }
        for (const char* closed :
             {"Button_2_1", "Button_2_2", "Button_2_8", "Button_2_9", "Button_2_11", "Button_2_12",
              "Button_2_14", "Button_2_6_3", "Button_2_6_4", "Button_100", "zjmAnNiuHaoYou"}) {
            builds->addBuidInfo(closed, "", "10", false);
        }
        ASSERT_NE(HomeLayer::showHomeScene(), nullptr);
        // Nobody logged in, so the frame's first requests go unanswered: their waits end after 20 s.
        runtime->step(20 * 40 + 20);
    }
    void TearDown() override {
        runtime.reset();
        std::filesystem::remove_all(dataDir);
    }
    // The world centre of the first node under `root` with that tag, or nothing.
    static std::optional<eng::Vec2> centreOfTag(eng::Node* root, int tag) {
        if (!root) return std::nullopt;
        for (const auto& child : root->getChildren()) {
            if (child->getTag() == tag && child->isVisible()) {
                const auto size = child->getContentSize();
                return child->convertToWorldSpace({size.width / 2, size.height / 2});
            }
            if (auto found = centreOfTag(child.get(), tag)) return found;
        }
        return std::nullopt;
    }
    static std::optional<eng::Vec2> centreOfName(eng::Node* root, const std::string& name) {
        eng::Node* node = root ? root->findDescendant(name) : nullptr;
        if (!node) return std::nullopt;
        const auto size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    HomeLayer* town() const {
        auto* scene = eng::Director::get().getRunningScene();
        return scene ? dynamic_cast<HomeLayer*>(scene->getChildByName("homeLayer")) : nullptr;
    }
    std::filesystem::path dataDir;
    std::unique_ptr<desktop::Runtime> runtime;
};

TEST_F(HomeTownTest, TownDragsWithinItsRangeAndLockedBuildingsExplain) {
    ASSERT_NE(town(), nullptr);
    ASSERT_EQ(eng::Director::get().getRunningScene()->getName(), HomeLayer::kSceneName);
    ASSERT_NE(eng::Director::get().getRunningScene()->getChildByName(UserWnd::kNodeName), nullptr);
    const std::string gallery = std::string(KV_TEST_ASSET_DIR) + "/../gallery";
    std::filesystem::create_directories(gallery);
    EXPECT_TRUE(runtime->screenshot(gallery + "/home.town-announced.png"));

    // The newly opened buildings are announced once, in one box.
    auto* scene = eng::Director::get().getRunningScene();
    auto* box = scene->findDescendant(MessageBoxKv::kNodeName);
    ASSERT_NE(box, nullptr);
    const auto ok = centreOfTag(box, MessageBoxKv::kEnsureTag);
    ASSERT_TRUE(ok.has_value());
    runtime->tap(*ok);
    runtime->step(20);
    EXPECT_EQ(scene->findDescendant(MessageBoxKv::kNodeName), nullptr);
    EXPECT_TRUE(runtime->screenshot(gallery + "/home.town.png"));

    // A drag of the empty town moves it; one far to the right stops at the edge of the range.
    const float before = town()->townOffset();
    runtime->drag({360, 640}, {460, 640}, 10);
    runtime->step(2);
    EXPECT_GT(town()->townOffset(), before);
    runtime->drag({100, 640}, {700, 640}, 30);
    runtime->step(2);
    EXPECT_LE(town()->townOffset(), HomeLayer::kDragLimit);
    EXPECT_TRUE(runtime->screenshot(gallery + "/home.town-dragged.png"));

    // The frame's copper button opens the exchange window on ingots for copper.
    const auto plus = centreOfName(scene, "Button_2_suoXiao");
    ASSERT_TRUE(plus.has_value());
    runtime->tap(*plus);
    runtime->step(20);
    auto* panel = scene->findDescendant("Image_1_1_4");
    EXPECT_NE(panel, nullptr);
    EXPECT_TRUE(runtime->screenshot(gallery + "/home.exchange.png"));
}

} // namespace
