// The stable as the sandbox keeps it: horses tamed from stable soul stones, a uid that names the rider,
// refines that are paid, rolled within the star's bounds and then kept or dropped, advances that cost
// soul stones and copper, and refusals that change nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Records.h"
#include "sandbox/features/pve/PveAccount.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;

class SandboxStable : public sandboxtest::SandboxSession {
protected:
    SandboxStable() : SandboxSession("kv-stable") {}
    void prepareAssets(const fs::path& assets) override {
        fs::create_directories(assets / "config/goods");
        fs::create_directories(assets / "config/majiu");
        fs::create_directories(assets / "config/hero");
        std::ofstream(assets / "config/newRole.xml") << R"(<newRole level="1" copper="30000"/>)";
        std::ofstream(assets / "config/goods/zhuangBeiBase.xml")
            << R"(<zhuangBei><equip id="mA" name="Pony" weiZhi="5" zhiYe="1" xingJi="1" dengJi="1"/>)"
               R"(<equip id="mB" name="Charger" weiZhi="5" zhiYe="1" xingJi="2" dengJi="1"/>)"
               R"(<equip id="sword" name="Sword" weiZhi="1" zhiYe="1" xingJi="1" dengJi="1"/></zhuangBei>)";
        std::ofstream(assets / "config/majiu/horseCfg.xml")
            << R"(<horses><horse pinJie="1" liMin="2" liMax="4" zhuanMin="1" zhuanMax="3"/>)"
               R"(<horse pinJie="2" liMin="4" liMax="8" zhuanMin="2" zhuanMax="6"/></horses>)";
        std::ofstream(assets / "config/majiu/majiu_wash.xml")
            << R"(<majiu><wash><grade pinjie="1"><refine type="0" value="500"/><refine type="1" value="5"/></grade>)"
               R"(</wash></majiu>)";
        std::ofstream(assets / "config/hero/heroAdvanceCfg.xml")
            << R"(<heroAdvance><heroZhaoHuan/><heroAdvanceInfo><star star="1" hunShi="10" minLv="1" tongBi="5000"/>)"
               R"(<star star="2" hunShi="20" minLv="10" tongBi="20000"/></heroAdvanceInfo></heroAdvance>)";
    }
    void prepareWorld(sandbox::World&) override {
        // Every roll gives the low end: a refine moves each bonus down to its star's minimum.
        sandbox::pve::setRoll([](int low, int) { return low; });
    }
    void TearDown() override {
        sandbox::pve::setRoll({});
        SandboxSession::TearDown();
    }
    void giveStones(int count) {
        sandbox::Context ctx(*world, *session);
        sandbox::pve::Payout(ctx).addGoods("hs_maJu", count);
        drain();
    }
    std::vector<sandboxtest::SentFrame> ask(MajiuMsg::Type type, int horse = -1, int hero = -1) {
        MajiuMsg msg;
        msg.set_type(type);
        if (horse >= 0) msg.set_horseid(horse);
        if (hero >= 0) msg.set_heroid(hero);
        return call(MessageType::Majiu, msg);
    }
    MajiuMsg answer(const std::vector<sandboxtest::SentFrame>& frames) {
        auto majiu = ofType(frames, MessageType::Majiu);
        EXPECT_EQ(majiu.size(), 1u);
        return majiu.empty() ? MajiuMsg{} : majiu.back().as<MajiuMsg>();
    }
    bool refused(const std::vector<sandboxtest::SentFrame>& frames) {
        return ofType(frames, MessageType::Error).size() == 1 && ofType(frames, MessageType::Majiu).empty();
    }
    int tame() {
        const MajiuMsg tamed = answer(ask(MajiuMsg::ADD));
        EXPECT_EQ(tamed.maju_size(), 1);
        return tamed.maju_size() ? tamed.maju(0).hid() : -1;
    }
};

