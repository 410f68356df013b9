/*
 * Follows the travelling merchant's shop messages into MZSRDataManager and the player's requests
 * out through MZSRDataInteract. Offers are merged slot by slot, while purchases and the open state
 * have events of their own. Both objects are singletons that the fixture creates before each test
 * and destroys in reverse order. The sandbox test checks that the real server's offer has usable
 * entries.
 */
#include <gtest/gtest.h>

#include "cscommon/proto/CSMessage.pb.h"
#include "features/items/merchant/MZSRDataInteract.h"
#include "features/items/merchant/MZSRDataManager.h"
#include "support/NetCapture.h"
#include "support/SandboxPlayer.h"

namespace {

using cscommon::MessageType;

class MerchantTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(MZSRDataInteract::create(), nullptr);
        MZSRDataManager::create();
    }
    void TearDown() override {
        MZSRDataManager::destroy();
        MZSRDataInteract::destroy();
    }
    // Builds an offer from pairs of slot index and stock. The other fields derive from the index,
    // so slot 3 is "dj_s3" at price 40, with a fixed discount of 80.
    static ShopMsg offer(ShopMsg::MsgType type, std::initializer_list<std::pair<int, int>> slots) {
        ShopMsg msg;
        msg.set_type(type);
        for (auto [idx, num] : slots) {
            auto* slot = msg.add_info();
            slot->set_idx(idx);
            slot->set_num(num);
            slot->set_id("dj_s" + std::to_string(idx));
            slot->set_price(10 * (idx + 1));
            slot->set_discount(80);
        }
        return msg;
    }
    NetCapture net;
};

TEST_F(MerchantTest, OffersMergeIntoTheSlotsAndNeverRemoveOne) {
    auto* store = MZSRDataManager::getInstance();
    EventCounter events{DataChange::MerchantGoodsReceived};
    // Four entries leave two slots: slot 1 is named twice, and slot 2 is refused because a slot
    // not yet known needs a stock that is not negative.
    net.deliver(MessageType::Shop, offer(ShopMsg::INFO, {{0, 5}, {1, 2}, {1, 7}, {2, -1}}));
    EXPECT_TRUE(store->isOpen());
    ASSERT_EQ(store->getGoodsInfos().size(), 2u); // slot 2 was new with a negative stock
    EXPECT_EQ(store->getGoodsInfo(1)->num, 7);    // the second entry of a slot wins
    EXPECT_EQ(store->getGoodsInfo(0)->discount, 80);

    net.deliver(MessageType::Shop, offer(ShopMsg::REFRESH, {{0, -1}}));
    EXPECT_EQ(store->getGoodsInfo(0)->num, -1); // a known slot takes the value as it is
    // Slot 1 was absent from the refresh and still stands, since an offer only adds or overwrites.
    EXPECT_NE(store->getGoodsInfo(1), nullptr);
    // An empty offer changes no slot but still posts, which makes the third event.
    net.deliver(MessageType::Shop, offer(ShopMsg::INFO, {}));
    EXPECT_EQ(store->getGoodsInfos().size(), 2u);
    EXPECT_EQ(events.count(DataChange::MerchantGoodsReceived), 3);
}

TEST_F(MerchantTest, PurchasesAndTheOpenStatePostTheirOwnEvents) {
    auto* store = MZSRDataManager::getInstance();
    // Delivered before the counter exists, so that only the purchase and the state changes are
    // counted.
    net.deliver(MessageType::Shop, offer(ShopMsg::INFO, {{3, 4}}));
    EventCounter events{DataChange::MerchantBought, DataChange::MerchantOpen, DataChange::MerchantClosed};
    ShopMsg bought;
    bought.set_type(ShopMsg::BUY);
    bought.set_buggooduid(812);
    net.deliver(MessageType::Shop, bought);
    EXPECT_EQ(store->getGoodUid_buy(), 812);
    // A purchase reply only records the bought id; the stock of 4 stays until an offer brings a
    // new number.
    EXPECT_EQ(store->getGoodsInfo(3)->num, 4);

    ShopMsg state;
    state.set_type(ShopMsg::BUSSINESS_STATE);
    // The flag is left unset, which protobuf reads as false, so this message closes the shop.
    net.deliver(MessageType::Shop, state);
    EXPECT_FALSE(store->isOpen());
    state.set_isonbussiness(true);
    net.deliver(MessageType::Shop, state);
    EXPECT_TRUE(store->isOpen());
    EXPECT_EQ(events.count(DataChange::MerchantBought), 1);
    EXPECT_EQ(events.count(DataChange::MerchantClosed), 1);
    EXPECT_EQ(events.count(DataChange::MerchantOpen), 1);

    MZSRDataManager::create(); // the next login's store
    // Calling create() over a living store starts afresh: the bought id is -1 again instead of
    // 812, and slot 3 is gone.
    EXPECT_EQ(MZSRDataManager::getInstance()->getGoodUid_buy(), -1);
    EXPECT_TRUE(MZSRDataManager::getInstance()->getGoodsInfos().empty());
}

TEST_F(MerchantTest, RequestsCarryTheirSlotAndCount) {
    auto* shop = MZSRDataInteract::getInstance();
    shop->sendGetGoods();
    shop->sendBuy(4, 2);
    shop->sendRefresh();
    // Each call sends exactly one frame, so the index in the capture follows the order of the
    // calls.
    ASSERT_EQ(net.sent.size(), 3u);
    EXPECT_EQ(net.sent[0].as<ShopMsg>().type(), ShopMsg::INFO);
    const auto buy = net.sent[1].as<ShopMsg>();
    EXPECT_EQ(buy.type(), ShopMsg::BUY);
    EXPECT_EQ(buy.posidx(), 4);
    EXPECT_EQ(buy.num(), 2);
    EXPECT_EQ(net.sent[2].as<ShopMsg>().type(), ShopMsg::REFRESH);
    for (const auto& frame : net.sent)
        EXPECT_EQ(frame.type, MessageType::Shop);
}

TEST(MerchantSandbox, ShowsTheOfferOfItsTable) {
    SandboxWorld world;
    ASSERT_TRUE(world.started);
    SandboxPlayer player(world, "shopper", "Shopper");
    ASSERT_TRUE(player.ok);
    ShopMsg ask;
    ask.set_type(ShopMsg::INFO);
    const auto reply = player.ask(MessageType::Shop, ask);
    EXPECT_EQ(reply.type(), ShopMsg::INFO);
    // Guards the loop below, which would pass without checking anything on an empty offer.
    ASSERT_GE(reply.info_size(), 4);
    for (const auto& slot : reply.info()) {
        EXPECT_FALSE(slot.id().empty());
        EXPECT_GT(slot.price(), 0);
        EXPECT_GT(slot.num(), 0);
    }
}

} // namespace
