// Exploration and the fief as the sandbox keeps them, over the game's own tables: buildings raised with
// copper up to their level's cap and finished when their time is up, a hero sent out on a timeline that
// is recalled or collected in the city, and the fief's offices, coffer and income. Refusals change nothing.
#include "support/SourceTree.h"
#include <gtest/gtest.h>

#include <fstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Records.h"
#include "sandbox/features/pve/PveAccount.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;

constexpr long long kStart = 1'800'000'000; // a whole hour

class SandboxExplore : public sandboxtest::SandboxSession {
protected:
    SandboxExplore() : SandboxSession("kv-explore") {}
    void prepareAssets(const fs::path& assets) override {
        const fs::path real = fs::path(testsupport::assetDir()) / "config";
        for (const char* folder : {"explore", "chapter", "fief"})
            fs::create_directory_symlink(real / folder, assets / folder);
        fs::create_directory_symlink(real / "hero", assets / "config/hero");
        std::ofstream(assets / "config/newRole.xml") << R"(<newRole level="20" copper="10000"/>)";
    }
    void prepareWorld(sandbox::World& w) override {
        w.setClock([this] { return now; });
    }
    void SetUp() override {
        SandboxSession::SetUp();
        if (HasFatalFailure()) return;
        account->heroes.clear();
        hero(1, "zhaoYun", 600);
        hero(2, "caoCao", 0);
        hero(3, "huaXiong", 500);
        sandbox::Context ctx(*world, *session);
        sandbox::pve::Payout(ctx).addGoods("dj_menPiaoS", 2);
        drain();
    }
    void hero(int uid, const std::string& id, float blood) {
        HeroMsg h;
        h.set_uid(uid);
        h.set_id(id);
        h.set_level(20);
        h.set_star(3);
        h.set_xue(blood);
        account->heroes[uid] = sandbox::encodeRecord(h);
    }
    void winStage(int chapter, int mission) {
        account->setText("pve", "stage." + std::to_string(chapter * 100 + mission), "3,1,0");
    }
    std::vector<sandboxtest::SentFrame> build(DiscoveryBuildMsg::Type type, int chapter, int copper = 0) {
        DiscoveryBuildMsg msg;
        msg.set_type(type);
        msg.set_chapter(chapter);
        msg.set_mission(5);
        msg.set_costgamemoney(copper);
        return call(MessageType::DiscoveryBuild, msg);
    }
    std::vector<sandboxtest::SentFrame> explore(DiscoveryMsg::Type type, const std::string& heroId = "") {
        DiscoveryMsg msg;
        msg.set_type(type);
        msg.set_chapterseq(1);
        msg.set_missionseq(5);
        msg.set_heroid(heroId);
        msg.set_usecangbaotu("dj_menPiaoS");
        return call(MessageType::Discovery, msg);
    }
    FiefMsg fief(FiefMsg::Type type, const std::string& office = "", const std::string& heroId = "") {
        FiefMsg msg;
        msg.set_type(type);
        if (type == FiefMsg::SET_OFFICE) {
            auto* entry = msg.add_heroinfo();
            entry->set_herooffice(office);
            entry->set_heroid(heroId);
        }
        const auto frames = ofType(call(MessageType::Fief, msg), MessageType::Fief);
        return frames.empty() ? FiefMsg{} : frames.back().as<FiefMsg>();
    }
    static bool refused(const std::vector<sandboxtest::SentFrame>& frames) {
        return frames.size() == 1 && frames[0].type == MessageType::Error;
    }
    long long now = kStart;
};

