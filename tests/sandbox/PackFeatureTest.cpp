// The backpack's requests as the sandbox answers them: locks are kept, a locked piece is never sold, and
// a sale pays the price of each piece's grade before it answers.
#include <gtest/gtest.h>

#include <fstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Records.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;

// The goods come from newRole.xml and receive their uids when the account is made, so the tests
// find them by id and never assume a number.
class SandboxPack : public sandboxtest::SandboxSession {
protected:
    SandboxPack() : SandboxSession("kv-pack") {}
    void prepareAssets(const fs::path& assets) override {
        fs::create_directories(assets / "config/goods");
        // One piece of grade 1 and two of grade 2: B gets locked, C is sold, and A shows that
        // another grade is left alone.
        std::ofstream(assets / "config/newRole.xml")
            << R"(<newRole level="1" copper="500">)"
               R"(<goods id="zb_jianA"/><goods id="zb_jianB"/>)"
               R"(<goods id="zb_jianC"/><goods id="dj_yao" num="3"/>)"
               R"(</newRole>)";
        std::ofstream(assets / "config/goods/zhuangBeiBase.xml")
            << R"(<zhuangBei><equip id="zb_jianA" name="A" weiZhi="1" zhiYe="1" xingJi="1" dengJi="1"/>)"
               R"(<equip id="zb_jianB" name="B" weiZhi="1" zhiYe="1" xingJi="2" dengJi="1"/>)"
               R"(<equip id="zb_jianC" name="C" weiZhi="1" zhiYe="1" xingJi="2" dengJi="1"/></zhuangBei>)";
        // One zb_jianA takes two of the three dj_yao held and 100 copper, so one can be made but
        // not two.
        std::ofstream(assets / "config/goods/heCheng.xml")
            << R"(<heChengs><heCheng id="zb_jianA" price="100"><material id="dj_yao" Count="2"/></heCheng></heChengs>)";
        std::ofstream(assets / "config/goods/priceCfg.xml")
            << R"(<prices><price xingJi="1" price="50"/><price xingJi="2" price="150"/></prices>)";
    }
    // Returns the first match, or 0 when there is none; the tests read 0 as "no longer held".
    int uidOf(const std::string& id) {
        for (const auto& [uid, bytes] : account->goods)
            if (sandbox::decodeRecord<GoodsMsg>(bytes).id() == id) return uid;
        return 0;
    }
    // Returns all the frames of the answer, unfiltered, so a test can also check that nothing else
    // was sent.
    std::vector<sandboxtest::SentFrame> lock(int uid, bool on) {
        GoodsMsg msg;
        msg.set_type(GoodsMsg::OP_LOCK);
        auto* entry = msg.add_goodslock();
        entry->set_uid(uid);
        entry->set_lockstate(on);
        return call(MessageType::Goods, msg);
    }
};

TEST_F(SandboxPack, ALockIsKeptAndALockedPieceIsNotSold) {
    const int b = uidOf("zb_jianB");
    const auto answer = lock(b, true);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].as<GoodsMsg>().type(), GoodsMsg::OP_LOCK);
    EXPECT_TRUE(sandbox::decodeRecord<GoodsMsg>(account->goods[b]).islock());

    // Asked for by its uid, the locked piece makes the whole request fail.
    SellGoodsMsg sell;
    sell.set_type(SellGoodsMsg::SELL);
    sell.add_goodsuid(b);
    EXPECT_EQ(ofType(call(MessageType::SellGoods, sell), MessageType::Error).size(), 1u);
    EXPECT_TRUE(account->goods.count(b));

    // Asked for by grade, the locked piece is passed over instead: B and C both match grade 2 and
    // type 1, C brings 150 copper and B stays.
    SellGoodsMsg byGrade;
    byGrade.set_type(SellGoodsMsg::SELL_PINJIE);
    auto* info = byGrade.add_sellinfo();
    info->set_quality(2);
    info->set_goodstype(1);
    const auto frames = call(MessageType::SellGoods, byGrade);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].type, MessageType::Role); // the copper comes before the answer
    EXPECT_EQ(frames[0].as<RoleMsg>().gamemoney(), 500 + 150);
    EXPECT_EQ(frames[1].type, MessageType::SellGoods);
    EXPECT_FALSE(account->goods.count(uidOf("zb_jianC")) && uidOf("zb_jianC"));
    EXPECT_TRUE(account->goods.count(b)); // locked: kept
    EXPECT_NE(uidOf("zb_jianA"), 0);      // another grade: kept
    EXPECT_EQ(account->role.copper, 650);
}