TEST_F(SandboxStable, AHorseIsTamedFromStonesAndItsUidFollowsItsRider) {
    EXPECT_TRUE(refused(ask(MajiuMsg::ADD))); // no stones yet
    giveStones(25);
    const int first = tame();
    EXPECT_GE(first, 20000);
    EXPECT_EQ(sandbox::pve::goodsCount(*account, "hs_maJu"), 15);
    const int second = tame();
    EXPECT_NE(second, first);

    account->heroes[7] = "";
    const MajiuMsg ridden = answer(ask(MajiuMsg::EQUIMENT, first, 7));
    ASSERT_EQ(ridden.maju_size(), 1);
    const int riddenUid = ridden.maju(0).hid();
    EXPECT_EQ(riddenUid % 10000 / 10, 7);
    EXPECT_LT(riddenUid, 20000);

    // A second horse for the same hero: the first stands free again, under a new uid.
    const MajiuMsg swapped = answer(ask(MajiuMsg::EQUIMENT, second, 7));
    ASSERT_EQ(swapped.maju_size(), 2);
    EXPECT_GE(swapped.maju(0).hid(), 20000);
    EXPECT_EQ(swapped.maju(1).hid() % 10000 / 10, 7);

    const MajiuMsg listed = answer(ask(MajiuMsg::LIST));
    EXPECT_EQ(listed.maju_size(), 2);
    EXPECT_TRUE(refused(ask(MajiuMsg::EQUIMENT, swapped.maju(0).hid(), 99))); // not his hero
    const MajiuMsg released = answer(ask(MajiuMsg::RELEASE, swapped.maju(1).hid()));
    EXPECT_EQ(released.horseid(), swapped.maju(1).hid());
    EXPECT_EQ(answer(ask(MajiuMsg::LIST)).maju_size(), 1);
}

TEST_F(SandboxStable, ARefineIsPaidThenKeptWithinBoundsOrDropped) {
    giveStones(10);
    const int horse = tame();
    const auto before = answer(ask(MajiuMsg::LIST)).maju(0);
    EXPECT_EQ(before.strength(), 2); // the low roll
    answer(ask(MajiuMsg::OPEN_WASH, horse));

    const auto rolled = ask(MajiuMsg::WASH, horse);
    EXPECT_EQ(ofType(rolled, MessageType::Role).size(), 1u); // the price went first
    EXPECT_EQ(account->role.copper, 30000 - 500);
    const MajiuMsg wash = answer(rolled);
    EXPECT_EQ(wash.strength(), 0); // already at the minimum
    EXPECT_EQ(wash.maju(0).flushtimes(), 1);

    // The second refine costs ingots, which the lord lacks: refused, nothing paid.
    const int copper = account->role.copper;
    EXPECT_TRUE(refused(ask(MajiuMsg::WASH, horse)));
    EXPECT_EQ(account->role.copper, copper);

    const MajiuMsg kept = answer(ask(MajiuMsg::CONFIRM_WASH, horse));
    ASSERT_EQ(kept.maju_size(), 1);
    EXPECT_EQ(kept.maju(0).strength(), 2);
    EXPECT_EQ(kept.maju(0).rotate(), 1);
    EXPECT_EQ(answer(ask(MajiuMsg::CANCEL_WASH, horse)).type(), MajiuMsg::CANCEL_WASH);
    EXPECT_TRUE(refused(ask(MajiuMsg::WASH, 4242)));
}

TEST_F(SandboxStable, AnAdvanceCostsStonesAndCopperAndStopsWhereTheTablesEnd) {
    giveStones(10);
    const int horse = tame();
    EXPECT_TRUE(refused(ask(MajiuMsg::ADVANCE, horse))); // 10 more stones needed
    giveStones(10);
    const MajiuMsg advanced = answer(ask(MajiuMsg::ADVANCE, horse));
    ASSERT_EQ(advanced.maju_size(), 1);
    EXPECT_EQ(advanced.maju(0).idstr(), "mB");
    EXPECT_EQ(advanced.maju(0).strength(), 4); // raised into the new star's bounds
    EXPECT_EQ(account->role.copper, 30000 - 20000);
    EXPECT_EQ(sandbox::pve::goodsCount(*account, "hs_maJu"), 0);
    giveStones(100);
    EXPECT_TRUE(refused(ask(MajiuMsg::ADVANCE, horse))); // no third star in these tables
}

} // namespace
