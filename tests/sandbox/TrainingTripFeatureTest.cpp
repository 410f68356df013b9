// Training trips as the sandbox keeps them: the steps a trip earns on the server's own clock (whatever the
// client claims), collections during the trip, the end with its finds and the favour carried to the
// chapter's lady, and refusals that change nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Records.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;

// Drives training trips through Experience requests and checks the replies against the account the
// sandbox holds. The fixture writes a small set of configuration files, hands the world a clock
// that reads now, and gives the account one hero and a stage entry on which the building depends.
// trip() sends a request, refused() and all() judge the answer, and heroExp() decodes the stored
// hero. Time passes just where a test adds to now, so the expected sums depend on the order of
// those additions.
class SandboxTrips : public sandboxtest::SandboxSession {
protected:
    SandboxTrips() : SandboxSession("kv-trips") {}
    void prepareAssets(const fs::path& assets) override {
        for (const char* folder : {"config/chapter", "config/liLian", "config/goods"})
            fs::create_directories(assets / folder);
        std::ofstream(assets / "config/newRole.xml") << R"(<newRole level="10" copper="5000"/>)";
        // Level 2 lies far above the 1000 experience a whole trip pays (25 steps of 40), so the
        // hero gains no level on the way and heroExp() can be compared with a plain sum.
        std::ofstream(assets / "config/LevelAndExp.xml")
            << R"(<levels><level level="1" heroExp="0"/><level level="2" heroExp="100000"/></levels>)";
        std::ofstream(assets / "config/chapter/chapters.xml")
            << R"(<chapters><chapter sequence="1"><mission sequence="1" gqType="0" challengeLimit="10"/>)"
               R"(<mission sequence="2" gqType="0" challengeLimit="10"/><mission sequence="3" gqType="0" challengeLimit="10"/>)"
               R"(<mission sequence="4" gqType="0" challengeLimit="10"/><mission sequence="5" gqType="1" challengeLimit="3"/>)"
               R"(</chapter></chapters>)";
        for (const char* stage : {"c1m1.xml", "c1m2.xml", "c1m3.xml", "c1m4.xml", "c1m5.xml"})
            std::ofstream(assets / "config/chapter" / stage)
                << R"(<tollgate><general liangCao="6" tongBi="100" enemyLv="1"/></tollgate>)";
        std::ofstream(assets / "config/chapter/chapterOpenCondition.xml") << "<chapterOpenCondition/>";
        std::ofstream(assets / "config/chapter/ResetCost.xml") << "<resetCost/>";
        // The duration of 5 shows up in the tests as a step every 300 seconds, and the first grade
        // sets the pay of a step: 40 experience and 60 copper. The sums expected below rest on
        // these numbers.
        std::ofstream(assets / "config/liLian/liLian.xml")
            << R"(<liLian><TimeDuration duration="5"/><GuideGainTimes times="12"/><Gain>)"
               R"(<Grade lv="1" gain="40" gainCopper="60"/><Grade lv="2" gain="55" gainCopper="80"/></Gain></liLian>)";
        fs::create_directories(assets / "explore");
        std::ofstream(assets / "explore/buildInfo.xml")
            << R"(<buildInfo><level lv="1" title="Camp" group="0" costTime="0" gameMoney="30"/>)"
               R"(<level lv="2" title="Outpost" group="100" costTime="2400" gameMoney="40"/>)"
               R"(<level lv="3" title="Hamlet" group="300" costTime="5400" gameMoney="50"/></buildInfo>)";
        fs::create_directories(assets / "config/Harem");
        std::ofstream(assets / "config/Harem/ConcubineCfg.xml")
            << R"(<court><concubline uid="1" strId="a" name="A" type="1" intimacyMax="100" score="30"/></court>)";
        std::ofstream(assets / "config/goods/daoJuBase.xml")
            << R"(<daoJu><prop id="dj_jingYanS" name="S" pinJie="1"/><prop id="dj_qiangHuaS" name="F" pinJie="1"/></daoJu>)";
    }
    void prepareWorld(sandbox::World& w) override {
        // The lambda reads now through this at each call, so a test that adds to now moves the
        // world's time without setting the clock again.
        w.setClock([this] { return now; });
    }
    void SetUp() override {
        SandboxSession::SetUp();
        // A fatal assertion in the base SetUp() leaves just that function, so this one has to
        // check for it before it touches account.
        if (HasFatalFailure()) return;
        account->guides = {99999};
        account->setText("pve", "stage.105", "3,1,0");
        HeroMsg hero;
        hero.set_uid(account->nextHeroUid);
        hero.set_id("guanYu");
        hero.set_level(1);
        heroUid = account->nextHeroUid++;
        account->heroes[heroUid] = sandbox::encodeRecord(hero);
    }
    std::vector<sandboxtest::SentFrame> trip(ExperienceMsg::Type type, int hero = -1, int satae = 105) {
        ExperienceMsg msg;
        msg.set_type(type);
        msg.set_satae(satae);
        msg.set_expherouid(hero);
        msg.set_heroexp(999999); // what the client claims counts for nothing
        msg.set_gamemoney(999999);
        return call(MessageType::Experience, msg);
    }
    int heroExp() { return sandbox::decodeRecord<HeroMsg>(account->heroes[heroUid]).exp(); }
    // Wants the error to be the one frame sent: a role update beside it would mean that something
    // had changed, and fails the check.
    bool refused(const std::vector<sandboxtest::SentFrame>& frames) {
        return frames.size() == 1 && frames[0].type == MessageType::Error;
    }
    ExperienceMsg all() {
        const auto frames = trip(ExperienceMsg::EXP_ALL_BUILD_CFGiNFO);
        EXPECT_EQ(frames.size(), 1u);
        return frames.empty() ? ExperienceMsg{} : frames[0].as<ExperienceMsg>();
    }

