/*
 * Checks the fetters feature from its XML tables through the seat store to its network messages.
 * The fixture feeds in-memory XML to the table singleton and starts the message handler, then the
 * tests drive the store directly or deliver JiBan replies that fill it. Outgoing requests are read
 * back from the captured network. Tables, seats, owned heroes and the lord's level are
 * process-wide state, so the fixture loads them before a test and clears them after it. The last
 * test uses a sandbox world instead and needs none of this.
 */
#include <gtest/gtest.h>

#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "data/model/UserWuJiangManager.h"
#include "data/model/WuJiangInfo.h"
#include "features/heroes/fetters/FettersCfg.h"
#include "features/heroes/fetters/FettersDataInteract.h"
#include "features/heroes/fetters/FettersMgr.h"
#include "support/MemoryFiles.h"
#include "support/NetCapture.h"
#include "support/SandboxPlayer.h"

namespace {

using cscommon::MessageType;

class FettersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seat 1 appears twice to show that the first row wins, and seat 2 has blood but no
        // probability to show what an incomplete row does.
        files.files["add.xml"] = R"(<r><openLv level="5"/><seat><s index="1" blood="30" probability="40"/>
            <s index="2" blood="20"/><s index="1" blood="99" probability="1"/></seat></r>)";
        // The rows carry deliberate edge cases: an attribute type in mixed case, a repeated one,
        // an unknown one ("luck"), a group without partners and a group without a description.
        // Several tests rely on the partner order of liuBei's group 1, so moving a row here
        // changes their expected seats.
        files.files["relation.xml"] = R"(<r>
            <hero id="liuBei">
              <group index="1" desc="Brothers"><relation><p id="guanYu"/><p id="zhangFei"/><p id="zhaoYun"/></relation>
                <attribute><a type="GONG" value="10"/><a type="xue" value="50"/><a type="gong" value="99"/>
                <a type="luck" value="5"/></attribute></group>
              <group index="2" desc="Alone"/>
              <group index="3"/>
            </hero>
            <hero id="guanYu"><group index="1" desc="Elder"><relation><p id="liuBei"/></relation></group></hero>
            <nobody/></r>)";
        // A fatal assertion in SetUp makes gtest skip the test body, so no test runs on
        // half-loaded tables.
        ASSERT_TRUE(FettersCfg::getInstance()->initWithXMLFile(files, "relation.xml", "add.xml"));
        ASSERT_TRUE(FettersDataInteract::getInstance()->init());
    }
    // The singletons outlive the fixture object, so seats or heroes left here would show up in the
    // next test. The level goes back to 0 for the same reason, as one test raises it to the
    // opening level.
    void TearDown() override {
        FettersDataInteract::destroy();
        FettersMgr::destroy();
        FettersCfg::destroy();
        wuJiangManager().cleanup();
        userInfo().level = 0;
    }
    // Adds an owned hero with full blood and an offence of 100 out of 200. The manager takes
    // ownership of the object, so tests look the hero up again by id.
    static void own(int uid, const char* id, float blood = 1000) {
        auto hero = std::make_unique<WuJiangInfo>();
        hero->uid = uid;
        hero->id = id;
        hero->attribute.data.xue = {blood, blood, 0};
        hero->attribute.data.gong = {100, 200, 0};
        wuJiangManager().addWuJiang(std::move(hero));
    }
    testsupport::MemoryFiles files;
    // As a member it exists before SetUp and until after TearDown, so it covers the handler's
    // whole life.
    NetCapture net;
};

TEST_F(FettersTest, TheTablesKeepTheirFirstRows) {
    auto* cfg = FettersCfg::getInstance();
    EXPECT_EQ(cfg->openLevel(), 5);
    // The later row for seat 1, with blood 99, does not replace the 30.
    EXPECT_EQ(cfg->getBloodResume(1), 30);
    EXPECT_EQ(cfg->getProbability(2), 0); // seat 2 lacks its probability and is skipped
    const HeroFetters* liu = cfg->getHeroFetters("liuBei");
    ASSERT_NE(liu, nullptr);
    EXPECT_EQ(liu->groups.size(), 2u); // group 3 has no description
    const FettersGroupDetail* brothers = liu->getFettersDetail(1);
    EXPECT_EQ(brothers->getHeroId(3), "zhaoYun");
    // "GONG" and "gong" count as the same type, and the first value, 10, stays in place of 99.
    EXPECT_EQ(brothers->getAttrEffect(cscommon::AttrOffence), 10);
    // The unknown type "luck" is not dropped: its 5 is filed under AttrNone.
    EXPECT_EQ(brothers->getAttrEffect(cscommon::AttrNone), 5);

    testsupport::MemoryFiles broken;
    // This pair has neither seats nor heroes, so the refusal does not tell which of the two gaps
    // caused it.
    broken.files["add.xml"] = "<r><openLv level=\"1\"/></r>";
    broken.files["relation.xml"] = "<r/>";
    EXPECT_FALSE(FettersCfg::getInstance()->initWithXMLFile(broken, "relation.xml", "add.xml"));
}

