// The guild dungeon as the sandbox keeps it: the guild's shared blood, the opening hours, the ranking, the
// lords who fight beside a player, and the spoils when the main boss falls.
#include <gtest/gtest.h>

#include <ctime>
#include <fmt/format.h>
#include <fstream>

#include "cscommon/proto/CSMessage.pb.h"
#include "sandbox/Lords.h"
#include "sandbox/features/social/Mailbox.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;

// Plays the guild dungeon against the sandbox and checks what the guild's members share: blood,
// damage list, opening hours and spoils. todayAt() puts a local hour on the machine's current
// date, and the fixture's clock, set from it, decides whether the dungeon is open and which day's
// blood counts. SetUp() seats the player in the guild of the one lord in lords.xml, so both strike
// the same boss. A blow names no grade, so GUILD_TRANCRIPT_BEGIN has to come first and settle
// which fight it belongs to.
std::int64_t todayAt(int hour, int minute) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    return static_cast<std::int64_t>(std::mktime(&local));
}

class GuildDungeonSandbox : public sandboxtest::SandboxSession {
protected:
    GuildDungeonSandbox() : SandboxSession("kv-dungeon") {}
    void prepareAssets(const fs::path& assets) override {
        // An ofstream makes no folders and fails without a word, so these have to exist before the
        // files are written.
        fs::create_directories(assets / "config/mail");
        fs::create_directories(assets / "config/guild");
        fs::create_directories(assets / "config/chapter");
        std::ofstream(assets / "config/newRole.xml") << R"(<newRole level="12" copper="20000"/>)";
        // No welcome mails, so the spoils are the one mail in the box when the main boss falls.
        std::ofstream(assets / "config/mail/welcomeMail.xml") << R"(<mails/>)";
        std::ofstream(assets / "config/guild/GuildCfgInfo.xml")
            << R"(<guildCfg><GuildTransiptOpenTime hour="19" min="0"/>)"
               R"(<GuildTransiptCloseTime hour="21" min="30"/></guildCfg>)";
        // File m gives its boss 400 * m blood; grade 10 reads the first, hence the 400 in the
        // tests. isKey marks the main boss: the guard falls without any notice, while the boss's
        // fall brings GUILD_MIANBOSS_DIE.
        for (int m = 1; m <= 5; ++m)
            std::ofstream(assets / fmt::format("config/chapter/c300m{}.xml", m)) << fmt::format(
                R"(<tollgate><scenes><scene sequence="1"><enemys>)"
                R"(<enemy sequence="1" id="boss" lv="1" isKey="true" blood="{}" atn="5" apn="6"/>)"
                R"(<enemy sequence="2" id="guard" lv="1" blood="100"/>)"
                R"(</enemys></scene></scenes></tollgate>)",
                400 * m);
        std::ofstream(assets / "config/lords.xml")
            << R"(<lords>)"
               R"(<lord key="lead" name="Lead Lord" sex="0" level="18" vip="0" head="tx_a.png" acceptsFriends="1")"
               R"( sendsStamina="0" sendsMail="0" answersDuel="0" guild="Old Oath" office="leader" arenaScore="1"/>)"
               R"(</lords>)";
    }
    void prepareWorld(sandbox::World& w) override {
        sandbox::lords::populate(w);
        w.setClock([this] { return clock; });
    }
    void SetUp() override {
        SandboxSession::SetUp();
        world->bind(account->id, session.get());
        call(MessageType::Guild, msg(GuildMsg::ALL_GUILD_LIST_INFO)); // the lords take their guilds
        lead = sandbox::lords::all(*world).front()->id;
        // The guild goes by its leader's id, so the player joins by taking lead as his guild uid.
        // That has to wait for the list request above, which gives the lord his guild.
        account->setInt("guild", "uid", lead);
        account->setInt("guild", "office", 1);
    }
    void TearDown() override {
        world->unbind(session.get());
        SandboxSession::TearDown();
    }
    static GuildMsg msg(GuildMsg::Type type, int grade = 0) {
        GuildMsg m;
        m.set_type(type);
        m.set_trancriptlevel(grade);
        return m;
    }
    // Keeps the Guild frames alone, so a refusal gives an empty vector; tests that want the words
    // of a refusal use call() itself.
    std::vector<GuildMsg> guild(const GuildMsg& m) {
        std::vector<GuildMsg> out;
        for (const auto& frame : ofType(call(MessageType::Guild, m), MessageType::Guild))
            out.push_back(frame.as<GuildMsg>());
        return out;
    }
    std::vector<sandboxtest::SentFrame> blow(int sequence, int damage) {
        GuildMsg m = msg(GuildMsg::HERO_HART_INFO);
        auto* hit = m.add_booshartinfo();
        hit->set_sequence(sequence);
        hit->set_hartval(damage);
        return call(MessageType::Guild, m);
    }
    // -1 means that no such boss was listed, which keeps it apart from 0, a boss that has fallen.
    static int bloodOf(const GuildMsg& data, int grade, int sequence) {
        for (const auto& boss : data.tranciptbossinfo())
            if (boss.maplevel() == grade && boss.sequence() == sequence) return boss.curblood();
        return -1;
    }
    std::int64_t clock = todayAt(20, 0);
    int lead = 0;
};

