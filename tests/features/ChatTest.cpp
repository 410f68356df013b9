/*
 * Tests the chat store on its own, then through the network handler that fills it. Delivered
 * notices pass through the handler into the per-channel buffers, raise the unread flags and post
 * an event. In the other direction, lines given to the handler are captured as outgoing messages.
 * Both singletons are dropped after each test, so no lines carry over.
 */
#include <gtest/gtest.h>

#include "cscommon/proto/CSMessage.pb.h"
#include "features/social/chat/ChatDataInteract.h"
#include "features/social/chat/ChatManager.h"
#include "support/NetCapture.h"

namespace {

// The number in the text lets a test tell which lines survived once a buffer has overflowed.
ChatInfo lineOf(ChatChannel channel, int n) {
    ChatInfo line;
    line.chatType = channel;
    line.sendMsg = "line " + std::to_string(n);
    return line;
}

// The capture is a member, so it exists before SetUp creates the handler and outlives the
// handler's destruction in TearDown. The store is created by its first getInstance call and
// destroyed here.
class ChatTest : public ::testing::Test {
protected:
    void SetUp() override { ChatDataInteract::create(); }
    void TearDown() override {
        ChatDataInteract::destroy();
        ChatManager::destroy();
    }
    NetCapture net;
};

TEST_F(ChatTest, BuffersAndHistoriesKeepTheirNewestLines) {
    auto* store = ChatManager::getInstance();
    // One line more than the 100 the World buffer holds.
    for (int n = 0; n < 101; ++n) {
        store->setChatInfoBackup(lineOf(ChatChannel::World, n));
    }
    for (int n = 0; n < 31; ++n) {
        store->setChatInfoBackup(lineOf(ChatChannel::Qualifying, n));
        store->setChatInfo(lineOf(ChatChannel::Qualifying, n), ChatChannel::Qualifying);
    }
    store->setChatInfoBackup(lineOf(ChatChannel::Private, 7));

    auto& all = store->getChatInfoBackup(ChatChannel::World);
    ASSERT_EQ(all.size(), 100u);
    EXPECT_EQ(all.back().sendMsg, "line 7");
    EXPECT_EQ(store->getChatInfoBackup(ChatChannel::Qualifying).size(), 30u);
    EXPECT_EQ(store->getChatInfoBackup(ChatChannel::Qualifying).front().sendMsg, "line 1");
    EXPECT_EQ(store->getChatInfo(ChatChannel::Qualifying).size(), 30u);
    EXPECT_EQ(store->getChatInfoBackup(ChatChannel::Private).size(), 1u);

    // The page, not the line's channel, picks the history; an unknown page stores nothing.
    store->setChatInfo(lineOf(ChatChannel::Guild, 1), ChatChannel::World);
    store->setChatInfo(lineOf(ChatChannel::World, 2), ChatChannel::System);
    EXPECT_EQ(store->getChatInfo(ChatChannel::World).size(), 1u);
    EXPECT_TRUE(store->getChatInfo(ChatChannel::Guild).empty());
}

TEST_F(ChatTest, PushedLinesFillBuffersAndUnreadFlags) {
    EventCounter events{DataChange::ChatLineArrived};
    ChatMsg notice;
    notice.set_type(ChatMsg::Notice);
    auto* priv = notice.add_chatinfo();
    priv->set_chattype(ChatMsg::Private);
    priv->set_sendrolename("Lu Bu");
    priv->set_sendmsg("Meet me at Hulao Pass");
    priv->set_accepterid(9);
    auto* guild = notice.add_chatinfo();
    guild->set_chattype(ChatMsg::Guild);
    guild->set_sendmsg("你好");
    // One delivery carries two lines. Both land in the World buffer and in the buffer of their own
    // channel, but the event is posted once for the message, not once per line.
    net.deliver(cscommon::MessageType::Chat, notice);

    auto* handler = ChatDataInteract::getInstance();
    EXPECT_TRUE(handler->privateUnread);
    EXPECT_TRUE(handler->guildUnread);
    auto* store = ChatManager::getInstance();
    EXPECT_EQ(store->getChatInfoBackup(ChatChannel::World).size(), 2u);
    EXPECT_EQ(store->getChatInfoBackup(ChatChannel::Private).at(0).accepterId, 9);
    EXPECT_EQ(store->getChatInfoBackup(ChatChannel::Guild).at(0).sendMsg, "你好");
    EXPECT_EQ(events.count(DataChange::ChatLineArrived), 1);

    // An empty notice still posts; other types and broken frames change nothing.
    ChatMsg empty;
    empty.set_type(ChatMsg::Notice);
    net.deliver(cscommon::MessageType::Chat, empty);
    ChatMsg push;
    push.set_type(ChatMsg::PushMsg);
    push.add_chatinfo()->set_sendmsg("echo");
    net.deliver(cscommon::MessageType::Chat, push);
    net.deliverRaw(cscommon::MessageType::Chat, std::string("\x0a\xff", 2));
    // The two posts are the first notice and the empty one; the PushMsg and the broken frame add
    // none, and the World buffer still holds its 2 lines.
    EXPECT_EQ(events.count(DataChange::ChatLineArrived), 2);
    EXPECT_EQ(store->getChatInfoBackup(ChatChannel::World).size(), 2u);
}

TEST_F(ChatTest, SendCarriesTheLine) {
    ChatInfo line = lineOf(ChatChannel::Private, 3);
    line.sendRoleId = 4;
    line.accepterId = 5;
    line.accepterName = "Diao Chan";
    ChatDataInteract::getInstance()->sendJoin();
    // The text, the receiver's name and the channel must all survive the copy into the message.
    // The join request was sent before it, so the line is the second captured message.
    ChatDataInteract::getInstance()->send(line);
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_EQ(net.sent[0].as<ChatMsg>().type(), ChatMsg::Join);
    const auto sent = net.sent[1].as<ChatMsg>();
    EXPECT_EQ(sent.type(), ChatMsg::PushMsg);
    ASSERT_EQ(sent.chatinfo_size(), 1);
    EXPECT_EQ(sent.chatinfo(0).chattype(), ChatMsg::Private);
    EXPECT_EQ(sent.chatinfo(0).acceptername(), "Diao Chan");
    EXPECT_EQ(sent.chatinfo(0).sendmsg(), "line 3");
}

} // namespace
