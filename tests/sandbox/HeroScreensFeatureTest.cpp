// The hero screens' requests as the sandbox answers them: summoning from soul stones, a hero's look,
// strengthening equipment with other equipment, a star advance, and the fetters' group and seats.
#include <gtest/gtest.h>

#include <fstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Records.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;

// The tests' amounts follow from the small tables written in prepareAssets, so changing a row
// there changes the expected numbers below. Heroes and goods are put straight into the account
// instead of being earned through requests, and after a call both the answering frames and the
// account are read, because a right answer alone would not show that the state was kept.
class SandboxHeroScreens : public sandboxtest::SandboxSession {
protected:
    SandboxHeroScreens() : SandboxSession("kv-heroscreens") {}
    void prepareAssets(const fs::path& assets) override {
        fs::create_directories(assets / "config/hero");
        fs::create_directories(assets / "config/goods");
        fs::create_directories(assets / "config/task");
        // The id 8 is the one taskCountIn looks for. With times="3" the equipment test, which gets
        // as far as 2, stays below the task's limit.
        std::ofstream(assets / "config/task/taskCfg.xml")
            << R"(<tasks><EveryDay><task id="8" title="Steel" desc="Look after equipment." times="3" )"
               R"(target="heroList" reward="tongbi:1"/></EveryDay><onlyTimes/></tasks>)";
        // The 10000 copper are the purse from which the strengthening and star tests subtract
        // their prices.
        std::ofstream(assets / "config/newRole.xml") << R"(<newRole level="30" copper="10000"/>)";
        // The grades decide which rows of the tables below apply: guanYu falls under 5 and
        // xiaoQiao under 3. Grade 1, the bandit's, has no row in heroZhaoHuan or in HSSynthesis.
        std::ofstream(assets / "config/hero/heroBase.xml")
            << R"(<heroBase><wuJiang id="guanYu" name="Guan Yu" pinJie="5" code="12" attacktype="1" herounitstype="1"/>)"
               R"(<wuJiang id="xiaoQiao" name="Xiao Qiao" pinJie="3" code="38" attacktype="2" herounitstype="2"/>)"
               R"(<wuJiang id="bandit" name="Bandit" pinJie="1" code="0" attacktype="1" herounitstype="1"/></heroBase>)";
        // A star advance draws on two of these rows. Going from star 2 to 3 takes the 20 stones of
        // the star 2 row, but the level 20 and the 4000 copper of the star 3 row. Swapping the
        // rows would ask for 40 stones, or for level 10 and 2000 copper.
        std::ofstream(assets / "config/hero/heroAdvanceCfg.xml")
            << R"(<heroAdvance><heroZhaoHuan><grade value="3" starMin="1" starMax="4" shapeMax="2"/>)"
               R"(<grade value="5" starMin="1" starMax="6" shapeMax="3"/></heroZhaoHuan>)"
               R"(<heroAdvanceInfo><star star="1" hunShi="10" minLv="1" tongBi="500"/>)"
               R"(<star star="2" hunShi="20" minLv="10" tongBi="2000"/><star star="3" hunShi="40" minLv="20" tongBi="4000"/>)"
               R"(</heroAdvanceInfo></heroAdvance>)";
        // Summoning a hero of grade 3 takes 40 stones: 30 are refused, and 45 leave 5.
        std::ofstream(assets / "config/hero/HSSynthesis.xml")
            << R"(<synthesis><grade pinJie="3" needNum="40"/><grade pinJie="5" needNum="120"/></synthesis>)";
        // The general stone is tied to heroes by pinJie, so this one can stand in for guanYu's own
        // stones.
        std::ofstream(assets / "config/goods/hunShiTongYong.xml")
            << R"(<hunShiTongYong><stone id="hs_tongYong5" pinJie="5" name="G5" desc=""/></hunShiTongYong>)";
        // The sword is the piece being strengthened and the robe is the one melted. The robe's
        // xingJi 1 and dengJi 1 lead to the equipExp node worth 60.
        std::ofstream(assets / "config/goods/zhuangBeiBase.xml")
            << R"(<zhuangBei><equip id="zb_jian" name="Sword" weiZhi="1" zhiYe="1" xingJi="2" dengJi="5"/>)"
               R"(<equip id="zb_pao" name="Robe" weiZhi="2" zhiYe="2" xingJi="1" dengJi="1"/></zhuangBei>)";
        // The row for prowerTime 4 prices the step from power 3 to 4: 100 experience and 1000
        // copper for the whole step. The limit of 5 leaves room for that step, so a sword at power
        // 3 is not turned away as finished.
        std::ofstream(assets / "config/goods/EquipPowerCfgInfo.xml")
            << R"(<equipPower><equipMaxUpPowerTime time="5"/>)"
               R"(<equipQuality quality="2"><info prowerTime="4" upLevelExp="100" gameMoney="1000"/></equipQuality>)"
               R"(<equipExp equipLevel="1"><node quality="1" exp="60"/></equipExp></equipPower>)";
    }
    // Takes the uid from the account's own counter, so heroes added one after another never share
    // one. The hero starts in look 1 and with no state set, which the tests on looks and on
    // fighters rely on.
    int addHero(const std::string& id, int star, int level) {
        HeroMsg hero;
        hero.set_uid(account->nextHeroUid++);
        hero.set_id(id);
        hero.set_star(star);
        hero.set_level(level);
        hero.set_shape(1);
        // Heroes are kept as encoded bytes. To change one later, decode it, alter the copy and
        // store it again, as the star test does with the level.
        account->heroes[hero.uid()] = sandbox::encodeRecord(hero);
        return hero.uid();
    }
    // The caller chooses the uid, and a uid already in use is overwritten without notice. Type 1
    // is a piece of equipment and gets its equipinfo; the soul stones here go in as type 3, for
    // which quality, power and exp are ignored.
    int addGoods(int uid, const std::string& id, int num, int type, int quality = 0, int power = 0,
                 int exp = 0) {
        GoodsMsg goods;
        goods.set_uid(uid);
        goods.set_id(id);
        goods.set_num(num);
        goods.set_gdstype(type);
        if (type == 1) {
            goods.mutable_equipinfo()->set__equiptype(quality);
            goods.mutable_equipinfo()->set_power(power);
            goods.mutable_equipinfo()->set_curpowerexp(exp);
            // A step of power adds the upgrade value to the main value, so these two make 30 into
            // 34 after one step.
            goods.mutable_equipinfo()->set__mainvalues(30);
            goods.mutable_equipinfo()->set__upgrade(4);
        }
        account->goods[uid] = sandbox::encodeRecord(goods);
        return uid;
    }
    // Adds up the stacks that share the id, since the same stone may lie under several uids.
    int count(const std::string& id) {
        int n = 0;
        for (const auto& [uid, bytes] : account->goods)
            if (auto goods = sandbox::decodeRecord<GoodsMsg>(bytes); goods.id() == id) n += goods.num();
        return n;
    }
    // Returns a decoded copy, so changing it does not touch the account. Pass the uid of a hero
    // who is there: the subscript would otherwise add an empty entry to the heroes.
    HeroMsg heroOf(int uid) { return sandbox::decodeRecord<HeroMsg>(account->heroes[uid]); }
    // The count of the equipment task told among the frames, or -1 when none was told.
    static int taskCountIn(const std::vector<sandboxtest::SentFrame>& frames) {
        // Starting at -1 keeps "the task was not told" apart from a count of 0. If several frames
        // tell the task, the last one wins, which is the state the client ends up with.
        int found = -1;
        for (const auto& frame : ofType(frames, MessageType::Task)) {
            const TaskMsg told = frame.as<TaskMsg>();
            for (const auto& task : told.taskinfo())
                if (task.id() == 8) found = task.curtimes();
        }
        return found;
    }
};

