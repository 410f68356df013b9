/*
 * Starts a sandbox world, connects players to it and checks what the server sends back: who hears
 * a chat line, and what a new player's first task, sign-in and mail requests return. Each test has
 * its own world, which must have started before players are made, and the players must be ok
 * before they send.
 */
#include <gtest/gtest.h>

#include "support/SandboxPlayer.h"

namespace {

TEST(SandboxFeatures, ChatLinesReachEveryoneMeantForThem) {
    SandboxWorld world;
    ASSERT_TRUE(world.started);
    SandboxPlayer cao(world, "caocao", "Cao Cao");
    SandboxPlayer liu(world, "liubei", "Liu Bei");
    SandboxPlayer sun(world, "sunquan", "Sun Quan");
    ASSERT_TRUE(cao.ok && liu.ok && sun.ok);

    ChatMsg line;
    line.set_type(ChatMsg_Type_PushMsg);
    auto* info = line.add_chatinfo();
    info->set_chattype(ChatMsg_ChatType_World);
    info->set_sendmsg("天下大势, 分久必合");
    cao.client.send(35, line);
    // The sender hears its own line as well. Reading it here clears it from all three clients, so
    // that the next chat read meets the private line.
    for (SandboxPlayer* player : {&cao, &liu, &sun}) {
        const auto heard = player->read<ChatMsg>(35);
        ASSERT_EQ(heard.chatinfo_size(), 1);
        EXPECT_EQ(heard.type(), ChatMsg_Type_Notice);
        // The request never set a sender name; the server fills it in.
        EXPECT_EQ(heard.chatinfo(0).sendrolename(), "Cao Cao");
        EXPECT_EQ(heard.chatinfo(0).sendmsg(), "天下大势, 分久必合");
    }

    // A private line reaches its accepter and its sender only.
    info->set_chattype(ChatMsg_ChatType_Private);
    info->set_accepterid(liu.roleId);
    info->set_sendmsg("Meet me at the peach garden");
    sun.client.send(35, line);
    EXPECT_EQ(liu.read<ChatMsg>(35).chatinfo(0).acceptername(), "Liu Bei");
    EXPECT_EQ(sun.read<ChatMsg>(35).chatinfo(0).sendmsg(), "Meet me at the peach garden");
    // Checked last: once the accepter and the sender have their copies the line has been handed
    // out, so an empty result means this player was left out.
    EXPECT_FALSE(cao.client.readType(35, 200).has_value());

    // A private line to nobody online is refused with a reason.
    info->set_accepterid(987654);
    sun.client.send(35, line);
    // The refusal comes back as an ErrorMsg, not as a chat message.
    EXPECT_FALSE(sun.read<ErrorMsg>(19).msg().empty());
}

TEST(SandboxFeatures, FirstRequestsOfTasksSignInAndMailAreAnswered) {
    SandboxWorld world;
    ASSERT_TRUE(world.started);
    SandboxPlayer player(world, "zhaoyun", "Zhao Yun");
    ASSERT_TRUE(player.ok);

    TaskMsg tasks;
    tasks.set_type(TaskMsg_Type_INFO);
    const auto list = player.ask(cscommon::MessageType::Task, tasks);
    // Must stop the test on an empty list, because the checks below read entry 0.
    ASSERT_GT(list.taskinfo_size(), 0);
    EXPECT_EQ(list.taskinfo(0).tasktype(), TaskMsg_TASKTYPE_EVERY_DAY);
    EXPECT_GT(list.taskinfo(0).gift_size(), 0);
    EXPECT_FALSE(list.taskinfo(0).title().empty());

    SignMsg sign;
    sign.set_type(SignMsg_Type_GET_SIGN_INFO);
    const auto calendar = player.ask(cscommon::MessageType::Sign, sign);
    int novice = 0, monthly = 0;
    for (const auto& day : calendar.signinfo()) {
        (day.signtype() == SignMsg_SIGN_TYPE_DAY7 ? novice : monthly)++;
        EXPECT_EQ(day.reward_size(), 1);
    }
    EXPECT_EQ(novice, 7);
    // The shortest month has 28 days, so this bound holds whenever the test runs.
    EXPECT_GE(monthly, 28);

    MailMsg mail;
    mail.set_type(MailMsg_Type_REQUEST_LIST);
    const auto mails = player.ask(cscommon::MessageType::Mail, mail);
    ASSERT_GT(mails.mails_size(), 0);
    EXPECT_EQ(mails.mails(0).mailstate(), MailMsg_State_NEW_MAIL);
    EXPECT_FALSE(mails.mails(0).content().empty());
}

} // namespace