TEST_F(SandboxPack, AStrangeUidOrAPropIsRefusedAndNothingChanges) {
    EXPECT_EQ(ofType(lock(99999, true), MessageType::Error).size(), 1u);
    SellGoodsMsg sell;
    sell.set_type(SellGoodsMsg::SELL);
    // The potion is a stack of goods and not equipment, so it cannot be sold, and the copper stays
    // at 500.
    sell.add_goodsuid(uidOf("dj_yao"));
    EXPECT_EQ(ofType(call(MessageType::SellGoods, sell), MessageType::Error).size(), 1u);
    EXPECT_NE(uidOf("dj_yao"), 0);
    EXPECT_EQ(account->role.copper, 500);
}

TEST_F(SandboxPack, SynthesisTakesTheMaterialsAndCopperOrChangesNothing) {
    EquipCreateMsg make;
    make.set_id("zb_jianA");
    make.set_num(2); // needs 4 of the 3 potions held
    auto frames = ofType(call(MessageType::EquipCreate, make), MessageType::EquipCreate);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(frames[0].as<EquipCreateMsg>().isok());
    EXPECT_EQ(account->role.copper, 500);

    // Within reach now: three potions less two leave one, and 500 copper less 100 leave 400.
    make.set_num(1);
    const auto all = call(MessageType::EquipCreate, make);
    frames = ofType(all, MessageType::EquipCreate);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].as<EquipCreateMsg>().isok());
    EXPECT_EQ(all.back().type, MessageType::EquipCreate); // the goods and the copper come first
    // The backpack already held a zb_jianA, so a search by id could find the old one; the uid in
    // the answer points to the new piece.
    const int made = frames[0].as<EquipCreateMsg>().okuid();
    EXPECT_EQ(sandbox::decodeRecord<GoodsMsg>(account->goods[made]).id(), "zb_jianA");
    EXPECT_EQ(sandbox::decodeRecord<GoodsMsg>(account->goods[uidOf("dj_yao")]).num(), 1);
    EXPECT_EQ(account->role.copper, 400);

    // An id without a recipe gets the same answer as missing materials: isok false, and no Error
    // frame.
    make.set_id("zb_unknown");
    EXPECT_FALSE(ofType(call(MessageType::EquipCreate, make), MessageType::EquipCreate)[0]
                     .as<EquipCreateMsg>()
                     .isok());
}

// Throwing away takes the whole stack and says which uid is gone; a locked item, a worn uid or one the
// lord does not hold is refused and nothing goes.
TEST_F(SandboxPack, ThrowingAwayTakesTheWholeStackUnlessItIsLockedOrNotInTheBackpack) {
    auto drop = [this](int uid) {
        GoodsMsg msg;
        msg.set_type(GoodsMsg::DEL);
        msg.set_uid(uid);
        return call(MessageType::Goods, msg);
    };
    // Taken before anything is thrown away, since uidOf gives 0 once the goods are gone and the
    // uid is still needed for the last request.
    const int potions = uidOf("dj_yao"), a = uidOf("zb_jianA");
    lock(a, true);
    const std::size_t held = account->goods.size();
    // One case for each ground of refusal: the locked piece, a uid nobody gave out, one from the
    // range of worn pieces above 10000, and a negative one. The size compared afterwards shows
    // that none of them removed an entry.
    for (int uid : {a, 99999, 10011, -1}) {
        const auto answer = drop(uid);
        ASSERT_EQ(answer.size(), 1u) << uid;
        EXPECT_EQ(answer[0].type, MessageType::Error) << uid;
        EXPECT_EQ(answer[0].as<ErrorMsg>().type(), ErrorMsg::conditionErr) << uid;
    }
    EXPECT_EQ(account->goods.size(), held);

    const auto answer = drop(potions);
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].type, MessageType::Goods);
    EXPECT_EQ(answer[0].as<GoodsMsg>().type(), GoodsMsg::DEL);
    EXPECT_EQ(answer[0].as<GoodsMsg>().uid(), potions);
    EXPECT_EQ(uidOf("dj_yao"), 0); // all three
    // The stack of three is a single entry, so the backpack shrinks by one.
    EXPECT_EQ(account->goods.size(), held - 1);
    EXPECT_EQ(drop(potions)[0].type, MessageType::Error); // gone already
}

} // namespace
