// The ranked-room overlay: each queued entry and leave is shown once in turn, even when two records look
// alike; the points never pass the room's limit, which is announced once; the tokens show the count before
// entering.
#include "../ui/UiFixture.h"
#include "battle/room/PWSKillTip.h"
#include "battle/room/RoomText.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "core/MyUserDefault.h"
#include "core/WritablePath.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/ui/Text.h"

#include <unistd.h>

namespace {
class KillTip : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The settings the overlay reads live in a folder of the test's own.
        dir = std::filesystem::temp_directory_path() / ("kv-killtip-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        before = core::writablePath();
        core::setWritablePath(dir);
        MyUserDefault::destroyInstance();
        PvpBattleStatistics::create();
        userInfo().name = "Zhao Lin";
        userInfo().id = 77;
        userInfo().tieXueLing = 5;
        tip = PWSKillTip::create();
        ASSERT_NE(tip, nullptr);
        scene->addChild(tip);
        frame();
    }
    void TearDown() override {
        tip->removeFromParent();
        tip.reset();
        PvpBattleStatistics::destroy();
        MyUserDefault::destroyInstance();
        core::setWritablePath(before);
        std::filesystem::remove_all(dir);
        UiFixture::TearDown();
    }
    std::string text(const char* box, const char* name) {
        eng::Node* parent = tip->getRoot()->findDescendant(box);
        auto* t = parent ? dynamic_cast<eng::Text*>(parent->findDescendant(name)) : nullptr;
        return t ? t->getString() : "?";
    }
    bool shown(const char* name) {
        eng::Node* n = tip->getRoot()->findDescendant(name);
        return n && n->isVisible();
    }
    eng::Ptr<PWSKillTip> tip;
    std::filesystem::path dir, before;
};
} // namespace

TEST_F(KillTip, TokensAndLimitAtEntry) {
    EXPECT_EQ(text("Image_10", "Label_10_1"), "5"); // the count the player came in with
    EXPECT_EQ(userInfo().tieXueLing, 4);
    EXPECT_EQ(tip->pointsLimit(), PWSKillTip::kNormalLimit);
    EXPECT_EQ(text("Image_2", "Text_3_1"), "60");
}

TEST_F(KillTip, PointsStopAtTheLimit) {
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    stats->setRoleScore_PWS(77, 3, 75);
    tip->show("", "Cao Cao", "", "Zhao Lin", 9, {});
    EXPECT_EQ(text("Image_1", "Text_3"), "3");
    EXPECT_EQ(text("Image_2", "Text_3"), "60");
    EXPECT_EQ(tip->judgeShowScore(59), 59);
    EXPECT_EQ(tip->judgeShowScore(120), 60);
    // A kill by someone else leaves the player's numbers alone and runs its done callback at the end.
    bool done = false;
    tip->show("", "Sun Ce", "", "Lu Bu", 0, [&] { done = true; });
    EXPECT_TRUE(shown("0"));
    frame(100);
    EXPECT_TRUE(done);
    EXPECT_FALSE(shown("0"));
}

TEST_F(KillTip, EveryQueuedNoticeShowsInTurnEvenWhenTwoLookAlike) {
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    stats->addNewRoleName("Ma Chao");
    stats->addNewRoleName("Ma Chao");
    stats->addNewRoleName("Huang Zhong");
    DataChangeNotification::getInstance()->notification(DataChange::RankedRoomFighterEntered);
    DataChangeNotification::getInstance()->notification(DataChange::RankedRoomFighterEntered); // no restart
    EXPECT_EQ(text("Image_6", "Text_1"), "Ma Chao");
    frame(70);
    EXPECT_EQ(stats->getNewRoleNameInfo().size(), 2u);
    frame(70);
    EXPECT_EQ(text("Image_6", "Text_1"), "Huang Zhong");
    frame(70);
    EXPECT_TRUE(stats->getNewRoleNameInfo().empty());

    // Two leaves by one attacker (and one with none): all three are told, the player's points capped.
    stats->setRoleScore_PWS(77, 2, 300);
    stats->setLastInfo(77, 12, "Zhao Lin", "Ma Chao");
    stats->setLastInfo(77, 13, "Zhao Lin", "Huang Zhong");
    stats->setLastInfo(0, 0, "", "Lu Bu");
    DataChangeNotification::getInstance()->notification(DataChange::RankedRoomFighterLeft);
    EXPECT_NE(text("Image_7_0", "Text_1_0").find("Ma Chao"), std::string::npos);
    EXPECT_EQ(text("Image_2", "Text_3"), "60");
    frame(65);
    EXPECT_NE(text("Image_7_0", "Text_1_0").find("Huang Zhong"), std::string::npos);
    frame(65);
    EXPECT_NE(text("Image_7_0", "Text_1_0_0").find("Lu Bu"), std::string::npos);
    frame(65);
    EXPECT_EQ(stats->getFrontInfo_ExitFight().attackerId, -1);
}

TEST(RoomText, BlanksTakeValuesAsTheyStand) {
    EXPECT_EQ(roomtext::fill("{1} beat {2} ({3})", {"A", "B", "7"}), "A beat B (7)");
    EXPECT_EQ(roomtext::fill("{1} and {1}", {"%s{2}"}), "%s{2} and %s{2}"); // a name is never a format
    EXPECT_EQ(roomtext::fill("{4} {x} {", {"a"}), "{4} {x} {");
}