// Covers update(), which puts owned heroes into free seats of the groups that name them as
// partners. Heroes the lord does not own, such as zhangFei here, are not needed for it.
TEST_F(FettersTest, PartnersSeatThemselvesRoundTheRing) {
    auto* fetters = FettersMgr::getInstance();
    // Seats 1 and 2 are taken by others: Guan Yu, whose own seat is 1, goes to seat 3.
    fetters->updateHeroGroupInfos("liuBei", 1, FettersMgr::Seats{{1, "other"}, {2, "another"}});
    own(1, "liuBei");
    // Both heroes are owned and name each other as partners, so a single update() seats each in
    // the other's group.
    own(2, "guanYu");
    fetters->update();
    EXPECT_EQ(fetters->getHeroFettersHeroId("liuBei", 1, 3), "guanYu");
    EXPECT_EQ(fetters->getHeroFettersHeroId("guanYu", 1, 1), "liuBei");
    // Once seated, a partner is not seated again.
    fetters->updateHeroGroupInfos("liuBei", 1, 1, "");
    // Seat 1, guanYu's own, has just been emptied, but he already sits on seat 3 and the seat
    // stays empty.
    fetters->update();
    EXPECT_EQ(fetters->getHeroFettersHeroId("liuBei", 1, 1), "");
    EXPECT_EQ(fetters->getSelectGroupIdx("liuBei"), 1);
    // A negative index is refused and the earlier selection stands.
    fetters->updateSelectGroupIndex("liuBei", -4);
    EXPECT_EQ(fetters->getSelectGroupIdx("liuBei"), 1);
}

TEST_F(FettersTest, BonusesApplyOnlyOnceEveryPartnerSits) {
    auto* fetters = FettersMgr::getInstance();
    // Two of the three partners sit here, neither on the seat matching their place in the table.
    // zhangFei is missing, so the bonus must not apply.
    fetters->updateHeroGroupInfos("liuBei", 1, FettersMgr::Seats{{1, "zhaoYun"}, {3, "guanYu"}});
    EXPECT_FALSE(fetters->isFettersGroupAttrActive("liuBei", 1));
    cscommon::WuJiangAttribute attribute;
    attribute.data.gong = {100, 200, 0};
    attribute.data.xue = {1000, 1000, 0};
    fetters->excuteFettersAttrEffect("liuBei", attribute);
    EXPECT_FLOAT_EQ(attribute.data.gong.value, 100);

    // This overload sets one seat and keeps the others; if it replaced the whole map, the group
    // would still be incomplete.
    fetters->updateHeroGroupInfos("liuBei", 1, 2, "zhangFei"); // in any seat
    EXPECT_TRUE(fetters->isFettersGroupAttrActive("liuBei", 1));
    fetters->excuteFettersAttrEffect("liuBei", attribute);
    // Table values work as percentages on both value and maximum: offence 10 turns 100 into 110
    // and 200 into 220, and blood 50 turns 1000 into 1500.
    EXPECT_FLOAT_EQ(attribute.data.gong.value, 110);
    EXPECT_FLOAT_EQ(attribute.data.gong.max, 220);
    EXPECT_FLOAT_EQ(attribute.data.xue.value, 1500);

    EXPECT_FALSE(fetters->isFettersGroupAttrActive("liuBei", 2)); // no seats yet
    // An empty seat map still counts as a record, and that record is what activates a group
    // without partners.
    fetters->updateHeroGroupInfos("liuBei", 2, FettersMgr::Seats{});
    EXPECT_TRUE(fetters->isFettersGroupAttrActive("liuBei", 2)); // nobody to wait for
}