TEST_F(GuildDungeonSandbox, BlowsLowerTheGuildsBloodAndLordsStrikeBesideThePlayer) {
    const auto entered = guild(msg(GuildMsg::JOIN_GUILD_TRANCRIPT));
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(bloodOf(entered[0], 10, 1), 400);
    EXPECT_EQ(entered[0].roletran_cfginfo_size(), 5);
    ASSERT_EQ(guild(msg(GuildMsg::GUILD_TRANCRIPT_BEGIN, 10)).front().type(),
              GuildMsg::GUILD_TRANCRIPT_BEGIN);

    EXPECT_TRUE(ofType(blow(1, 30), MessageType::Guild).empty()) << "the striker's own blow is not echoed";
    EXPECT_TRUE(ofType(blow(2, 500), MessageType::Guild).empty());
    // Every third blow a lord of the guild strikes the main boss too, which the player hears of.
    const auto third = ofType(blow(1, 20), MessageType::Guild);
    // The count runs over both enemies: 30 on the boss, 500 on the guard, then 20 on the boss
    // makes three. The lord adds 3 of his own, which leaves 400 - 30 - 20 - 3 = 347.
    ASSERT_EQ(third.size(), 1u);
    const GuildMsg lordBlow = third[0].as<GuildMsg>();
    EXPECT_EQ(lordBlow.type(), GuildMsg::BOSS_INFO_CHANGED);
    ASSERT_EQ(lordBlow.booshartinfo_size(), 1);
    EXPECT_EQ(lordBlow.booshartinfo(0).ationroleid(), lead);
    EXPECT_EQ(lordBlow.booshartinfo(0).headicon(), "tx_a.png");
    EXPECT_EQ(lordBlow.tranciptbossinfo(0).curblood(), 400 - 30 - 20 - 3);

    const auto ended = guild(msg(GuildMsg::GUILD_TRANCRIPT_END));
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(bloodOf(ended[0], 10, 2), 0) << "a blow never takes more than the blood left";
    ASSERT_EQ(ended[0].memberhartlist_size(), 2);
    EXPECT_EQ(ended[0].memberhartlist(0).ationroleid(), account->id);
    // 30 + 100 + 20: the blow of 500 counts for the 100 blood the guard had. The lord's 3 put him
    // second.
    EXPECT_EQ(ended[0].memberhartlist(0).ationvals(), 150);
    EXPECT_EQ(ended[0].roletran_cfginfo(0).rolecurranking(), 1);

    // The blood is the guild's: it is as low when the player comes back, and a new day fills it again.
    EXPECT_EQ(bloodOf(guild(msg(GuildMsg::JOIN_GUILD_TRANCRIPT)).front(), 10, 1), 347);
    // The same hour on the next day, so the dungeon is open again and just the date differs.
    clock += 24 * 60 * 60;
    EXPECT_EQ(bloodOf(guild(msg(GuildMsg::JOIN_GUILD_TRANCRIPT)).front(), 10, 1), 400);
    EXPECT_EQ(guild(msg(GuildMsg::MEMBER_HART_LIST, 10)).front().memberhartlist_size(), 0);
}

