#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/DataChangeNotification.h"
#include "core/PveScoreRecord.h"
#include "core/login/ReconnectManager.h"
#include "core/login/ui/LoginOutTipsWnd.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "features/explore/trip/LiLianDataManager.h"
#include "features/heroes/homage/visitManager.h"
#include "features/home/HomeLayer.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/home/UserWnd.h"
#include "features/items/exchange/AcerExchangeCopper.h"
#include "features/social/guild/GuildCopyManager.h"
#include "home/HomeFixture.h"
#include "ui/MessageBoxKv.h"

#include <optional>
#include <vector>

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

// The training trips open with the first chapter's fifth stage won, whatever the server's list says of the
// level: the town then draws them without their lock, as a tap finds them.
TEST_F(HomeTownTest, TheTrainingGroundsShowOpenOnceTheFifthStageIsWon) {
    auto lock = [] { return eng::Director::get().getRunningScene()->findDescendant("Image_2_12_2"); };
    ASSERT_NE(lock(), nullptr);
    EXPECT_TRUE(lock()->isVisible());
    PveScoreRecord::getInstance()->setMissionStateToMem(1, 5, true);
    ASSERT_NE(HomeLayer::showHomeScene(), nullptr);
    runtime->step(20);
    ASSERT_NE(lock(), nullptr);
    EXPECT_FALSE(lock()->isVisible());
    PveScoreRecord::getInstance()->setMissionStateToMem(1, 5, false);
}

TEST_F(HomeTownTest, BackKeyAsksBeforeLeaving) {
    ASSERT_TRUE(dismissAnnouncement());
    runtime->key(eng::KeyCode::Back);
    runtime->step(20);
    ASSERT_NE(LoginOutTipsWnd::getInstance(), nullptr);
    EXPECT_FALSE(runtime->hasEnded());
    EXPECT_TRUE(runtime->screenshot(gallery() + "/home.exit-question.png"));
}

// The homage and trips buildings light while something waits to be collected there, and only once
// they are open.
TEST_F(HomeTownTest, HomageAndTripRedPointsFollowTheirStores) {
    ASSERT_TRUE(dismissAnnouncement());
    auto* homagePoint = town()->findDescendant("Image_2_9_1_2");
    auto* tripPoint = town()->findDescendant("Image_2_12_1_2");
    ASSERT_NE(homagePoint, nullptr);
    ASSERT_NE(tripPoint, nullptr);
    visitManager* homage = visitManager::getInstance();
    LiLianDataManager* trips = LiLianDataManager::getInstance();

    // Nobody chosen for homage: nothing to collect, though no countdown runs.
    auto* builds = HomeLayerOpenStateMgr::getInstance();
    builds->addBuidInfo("Button_2_12", "", "5", true);
    DataChangeNotification::getInstance()->notification(DataChange::BuildOpenChanged);
    homage->updateHeroId("");
    homage->updateCurTime(0);
    runtime->step(2);
    EXPECT_FALSE(homagePoint->isVisible());
    EXPECT_FALSE(tripPoint->isVisible());

    // Ready soul stones, and a trip still on the road: a closed building stays dark.
    homage->updateHeroId("guanYu");
    LiLianData_Info trip;
    trip.chapter = 1;
    trip.isLiLianing = true;
    trip.leftTime = 600;
    trips->setLiLianDataInfo(trip);
    runtime->step(2);
    EXPECT_FALSE(homagePoint->isVisible());
    EXPECT_FALSE(tripPoint->isVisible());

    // The homage building opens and the trip comes home: both light.
    builds->addBuidInfo("Button_2_9", "", "10", true);
    DataChangeNotification::getInstance()->notification(DataChange::BuildOpenChanged);
    trip.leftTime = 0;
    trips->setLiLianDataInfo(trip);
    runtime->step(2);
    EXPECT_TRUE(homagePoint->isVisible());
    EXPECT_TRUE(tripPoint->isVisible());
    EXPECT_TRUE(runtime->screenshot(gallery() + "/home.red-point-trips.png"));
    runtime->drag({100, 640}, {700, 640}, 30); // the homage hall stands at the town's left end
    runtime->step(2);
    EXPECT_TRUE(runtime->screenshot(gallery() + "/home.red-point-homage.png"));

    // A new countdown and a collected trip put them out again.
    homage->updateCurTime(3600);
    trip.isLiLianing = false;
    trips->setLiLianDataInfo(trip);
    runtime->step(2);
    EXPECT_FALSE(homagePoint->isVisible());
    EXPECT_FALSE(tripPoint->isVisible());
}

