/*
 * Checks that a gift code is sent exactly as typed, spaces and case included, and that a
 * redemption reply is announced.
 */
#include <gtest/gtest.h>

#include "cscommon/proto/CSMessage.pb.h"
#include "features/rewards/welfare/DuiHuangDataInteract.h"
#include "support/NetCapture.h"

namespace {

TEST(GiftCode, TheCodeGoesAsTypedAndARedemptionIsAnnounced) {
    NetCapture net;
    ASSERT_TRUE(DuiHuangDataInteract::getInstance()->init());
    DuiHuangDataInteract::getInstance()->sendGoodsGet(" AB-12 cd ");
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].type, cscommon::MessageType::PlatformGift);
    EXPECT_EQ(net.sent[0].as<PlatformGiftMsg>().giftcdk(), " AB-12 cd ");

    // Created before the deliveries, since it must already be listening. The count of one covers
    // both of them: the valid reply posts the event and the malformed bytes add nothing.
    EventCounter events{DataChange::GiftCodeRedeemed};
    PlatformGiftMsg reply;
    reply.set_type(PlatformGiftMsg::GET_PLATFORMGIFT);
    reply.add_goodsinfo()->set_gamemoney(5000);
    net.deliver(cscommon::MessageType::PlatformGift, reply);
    net.deliverRaw(cscommon::MessageType::PlatformGift, "\xff\xff"); // not a message: dropped
    EXPECT_EQ(events.count(DataChange::GiftCodeRedeemed), 1);
    DuiHuangDataInteract::destroy();
}

} // namespace