TEST_F(SandboxHeroScreens, SummoningTakesTheStonesOnceTheyAreEnough) {
    // Ten short of the 40 that grade 3 asks for. The refusal must leave both the stones and the
    // empty hero list as they were.
    addGoods(1, "hs_xiaoQiao", 30, 3);
    HeroMsg summon;
    summon.set_type(HeroMsg::SYNTHESIS);
    summon.set_id("xiaoQiao");
    EXPECT_EQ(ofType(call(MessageType::Hero, summon), MessageType::Error).size(), 1u);
    EXPECT_EQ(count("hs_xiaoQiao"), 30);
    EXPECT_TRUE(account->heroes.empty());

    // A second stack under another uid. Neither stack reaches 40 alone, so the summoning has to
    // count and take across both: 30 + 15 - 40 leaves 5.
    addGoods(2, "hs_xiaoQiao", 15, 3);
    const auto frames = call(MessageType::Hero, summon);
    const auto added = ofType(frames, MessageType::Hero);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].as<HeroMsg>().type(), HeroMsg::ADD);
    EXPECT_EQ(added[0].as<HeroMsg>().id(), "xiaoQiao");
    EXPECT_EQ(frames.back().type, MessageType::Hero); // the stones go before the hero comes
    EXPECT_EQ(count("hs_xiaoQiao"), 5);
    // Owned now, and plain heroes never: both refused.
    EXPECT_EQ(ofType(call(MessageType::Hero, summon), MessageType::Error).size(), 1u);
    // The bandit has no stones in the backpack either, so an error is the one outcome the tables
    // allow.
    summon.set_id("bandit");
    EXPECT_EQ(ofType(call(MessageType::Hero, summon), MessageType::Error).size(), 1u);
}

