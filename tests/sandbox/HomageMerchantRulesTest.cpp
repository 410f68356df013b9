// Homage on its countdown and the travelling merchant's hours, stock, new offers and purchases, as the
// sandbox runs them on its own clock.
#include <gtest/gtest.h>

#include <fstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Records.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;

// Rounded down to midnight UTC, then one hour on: 1,800,000,000 is 28,800 seconds into its day,
// which gives 1,799,974,800. Starting early leaves 23 hours before the date changes, so the
// offsets of 6, 8 and 12 hours stay within the same day and only the 24 hours reach the next.
constexpr std::int64_t kStart = 1'800'000'000 - 1'800'000'000 % 86400 + 3600; // one in the morning

// Time stands still here unless a test sets offset, so countdowns and opening hours can be checked
// on the exact second without waiting.
class SandboxShrineAndStall : public sandboxtest::SandboxSession {
protected:
    SandboxShrineAndStall() : SandboxSession("kv-shrine") {}
    void prepareAssets(const fs::path& assets) override {
        fs::create_directories(assets / "hero");
        fs::create_directories(assets / "config/shop");
        std::ofstream(assets / "hero/heroBase.xml")
            << R"(<heroBase><wuJiang id="a1" name="A1" pinJie="5" code="11"/><wuJiang id="b1" name="B1" pinJie="2" code="21"/></heroBase>)";
        std::ofstream(assets / "config/newRole.xml")
            << R"(<newRole level="10" copper="2500" ingots="30"><hero id="a1"/><hero id="b1"/></newRole>)";
        // Eight hours present and four away make a cycle of twelve. The two offers differ in their
        // number of slots, two against one, and in the goods of slot 0, so a test can tell by
        // either which offer is shown.
        std::ofstream(assets / "config/shop/merchantOffer.xml")
            << R"(<merchantOffer stayHours="8" awayHours="4">)"
               R"(<offer><slot idx="0" id="dj_a" num="3" price="100" currency="copper" discount="80"/>)"
               R"(<slot idx="1" id="hero_b2" num="1" price="10" currency="ingots" discount="100"/></offer>)"
               R"(<offer><slot idx="0" id="dj_c" num="2" price="5" currency="ingots" discount="100"/></offer>)"
               R"(</merchantOffer>)";
        // The price of calling for new goods rises by row: 1000 copper for the first time, 10
        // ingots for the second.
        std::ofstream(assets / "config/shop/shop.xml")
            << R"(<shop><times><time value="1" money="1000"/><time value="2" yuanBao="10"/></times></shop>)";
    }
    void prepareWorld(sandbox::World& w) override {
        // The clock reads offset at each call, so a test moves time by assigning it, even in the
        // middle of a session.
        w.setClock([this] { return kStart + offset; });
    }
    // Gives back the last CanBai frame, or an empty message when the request brought none. A
    // refusal would thus look like a blank state, which is why the tests for refusals send the
    // message themselves and look for the error.
    CanBaiMsg homage(CanBaiMsg::Type type, const std::string& hero = {}) {
        CanBaiMsg msg;
        msg.set_type(type);
        msg.set_heroid(hero);
        const auto frames = ofType(call(MessageType::CanBai, msg), MessageType::CanBai);
        return frames.empty() ? CanBaiMsg() : frames.back().as<CanBaiMsg>();
    }
    std::vector<sandboxtest::SentFrame> shop(ShopMsg::MsgType type, int slot = 0, int num = 0) {
        ShopMsg msg;
        msg.set_type(type);
        msg.set_posidx(slot);
        msg.set_num(num);
        return call(MessageType::Shop, msg);
    }
    // When a request brings several Shop frames, as a purchase does, the last one holds the newest
    // state.
    ShopMsg lastShop(const std::vector<sandboxtest::SentFrame>& frames) {
        const auto replies = ofType(frames, MessageType::Shop);
        return replies.empty() ? ShopMsg() : replies.back().as<ShopMsg>();
    }
    int count(const std::string& id) {
        int n = 0;
        for (const auto& [uid, bytes] : account->goods) {
            const auto goods = sandbox::decodeRecord<GoodsMsg>(bytes);
            if (goods.id() == id) n += goods.num();
        }
        return n;
    }
    // Looks at the last frame alone, and an empty answer does not count as a refusal.
    static bool refused(const std::vector<sandboxtest::SentFrame>& frames) {
        return !frames.empty() && frames.back().type == MessageType::Error;
    }
    // Seconds passed since kStart.
    std::int64_t offset = 0;
};