TEST_F(SandboxExplore, ABuildingIsRaisedToItsCapAndFinishedWhenItsTimeIsUp) {
    EXPECT_TRUE(refused(build(DiscoveryBuildMsg::USE_GAMEMONEY, 1, 3000))); // stage 1-5 not won: no building
    winStage(1, 5);
    EXPECT_TRUE(refused(build(DiscoveryBuildMsg::USE_GAMEMONEY, 1, 3000))); // no lady of the hall yet
    account->setText("harem", "lady.1", "1|0|");
    EXPECT_TRUE(refused(build(DiscoveryBuildMsg::USE_GAMEMONEY, 1, 20000))); // more than he holds
    EXPECT_EQ(account->role.copper, 10000);

    // 40 copper buys one point at 30 a point: 30 is paid, the rest stays with the player.
    auto paid = ofType(build(DiscoveryBuildMsg::USE_GAMEMONEY, 1, 40), MessageType::DiscoveryBuild);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].as<DiscoveryBuildMsg>().costgamemoney(), 30);
    EXPECT_EQ(paid[0].as<DiscoveryBuildMsg>().buildinfo().group(), 1);
    EXPECT_EQ(paid[0].as<DiscoveryBuildMsg>().buildinfo().costtime(), -1);
    // More than the cap needs: only the 99 points to level 2's threshold are bought, and the upgrade of
    // level 1 (no building time) is ready at once.
    const auto capped = ofType(build(DiscoveryBuildMsg::USE_GAMEMONEY, 1, 9000), MessageType::DiscoveryBuild);
    ASSERT_EQ(capped.size(), 1u);
    EXPECT_EQ(capped[0].as<DiscoveryBuildMsg>().buildinfo().group(), 100);
    EXPECT_EQ(capped[0].as<DiscoveryBuildMsg>().buildinfo().costtime(), 0);
    EXPECT_EQ(account->role.copper, 10000 - 30 - 99 * 30);
    EXPECT_TRUE(refused(build(DiscoveryBuildMsg::USE_GAMEMONEY, 1, 100)));

    const auto level2 = ofType(build(DiscoveryBuildMsg::ADVANCE_LEVEL, 1), MessageType::DiscoveryBuild);
    ASSERT_EQ(level2.size(), 1u);
    EXPECT_EQ(level2[0].as<DiscoveryBuildMsg>().buildinfo().level(), 2);
    EXPECT_EQ(level2[0].as<DiscoveryBuildMsg>().buildinfo().curdeve(), 300);
    EXPECT_TRUE(refused(build(DiscoveryBuildMsg::ADVANCE_LEVEL, 1))); // nothing is being built

    // Level 2 to 3 takes level 2's building time; finishing early is refused.
    account->role.copper = 100000;
    build(DiscoveryBuildMsg::USE_GAMEMONEY, 1, 200 * 40);
    now += 2400 - 5;
    EXPECT_TRUE(refused(build(DiscoveryBuildMsg::ADVANCE_LEVEL, 1)));
    now += 4; // one second left on the server's clock: the client may finish it
    EXPECT_EQ(ofType(build(DiscoveryBuildMsg::ADVANCE_LEVEL, 1), MessageType::DiscoveryBuild)[0]
                  .as<DiscoveryBuildMsg>()
                  .buildinfo()
                  .level(),
              3);
}

TEST_F(SandboxExplore, AnExplorationRunsOnItsTimelineIsRecalledAndCollectedInTheCity) {
    EXPECT_TRUE(refused(explore(DiscoveryMsg::DISCOVERY, "zhaoYun"))); // no building yet
    winStage(1, 5);
    EXPECT_TRUE(refused(explore(DiscoveryMsg::DISCOVERY, "liuBei"))); // not his hero
    const auto started = ofType(explore(DiscoveryMsg::DISCOVERY, "zhaoYun"), MessageType::Discovery);
    ASSERT_EQ(started.size(), 1u);
    const auto timeline = started[0].as<DiscoveryMsg>();
    EXPECT_EQ(timeline.type(), DiscoveryMsg::DISCOVERY);
    EXPECT_EQ(timeline.begintime(), kStart);
    ASSERT_EQ(timeline.eventinfos_size(), 7); // setting out, five stretches of road, the city
    EXPECT_EQ(timeline.eventinfos(0).curblood(), 600);
    EXPECT_EQ(timeline.eventinfos(6).curblood(), -2);
    EXPECT_EQ(timeline.eventinfos(6).duration(), 360);
    EXPECT_FALSE(timeline.eventinfos(2).goodsid().empty());             // a find on the second stretch
    EXPECT_TRUE(refused(explore(DiscoveryMsg::DISCOVERY, "huaXiong"))); // the building is busy
    // Nobody falls on these roads: a revive is refused in words the player reads.
    const auto revive = explore(DiscoveryMsg::REVIVE);
    ASSERT_TRUE(refused(revive));
    EXPECT_EQ(revive[0].as<ErrorMsg>().type(), ErrorMsg::conditionErr);

    // Heroes on the road are not offered; the building's stage says who is out.
    const auto listed = ofType(explore(DiscoveryMsg::HERO_INFOS), MessageType::Discovery);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].as<DiscoveryMsg>().disstageinfo(0).state(), DiscoveryMsg::DISCOVERING);
    EXPECT_EQ(listed[1].as<DiscoveryMsg>().heroinfos_size(), 2);
    EXPECT_EQ(listed[1].as<DiscoveryMsg>().heroinfos(0).maxblood(), 200 + 20 * 20); // no blood on record

    now += 130;
    EXPECT_TRUE(refused(explore(DiscoveryMsg::GIFT)));
    const auto recalled = ofType(explore(DiscoveryMsg::RECALL), MessageType::Discovery);
    ASSERT_EQ(recalled.size(), 2u);
    EXPECT_EQ(recalled[0].as<DiscoveryMsg>().type(), DiscoveryMsg::CANCEL);
    EXPECT_EQ(recalled[0].as<DiscoveryMsg>().delectbeginsq(), 131);
    const auto back = recalled[1].as<DiscoveryMsg>();
    ASSERT_EQ(back.eventinfos_size(), 5); // the three already due, turning back, the city a minute later
    EXPECT_EQ(back.eventinfos(3).duration(), 131);
    EXPECT_EQ(back.eventinfos(3).curblood(), -1);
    EXPECT_EQ(back.eventinfos(4).duration(), 191);
    now += 10;
    EXPECT_TRUE(refused(explore(DiscoveryMsg::RECALL))); // already on his way back

    now += 60;
    const auto gained = explore(DiscoveryMsg::GIFT);
    const auto gift = ofType(gained, MessageType::Discovery);
    ASSERT_EQ(gift.size(), 1u);
    ASSERT_EQ(gift[0].as<DiscoveryMsg>().giftinfo_size(), 1); // the find of the second stretch only
    EXPECT_EQ(ofType(gained, MessageType::Goods).size(), 1u);
    EXPECT_EQ(sandbox::pve::goodsCount(*account, back.eventinfos(2).goodsid()), 1);
    EXPECT_EQ(sandbox::pve::goodsCount(*account, "dj_menPiaoS"), 1);
    EXPECT_TRUE(refused(explore(DiscoveryMsg::GIFT)));
    // He comes home with the blood the road left him.
    const auto home = ofType(explore(DiscoveryMsg::HERO_INFOS), MessageType::Discovery)[1].as<DiscoveryMsg>();
    ASSERT_EQ(home.heroinfos_size(), 3);
    EXPECT_EQ(home.heroinfos(0).curblood(), back.eventinfos(2).curblood());
}