// Grade 5 has looks up to shapeMax 3, so look 3 exists for guanYu and it is his star 2 that holds
// it back. Look 2 opens at that same star, which pins the border between the two.
TEST_F(SandboxHeroScreens, ALookOpensWithItsStar) {
    const int uid = addHero("guanYu", 2, 20);
    HeroMsg shape;
    shape.set_type(HeroMsg::SHAPE);
    shape.set_uid(uid);
    shape.set_shape(3);
    EXPECT_EQ(ofType(call(MessageType::Hero, shape), MessageType::Error).size(), 1u);
    EXPECT_EQ(heroOf(uid).shape(), 1);
    shape.set_shape(2);
    const auto answer = ofType(call(MessageType::Hero, shape), MessageType::Hero);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].as<HeroMsg>().type(), HeroMsg::SHAPE);
    EXPECT_EQ(heroOf(uid).shape(), 2);
}

TEST_F(SandboxHeroScreens, StrengtheningMeltsTheChosenPiecesAndPaysTheUsedShare) {
    addHero("guanYu", 2, 20);
    // The uid follows 10000 + hero uid * 10, the form the next test computes for a worn sword, so
    // 10010 stands for a piece on the hero with uid 1. It has 70 of the 100 experience its next
    // step needs.
    addGoods(10010, "zb_jian", 1, 1, 2, 3, 70);
    addGoods(1, "zb_pao", 1, 1, 1);
    addGoods(2, "zb_pao", 1, 1, 1);
    EquipPowerMsg strengthen;
    strengthen.set_uid(10010);
    strengthen.add_childuid(1);
    strengthen.add_childuid(99); // not in the backpack
    // One bad uid spoils the whole request: the robe with uid 1 is valid, yet it must not be
    // melted on the way to finding that 99 is missing. The refusal comes as an EquipPower answer
    // with isok false, not as an Error frame.
    auto refused = ofType(call(MessageType::EquipPower, strengthen), MessageType::EquipPower);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_FALSE(refused[0].as<EquipPowerMsg>().isok());
    EXPECT_TRUE(account->goods.count(1));

    // childuid is a repeated field, so without clearing it the missing 99 would be sent again.
    strengthen.clear_childuid();
    strengthen.add_childuid(1);
    const auto frames = call(MessageType::EquipPower, strengthen);
    const auto done = ofType(frames, MessageType::EquipPower);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(done[0].as<EquipPowerMsg>().isok());
    EXPECT_FALSE(account->goods.count(1));
    const auto info = sandbox::decodeRecord<GoodsMsg>(account->goods[10010]).equipinfo();
    EXPECT_EQ(info.power(), 4); // 70 + 60 reaches the level's 100
    // The robe brings 60 where 30 were wanted. The surplus 30 is neither carried into the new
    // level nor charged for.
    EXPECT_EQ(info.curpowerexp(), 0);
    EXPECT_FLOAT_EQ(info._mainvalues(), 34);
    EXPECT_EQ(account->role.copper, 10000 - 300); // 30 of the 100 used: 30 % of 1000
}