    std::int64_t now = 1000000;
    int heroUid = 0;
};

TEST_F(SandboxTrips, ATripEarnsItsStepsOnTheServersClockAndEndsWithItsFinds) {
    const auto begun = trip(ExperienceMsg::EXP_BEGIN, heroUid);
    ASSERT_EQ(begun.size(), 1u);
    const auto info = begun[0].as<ExperienceMsg>();
    ASSERT_EQ(info.expinfo_size(), 1);
    EXPECT_EQ(info.expinfo(0).satae(), 105);
    EXPECT_EQ(info.expinfo(0).lefttime(), 7200);
    EXPECT_EQ(info.expinfo(0).pregainduration(), 0);
    EXPECT_GT(info.expinfo(0).eventinfo_size(), 0);
    EXPECT_TRUE(refused(trip(ExperienceMsg::EXP_BEGIN, heroUid))) << "one trip a building";

    // Elapsed 650: the step at the start and two full ones; the collection is kept at 600.
    now += 650;
    // Read after the trip has begun, so that the sums below count the collections alone.
    const int copper = account->role.copper;
    const auto gained = trip(ExperienceMsg::EXP_GAIN_EXP);
    ASSERT_FALSE(gained.empty());
    EXPECT_EQ(gained.back().type, MessageType::Experience);
    EXPECT_EQ(heroExp(), 3 * 40);
    EXPECT_EQ(account->role.copper, copper + 3 * 60);
    // Collected time is kept as whole steps, 2 x 300, not as the 650 elapsed, so the 50 left over
    // count toward the step at 900.
    EXPECT_EQ(all().expinfo(0).pregainduration(), 600);
    now += 249; // elapsed 899: no new step yet
    EXPECT_TRUE(refused(trip(ExperienceMsg::EXP_GAIN_EXP)));
    EXPECT_TRUE(refused(trip(ExperienceMsg::EXP_END))) << "the trip has not ended";
    EXPECT_EQ(heroExp(), 3 * 40);

    account->setText("harem", "lady.1", "1.5|5|ab"); // the chapter's lady at court, 5 favour carried
    // Elapsed is now 650 + 249 + 7200 = 8099, but a trip earns up to 7200: 7200 / 300 + 1 = 25
    // steps, less the 3 collected, leaves 22.
    now += 7200; // long past the end: the remaining 22 steps and the two finds
    EXPECT_TRUE(refused(trip(ExperienceMsg::EXP_GAIN_EXP))) << "an ended trip is called home, not collected";
    const auto ended = trip(ExperienceMsg::EXP_END);
    ASSERT_FALSE(ended.empty());
    EXPECT_EQ(ended.back().as<ExperienceMsg>().goodsuid_size(), 2);
    EXPECT_EQ(heroExp(), (3 + 22) * 40);
    EXPECT_EQ(account->role.copper, copper + (3 + 22) * 60);
    EXPECT_EQ(all().expinfo_size(), 0);
    // 5 + 45 would be 50, so the result stops at the score of 30 from ConcubineCfg.xml; the fields
    // on either side come back as they were.
    EXPECT_EQ(account->getText("harem", "lady.1"), "1.5|30|ab") << "45 favour, carried up to her 30";
    EXPECT_TRUE(refused(trip(ExperienceMsg::EXP_END)));
}

TEST_F(SandboxTrips, RequestsWithoutABuildingOrAHeroAreRefusedAndChangeNothing) {
    EXPECT_TRUE(refused(trip(ExperienceMsg::EXP_BEGIN, heroUid + 7))) << "not his hero";
    EXPECT_TRUE(refused(trip(ExperienceMsg::EXP_BEGIN, heroUid, 101))) << "not the chapter's building";
    EXPECT_TRUE(refused(trip(ExperienceMsg::EXP_GAIN_EXP))) << "nobody on a trip";
    account->setText("pve", "stage.105", "");
    EXPECT_EQ(all().allbuildbaseinfo_size(), 0) << "no building stands before its stage is won";
    // Hero and stage are the ones that work in the first test, so the emptied stage entry is the
    // sole reason for this refusal.
    EXPECT_TRUE(refused(trip(ExperienceMsg::EXP_BEGIN, heroUid)));
    EXPECT_EQ(all().expinfo_size(), 0);
    EXPECT_EQ(heroExp(), 0);
}

} // namespace