TEST_F(SandboxExplore, TheFiefAppointsPaysByTheHourAndEnlargesItsCoffer) {
    winStage(1, 5);
    explore(DiscoveryMsg::DISCOVERY, "zhaoYun");
    EXPECT_FALSE(fief(FiefMsg::SET_OFFICE, "cheqi", "zhaoYun").setoffice()); // away exploring
    EXPECT_FALSE(fief(FiefMsg::SET_OFFICE, "wang", "huaXiong").setoffice()); // grade 2 for a grade-6 office
    EXPECT_FALSE(fief(FiefMsg::SET_OFFICE, "nowhere", "caoCao").setoffice());
    EXPECT_TRUE(fief(FiefMsg::SET_OFFICE, "wang", "caoCao").setoffice());
    EXPECT_TRUE(fief(FiefMsg::SET_OFFICE, "duwei", "huaXiong").setoffice());
    // A move leaves the old office empty.
    EXPECT_TRUE(fief(FiefMsg::SET_OFFICE, "chengxiang", "caoCao").setoffice());
    auto info = fief(FiefMsg::FIEFINFO);
    ASSERT_EQ(info.heroinfo_size(), 2);
    EXPECT_EQ(info.heroinfo(0).herooffice(), "chengxiang");
    EXPECT_EQ(info.heroinfo(1).herooffice(), "duwei");
    EXPECT_EQ(info.houselevel(), 1);
    EXPECT_EQ(info.curallmoney(), 0);

    // Two whole hours at star 3 (factor 1.2): 600 and 120 an hour, then the coffer's cap of 5000.
    now += 2 * 3600 + 59;
    EXPECT_EQ(fief(FiefMsg::FIEFINFO).curallmoney(), 2 * (600 + 120));
    now += 10 * 3600;
    EXPECT_EQ(fief(FiefMsg::FIEFINFO).curallmoney(), 5000);
    const int copper = account->role.copper;
    EXPECT_EQ(fief(FiefMsg::GET_MONEY).curallmoney(), 0);
    EXPECT_EQ(account->role.copper, copper + 5000);
    EXPECT_TRUE(refused(call(MessageType::Fief, [] {
        FiefMsg m;
        m.set_type(FiefMsg::GET_MONEY);
        return m;
    }())));

    account->role.copper = 9999;
    EXPECT_FALSE(fief(FiefMsg::HOUSE_UP).houseup());
    account->role.copper = 10000;
    const auto up = fief(FiefMsg::HOUSE_UP);
    EXPECT_TRUE(up.houseup());
    EXPECT_EQ(up.houselevel(), 2);
    EXPECT_EQ(account->role.copper, 0);
}

} // namespace
