#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/login/ui/LoginOutTipsWnd.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "features/home/HomeLayer.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/home/UserWnd.h"
#include "features/items/exchange/AcerExchangeCopper.h"
#include "home/HomeFixture.h"
#include "ui/MessageBoxKv.h"

#include <optional>

namespace {

class HomeTownTest : public HomeSceneTest {};

TEST_F(HomeTownTest, TownDragsWithinItsRangeAndLockedBuildingsExplain) {
    ASSERT_NE(town(), nullptr);
    ASSERT_EQ(eng::Director::get().getRunningScene()->getName(), HomeLayer::kSceneName);
    ASSERT_NE(eng::Director::get().getRunningScene()->getChildByName(UserWnd::kNodeName), nullptr);
    EXPECT_TRUE(runtime->screenshot(gallery() + "/home.town-announced.png"));

    // The newly opened buildings are announced once, in one box.
    EXPECT_TRUE(dismissAnnouncement());
    EXPECT_TRUE(runtime->screenshot(gallery() + "/home.town.png"));

    // A drag of the empty town moves it; one far to the right stops at the edge of the range.
    const float before = town()->townOffset();
    runtime->drag({360, 640}, {460, 640}, 10);
    runtime->step(2);
    EXPECT_GT(town()->townOffset(), before);
    runtime->drag({100, 640}, {700, 640}, 30);
    runtime->step(2);
    EXPECT_LE(town()->townOffset(), HomeLayer::kDragLimit);
    EXPECT_TRUE(runtime->screenshot(gallery() + "/home.town-dragged.png"));

    // The frame's copper button opens the exchange window on ingots for copper.
    auto* scene = eng::Director::get().getRunningScene();
    const auto plus = centreOfName(scene, "Button_2_suoXiao");
    ASSERT_TRUE(plus.has_value());
    runtime->tap(*plus);
    runtime->step(20);
    auto* panel = scene->findDescendant("Image_1_1_4");
    EXPECT_NE(panel, nullptr);
    EXPECT_TRUE(runtime->screenshot(gallery() + "/home.exchange.png"));
}

TEST_F(HomeTownTest, BackKeyAsksBeforeLeaving) {
    ASSERT_TRUE(dismissAnnouncement());
    runtime->key(eng::KeyCode::Back);
    runtime->step(20);
    ASSERT_NE(LoginOutTipsWnd::getInstance(), nullptr);
    EXPECT_FALSE(runtime->hasEnded());
    EXPECT_TRUE(runtime->screenshot(gallery() + "/home.exit-question.png"));
}

} // namespace