TEST_F(SandboxHeroScreens, WearingOrStrengtheningAPieceCountsForTheEquipmentTask) {
    const int hero = addHero("guanYu", 2, 20);
    addGoods(1, "zb_jian", 1, 1, 2, 3, 70);
    addGoods(2, "zb_pao", 1, 1, 1);
    GoodsMsg wear;
    wear.set_type(GoodsMsg::EQUIP);
    wear.set_uid(1);
    // No hero has this uid, so the piece is not put on and the task must not be told at all.
    wear.set_herouid(hero + 1); // nobody
    EXPECT_EQ(taskCountIn(call(MessageType::Goods, wear)), -1);
    wear.set_herouid(hero);
    EXPECT_EQ(taskCountIn(call(MessageType::Goods, wear)), 1);

    // Wearing moves the piece from its backpack uid to one derived from the hero. From here on it
    // has to be addressed by that uid, as uid 1 was its place in the backpack.
    const int worn = 10000 + hero * 10;
    ASSERT_TRUE(account->goods.count(worn));
    EquipPowerMsg strengthen;
    strengthen.set_uid(worn);
    strengthen.add_childuid(worn); // itself: refused
    EXPECT_EQ(taskCountIn(call(MessageType::EquipPower, strengthen)), -1);
    strengthen.clear_childuid();
    strengthen.add_childuid(2);
    // The count goes from 1 to 2, which also shows that the two refused requests before did not
    // add to it.
    EXPECT_EQ(taskCountIn(call(MessageType::EquipPower, strengthen)), 2);
}

TEST_F(SandboxHeroScreens, AStarTakesOwnStonesThenGeneralOnesLevelAndCopper) {
    // Level 5 is the one thing lacking at first: 15 own and 10 general stones cover the 20 needed,
    // and the purse holds more than 4000 copper. The first refusal can therefore be put down to
    // the level.
    const int young = addHero("guanYu", 2, 5);
    addGoods(1, "hs_guanYu", 15, 3);
    addGoods(2, "hs_tongYong5", 10, 3);
    GoodsMsg rise;
    rise.set_type(GoodsMsg::SoulStone);
    rise.set_soulid("hs_guanYu");
    EXPECT_EQ(ofType(call(MessageType::Goods, rise), MessageType::Error).size(), 1u); // level 5 < 20
    EXPECT_EQ(heroOf(young).star(), 2);

    // Raises the level past 20 in the stored record and repeats the same request unchanged.
    HeroMsg grown = heroOf(young);
    grown.set_level(25);
    account->heroes[young] = sandbox::encodeRecord(grown);
    const auto frames = call(MessageType::Goods, rise);
    EXPECT_EQ(heroOf(young).star(), 3);
    EXPECT_EQ(count("hs_guanYu"), 0);
    EXPECT_EQ(count("hs_tongYong5"), 5); // 20 needed: 15 own, 5 general
    EXPECT_EQ(account->role.copper, 10000 - 4000);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().as<GoodsMsg>().type(), GoodsMsg::USE); // after the hero's change
    EXPECT_EQ(ofType(frames, MessageType::Hero).size(), 1u);
}

