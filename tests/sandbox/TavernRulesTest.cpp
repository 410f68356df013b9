// The tavern as the sandbox runs it: routes chosen and recruited along, soul stones bought at rising
// prices, and the draws with their tokens, bonus, refusals and silence.
#include <gtest/gtest.h>

#include <fstream>

#include "cscommon/hero/csHeroOnlyCodeMgr.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Records.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;

// Runs the tavern against a tiny configuration written for it, by sending client messages and
// checking both the frames that come back and the account behind them. The helpers that send a
// message return its frames in order, so a test can tell what arrived before the answer. Counts
// and heroes are read from the account's encoded records, while route progress is asked of the
// server. Account state carries over between the steps of one test, so prices, tokens and progress
// depend on the order of the calls.
class SandboxTavern : public sandboxtest::SandboxSession {
protected:
    SandboxTavern() : SandboxSession("kv-tavern") {}
    void prepareAssets(const fs::path& assets) override {
        // The folders must exist first: std::ofstream creates a file but not its directory, and a
        // failed open would drop the text without an error.
        fs::create_directories(assets / "hero");
        fs::create_directories(assets / "config/goods");
        fs::create_directories(assets / "config/tavern");
        // Two routes: A (codes 11, 12, 13) and B (21, 22).
        std::ofstream(assets / "hero/heroBase.xml")
            << R"(<heroBase><wuJiang id="a1" name="A1" pinJie="3" code="11"/><wuJiang id="a2" name="A2" pinJie="3" code="12"/>)"
               R"(<wuJiang id="a3" name="A3" pinJie="4" code="13"/><wuJiang id="b1" name="B1" pinJie="3" code="21"/>)"
               R"(<wuJiang id="b2" name="B2" pinJie="2" code="22"/></heroBase>)";
        // The star 1 row sets the recruiting price used below: hunShi is 10, so 12 stones leave 2.
        std::ofstream(assets / "hero/heroAdvanceCfg.xml")
            << R"(<heroAdvance><heroZhaoHuan><grade value="2" starMin="1" starMax="3" shapeMax="1"/>)"
               R"(<grade value="3" starMin="1" starMax="4" shapeMax="2"/><grade value="4" starMin="1" starMax="5" shapeMax="2"/>)"
               R"(</heroZhaoHuan><heroAdvanceInfo><star star="1" hunShi="10" minLv="1" tongBi="100"/>)"
               R"(<star star="2" hunShi="20" minLv="1" tongBi="200"/></heroAdvanceInfo></heroAdvance>)";
        // Each price rises by its step per purchase: copper runs 1000, 1100 and so on, ingots 10,
        // 12 and so on.
        std::ofstream(assets / "config/goods/hunShiBase.xml")
            << R"(<hunShi><stone id="hs_a1" pinJie="3" gameMoney="1000" gameMoneyStep="100" realMoney="10" realMoneyStep="2"/>)"
               R"(<stone id="hs_b1" pinJie="3" gameMoney="1000" gameMoneyStep="100" realMoney="10" realMoneyStep="2"/></hunShi>)";
        // The small pool weighs its hero and its pills equally, so tests on it must accept either.
        // In the grand pool a2 has weight 0, so a draw by weight can only land on gameMoney.
        std::ofstream(assets / "config/tavern/drawPool.xml")
            << R"(<drawPool><kind name="small" bonus="dj_bonus" bonusNum="2">)"
               R"(<hero id="b2" weight="1" stones="7"/><goods id="dj_pill" num="3" weight="1"/></kind>)"
               R"(<kind name="grand" bonus="" bonusNum="0"><goods id="gameMoney" num="500" weight="1"/>)"
               R"(<hero id="a2" weight="0" stones="5"/></kind></drawPool>)";
        // The purse is cut to fit the tests: 1150 copper pays 1000 but not a further 1100, 11
        // ingots pay 10 but not a further 12, and 11 tokens cover one single draw plus one draw of
        // ten.
        std::ofstream(assets / "config/newRole.xml")
            << R"(<newRole level="10" copper="1150" ingots="11"><goods id="dj_dianJiangS" num="11"/></newRole>)";
    }

