/*
 * Checks how Guild messages fill the guild store, which events they post and what requests look
 * like. A test builds a reply, delivers it through the captured network and compares the recorded
 * events in order before it queries the store. Some replies build on earlier ones, so their
 * sequence within a test matters. The lord's id, the singletons and the static window flag are
 * shared state that the fixture sets up and resets. The final test asks a sandbox world directly.
 */
#include <gtest/gtest.h>

#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "features/social/guild/GuildInteract.h"
#include "features/social/guild/GuildManager.h"
#include "support/NetCapture.h"
#include "support/SandboxPlayer.h"

namespace {

class GuildHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The id is set before any message arrives, since the store has to recognise the lord's
        // own member row and gifts.
        userInfo().id = kSelf;
        GuildInteract::getInstance();
    }
    void TearDown() override {
        GuildInteract::destroy();
        GuildManager::destroy();
        // This flag is static, and left on it would make later tests announce gifts they expect to
        // be silent.
        GuildInteract::guildWindowOpen = false;
        userInfo().id = -1;
    }
    static GuildMsg typed(GuildMsg::Type type) {
        GuildMsg msg;
        msg.set_type(type);
        return msg;
    }
    // Every member belongs to guild 5, the one the first test creates. The office is a raw number
    // cast to the wire enum, so callers must pass a value that enum has.
    static void addMember(GuildMsg& msg, int uid, int office, bool online, const char* name) {
        auto* m = msg.add_memberlistmsg();
        m->set_guilduid(5);
        m->set_memberuid(uid);
        m->set_memberlevel(20);
        m->set_office(static_cast<GuildMsg::GuildOfficeType>(office));
        m->set_state(online);
        m->set_membernickname(name);
    }
    // Subscribes to the whole enum range between the two named events, delivers the message and
    // returns what was posted, in order. Events outside that range are not seen, so an empty
    // result means none from this range.
    std::vector<DataChange> record(const GuildMsg& msg) {
        std::vector<DataChange> order;
        auto* bus = DataChangeNotification::getInstance();
        for (int id = static_cast<int>(DataChange::GuildApplied);
             id <= static_cast<int>(DataChange::GuildStaminaReceived); ++id) {
            const auto change = static_cast<DataChange>(id);
            bus->registe(change, this, [&order, change] { order.push_back(change); });
        }
        net.deliver(cscommon::MessageType::Guild, msg);
        // The handlers write into the local vector, so they are removed before it goes out of
        // scope.
        bus->unregiste(this);
        return order;
    }
    static constexpr int kSelf = 11;
    NetCapture net;
};

TEST_F(GuildHandlerTest, RepliesFillTheStoreAndPostInOrder) {
    auto* store = GuildManager::getInstance();
    GuildMsg created = typed(GuildMsg::CREATE_GUILD);
    auto* guild = created.add_guildlistmsg();
    guild->set_guilduid(5);
    guild->set_guildname("Peach Garden");
    guild->set_presidentname("Liu Bei");
    addMember(created, kSelf, 5, true, "Liu Bei");
    addMember(created, 12, 3, true, "Zhang Fei");
    // The order is part of the check: list and own guild information come first and the creation
    // event last.
    EXPECT_EQ(record(created), (std::vector{DataChange::GuildListReceived, DataChange::GuildListReceived,
                                            DataChange::GuildOwnInfoReceived, DataChange::GuildCreated}));
    // Office 5 on the wire becomes the president's grade in the store.
    EXPECT_EQ(store->getMemberInfoByUid(kSelf).office, cscommon::GuildGradePresident);
    EXPECT_EQ(store->getGuildInfoByuId(5).president, "Liu Bei");
    // The lord's guild is known from this one reply, without a separate request for it.
    EXPECT_EQ(store->getSelfGuildUid(), 5);

    struct Case {
        GuildMsg msg;
        DataChange event;
    };
    GuildMsg joined = typed(GuildMsg::NEW_MEMBER_APPLY);
    // Role 13 joins offline and with a low office, so that the later appointment and the sorting
    // both have a visible effect.
    addMember(joined, 13, 1, false, "Guan Yu");
    GuildMsg appointed = typed(GuildMsg::APPOINT_OFFICE);
    appointed.mutable_appointoffice()->set_appointroleid(13);
    appointed.mutable_appointoffice()->set_office(GuildMsg::VicePresident);
    GuildMsg dismissed = typed(GuildMsg::GETOUT_GUILD);
    dismissed.set_memberuid(12);
    GuildMsg applicants = typed(GuildMsg::APPLY_LIST_INFO);
    applicants.add_appointroleinfos()->set_roleid(40);
    applicants.add_appointroleinfos()->set_roleid(41);
    GuildMsg answered = typed(GuildMsg::APPLY_RESULT);
    answered.mutable_applyresult()->set_roleid(40);
    GuildMsg newApplicant = typed(GuildMsg::NEWUSER_APPLYGUILD);
    newApplicant.set_isnewuserapplyguild(true);
    // The sequence cannot be shuffled: role 13 has to join before being appointed, and applicant
    // 40 has to be listed before being answered. Each reply posts exactly one event.
    for (const Case& c :
         {Case{joined, DataChange::GuildMemberJoined}, Case{appointed, DataChange::GuildOfficeAppointed},
          Case{dismissed, DataChange::GuildMemberDismissed},
          Case{applicants, DataChange::GuildApplicationsReceived},
          Case{answered, DataChange::GuildApplicationAnswered},
          Case{newApplicant, DataChange::GuildNewApplicant}}) {
        EXPECT_EQ(record(c.msg), std::vector{c.event}) << c.msg.type();
    }
    const auto members = store->getAllMemberInfo_selfGuild();
    // Three members minus the dismissed role 12 leave the lord and role 13.
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members.at(1).uid, 13) << "the offline vice president after the online president";
    EXPECT_EQ(store->getNewMember().name, "Guan Yu");
    EXPECT_EQ(store->getDismissedUid(), 12);
    EXPECT_EQ(store->getAllInfo_applyGuildList().count(41), 1u);
    // Answering an application removes the applicant, while 41 is still waiting.
    EXPECT_EQ(store->getAllInfo_applyGuildList().count(40), 0u);
    EXPECT_TRUE(store->getIsNewMember_join());

    GuildMsg applied = typed(GuildMsg::USER_APPLYGUILD_LIST);
    // Guild 8 is listed twice and must be stored once. This reply changes the store without
    // posting a recorded event.
    applied.add_userapplylist()->set_guilduid(8);
    applied.add_userapplylist()->set_guilduid(8);
    EXPECT_TRUE(record(applied).empty());
    EXPECT_EQ(store->getGuildInfo_applyed(), std::vector{8});
}

