// Whether a stage offers its capture, rolled as the stage begins, over the starter tables: the tutorial's
// lesson stage always offers one of its two heroes, other stages wait for the lesson, and after the
// tutorial a stage offers its hero at about its chance, never one the player owns.

#include "cardbattle/duel/CardCaptureStart.h"
#include "core/PveScoreRecord.h"
#include "cscommon/battle/Random.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/capture/PveCaptureManager.h"
#include "data/model/UserInfo.h"
#include "features/home/GuidesMgr.h"
#include "support/NetCapture.h"
#include "support/StarterTables.h"

#include <gtest/gtest.h>

namespace {

class CaptureRoll : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(startertables::load());
        setUserInfo(&user);
        GuidesMgr::destroy();
        PveCaptureManager::destroy();
        NoviceGuide::_guideOver = false;
        cscommon::seedRandom(7);
    }
    void TearDown() override {
        GuidesMgr::destroy();
        PveCaptureManager::destroy();
        NoviceGuide::_guideOver = false;
        setUserInfo(nullptr);
        startertables::unload();
    }
    void own(const std::string& heroId) {
        HeroMsg hero;
        hero.set_uid(++uid);
        hero.set_id(heroId);
        wuJiangManager().addWuJiang(hero);
    }
    PveCaptureManager& capture() { return *PveCaptureManager::getInstance(); }

    UserInfo user;
    int uid = 0;
    NetCapture net;
};

} // namespace

TEST_F(CaptureRoll, TheLessonStageOffersTheFirstTutorialHeroTheLordLacks) {
    struct Case {
        std::vector<std::string> owned;
        std::string offered; // empty: the lesson is over
    };
    const Case cases[] = {
        {{}, "chunYuQiong"},
        {{"chunYuQiong"}, "guanHai"},
        {{"guanHai"}, "chunYuQiong"},
        {{"chunYuQiong", "guanHai"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offered);
        UserInfo lord;
        setUserInfo(&lord);
        GuidesMgr::destroy();
        net.sent.clear();
        for (const std::string& id : c.owned)
            own(id);
        capture().setIsBattleWin(true); // left over from the last stage
        CardCaptureStart::rollForStage(1, 9);
        EXPECT_FALSE(capture().getIsBattleWin());
        EXPECT_EQ(capture().getCaptureHeroId(), c.offered);
        if (c.offered.empty()) {
            EXPECT_FALSE(capture().isTriggerCapture());
            EXPECT_TRUE(GuidesMgr::getInstance()->isGuidePlayed(CardCaptureStart::kCaptureLessonGuide));
            ASSERT_EQ(net.sent.size(), 1u); // the lesson is reported over
            continue;
        }
        EXPECT_TRUE(capture().isTriggerCapture());
        EXPECT_EQ(capture().getCaptureHeroLv(), CardCaptureStart::kLessonHeroLevel);
        EXPECT_FALSE(capture().getCaptureHeroName().empty());
        EXPECT_EQ(capture().getCaptureHeroSpriteId(), c.offered + "1");
        EXPECT_FALSE(GuidesMgr::getInstance()->isGuidePlayed(CardCaptureStart::kCaptureLessonGuide));
    }
    setUserInfo(&user);
}

TEST_F(CaptureRoll, BeforeTheLessonNoOtherStageOffersACapture) {
    // 1-5 offers Guan Hai at 30 in 100 once the lesson is behind the lord.
    for (int i = 0; i < 100; ++i) {
        CardCaptureStart::rollForStage(1, 5);
        ASSERT_FALSE(capture().isTriggerCapture());
        ASSERT_EQ(capture().getCaptureHeroId(), "");
    }
    GuidesMgr::getInstance()->addGuideIdxPlayed(CardCaptureStart::kCaptureLessonGuide);
    int offered = 0;
    for (int i = 0; i < 100; ++i) {
        CardCaptureStart::rollForStage(1, 5);
        offered += capture().isTriggerCapture();
    }
    EXPECT_GT(offered, 10);
    EXPECT_LT(offered, 50);
}

TEST_F(CaptureRoll, AfterTheTutorialAStageOffersItsHeroAtItsChanceAndNeverAnOwnedOne) {
    NoviceGuide::_guideOver = true;
    int offered = 0;
    for (int i = 0; i < 400; ++i) {
        CardCaptureStart::rollForStage(1, 9); // 60 in 100, Chunyu Qiong at level 5
        if (!capture().isTriggerCapture()) {
            ASSERT_EQ(capture().getCaptureHeroId(), "");
            continue;
        }
        ++offered;
        ASSERT_EQ(capture().getCaptureHeroId(), "chunYuQiong");
        ASSERT_EQ(capture().getCaptureHeroLv(), 5);
    }
    EXPECT_GT(offered, 200);
    EXPECT_LT(offered, 280);
    own("chunYuQiong");
    for (int i = 0; i < 50; ++i) {
        CardCaptureStart::rollForStage(1, 9);
        ASSERT_FALSE(capture().isTriggerCapture());
        ASSERT_EQ(capture().getCaptureHeroId(), "");
    }
    EXPECT_TRUE(net.sent.empty()); // no lesson guide after the tutorial
}

// A stage fought again from a result page rolls its capture as any fight once the first chapter's second
// stage is behind the lord, and never before; the lesson's forced offer is not made again, and a failed
// roll leaves no offer of the last fight behind.
TEST_F(CaptureRoll, AStageFoughtAgainOffersItsCaptureOnceTheSecondStageIsFinished) {
    GuidesMgr::getInstance()->addGuideIdxPlayed(CardCaptureStart::kCaptureLessonGuide);
    for (int i = 0; i < 100; ++i) {
        CardCaptureStart::rollForAgain(1, 9);
        ASSERT_FALSE(capture().isTriggerCapture());
        ASSERT_EQ(capture().getCaptureHeroId(), "");
    }
    PveScoreRecord::getInstance()->setMissionStateToMem(1, 2, true);
    int offered = 0;
    for (int i = 0; i < 400; ++i) {
        capture().setCaptureHeroId("guanHai"); // the last fight's offer
        CardCaptureStart::rollForAgain(1, 9);  // 60 in 100, Chunyu Qiong at level 5
        if (!capture().isTriggerCapture()) {
            ASSERT_EQ(capture().getCaptureHeroId(), "");
            continue;
        }
        ++offered;
        ASSERT_EQ(capture().getCaptureHeroId(), "chunYuQiong");
        ASSERT_EQ(capture().getCaptureHeroLv(), 5);
    }
    EXPECT_GT(offered, 200);
    EXPECT_LT(offered, 280);
    EXPECT_TRUE(net.sent.empty());
    PveScoreRecord::destroy();
}