    // Fetches the progress afresh through an INFO request. EXPECT_EQ does not stop the test, so
    // the empty fallback keeps a missing reply from indexing an empty vector.
    cscommon::csHeroOnlyCode record() {
        JiuGuanMsg ask;
        ask.set_type(JiuGuanMsg::INFO);
        const auto replies = ofType(call(MessageType::JiuGuan, ask), MessageType::JiuGuan);
        EXPECT_EQ(replies.size(), 1u);
        return cscommon::csHeroOnlyCodeMgr::parserCodeString(
            replies.empty() ? "" : replies[0].as<JiuGuanMsg>().info());
    }
    // Takes the hero's plain id even for a stone purchase; the stones then turn up under "hs_"
    // plus that id. The money kind is also sent for route choices.
    std::vector<sandboxtest::SentFrame> tavern(JiuGuanMsg::Type type, const std::string& heroId,
                                               JiuGuanMsg::BuyType money = JiuGuanMsg::GAME_MONEY) {
        JiuGuanMsg msg;
        msg.set_type(type);
        msg.set_heroid(heroId);
        msg.set_buytype(money);
        return call(MessageType::JiuGuan, msg);
    }
    // Recruiting travels as a Goods message naming the stone, yet a success ends with a JiuGuan
    // frame.
    std::vector<sandboxtest::SentFrame> recruit(const std::string& stone) {
        GoodsMsg msg;
        msg.set_type(GoodsMsg::SoulStone);
        msg.set_soulid(stone);
        return call(MessageType::Goods, msg);
    }
    // Type 0 draws from the small pool; other values ask for the grand one.
    std::vector<sandboxtest::SentFrame> draw(int type, bool ten) {
        JiuGuanDrawMsg msg;
        msg.set_type(type ? JiuGuanDrawMsg::REAL_MONEY : JiuGuanDrawMsg::GAME_MONEY);
        msg.set_is_tendraw(ten);
        return call(MessageType::JiuGuanDraw, msg);
    }
    // Goods are keyed by uid, so one id may be spread over several stacks and has to be summed.
    int count(const std::string& id) {
        int n = 0;
        for (const auto& [uid, bytes] : account->goods) {
            const auto goods = sandbox::decodeRecord<GoodsMsg>(bytes);
            if (goods.id() == id) n += goods.num();
        }
        return n;
    }
    bool owns(const std::string& id) {
        for (const auto& [uid, bytes] : account->heroes)
            if (sandbox::decodeRecord<HeroMsg>(bytes).id() == id) return true;
        return false;
    }
    // Writes a new stack straight into the account, so it sends no frames and checks no pack
    // capacity. The uid counter must advance with it, or a later item could overwrite this one.
    void give(const std::string& id, int num) {
        GoodsMsg goods;
        goods.set_uid(account->nextGoodsUid++);
        goods.set_id(id);
        goods.set_num(num);
        account->goods[goods.uid()] = sandbox::encodeRecord(goods);
    }
    // Stricter than finding an error: a Role or Goods frame sent beside it also fails, which shows
    // that no change was announced before the refusal.
    static bool refused(const std::vector<sandboxtest::SentFrame>& frames) {
        return frames.size() == 1 && frames[0].type == MessageType::Error;
    }
};

