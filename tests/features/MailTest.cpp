/*
 * Delivers Mail replies and follows each one into MailDataMgr, the posted events and the
 * ConditionManager query behind the red point. A list reply adds mails, an open reply replaces the
 * state and goods of a stored one, and a delete reply removes one by id. The fixture creates
 * MailDataInteract first and destroys it and the store afterwards, so mails do not leak between
 * tests.
 */
#include <gtest/gtest.h>

#include "cscommon/proto/CSMessage.pb.h"
#include "features/social/mail/MailDataInteract.h"
#include "features/social/mail/MailDataMgr.h"
#include "support/NetCapture.h"
#include "ui/menu/ConditionManager.h"

namespace {

class MailTest : public ::testing::Test {
protected:
    void SetUp() override { MailDataInteract::create(); }
    void TearDown() override {
        MailDataInteract::destroy();
        MailDataMgr::destroy();
    }
    // Gives the mail one gift, so that a later check for empty goods proves they were removed and
    // not just missing from the start.
    static void addMail(MailMsg& msg, int id, MailMsg::MailType kind, MailMsg::State state) {
        auto* mail = msg.add_mails();
        mail->set_mailid(id);
        mail->set_type(kind);
        mail->set_mailstate(state);
        mail->set_title("Mail " + std::to_string(id));
        auto* gift = mail->add_gift();
        gift->set_goodsid("gameMoney");
        gift->set_num(100);
    }
    // Asks the singleton anew on each call, so the answer reflects the last delivered reply. True
    // means that no stored mail is still unopened.
    static bool noneUnopened() { return ConditionManager::getInstance()->mailsNotOpenedEmpty(); }
    NetCapture net;
};

TEST_F(MailTest, RedPointFollowsTheUnopenedMails) {
    MailMsg list;
    list.set_type(MailMsg::REQUEST_LIST);
    // Mail 1 is the only unopened one, so the red point depends on it alone; mail 2 arrives
    // already opened.
    addMail(list, 1, MailMsg::MAIL_RUBBISH, MailMsg::NEW_MAIL);
    addMail(list, 2, MailMsg::MAIL_FRIEND, MailMsg::OPENED_MAIL);
    EventCounter events{DataChange::MailListReceived, DataChange::MailDeleted, DataChange::MailOpened};
    net.deliver(cscommon::MessageType::Mail, list);

    auto* store = MailDataMgr::getInstance();
    EXPECT_EQ(events.count(DataChange::MailListReceived), 1);
    EXPECT_EQ(store->getMailType(1), MailType::System) << "rubbish mail is filed as system mail";
    EXPECT_EQ(store->getMailType(2), MailType::Friend);
    EXPECT_TRUE(store->isHasMailNotOpened(MailType::System));
    EXPECT_FALSE(noneUnopened());

    // Opening it comes back with its new state and no goods left.
    MailMsg opened;
    opened.set_type(MailMsg::REQUEST_OPEN);
    auto* mail = opened.add_mails();
    mail->set_mailid(1);
    // GAIN_GIFT counts as opened too, so this state alone puts the red point out.
    mail->set_mailstate(MailMsg::GAIN_GIFT);
    net.deliver(cscommon::MessageType::Mail, opened);
    EXPECT_EQ(store->getMail(1)->mailState, MailState::GiftTaken);
    EXPECT_TRUE(store->getMail(1)->goods.empty());
    EXPECT_TRUE(noneUnopened());

    // A later list without mail 2 keeps it; deleting it removes its page.
    MailMsg again;
    again.set_type(MailMsg::REQUEST_LIST);
    // A new mail lights the red point again, although mail 1 has been dealt with.
    addMail(again, 3, MailMsg::MAIL_SYSTEM, MailMsg::NEW_MAIL);
    net.deliver(cscommon::MessageType::Mail, again);
    EXPECT_NE(store->getMail(2), nullptr);
    EXPECT_FALSE(noneUnopened());
    MailMsg del;
    del.set_type(MailMsg::REQUEST_DELECT);
    // A deletion names its mail in the message's own mailid field, not in the list of mails.
    del.set_mailid(3);
    net.deliver(cscommon::MessageType::Mail, del);
    EXPECT_EQ(store->getMail(3), nullptr);
    // Only mail 1 with its gift taken and the opened mail 2 are left.
    EXPECT_TRUE(noneUnopened());
    EXPECT_EQ(events.count(DataChange::MailDeleted), 1);
    EXPECT_EQ(events.count(DataChange::MailOpened), 1);
}

TEST_F(MailTest, RequestsCarryTheMailId) {
    auto* mail = MailDataInteract::getInstance();
    mail->sendGetList();
    mail->sendOpen(4);
    mail->sendGetGain(5);
    mail->sendDel(6);
    // Stops the test here if a request is missing, since the loop indexes four entries.
    ASSERT_EQ(net.sent.size(), 4u);
    // The list request names no mail, and an unset id reads as 0.
    const std::pair<MailMsg::Type, int> expected[] = {{MailMsg::REQUEST_LIST, 0},
                                                      {MailMsg::REQUEST_OPEN, 4},
                                                      {MailMsg::REQUEST_GAIN_GIFT, 5},
                                                      {MailMsg::REQUEST_DELECT, 6}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(net.sent[i].type, cscommon::MessageType::Mail);
        EXPECT_EQ(net.sent[i].as<MailMsg>().type(), expected[i].first);
        EXPECT_EQ(net.sent[i].as<MailMsg>().mailid(), expected[i].second);
    }
}

} // namespace