TEST_F(FettersTest, TheBondedHeroIsACopyWithTheMainHerosBonuses) {
    for (int n : {0, 4})
        EXPECT_EQ(FettersMgr::getResultIdx(n), -1);
    // The result for 2 is random, so it is drawn fifty times to make a stray seat likely to show.
    for (int i = 0; i < 50; ++i) {
        const int seat = FettersMgr::getResultIdx(2);
        EXPECT_TRUE(seat == 1 || seat == 2) << seat;
        EXPECT_EQ(FettersMgr::getResultIdx(1), 1);
    }
    struct Draw {
        int draw;
        int seat;
    };
    // The draws sit on both sides of each border: up to 33 gives seat 1, 34 to 66 seat 2, and from
    // 67 seat 3.
    for (const Draw d : {Draw{1, 1}, Draw{33, 1}, Draw{34, 2}, Draw{66, 2}, Draw{67, 3}, Draw{99, 3}}) {
        EXPECT_EQ(FettersMgr::seatOfDraw(d.draw), d.seat) << d.draw;
    }

    own(2, "liuBei", 2000);
    userInfo().level = 4;
    FettersMgr::getInstance()->updateHeroGroupInfos("guanYu", 1, 1, "liuBei");
    EXPECT_EQ(FettersMgr::getInstance()->getHeroFettersResult("guanYu").type,
              FettersResultType::None); // below level 5
    // The opening level itself is enough, so the comparison includes 5.
    userInfo().level = 5;
    HeroFettersResult bonded = FettersMgr::getInstance()->getHeroFettersResult("guanYu");
    ASSERT_EQ(bonded.type, FettersResultType::Change);
    ASSERT_NE(bonded.bonded, nullptr);
    EXPECT_EQ(bonded.bonded->id, "liuBei");
    // Writing through the result must leave the owned hero alone, which the next check confirms by
    // looking him up again.
    bonded.bonded->level = 77;
    EXPECT_NE(wuJiangManager().getWuJiangById("liuBei")->level, 77);

    HeroFettersResult copy = bonded;
    copy.set(FettersResultType::BloodShare, *wuJiangManager().getWuJiangById("liuBei"), 30);
    // Blood sharing scales the hero's blood by the given percentage: 30 percent of 2000 is 600.
    EXPECT_FLOAT_EQ(copy.bonded->attribute.data.xue.value, 600);
    EXPECT_EQ(bonded.bonded->level, 77); // a deep copy
}

TEST_F(FettersTest, HandlerStoresSeatsAndSelections) {
    EventCounter events{DataChange::FettersReceived, DataChange::FettersGroupSelected,
                        DataChange::FettersChanged};
    JiBanMsg all;
    all.set_type(JiBanMsg::ALL_INFO);
    auto* info = all.add_jibaninfo();
    info->set_heroid("liuBei");
    // The index does double duty: the seats are stored under group 2, and group 2 becomes the
    // selected one.
    info->set_index(2);
    auto* seat = info->add_seats();
    seat->set_index(1);
    seat->set_heroid("zhaoYun");
    net.deliver(MessageType::JiBan, all);
    EXPECT_EQ(FettersMgr::getInstance()->getHeroFettersHeroId("liuBei", 2, 1), "zhaoYun");
    EXPECT_EQ(FettersMgr::getInstance()->getSelectGroupIdx("liuBei"), 2);

    // The same message is reused with a new type, so the seat entry from the first reply travels
    // along.
    all.set_type(JiBanMsg::SELECT);
    all.mutable_jibaninfo(0)->set_index(1);
    net.deliver(MessageType::JiBan, all);
    EXPECT_EQ(FettersMgr::getInstance()->getSelectGroupIdx("liuBei"), 1);
    all.set_type(JiBanMsg::CHANGE);
    net.deliver(MessageType::JiBan, all);
    // One count per event over three deliveries shows that no reply posts another type's event.
    for (DataChange id :
         {DataChange::FettersReceived, DataChange::FettersGroupSelected, DataChange::FettersChanged})
        EXPECT_EQ(events.count(id), 1);

    // Old and new seat are both 2 here, and the request must not list that seat twice.
    FettersDataInteract::getInstance()->sendChange("liuBei", 1, 2, "guanYu", 2, "guanYu");
    FettersDataInteract::getInstance()->sendSelectGroup("liuBei", 1, {{1, "a"}, {3, "b"}});
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_EQ(net.sent[0].as<JiBanMsg>().jibaninfo(0).seats_size(), 1); // the same seat once
    const auto select = net.sent[1].as<JiBanMsg>();
    EXPECT_EQ(select.type(), JiBanMsg::SELECT);
    ASSERT_EQ(select.jibaninfo(0).seats_size(), 2);
    // The second entry keeps index 3, so a gap between seats is sent as it is and not renumbered.
    EXPECT_EQ(select.jibaninfo(0).seats(1).index(), 3);
}

// Asks a sandbox world as a fresh player, and an empty list must come back under the type that was
// asked.
TEST(FettersSandbox, ANewLordHasConfirmedNoSeats) {
    SandboxWorld world;
    ASSERT_TRUE(world.started);
    SandboxPlayer player(world, "bonded", "Bonded");
    ASSERT_TRUE(player.ok);
    JiBanMsg ask;
    ask.set_type(JiBanMsg::ALL_INFO);
    const auto reply = player.ask(MessageType::JiBan, ask);
    EXPECT_EQ(reply.type(), JiBanMsg::ALL_INFO);
    EXPECT_EQ(reply.jibaninfo_size(), 0);
}

} // namespace