TEST_F(SandboxTavern, ARouteIsChosenByItsFirstHeroAndWalkedToItsEnd) {
    EXPECT_TRUE(cscommon::csHeroOnlyCodeMgr::isCanSelectCol(record()));
    EXPECT_TRUE(refused(tavern(JiuGuanMsg::SELECTROUTE, "a2"))) << "only a first hero chooses a route";

    const auto chosen = tavern(JiuGuanMsg::SELECTROUTE, "a1");
    ASSERT_EQ(chosen.back().type, MessageType::JiuGuan);
    EXPECT_EQ(chosen.front().type, MessageType::Hero) << "the hero arrives before the answer";
    auto progress = cscommon::csHeroOnlyCodeMgr::parserCodeString(chosen.back().as<JiuGuanMsg>().info());
    // Columns count from 1, and the progress names the next step to take: with a1 recruited it is
    // 2, which is a2.
    EXPECT_EQ(progress.selectedColumn, 1);
    EXPECT_EQ(progress.selectProgress, 2);
    EXPECT_TRUE(owns("a1"));
    EXPECT_TRUE(refused(tavern(JiuGuanMsg::SELECTROUTE, "b1"))) << "one route at a time";

    EXPECT_TRUE(refused(recruit("hs_a2"))) << "no stones";
    EXPECT_TRUE(refused(recruit("hs_a3"))) << "not reached yet";
    give("hs_a2", 12);
    give("hs_a3", 10);
    EXPECT_EQ(recruit("hs_a2").back().type, MessageType::JiuGuan);
    EXPECT_EQ(count("hs_a2"), 2);
    EXPECT_TRUE(owns("a2"));
    EXPECT_EQ(record().selectProgress, 3);

    // a3 is the last hero of route A, so recruiting him closes the route instead of moving the
    // progress to 4.
    recruit("hs_a3");
    progress = record();
    EXPECT_EQ(progress.selectedColumn, 0) << "the route is complete";
    // columnBits counts from 0 while selectedColumn counts from 1, so route A is bit 0 here and
    // column 1 above.
    EXPECT_TRUE(progress.columnBits[0]);
    EXPECT_TRUE(cscommon::csHeroOnlyCodeMgr::isCanSelectCol(progress));
    EXPECT_EQ(tavern(JiuGuanMsg::SELECTROUTE, "b1").back().type, MessageType::JiuGuan);
}

TEST_F(SandboxTavern, SoulStonesCostMoreWithEveryPurchaseAndNeedTheMoney) {
    EXPECT_TRUE(refused(tavern(JiuGuanMsg::BUY, "a1"))) << "not recruited";
    tavern(JiuGuanMsg::SELECTROUTE, "a1");
    const auto bought = tavern(JiuGuanMsg::BUY, "a1");
    // Must be an ASSERT, since back() is called on these frames further down.
    ASSERT_GE(bought.size(), 3u);
    const auto counts = ofType(bought, MessageType::BuySoul);
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].as<BuySoulMsg>().gmtime(), 1);
    EXPECT_EQ(bought.back().as<JiuGuanMsg>().type(), JiuGuanMsg::BUY);
    // 1150 held less the first price of 1000; the step is added from the second purchase on.
    EXPECT_EQ(account->role.copper, 150) << "the list price first";
    EXPECT_EQ(count("hs_a1"), 1);
    EXPECT_TRUE(refused(tavern(JiuGuanMsg::BUY, "a1"))) << "1100 copper wanted, 150 left";
    EXPECT_EQ(count("hs_a1"), 1);

    tavern(JiuGuanMsg::BUY, "a1", JiuGuanMsg::REAL_MONEY);
    // 11 - 10 = 1: the earlier copper purchase has not raised the ingot price, so the two are
    // counted apart.
    EXPECT_EQ(account->role.ingots, 1);
    EXPECT_TRUE(refused(tavern(JiuGuanMsg::BUY, "a1", JiuGuanMsg::REAL_MONEY))) << "12 ingots wanted";
    EXPECT_EQ(count("hs_a1"), 2);
}