TEST_F(GuildHandlerTest, SingleStaminaGiftsAreAnnouncedOnlyWithAGuildWindowOpen) {
    auto* store = GuildManager::getInstance();
    GuildMsg given = typed(GuildMsg::GIVE_MEMBER_TILI);
    auto* gift = given.add_tilidetailedinfo();
    gift->set_give_tili_roleid(kSelf);
    gift->set_harvest_tili_roleid(20);
    // With no window open the gift is still entered in the list of receivers, but the single
    // receiver stays at -1 and nothing is announced.
    EXPECT_TRUE(record(given).empty());
    EXPECT_EQ(store->getSendInfo_tiLi(), std::vector{20});
    EXPECT_EQ(store->getSendSingle(), -1);

    GuildInteract::guildWindowOpen = true;
    GuildMsg received = typed(GuildMsg::HARVEST_MEMBER_TILI);
    // Only the giver is filled in, which is enough for the store to name role 21 as the source.
    received.add_tilidetailedinfo()->set_give_tili_roleid(21);
    EXPECT_EQ(record(received), std::vector{DataChange::GuildStaminaReceived});
    EXPECT_EQ(store->getReciveSingle(), 21);
    // The window is still open here, so it is the missing entry that keeps this quiet.
    EXPECT_TRUE(record(typed(GuildMsg::HARVEST_MEMBER_TILI)).empty()) << "no entry, no announcement";

    GuildMsg counters = typed(GuildMsg::MEMBER_TILI_CFG_INFO);
    counters.add_tilitimeinfo()->set_roleid(20);
    EXPECT_TRUE(record(counters).empty()) << "a first counter is stored quietly";
    // The very same message announces itself the second time, because role 20 now has a stored
    // counter.
    EXPECT_EQ(record(counters), std::vector{DataChange::GuildStaminaCounters});
}

// Sends four requests and reads each back from the capture, where they lie in sending order.
TEST_F(GuildHandlerTest, RequestsCarryTypeAndFields) {
    auto* guild = GuildInteract::getInstance();
    guild->sendGetNewMember_join();
    guild->sendApplyGuild(102, kSelf, 18, "Liu Bei");
    guild->sendGetTiLi(kSelf, 30);
    guild->sendAppointMember(13, 4);
    ASSERT_EQ(net.sent.size(), 4u);
    EXPECT_EQ(net.sent[0].type, cscommon::MessageType::Guild);
    EXPECT_EQ(net.sent[0].as<GuildMsg>().type(), GuildMsg::NEWUSER_APPLYGUILD);
    const auto apply = net.sent[1].as<GuildMsg>();
    EXPECT_EQ(apply.apply_guild_uid(), 102);
    // The applicant's own data travels in an appointment entry, with level 18 next to the guild's
    // uid in the message itself.
    EXPECT_EQ(apply.appointroleinfos(0).level(), 18);
    const auto harvest = net.sent[2].as<GuildMsg>();
    EXPECT_EQ(harvest.type(), GuildMsg::HARVEST_MEMBER_TILI);
    // The first argument is the receiver and the second the giver; swapping them would claim
    // stamina in the wrong direction.
    EXPECT_EQ(harvest.tilidetailedinfo(0).give_tili_roleid(), 30);
    EXPECT_EQ(harvest.tilidetailedinfo(0).harvest_tili_roleid(), kSelf);
    // The plain number 4 is turned into the wire's vice president.
    EXPECT_EQ(net.sent[3].as<GuildMsg>().appointoffice().office(), GuildMsg::VicePresident);
}

// Uses a sandbox player who has created no guild, so the guilds in the list must already stand in
// the world. The first answer repeats the asked type and reports no new applicant.
TEST(GuildSandbox, NewPlayerHasNoApplicantsAndSeesStandingGuilds) {
    SandboxWorld world;
    ASSERT_TRUE(world.started);
    SandboxPlayer player(world, "zhoutai", "Zhou Tai");
    ASSERT_TRUE(player.ok);
    GuildMsg ask;
    ask.set_type(GuildMsg_Type_NEWUSER_APPLYGUILD);
    const auto first = player.ask(cscommon::MessageType::Guild, ask);
    EXPECT_EQ(first.type(), GuildMsg_Type_NEWUSER_APPLYGUILD);
    EXPECT_FALSE(first.isnewuserapplyguild());
    ask.set_type(GuildMsg_Type_ALL_GUILD_LIST_INFO);
    const auto list = player.ask(cscommon::MessageType::Guild, ask);
    // Fatal on purpose: the next line reads the first entry, which an empty list would not have.
    ASSERT_GT(list.guildlistmsg_size(), 0);
    EXPECT_LE(list.guildlistmsg(0).curmembernum(), list.guildlistmsg(0).maxmembernum());
}

} // namespace
