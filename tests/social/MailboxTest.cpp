// The mailbox as the sandbox keeps it: the welcome mails, opening, taking goods once, deleting, the
// refusals of a mail that is gone, and a mail delivered to a player who is online.
#include <gtest/gtest.h>

#include <fstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/features/social/Mailbox.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;

// Walks mails through the sandbox's mailbox by Mail requests: listed, opened, emptied, deleted,
// refused once gone, and pushed when delivered. The fixture writes two welcome mails and a role
// with 500 copper, ask() sends one request and list() reads the box. Ids come from the box itself
// or from deliver(), so a test has to get one before it can name a mail. The copper and stamina in
// account show what a gift really paid.
class SandboxMail : public sandboxtest::SandboxSession {
protected:
    SandboxMail() : SandboxSession("kv-mail") {}
    void prepareAssets(const fs::path& assets) override {
        fs::create_directories(assets / "config/mail");
        std::ofstream(assets / "config/newRole.xml") << R"(<newRole level="1" copper="500"/>)";
        // The first mail's gifts pay 200 gameMoney, which takes copper from 500 to 700, and 6
        // tiLi, which goes to stamina. The second has no gift and shows that its neighbour's
        // deletion leaves it alone.
        std::ofstream(assets / "config/mail/welcomeMail.xml")
            << R"(<mails><mail title="Welcome" sendTime="Day 1" content="Hello: lord">)"
               R"(<gift goodsId="gameMoney" num="200"/><gift goodsId="tiLi" num="6"/></mail>)"
               R"(<mail title="Note" sendTime="Day 1" content="Plain"/></mails>)";
    }
    std::vector<sandboxtest::SentFrame> ask(MailMsg::Type type, int id = 0) {
        MailMsg msg;
        msg.set_type(type);
        msg.set_mailid(id);
        return call(MessageType::Mail, msg);
    }
    // Returns a value, so it can't use a fatal assertion; a wrong count is recorded as a failure,
    // and with no frame an empty message is returned.
    MailMsg list() {
        const auto frames = ofType(ask(MailMsg::REQUEST_LIST), MessageType::Mail);
        EXPECT_EQ(frames.size(), 1u);
        return frames.empty() ? MailMsg{} : frames[0].as<MailMsg>();
    }
};

TEST_F(SandboxMail, OpenTakeAndDeleteFollowTheMailThroughItsStates) {
    MailMsg box = list();
    ASSERT_EQ(box.mails_size(), 2);
    const int welcome = box.mails(0).mailid();
    EXPECT_EQ(box.mails(0).mailstate(), MailMsg::NEW_MAIL);
    EXPECT_EQ(box.mails(0).gift_size(), 2);

    auto opened = ofType(ask(MailMsg::REQUEST_OPEN, welcome), MessageType::Mail);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].as<MailMsg>().mails(0).mailstate(), MailMsg::OPENED_MAIL);
    EXPECT_EQ(opened[0].as<MailMsg>().mails(0).gift_size(), 2); // opening takes nothing

    const int stamina = account->role.stamina;
    const auto taken = ask(MailMsg::REQUEST_GAIN_GIFT, welcome);
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(taken.back().type, MessageType::Mail); // the role updates come first
    EXPECT_EQ(taken.back().as<MailMsg>().mails(0).gift_size(), 0);
    EXPECT_EQ(account->role.copper, 700);
    EXPECT_EQ(account->role.stamina, stamina + 6);

    // Taking twice pays nothing more and is refused in words.
    EXPECT_EQ(ofType(ask(MailMsg::REQUEST_GAIN_GIFT, welcome), MessageType::Error).size(), 1u);
    EXPECT_EQ(account->role.copper, 700);

    box = list();
    EXPECT_EQ(box.mails(0).mailstate(), MailMsg::GAIN_GIFT);
    const auto deleted = ofType(ask(MailMsg::REQUEST_DELECT, welcome), MessageType::Mail);
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted[0].as<MailMsg>().mailid(), welcome);
    box = list();
    ASSERT_EQ(box.mails_size(), 1);
    EXPECT_EQ(box.mails(0).title(), "Note");
}

TEST_F(SandboxMail, AMailThatIsGoneIsRefusedForEveryRequest) {
    const int welcome = list().mails(0).mailid();
    ask(MailMsg::REQUEST_DELECT, welcome);
    for (const auto type : {MailMsg::REQUEST_OPEN, MailMsg::REQUEST_GAIN_GIFT, MailMsg::REQUEST_DELECT}) {
        // Three kinds of missing mail: one deleted, one never filed and a negative id. Each of the
        // nine pairs must bring one error and no Mail frame.
        for (const int id : {welcome, 4242, -1}) {
            const auto frames = ask(type, id);
            EXPECT_EQ(ofType(frames, MessageType::Error).size(), 1u) << type << " " << id;
            EXPECT_TRUE(ofType(frames, MessageType::Mail).empty());
        }
    }
    // The mail was deleted with its gifts still inside, and neither that nor the later requests
    // paid any of the 200.
    EXPECT_EQ(account->role.copper, 500);
}

TEST_F(SandboxMail, ADeliveredMailIsPushedToAnOnlinePlayerAndKept) {
    // The push goes to a bound session, and this fixture binds none by itself, so the test does it
    // here and undoes it at the end.
    world->bind(account->id, session.get());
    const int id = sandbox::mail::deliver(*world, *account, sandbox::mail::Kind::Friend, "From Han", "A gift",
                                          {{"gameMoney", 50}});
    // No request was made, so the push is fetched with drain() rather than from a reply.
    const auto pushed = ofType(drain(), MessageType::Mail);
    ASSERT_EQ(pushed.size(), 1u);
    const MailMsg notice = pushed[0].as<MailMsg>();
    EXPECT_EQ(notice.type(), MailMsg::NOTICE_ADD);
    ASSERT_EQ(notice.mails_size(), 1);
    EXPECT_EQ(notice.mails(0).mailid(), id);
    EXPECT_EQ(notice.mails(0).type(), MailMsg::MAIL_FRIEND);
    // The welcome mails were filed first, so the new one comes after them with an id of its own.
    const MailMsg box = list();
    ASSERT_EQ(box.mails_size(), 3);
    EXPECT_EQ(box.mails(2).mailid(), id);
    EXPECT_NE(box.mails(0).mailid(), id);
    world->unbind(session.get());
}

} // namespace