// The rolls are left random here, so the checks must hold for whatever mix of hero, stones and
// pills comes out.
TEST_F(SandboxTavern, DrawsTakeTheirTokensAndGiveBeforeTheyAnswer) {
    const auto one = draw(0, false);
    ASSERT_EQ(one.back().type, MessageType::JiuGuanDraw);
    EXPECT_EQ(one.back().as<JiuGuanDrawMsg>().drawgoods_size(), 1);
    EXPECT_EQ(count("dj_dianJiangS"), 10);

    const auto ten = draw(0, true);
    const auto reply = ten.back().as<JiuGuanDrawMsg>();
    ASSERT_EQ(reply.drawgoods_size(), 10);
    ASSERT_EQ(reply.givegoods_size(), 1);
    EXPECT_EQ(reply.givegoods(0).goodsid(), "dj_bonus");
    EXPECT_EQ(count("dj_dianJiangS"), 0);
    // Exactly one bonus of 2, so the single draw before it gave none.
    EXPECT_EQ(count("dj_bonus"), 2);
    EXPECT_GT(ofType(ten, MessageType::Goods).size(), 0u) << "the goods come first";
    // The hero comes once; later draws of him bring his stones, shown as goods.
    int heroes = 0, stones = 0, pills = 0;
    for (const auto& item : reply.drawgoods()) {
        if (item.goodsid() == "b2") ++heroes;
        if (item.goodsid() == "hs_b2") {
            ++stones;
            // A repeated hero keeps his hero mark although the id and number shown are those of
            // his stones.
            EXPECT_TRUE(item.is_hero());
            EXPECT_EQ(item.goodsnum(), 7);
        }
        if (item.goodsid() == "dj_pill") ++pills;
    }
    // The single draw needs no share here: it came first, so it could bring b2 himself but not yet
    // his stones.
    EXPECT_EQ(count("hs_b2"), 7 * stones);
    // The single draw may have been a pill too, and the comparison adds it as 0 or 1. With 4 pills
    // in the ten and one before, 3 * (4 + 1) = 15.
    EXPECT_EQ(count("dj_pill"),
              3 * (pills + (one.back().as<JiuGuanDrawMsg>().drawgoods(0).goodsid() == "dj_pill")));
    // Zero is valid as well: the single draw may already have brought him, or all ten may be
    // pills.
    EXPECT_LE(heroes, 1);
    EXPECT_TRUE(refused(draw(0, false))) << "no tokens left";
    EXPECT_TRUE(refused(draw(1, false))) << "no grand tokens at all";
}

// The tutorial's grand summons, a lord's first one on the road, brings a hero he lacks; the next one
// goes by the pool's chances again.
TEST_F(SandboxTavern, TheTutorialsGrandSummonsBringsANewHero) {
    // An empty guide list puts the lord at the start of the tutorial, which the first grand draw
    // depends on.
    account->guides.clear();
    give("dj_dianJiangM", 2);
    const auto first = draw(1, false).back().as<JiuGuanDrawMsg>();
    ASSERT_EQ(first.drawgoods_size(), 1);
    // With weight 0 in the pool, a2 can only come from the tutorial's rule, so this cannot pass by
    // luck.
    EXPECT_EQ(first.drawgoods(0).goodsid(), "a2");
    EXPECT_TRUE(owns("a2"));
    const auto second = draw(1, false).back().as<JiuGuanDrawMsg>();
    ASSERT_EQ(second.drawgoods_size(), 1);
    // gameMoney is the one entry with any weight, so an ordinary draw has a certain result.
    EXPECT_EQ(second.drawgoods(0).goodsid(), "gameMoney");
    EXPECT_EQ(count("dj_dianJiangM"), 0);
}

TEST_F(SandboxTavern, AFullStorehouseRefusesAndASilentServerSaysNothing) {
    // Capacity equal to the stacks already held leaves no free place for a prize.
    account->role.packCapacity = static_cast<int>(account->goods.size());
    EXPECT_TRUE(refused(draw(0, false)));
    EXPECT_EQ(count("dj_dianJiangS"), 11) << "nothing was taken";
    // Room is given back first, so that the silence below comes from the flag and not from a full
    // pack.
    account->role.packCapacity = 100;
    account->setInt("draw", "silent", 1);
    // Silence means no frame at all, not even an error, so refused() would be false here.
    EXPECT_TRUE(draw(0, false).empty());
    EXPECT_EQ(count("dj_dianJiangS"), 11);
}

} // namespace