TEST_F(SandboxHeroScreens, FettersKeepSeatsAndTellTheChosenGroupLast) {
    addHero("guanYu", 1, 10);
    addHero("xiaoQiao", 1, 10);
    JiBanMsg change;
    change.set_type(JiBanMsg::CHANGE);
    auto* info = change.add_jibaninfo();
    info->set_heroid("guanYu");
    info->set_index(2);
    // The pointer refers to the seat inside the message, so setting another hero on it further
    // down changes the request that is sent the second time.
    auto* seat = info->add_seats();
    seat->set_index(1);
    seat->set_heroid("liuBei"); // not the lord's
    EXPECT_EQ(ofType(call(MessageType::JiBan, change), MessageType::Error).size(), 1u);
    // The same request passes once the seated hero is one the lord owns.
    seat->set_heroid("xiaoQiao");
    EXPECT_EQ(ofType(call(MessageType::JiBan, change), MessageType::JiBan).size(), 1u);

    JiBanMsg select;
    select.set_type(JiBanMsg::SELECT);
    auto* chosen = select.add_jibaninfo();
    chosen->set_heroid("guanYu");
    // Chooses group 1, which was never given seats, while group 2 already has one. The choice must
    // not cost group 2 its seat.
    chosen->set_index(1);
    EXPECT_EQ(ofType(call(MessageType::JiBan, select), MessageType::JiBan).size(), 1u);

    JiBanMsg all;
    all.set_type(JiBanMsg::ALL_INFO);
    const auto answer = ofType(call(MessageType::JiBan, all), MessageType::JiBan);
    ASSERT_EQ(answer.size(), 1u);
    const JiBanMsg state = answer[0].as<JiBanMsg>();
    // Both groups are told, the one with the seat and the one merely chosen. Group 1 comes after
    // group 2, so the order follows the choice and not the index; a client that applies the groups
    // in turn ends on the chosen one.
    ASSERT_EQ(state.jibaninfo_size(), 2);
    EXPECT_EQ(state.jibaninfo(0).index(), 2);
    ASSERT_EQ(state.jibaninfo(0).seats_size(), 1);
    EXPECT_EQ(state.jibaninfo(0).seats(0).heroid(), "xiaoQiao");
    EXPECT_EQ(state.jibaninfo(1).index(), 1); // the chosen group goes last
}

// Asked for the fighters' fetters, the server tells each hero sent somewhere the group he has chosen,
// with its seats, and nothing of a hero who stays at home or has chosen none.
TEST_F(SandboxHeroScreens, TheFightersFettersAreTheirChosenGroupsAlone) {
    const int guanYu = addHero("guanYu", 1, 10);
    addHero("xiaoQiao", 1, 10);
    // State 1 marks the hero as sent somewhere. addHero leaves the state unset, so xiaoQiao counts
    // as at home.
    HeroMsg sent = heroOf(guanYu);
    sent.set_state(1);
    account->heroes[guanYu] = sandbox::encodeRecord(sent);
    // Sends one group with one seat and expects a JiBan answer. A failed ASSERT in here leaves the
    // lambda alone, and the test itself runs on.
    auto set = [this](JiBanMsg_Type type, const char* hero, int group, const char* seated) {
        JiBanMsg msg;
        msg.set_type(type);
        auto* info = msg.add_jibaninfo();
        info->set_heroid(hero);
        info->set_index(group);
        if (seated) {
            auto* seat = info->add_seats();
            seat->set_index(1);
            seat->set_heroid(seated);
        }
        ASSERT_EQ(ofType(call(MessageType::JiBan, msg), MessageType::JiBan).size(), 1u);
    };
    set(JiBanMsg::CHANGE, "guanYu", 1, "xiaoQiao");
    set(JiBanMsg::SELECT, "guanYu", 2, "xiaoQiao");
    set(JiBanMsg::SELECT, "xiaoQiao", 1, "guanYu"); // at home

    // By now guanYu has group 1 stored and group 2 chosen, and xiaoQiao has chosen a group without
    // being sent out. One entry is right: guanYu's group 2. Two entries would mean that group 1 or
    // the hero at home had slipped in.
    JiBanMsg ask;
    ask.set_type(JiBanMsg::GET_FIGHT_HERO);
    const auto answer = ofType(call(MessageType::JiBan, ask), MessageType::JiBan);
    ASSERT_EQ(answer.size(), 1u);
    const JiBanMsg told = answer[0].as<JiBanMsg>();
    EXPECT_EQ(told.type(), JiBanMsg::GET_FIGHT_HERO);
    ASSERT_EQ(told.jibaninfo_size(), 1);
    EXPECT_EQ(told.jibaninfo(0).heroid(), "guanYu");
    EXPECT_EQ(told.jibaninfo(0).index(), 2);
    ASSERT_EQ(told.jibaninfo(0).seats_size(), 1);
    EXPECT_EQ(told.jibaninfo(0).seats(0).heroid(), "xiaoQiao");
}

} // namespace
