// Chat lines as the sandbox carries them: who hears a world, private or guild line.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "cscommon/proto/CSMessage.pb.h"
#include "support/SandboxSession.h"

namespace {

namespace fs = std::filesystem;
using cscommon::MessageType;

// The tester (Xuande), Mengde in his guild and Zhongmou in none, all three online.
class ChatSandbox : public sandboxtest::SandboxSession {
protected:
    ChatSandbox() : SandboxSession("kv-chat") {}
    void prepareAssets(const fs::path& assets) override {
        std::ofstream(assets / "config/newRole.xml") << R"(<newRole level="10"/>)";
    }
    void SetUp() override {
        SandboxSession::SetUp();
        if (HasFatalFailure()) return;
        account->role.name = "Xuande";
        world->bind(account->id, session.get());
        addPlayer("mengde", "Mengde");
        addPlayer("zhongmou", "Zhongmou");
        for (sandbox::Account* member : {account, players[0].account})
            member->setInt("guild", "uid", 7);
    }
    std::vector<sandboxtest::SentFrame> say(ChatMsg::ChatType channel, const std::string& to = {}) {
        ChatMsg msg;
        msg.set_type(ChatMsg::PushMsg);
        auto* line = msg.add_chatinfo();
        line->set_chattype(channel);
        line->set_sendroleid(account->id);
        line->set_sendmsg("Hold the ford.");
        line->set_accepterid(-1); // as the chat window sends every line
        line->set_acceptername(to);
        return call(MessageType::Chat, msg);
    }
    static std::vector<ChatMsg> linesIn(const std::vector<sandboxtest::SentFrame>& frames) {
        std::vector<ChatMsg> lines;
        for (const auto& frame : ofType(frames, MessageType::Chat))
            lines.push_back(frame.as<ChatMsg>());
        return lines;
    }
    // The lines another player heard since the last look.
    std::vector<ChatMsg> heardBy(int player) {
        return linesIn(as(player, [this] { return drain(); }));
    }
};

// Who hears each line: a world line everyone, a private one (named, as the window names it) its two ends,
// a guild line the guild's members.
TEST_F(ChatSandbox, EachChannelReachesItsOwnHearers) {
    struct Case {
        ChatMsg::ChatType channel;
        const char* to;
        std::vector<int> hearing, deaf; // -1 the tester, 0 Mengde, 1 Zhongmou
    };
    for (const Case& c :
         {Case{ChatMsg::World, "", {-1, 0, 1}, {}}, Case{ChatMsg::Private, "Mengde", {-1, 0}, {1}},
          Case{ChatMsg::Guild, "", {-1, 0}, {1}}}) {
        const auto own = say(c.channel, c.to);
        EXPECT_TRUE(ofType(own, MessageType::Error).empty()) << c.channel;
        for (int player : c.hearing) {
            const auto heard = player < 0 ? linesIn(own) : heardBy(player);
            ASSERT_EQ(heard.size(), 1u) << c.channel << " " << player;
            EXPECT_EQ(heard[0].type(), ChatMsg::Notice);
            const auto& line = heard[0].chatinfo(0);
            EXPECT_EQ(line.chattype(), c.channel);
            EXPECT_EQ(line.sendrolename(), "Xuande");
            EXPECT_EQ(line.sendmsg(), "Hold the ford.");
            if (c.channel == ChatMsg::Private) {
                EXPECT_EQ(line.acceptername(), "Mengde");
                EXPECT_EQ(line.accepterid(), players[0].account->id);
            }
        }
        for (int player : c.deaf)
            EXPECT_TRUE(heardBy(player).empty()) << c.channel << " " << player;
    }
}

// A whisper to nobody online, to oneself, or a guild line from a lord without a guild is refused in words.
TEST_F(ChatSandbox, LinesWithNobodyToHearThemAreRefused) {
    EXPECT_EQ(ofType(say(ChatMsg::Private, "Benchu"), MessageType::Error).size(), 1u);
    EXPECT_EQ(ofType(say(ChatMsg::Private, "Xuande"), MessageType::Error).size(), 1u);
    EXPECT_EQ(ofType(say(ChatMsg::Private, ""), MessageType::Error).size(), 1u);
    account->setInt("guild", "uid", -1);
    const auto refused = ofType(say(ChatMsg::Guild), MessageType::Error);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].as<ErrorMsg>().type(), ErrorMsg::conditionErr);
    EXPECT_NE(refused[0].as<ErrorMsg>().msg(), "error");
    EXPECT_TRUE(heardBy(0).empty());
    EXPECT_TRUE(heardBy(1).empty());
}

} // namespace
