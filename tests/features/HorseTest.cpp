/*
 * Delivers Majiu replies through a captured network and checks what HorseManager then holds, which
 * change events are posted, and what the senders of HorseDataInteract put on the wire. The fixture
 * creates HorseDataInteract before a test delivers or sends anything, and destroys it together
 * with the store afterwards, so no horse carries over to the next test. A horse's uid also tells
 * who rides it, which is why an equip can move a horse from one uid to another.
 */
#include <gtest/gtest.h>

#include "cscommon/proto/CSMessage.pb.h"
#include "features/items/horse/HorseDataInteract.h"
#include "features/items/horse/HorseManager.h"
#include "support/NetCapture.h"

namespace {

class HorseTest : public ::testing::Test {
protected:
    void SetUp() override { HorseDataInteract::create(); }
    void TearDown() override {
        HorseDataInteract::destroy();
        HorseManager::destroy();
    }
    // Derives strength from the uid, so a test can recompute the value it expects: 3 gives 0, 8
    // gives -2. The goods id is meant to match no known horse, which leaves the star at 0.
    static MajiuMsg reply(MajiuMsg::Type type, std::initializer_list<int> uids) {
        MajiuMsg msg;
        msg.set_type(type);
        for (int uid : uids) {
            auto* horse = msg.add_maju();
            horse->set_hid(uid);
            horse->set_idstr("no_such_horse");
            horse->set_strength(uid % 7 - 3);
            horse->set_rotate(5);
            horse->set_flushtimes(2);
        }
        return msg;
    }
    NetCapture net;
};

TEST(HorseRider, DecodedFromTheUid) {
    // Uids 10000 to 19999 belong to ridden horses, and the rider is (uid - 10000) / 10 with the
    // last digit dropped: 12345 gives 2345 / 10 = 234. Both neighbours of the range and a negative
    // uid give -1, for no rider.
    const std::pair<int, int> cases[] = {{10000, 0}, {19999, 999}, {12345, 234},
                                         {9999, -1}, {20000, -1},  {-5, -1}};
    for (auto [uid, rider] : cases) {
        EXPECT_EQ(HorseDataInteract::riderOf(uid), rider) << uid;
    }
}

TEST_F(HorseTest, RepliesMirrorTheStable) {
    EventCounter events{DataChange::HorseListReceived, DataChange::HorseRefineRolled,
                        DataChange::HorseReleased};
    auto* store = HorseManager::getInstance();
    net.deliver(cscommon::MessageType::Majiu, reply(MajiuMsg::LIST, {12345, 3}));
    // Uid 3 comes in both lists and is stored once, so the store ends with 3, 8 and 12345.
    net.deliver(cscommon::MessageType::Majiu, reply(MajiuMsg::LIST, {3, 8}));
    EXPECT_EQ(store->horses().size(), 3u) << "a list merges; horses missing from it stay";
    const HorseInfo* ridden = store->getHorseInfo(12345);
    ASSERT_NE(ridden, nullptr);
    EXPECT_EQ(ridden->riderUid, 234);
    EXPECT_EQ(ridden->star, 0) << "unknown goods give no star";
    // 12345 % 7 is 4, so the expected strength is 1.
    EXPECT_FLOAT_EQ(ridden->effect.li, static_cast<float>(12345 % 7 - 3));
    EXPECT_FLOAT_EQ(ridden->effect.zhuan, 5.0f);

    MajiuMsg wash;
    // The wash reply carries no horse entry. Its own strength and rotate fields are what the store
    // reports as the two deltas.
    wash.set_type(MajiuMsg::WASH);
    wash.set_strength(-4);
    wash.set_rotate(6);
    net.deliver(cscommon::MessageType::Majiu, wash);
    EXPECT_FLOAT_EQ(store->powerDelta(), -4.0f);
    EXPECT_FLOAT_EQ(store->steeringDelta(), 6.0f);

    // Updates of unknown horses are ignored; a release removes even a ridden horse.
    net.deliver(cscommon::MessageType::Majiu, reply(MajiuMsg::EQUIMENT, {777}));
    EXPECT_EQ(store->getHorseInfo(777), nullptr);
    MajiuMsg release;
    release.set_type(MajiuMsg::RELEASE);
    release.set_horseid(12345);
    net.deliver(cscommon::MessageType::Majiu, release);
    EXPECT_EQ(store->getHorseInfo(12345), nullptr);
    EXPECT_EQ(events.count(DataChange::HorseListReceived), 2);
    EXPECT_EQ(events.count(DataChange::HorseRefineRolled), 1);
    EXPECT_EQ(events.count(DataChange::HorseReleased), 1);
}

TEST_F(HorseTest, RequestsCarryTheirUids) {
    auto* horses = HorseDataInteract::getInstance();
    horses->sendGetList();
    horses->sendEquip(12345, 234);
    horses->sendCancelRefine(3);
    ASSERT_EQ(net.sent.size(), 3u);
    EXPECT_EQ(net.sent[0].as<MajiuMsg>().type(), MajiuMsg::LIST);
    // An unset protobuf number reads as 0, so this holds when the list request names no horse.
    EXPECT_EQ(net.sent[0].as<MajiuMsg>().horseid(), 0);
    EXPECT_EQ(net.sent[1].as<MajiuMsg>().type(), MajiuMsg::EQUIMENT);
    EXPECT_EQ(net.sent[1].as<MajiuMsg>().horseid(), 12345);
    EXPECT_EQ(net.sent[1].as<MajiuMsg>().heroid(), 234);
    EXPECT_EQ(net.sent[2].as<MajiuMsg>().type(), MajiuMsg::CANCEL_WASH);
    EXPECT_EQ(net.sent[2].type, cscommon::MessageType::Majiu);
}

// The answer to the player's own equip names the horse under its rider's uid: the horse leaves its free
// uid, and a horse freed from the rider comes in under its new one.
TEST_F(HorseTest, AnEquipAnswerMovesTheHorseToItsRidersUid) {
    auto* store = HorseManager::getInstance();
    // 10072 decodes to rider 7 (72 / 10), while 20001 and 20002 lie outside the ridden range and
    // are free.
    net.deliver(cscommon::MessageType::Majiu, reply(MajiuMsg::LIST, {20001, 20002, 10072}));
    // The request has to go out before the answer arrives: it is what lets the answer take 20001
    // away and add a uid the store has not seen.
    HorseDataInteract::getInstance()->sendEquip(20001, 7);
    net.deliver(cscommon::MessageType::Majiu, reply(MajiuMsg::EQUIMENT, {20003, 10072}));
    EXPECT_EQ(store->getHorseInfo(20001), nullptr);
    ASSERT_NE(store->getHorseInfo(20003), nullptr) << "the horse freed from hero 7";
    ASSERT_NE(store->getHorseInfo(10072), nullptr);
    EXPECT_EQ(store->getHorseInfo(10072)->riderUid, 7);
    // 20001 went and 20003 came, so 20002, 20003 and 10072 remain.
    EXPECT_EQ(store->horses().size(), 3u);
    // An answer nobody asked for still only updates stored horses.
    net.deliver(cscommon::MessageType::Majiu, reply(MajiuMsg::EQUIMENT, {777}));
    // The first answer has used up the pending equip, so an unknown uid is not added this time.
    EXPECT_EQ(store->getHorseInfo(777), nullptr);
}

} // namespace
