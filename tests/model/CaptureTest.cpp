/*
 * Rolls captures against a one-chapter table held in memory, then repeats the rolls once the
 * player owns the sole candidate. The fixture puts the player model and the table in place before
 * the manager is used, and takes all three down again, as they are reached through global access.
 * The single test runs in a fixed order: adding the hero changes what later rolls return. It ends
 * with the reset of the chosen capture and the request sent for a new hero.
 */
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/capture/PveCaptureManager.h"
#include "data/model/UserInfo.h"
#include "data/tables/PveCaptureCfg.h"
#include "support/MemoryFiles.h"
#include "support/NetCapture.h"

#include <gtest/gtest.h>

namespace {
class Capture : public ::testing::Test {
protected:
    void SetUp() override {
        setUserInfo(&user);
        // With 100 for each chance and one hero in the chapter, the rolls have a fixed result the
        // test can expect.
        testsupport::MemoryFiles files{
            {"n.xml", R"(<r><chapters><c value="1" capturePro="100"><h heroId="guanHai"
            heroShape="2" capSuccPro="100" enterPro="100" heroLv="4"/></c></chapters><chapterDialogue/></r>)"}};
        PveCaptureNormalCfg::destroy();
        ASSERT_TRUE(PveCaptureNormalCfg::getInstance()->initWithXmlFile(files, "n.xml"));
    }
    void TearDown() override {
        PveCaptureNormalCfg::destroy();
        PveCaptureManager::destroy();
        setUserInfo(nullptr);
    }
    UserInfo user;
};
} // namespace

TEST_F(Capture, RollsAgainstTheTablesAndSkipsOwnedHeroes) {
    PveCaptureManager& capture = *PveCaptureManager::getInstance();
    EXPECT_EQ(capture.getHeroId_Lv({1, 1}), (std::pair<std::string, int>{"guanHai", 4}));
    EXPECT_TRUE(capture.isSuccCaptureHero({1, 1}, "guanHai"));
    EXPECT_FALSE(capture.isSuccCaptureHero({1, 1}, "nobody"));
    // The sprite id is the hero id followed by its heroShape: "guanHai" and 2.
    EXPECT_EQ(capture.getHeroSpriteId({1, 1}, "guanHai"), "guanHai2");
    EXPECT_EQ(capture.getCaptureHeroOpeningWhite({1, 1}), ""); // no opening lines: nothing, and no roll
    EXPECT_EQ(capture.getGuideHeroId(), "guanHai");

    HeroMsg owned;
    owned.set_uid(1);
    owned.set_id("guanHai");
    // From here the chapter has no hero left to offer, so both lookups give an empty id.
    user.wuJiangManager.addWuJiang(owned);
    EXPECT_EQ(capture.getHeroId_Lv({1, 1}).first, "");
    EXPECT_EQ(capture.getGuideHeroId(), "");

    capture.setIsBattleWin(true);
    capture.setCaptureUid(7);
    capture.setCaptureHeroId("guanHai");
    // Resets the uid from 7 to -1 and empties the hero id, but leaves the battle result standing.
    capture.clearSetInfo();
    EXPECT_TRUE(capture.getIsBattleWin());
    EXPECT_EQ(capture.getCaptureHeroUid(), -1);
    EXPECT_EQ(capture.getCaptureHeroId(), "");
    EXPECT_FALSE(capture.clearCurTollgateCaptureHero()); // no current stage

    NetCapture net;
    PveCaptureInteract::getInstance()->sendGetNewHeroId("guanHai");
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].type, cscommon::MessageType::CaptureHero);
    EXPECT_EQ(net.sent[0].as<CaptureHeroMsg>().captureheroid(), "guanHai");
}
