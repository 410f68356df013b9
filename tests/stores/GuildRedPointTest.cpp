/*
 * Drives the town scene to check the red point over the guild building. The applicant flag is set
 * on GuildManager first and the notification posted after it, because the notification carries no
 * state and the point is judged from the flag.
 */
#include <gtest/gtest.h>

#include "core/DataChangeNotification.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "features/social/guild/GuildCopyManager.h"
#include "features/social/guild/GuildManager.h"
#include "home/HomeFixture.h"

namespace {

class GuildRedPointTest : public HomeSceneTest {};

TEST_F(GuildRedPointTest, GuildBuildingShowsANewApplicant) {
    ASSERT_NE(town(), nullptr);
    auto* redPoint = eng::Director::get().getRunningScene()->findDescendant("Image_2_11_1_2");
    ASSERT_NE(redPoint, nullptr);
    // The dungeon's opening hours follow the clock; the test reads them as the building does.
    auto dungeonOpen = [] { return GuildCopyManager::getInstance()->judgeOpen_guildCopy(); };
    GuildManager::getInstance()->setIsNewMember_join(true);
    DataChangeNotification::getInstance()->notification(DataChange::GuildNewApplicant);
    EXPECT_TRUE(redPoint->isVisible());
    GuildManager::getInstance()->setIsNewMember_join(false);
    DataChangeNotification::getInstance()->notification(DataChange::GuildNewApplicant);
    // Without an applicant the point still shows while the dungeon is open, so the expected value
    // is computed rather than false.
    EXPECT_EQ(redPoint->isVisible(), dungeonOpen());
}

} // namespace
