// Friends and guilds as the sandbox keeps them, with a few lords of its own: who befriends at once and
// writes, what a request leaves with another player, and what a guild's offices may do.
#include <gtest/gtest.h>

#include <fstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Lords.h"
#include "sandbox/features/social/Mailbox.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;

// The three lords differ in just the points the tests turn on: Warm accepts friends and sends
// mail, Cold does neither, and Free accepts friends but has an empty guild name, so he can still
// be drawn into a new guild.
class SocialSandbox : public sandboxtest::SandboxSession {
protected:
    SocialSandbox() : SandboxSession("kv-social") {}
    void prepareAssets(const fs::path& assets) override {
        // An ofstream does not create missing folders, and a failed open would go unnoticed here,
        // so the deepest folder is made first; that makes config as well.
        fs::create_directories(assets / "config/mail");
        std::ofstream(assets / "config/newRole.xml") << R"(<newRole level="12" copper="20000"/>)";
        // No welcome mails, so the tests can expect exactly one mail in a box after one friend
        // request.
        std::ofstream(assets / "config/mail/welcomeMail.xml") << R"(<mails/>)";
        // The adjacent raw strings join into one document. The space that begins each continuation
        // keeps two attributes apart, so it must stay.
        std::ofstream(assets / "config/lords.xml")
            << R"(<lords>)"
               R"(<lord key="warm" name="Warm Lord" sex="0" level="18" vip="0" head="tx_a.png" acceptsFriends="1")"
               R"( sendsStamina="1" sendsMail="1" answersDuel="1" guild="Old Oath" office="leader" arenaScore="1"/>)"
               R"(<lord key="cold" name="Cold Lord" sex="0" level="15" vip="0" head="tx_b.png" acceptsFriends="0")"
               R"( sendsStamina="0" sendsMail="0" answersDuel="0" guild="Old Oath" office="member" arenaScore="1"/>)"
               R"(<lord key="free" name="Free Lord" sex="1" level="9" vip="0" head="tx_c.png" acceptsFriends="1")"
               R"( sendsStamina="1" sendsMail="0" answersDuel="0" guild="" office="" arenaScore="1"/>)"
               R"(</lords>)";
    }
    void prepareWorld(sandbox::World& w) override { sandbox::lords::populate(w); }
    // Looks a lord up by the name shown to players, not by his key. An unknown name gives 0, which
    // callers pass on unchecked, so a name changed in the XML must be changed in the tests too.
    int lordId(const char* name) {
        for (const sandbox::Account* lord : sandbox::lords::all(*world))
            if (lord->role.name == name) return lord->id;
        return 0;
    }
    // Returns every frame the call produced, whatever its type; callers narrow them with ofType to
    // tell an answer from an error.
    std::vector<sandboxtest::SentFrame> friendAsk(FriendMsg::Type type, int id) {
        FriendMsg msg;
        msg.set_type(type);
        msg.set_friendid(id);
        return call(MessageType::Friend, msg);
    }
    std::vector<sandboxtest::SentFrame> guild(GuildMsg msg) { return call(MessageType::Guild, msg); }
    static GuildMsg guildMsg(GuildMsg::Type type) {
        GuildMsg msg;
        msg.set_type(type);
        return msg;
    }
};

TEST_F(SocialSandbox, AWarmLordBefriendsAtOnceAndWritesWithStaminaAColdOneWaits) {
    // The world gets a raw session pointer here, and the unbind at the end of the test takes it
    // back.
    world->bind(account->id, session.get());
    const auto frames = ofType(friendAsk(FriendMsg::add, lordId("Warm Lord")), MessageType::Friend);
    ASSERT_GE(frames.size(), 2u);
    // The state is "already" in the first answer, with no agree sent: his acceptance is part of
    // the same call.
    EXPECT_EQ(frames[0].as<FriendMsg>().flist(0).ftype(), FriendMsg::already);
    EXPECT_EQ(frames[1].as<FriendMsg>().type(), FriendMsg::list);
    const auto mails = sandbox::mail::mailsOf(*account, *world);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].kind, sandbox::mail::Kind::Friend);
    ASSERT_EQ(mails[0].gifts.size(), 1u);
    EXPECT_EQ(mails[0].gifts[0].goodsId, "tiLi");
    drain();

    // The cold lord only finds a request, and a mail about it, in his own box.
    const int cold = lordId("Cold Lord");
    friendAsk(FriendMsg::add, cold);
    sandbox::Account* lord = world->accounts().findById(cold);
    // Requests are kept as text, and a single id stands there without any separator, so it can be
    // compared with the plain number.
    EXPECT_EQ(lord->getText("friend", "requests"), std::to_string(account->id));
    EXPECT_EQ(sandbox::mail::mailsOf(*lord, *world).size(), 1u);
    EXPECT_EQ(lord->getText("friend", "list"), "");
    world->unbind(session.get());
}