TEST_F(SandboxShrineAndStall, HomageCountsDownAndIsCollectedOnce) {
    // Before a hero is chosen the id is told as the text "0", not as an empty one.
    EXPECT_EQ(homage(CanBaiMsg::INFO).heroid(), "0");
    CanBaiMsg msg;
    msg.set_type(CanBaiMsg::CHANGE_HERO);
    msg.set_heroid("zz");
    EXPECT_TRUE(refused(call(MessageType::CanBai, msg))) << "not his hero";

    homage(CanBaiMsg::CHANGE_HERO, "a1");
    auto state = homage(CanBaiMsg::INFO);
    EXPECT_EQ(state.heroid(), "a1");
    // Despite its name the field holds the seconds left: 21,600 just after the choice and 0 once
    // six hours have gone by.
    EXPECT_EQ(state.begintime(), 6 * 3600);
    msg.set_type(CanBaiMsg::GAIN_SOUL);
    msg.set_heroid("a1");
    EXPECT_TRUE(refused(call(MessageType::CanBai, msg))) << "still burning";

    // Exactly the end of the countdown, which must already count as finished.
    offset = 6 * 3600;
    EXPECT_EQ(homage(CanBaiMsg::INFO).begintime(), 0);
    msg.set_type(CanBaiMsg::CHANGE_HERO);
    msg.set_heroid("b1");
    EXPECT_TRUE(refused(call(MessageType::CanBai, msg))) << "the stones wait: the choice is locked";

    // Collecting starts the next countdown at once. With the clock unmoved, the second attempt
    // below meets a fresh six hours and adds nothing to the 8 stones.
    state = homage(CanBaiMsg::GAIN_SOUL, "a1");
    EXPECT_EQ(state.type(), CanBaiMsg::GAIN_SOUL);
    EXPECT_EQ(state.begintime(), 6 * 3600) << "the incense is lit again";
    EXPECT_EQ(count("hs_a1"), 8);
    msg.set_type(CanBaiMsg::GAIN_SOUL);
    msg.set_heroid("a1");
    EXPECT_TRUE(refused(call(MessageType::CanBai, msg)));
    EXPECT_EQ(count("hs_a1"), 8);
}

TEST_F(SandboxShrineAndStall, TheMerchantKeepsHisHoursAndComesBack) {
    const ShopMsg first = lastShop(shop(ShopMsg::INFO));
    EXPECT_EQ(first.type(), ShopMsg::INFO);
    EXPECT_GE(first.info_size(), 1);
    // The first second after his eight hours: the end of the stay is no longer part of it. The
    // same holds at twelve hours, when the four away are over.
    offset = 8 * 3600;
    const ShopMsg away = lastShop(shop(ShopMsg::INFO));
    EXPECT_EQ(away.type(), ShopMsg::BUSSINESS_STATE);
    EXPECT_FALSE(away.isonbussiness());
    EXPECT_EQ(lastShop(shop(ShopMsg::BUY, 0, 1)).type(), ShopMsg::BUSSINESS_STATE)
        << "nothing sold while away";
    offset = 12 * 3600;
    EXPECT_EQ(lastShop(shop(ShopMsg::INFO)).type(), ShopMsg::INFO);
}

TEST_F(SandboxShrineAndStall, PurchasesPayTheDiscountedPriceAndLowerTheStock) {
    const ShopMsg offer = lastShop(shop(ShopMsg::INFO));
    ASSERT_GE(offer.info_size(), 1);
    // Id and currency are read from the offer, so the test holds whichever offer comes first.
    const std::string goods = offer.info(0).id();
    const bool copper = !offer.info(0).isyuanbao();
    const auto bought = shop(ShopMsg::BUY, 0, 2);
    ASSERT_FALSE(refused(bought));
    const auto replies = ofType(bought, MessageType::Shop);
    ASSERT_EQ(replies.size(), 2u) << "the purchase, then the new stock";
    EXPECT_EQ(replies[0].as<ShopMsg>().type(), ShopMsg::BUY);
    EXPECT_GT(replies[0].as<ShopMsg>().buggooduid(), 0);
    // The purchase answer carries the uid of the goods, and a second Shop frame carries the
    // lowered stock.
    EXPECT_EQ(replies[1].as<ShopMsg>().info(0).num(), offer.info(0).num() - 2);
    EXPECT_EQ(count(goods), 2);
    // Two pieces of dj_a cost 2 * 100 at 80 percent, which is 160 copper; two of dj_c cost 2 * 5
    // at full price, 10 ingots.
    EXPECT_EQ(copper ? account->role.copper : account->role.ingots, copper ? 2500 - 160 : 30 - 10);
    EXPECT_TRUE(refused(shop(ShopMsg::BUY, 0, 5))) << "more than the stock";
    EXPECT_TRUE(refused(shop(ShopMsg::BUY, 7, 1))) << "no such slot";
    // Both purses are emptied, as either currency may be the one asked for.
    account->role.copper = 0;
    account->role.ingots = 0;
    EXPECT_TRUE(refused(shop(ShopMsg::BUY, 0, 1))) << "no money";
}

TEST_F(SandboxShrineAndStall, ANewOfferCostsItsRowAndRestocks) {
    const ShopMsg before = lastShop(shop(ShopMsg::INFO));
    const auto refreshed = shop(ShopMsg::REFRESH);
    const ShopMsg after = lastShop(refreshed);
    EXPECT_EQ(after.type(), ShopMsg::REFRESH);
    EXPECT_NE(after.info(0).id(), before.info(0).id()) << "the next offer of the table";
    EXPECT_EQ(account->role.copper, 1500);
    const auto times = ofType(refreshed, MessageType::Role);
    // Two Role frames come back, and the second tells how often the goods were renewed.
    ASSERT_EQ(times.size(), 2u);
    EXPECT_EQ(times[1].as<RoleMsg>().shoprefreshtimes(), 1);
    shop(ShopMsg::REFRESH);
    EXPECT_EQ(account->role.ingots, 20) << "the second row asks ingots";
    shop(ShopMsg::REFRESH);
    EXPECT_EQ(account->role.ingots, 10) << "past the table its last row";
    offset = 24 * 3600;
    // The next day opens with the offer that did not open the day before. The number of slots
    // tells them apart: two must have become one, or one two.
    EXPECT_EQ(lastShop(shop(ShopMsg::INFO)).info_size(), static_cast<int>(before.info_size() == 2 ? 1 : 2));
}

} // namespace