// Coming home ends what a lost connection would have resumed or re-ended; a PvP battle that is still to be
// taken up again keeps its mark.
TEST_F(HomeTownTest, ComingHomeIsWhatALostConnectionMeetsUnlessAPvpBattleWaits) {
    for (auto [before, after] :
         {std::pair{UserStateDuringGame::PveFighting, UserStateDuringGame::Home},
          std::pair{UserStateDuringGame::PveResultSent, UserStateDuringGame::Home},
          std::pair{UserStateDuringGame::PvpFighting, UserStateDuringGame::PvpFighting}}) {
        ReconnectManager::setUserStateDuringGame(before);
        ASSERT_NE(HomeLayer::showHomeScene(), nullptr);
        runtime->step(2);
        EXPECT_EQ(ReconnectManager::getUserStateDuringGame(), after) << static_cast<int>(before);
    }
    ReconnectManager::setUserStateDuringGame(UserStateDuringGame::Nothing);
}

// On the way back to the guild dungeon the town is built hidden and shows again a second later.
TEST_F(HomeTownTest, TheWayBackToTheGuildDungeonPassesAHiddenTown) {
    GuildCopyManager::getInstance()->isReturnToCopy = true;
    ASSERT_NE(HomeLayer::showHomeScene(), nullptr);
    runtime->step(2);
    EXPECT_FALSE(GuildCopyManager::getInstance()->isReturnToCopy);
    ASSERT_NE(town(), nullptr);
    EXPECT_FALSE(town()->isVisible());
    auto* scene = eng::Director::get().getRunningScene();
    EXPECT_FALSE(scene->getChildByName(UserWnd::kNodeName)->isVisible());
    runtime->step(50);
    EXPECT_TRUE(town()->isVisible());
    EXPECT_TRUE(scene->getChildByName(UserWnd::kNodeName)->isVisible());
    EXPECT_TRUE(scene->getChildByName("chat")->isVisible());
}

} // namespace

// The campaign-entry overlay dims the town and leaves only the spot by the campaign entry to touch.
TEST_F(HomeTownTest, TheCampaignEntryOverlayOpensTheCampaignFromNearItsFingerOnly) {
    ASSERT_TRUE(dismissAnnouncement());
    // How bright the screen is, as drawn: a mask over all of it shows only beside an undimmed picture.
    const auto brightness = [this] {
        runtime->drawFrame();
        int w = 0, h = 0;
        const std::vector<uint8_t> px = eng::Director::get().getRenderer()->readPixels(w, h);
        double sum = 0;
        for (std::size_t i = 0; i < px.size(); i += 4)
            sum += px[i] + px[i + 1] + px[i + 2];
        return sum / (3.0 * w * h);
    };
    const double lit = brightness();
    auto* scene = eng::Director::get().getRunningScene();
    const std::size_t before = scene->getChildren().size();
    town()->addClipping(IsBuildOpen::Tavern);
    EXPECT_EQ(scene->getChildren().size(), before) << "only the campaign entry has an overlay";
    town()->addClipping(IsBuildOpen::Campaign);
    runtime->step(2);
    ASSERT_EQ(scene->getChildren().size(), before + 2) << "the mask and the finger";
    EXPECT_TRUE(runtime->screenshot(gallery() + "/home.campaign-overlay.png"));
    EXPECT_LT(brightness(), 0.5 * lit) << "the mask dims the whole town";
    const auto entry = centreOfName(scene->getChildByName(UserWnd::kNodeName), "Button_97_zhuanHuan");
    ASSERT_TRUE(entry.has_value());
    runtime->tap({360, 900}); // far from the finger: the mask takes it and nothing opens
    runtime->step(5);
    EXPECT_EQ(eng::Director::get().getRunningScene(), scene);
    EXPECT_EQ(scene->getChildren().size(), before + 2);
    runtime->tap(*entry + eng::Vec2{20, 0});
    runtime->step(5);
    EXPECT_NE(eng::Director::get().getRunningScene(), scene) << "the campaign replaced the town";
}