TEST_F(SocialSandbox, RequestsAndDeletionsKeepBothSidesInStepAndStrangersAreRefused) {
    const int cold = lordId("Cold Lord");
    sandbox::Account* lord = world->accounts().findById(cold);
    // Requests are planted on both sides by hand, as if each had asked the other, so agree can be
    // tested without an add before it.
    lord->setText("friend", "requests", std::to_string(account->id));
    account->setText("friend", "requests", std::to_string(cold));
    // Answering a request that is not waiting, deleting a stranger and asking nobody are refused.
    EXPECT_EQ(ofType(friendAsk(FriendMsg::agree, 4242), MessageType::Error).size(), 1u);
    // The cold lord is in the requests but not yet in the friend list, so for a deletion he still
    // counts as a stranger.
    EXPECT_EQ(ofType(friendAsk(FriendMsg::delect, cold), MessageType::Error).size(), 1u);
    EXPECT_EQ(ofType(friendAsk(FriendMsg::add, 4242), MessageType::Error).size(), 1u);
    EXPECT_EQ(ofType(friendAsk(FriendMsg::add, account->id), MessageType::Error).size(), 1u);

    const auto agreed = ofType(friendAsk(FriendMsg::agree, cold), MessageType::Friend);
    ASSERT_EQ(agreed.size(), 2u);
    EXPECT_EQ(agreed[1].as<FriendMsg>().flist(0).friendid(), cold);
    EXPECT_EQ(lord->getText("friend", "list"), std::to_string(account->id));
    // One deletion from this side must clear both lists, just as one agreement filled them.
    friendAsk(FriendMsg::delect, cold);
    EXPECT_EQ(lord->getText("friend", "list"), "");
    EXPECT_EQ(account->getText("friend", "list"), "");
}

TEST_F(SocialSandbox, FoundingAGuildDrawsTheFreeLordsAndOnlyOfficersManage) {
    // Too poor first: nothing is founded and nothing is spent.
    account->role.copper = 9999;
    GuildMsg create = guildMsg(GuildMsg::CREATE_GUILD);
    // The pointer leads into the message itself, so each set_guildname changes the next attempt.
    // Frames already sent are unaffected, because guild() takes its message by value.
    auto* info = create.add_guildlistmsg();
    info->set_guildname("Old Oath");
    EXPECT_EQ(ofType(guild(create), MessageType::Error).size(), 1u); // the lords' guild's name
    info->set_guildname("New Hall");
    EXPECT_EQ(ofType(guild(create), MessageType::Error).size(), 1u);
    // The default of -1 is read when no guild is stored, so it means "in no guild" here.
    EXPECT_EQ(account->getInt("guild", "uid", -1), -1);
    account->role.copper = 20000;
    ASSERT_EQ(ofType(guild(create), MessageType::Guild).size(), 2u);
    // Founding costs 10000: 20000 leaves 10000, while 9999 above was one short.
    EXPECT_EQ(account->role.copper, 10000);
    EXPECT_EQ(account->getInt("guild", "office"), 5);

    const auto list = ofType(guild(guildMsg(GuildMsg::APPLY_LIST_INFO)), MessageType::Guild);
    ASSERT_EQ(list.size(), 1u);
    const GuildMsg applications = list[0].as<GuildMsg>();
    // Only the free lord applies; the other two already belong to Old Oath.
    ASSERT_EQ(applications.appointroleinfos_size(), 1);
    const int free = lordId("Free Lord");
    EXPECT_EQ(applications.appointroleinfos(0).roleid(), free);

    GuildMsg answer = guildMsg(GuildMsg::APPLY_RESULT);
    answer.mutable_applyresult()->set_roleid(free);
    answer.mutable_applyresult()->set_result(true);
    const auto answered = guild(answer);
    // The guild's uid is the id of the account that founded it.
    EXPECT_EQ(world->accounts().findById(free)->getInt("guild", "uid"), account->id);
    // The giving lord leaves a gift for his new president at once.
    bool gift = false;
    // The gift notice may stand anywhere among the frames of the answer, so all of them are
    // searched.
    for (const auto& f : ofType(answered, MessageType::Guild))
        gift = gift || f.as<GuildMsg>().type() == GuildMsg::HARVEST_MEMBER_TILI;
    EXPECT_TRUE(gift);
    GuildMsg take = guildMsg(GuildMsg::HARVEST_MEMBER_TILI);
    // The id names the giver, not the receiver. The same message is sent twice: the first adds 5
    // stamina, the second finds nothing left to take.
    take.add_tilidetailedinfo()->set_give_tili_roleid(free);
    const int stamina = account->role.stamina;
    guild(take);
    EXPECT_EQ(account->role.stamina, stamina + 5);
    EXPECT_EQ(ofType(guild(take), MessageType::Error).size(), 1u); // once

    // A president may not give an office he does not have to a member of another guild.
    GuildMsg appoint = guildMsg(GuildMsg::APPOINT_OFFICE);
    appoint.mutable_appointoffice()->set_appointroleid(lordId("Cold Lord"));
    appoint.mutable_appointoffice()->set_office(GuildMsg::Elders);
    EXPECT_EQ(ofType(guild(appoint), MessageType::Error).size(), 1u);
    // Only the target changes; the office is still Elders, which is stored as 3, below the
    // founder's 5.
    appoint.mutable_appointoffice()->set_appointroleid(free);
    guild(appoint);
    EXPECT_EQ(world->accounts().findById(free)->getInt("guild", "office"), 3);
    // With a fellow still in the guild, the president cannot walk out.
    EXPECT_EQ(ofType(guild(guildMsg(GuildMsg::EXIT_GUILD)), MessageType::Error).size(), 1u);
    GuildMsg dismiss = guildMsg(GuildMsg::GETOUT_GUILD);
    dismiss.set_memberuid(free);
    guild(dismiss);
    // Dismissal puts the uid back to -1, the value that stands for no guild.
    EXPECT_EQ(world->accounts().findById(free)->getInt("guild", "uid"), -1);
}

} // namespace