TEST_F(GuildDungeonSandbox, ChallengesAreRefusedInWordsOutsideHoursGuildsAndGrades) {
    struct Case {
        int hour, minute, grade;
        const char* says;
    };
    // Each case breaks one rule. 21:30 shows that the closing minute is already shut, and 18:59 is
    // the last minute before opening; 20:00 is within hours, so grade 60 is refused for itself.
    for (const Case c : {Case{12, 0, 10, "closed"}, Case{21, 30, 10, "closed"},
                         Case{20, 0, 60, "no such grade"}, Case{18, 59, 10, "19:00 to 21:30"}}) {
        clock = todayAt(c.hour, c.minute);
        const auto frames = call(MessageType::Guild, msg(GuildMsg::GUILD_TRANCRIPT_BEGIN, c.grade));
        ASSERT_EQ(frames.size(), 1u);
        ASSERT_EQ(frames[0].type, MessageType::Error) << c.hour << ":" << c.minute;
        EXPECT_NE(frames[0].as<ErrorMsg>().msg().find(c.says), std::string::npos)
            << frames[0].as<ErrorMsg>().msg();
    }
    // A blow after closing ends the fight.
    clock = todayAt(21, 0);
    guild(msg(GuildMsg::GUILD_TRANCRIPT_BEGIN, 10));
    clock = todayAt(21, 31);
    const auto over = ofType(blow(1, 10), MessageType::Guild);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].as<GuildMsg>().type(), GuildMsg::TRANCRIPT_OVER);

    account->setInt("guild", "uid", -1);
    // Back within hours, so that having no guild, uid -1, is the sole ground for the refusal.
    clock = todayAt(20, 0);
    const auto frames = call(MessageType::Guild, msg(GuildMsg::JOIN_GUILD_TRANCRIPT));
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].as<ErrorMsg>().msg(), "You belong to no guild.");
}

TEST_F(GuildDungeonSandbox, TheMainBossFallingPaysByMailAndBarsTheGrade) {
    guild(msg(GuildMsg::GUILD_TRANCRIPT_BEGIN, 10));
    // This is the first blow of the fight, so no lord has struck yet and the list holds the player
    // alone, with 400 and not the 1000 he dealt.
    const auto fell = ofType(blow(1, 1000), MessageType::Guild);
    ASSERT_EQ(fell.size(), 1u);
    const GuildMsg died = fell[0].as<GuildMsg>();
    EXPECT_EQ(died.type(), GuildMsg::GUILD_MIANBOSS_DIE);
    EXPECT_EQ(bloodOf(died, 10, 1), 0);
    ASSERT_EQ(died.memberhartlist_size(), 1);
    EXPECT_EQ(died.memberhartlist(0).ationvals(), 400);
    const auto mails = sandbox::mail::mailsOf(*account, *world);
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].title, "Guild dungeon spoils");
    ASSERT_EQ(mails[0].gifts.size(), 2u);
    EXPECT_EQ(mails[0].gifts[0].goodsId, "gameMoney");
    EXPECT_EQ(mails[0].gifts[0].num, 3000);
    // Clears the frames still waiting, since the last request is checked for a single frame.
    drain();
    guild(msg(GuildMsg::GUILD_TRANCRIPT_END));
    const auto again = call(MessageType::Guild, msg(GuildMsg::GUILD_TRANCRIPT_BEGIN, 10));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again[0].as<ErrorMsg>().msg().find("has fallen today"), std::string::npos);
}

} // namespace
