/*
 * Delivers Sign replies and checks the two calendars SignManager keeps, one for the novice days
 * and one for the month. A GET_SIGN_INFO reply replaces both calendars, while an OP_SIGN reply
 * updates the counters and marks days in a calendar that is already there. The calendar therefore
 * has to arrive first if a state is to mark anything.
 */
#include <gtest/gtest.h>

#include "cscommon/proto/CSMessage.pb.h"
#include "features/rewards/SignDataInteract.h"
#include "features/rewards/SignManager.h"
#include "support/NetCapture.h"

namespace {

class SignTest : public ::testing::Test {
protected:
    // Both objects exist before the first delivery and are destroyed after each test, so neither
    // calendars nor counters carry over.
    void SetUp() override {
        SignDataInteract::create();
        SignManager::create();
    }
    void TearDown() override {
        SignDataInteract::destroy();
        SignManager::destroy();
    }
    // The reward grows with the day, 20 for each, so a check can tell days apart: day 5 gives 100.
    static void addDay(SignMsg& msg, int day, SignMsg::SIGN_TYPE type, bool isSign) {
        auto* info = msg.add_signinfo();
        info->set_day(day);
        info->set_signtype(type);
        info->set_issign(isSign);
        auto* reward = info->add_reward();
        reward->set_goodsid("realMoney");
        reward->set_num(20 * day);
    }
    NetCapture net;
};

TEST_F(SignTest, CalendarCountsSignedNoviceDaysAndReplacesBothMaps) {
    SignMsg msg;
    msg.set_type(SignMsg::GET_SIGN_INFO);
    for (int day = 1; day <= 7; ++day) {
        addDay(msg, day, SignMsg::DAY7, day <= 3);
    }
    // Repeats day numbers 1 to 7 under the other type, which works only because each type has its
    // own map.
    for (int day = 1; day <= 30; ++day) {
        addDay(msg, day, SignMsg::MONTH, false);
    }
    addDay(msg, 2, SignMsg::DAY7, false); // a second entry for a day is ignored
    EventCounter events{DataChange::SignCalendarReceived};
    net.deliver(cscommon::MessageType::Sign, msg);

    auto* store = SignManager::getInstance();
    EXPECT_EQ(store->getNoviceDays(), 3);
    // This counts the days in the calendar, not the signed ones: none of the 30 is signed.
    EXPECT_EQ(store->getDailyMonthDays(), 30);
    // The first entry for day 2 was signed, and the late unsigned one did not overwrite it.
    EXPECT_TRUE(store->getNoviceInfo().at(2).isSign);
    EXPECT_EQ(store->getDailyInfo().at(5).rewards.at(0).num, 100);
    EXPECT_EQ(events.count(DataChange::SignCalendarReceived), 1);

    SignMsg empty;
    empty.set_type(SignMsg::GET_SIGN_INFO);
    net.deliver(cscommon::MessageType::Sign, empty);
    // An empty calendar clears the old days, so a reply is not merged into what was stored.
    EXPECT_EQ(store->getDailyMonthDays(), 0);
}

TEST_F(SignTest, StatesMarkTheirRangeAndPostInWireOrder) {
    SignMsg calendar;
    calendar.set_type(SignMsg::GET_SIGN_INFO);
    // No day starts out signed, so a mark found later can come only from the state reply.
    for (int day = 1; day <= 7; ++day) {
        addDay(calendar, day, SignMsg::DAY7, false);
    }
    net.deliver(cscommon::MessageType::Sign, calendar);

    std::vector<DataChange> order;
    auto* bus = DataChangeNotification::getInstance();
    // Both callbacks are registered under this fixture as owner, so one unregiste call removes
    // them. They hold a reference to the local vector and must be gone before it is.
    bus->registe(DataChange::SignNoviceState, this, [&] { order.push_back(DataChange::SignNoviceState); });
    bus->registe(DataChange::SignMonthlyState, this, [&] { order.push_back(DataChange::SignMonthlyState); });

    SignMsg state;
    state.set_type(SignMsg::OP_SIGN);
    auto* month = state.add_signstate();
    // The month goes first in the message though its callback was registered second, so the
    // recorded order shows that posts follow the wire.
    month->set_signtype(SignMsg::MONTH);
    month->set_day(12); // no monthly calendar yet: nothing to mark, no harm
    month->set_totalsign(3);
    auto* novice = state.add_signstate();
    novice->set_signtype(SignMsg::DAY7);
    novice->set_day(4);
    // The total is kept apart from the day: day 4 with a total of 1 gives 4 novice days and a
    // total sign of 1.
    novice->set_totalsign(1);
    net.deliver(cscommon::MessageType::Sign, state);
    bus->unregiste(this);

    auto* store = SignManager::getInstance();
    EXPECT_EQ(order, (std::vector{DataChange::SignMonthlyState, DataChange::SignNoviceState}));
    EXPECT_EQ(store->getNoviceDays(), 4);
    EXPECT_EQ(store->getNoviceTotalSign(), 1);
    EXPECT_TRUE(store->getNoviceInfo().at(4).isSign);
    EXPECT_FALSE(store->getNoviceInfo().at(5).isSign);
    // The day is stored even though there is no monthly calendar to mark.
    EXPECT_EQ(store->getDailyDays(), 12);
    EXPECT_TRUE(store->getDailyInfo().empty());
}

TEST_F(SignTest, RequestsCarryTheirFields) {
    SignDataInteract::getInstance()->sendGetSignInfo();
    SignDataInteract::getInstance()->sendRev(5, SignDataInteract::SignType::Day7);
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_EQ(net.sent[0].type, cscommon::MessageType::Sign);
    EXPECT_EQ(net.sent[0].as<SignMsg>().type(), SignMsg::GET_SIGN_INFO);
    const auto sign = net.sent[1].as<SignMsg>();
    EXPECT_EQ(sign.type(), SignMsg::OP_SIGN);
    EXPECT_EQ(sign.signtype(), SignMsg::DAY7);
    EXPECT_EQ(sign.day(), 5);
}

} // namespace
