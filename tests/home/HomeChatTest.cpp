#include <gtest/gtest.h>

#include "battle/stats/PvpBattleStatistics.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/text/RichText.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextInput.h"
#include "features/home/UserWnd.h"
#include "features/social/chat/Chat.h"
#include "home/HomeFixture.h"
#include "support/NetCapture.h"
#include "support/SandboxPlayer.h"

namespace {

// The home chat panel: a line typed and sent here goes through a sandbox to a second player, and the
// line that player receives is drawn by the panel, in English and in Chinese alike.
class HomeChatTest : public HomeSceneTest {
protected:
    Chat* chat() const {
        auto* scene = eng::Director::get().getRunningScene();
        return scene ? dynamic_cast<Chat*>(scene->getChildByName("chat")) : nullptr;
    }
    eng::Node* node(const char* name) const { return chat()->findDescendant(name); }
    eng::Vec2 centreOf(const char* name) const {
        auto* n = node(name);
        const auto size = n->getContentSize();
        return n->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // The texts of every drawn line of a list, one string a line.
    std::vector<std::string> linesOf(const char* list) const {
        std::vector<std::string> lines;
        auto* view = dynamic_cast<eng::ListView*>(node(list));
        for (const auto& item : view->getItems()) {
            std::string line;
            for (const auto& child : item->getChildren()) {
                if (auto* text = dynamic_cast<eng::Text*>(child.get())) line += text->getString();
            }
            lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(HomeChatTest, LinesSentHereReachASecondPlayerAndAreDrawn) {
    SandboxWorld world;
    ASSERT_TRUE(world.started);
    SandboxPlayer me{world, "chatSender", "Xuande"};
    SandboxPlayer other{world, "chatHearer", "Mengde"};
    ASSERT_TRUE(me.ok && other.ok);
    userInfo().id = me.roleId;
    userInfo().name = "Xuande";
    ASSERT_NE(chat(), nullptr);
    ASSERT_TRUE(dismissAnnouncement());
    EXPECT_FALSE(chat()->isExpanded());

    // The bar opens the panel; a touch on the town folds it away again.
    runtime->tap(centreOf("Image_1"));
    runtime->step(2);
    ASSERT_TRUE(chat()->isExpanded());
    NetCapture net;
    for (const std::string said : {"Well met at the east gate!", "你好，主公！今晚出征。"}) {
        runtime->tap(centreOf("TextField_3"));
        runtime->type(said);
        runtime->step(20); // the input rises above the keyboard
        runtime->tap(centreOf("Button_2_2"));
        runtime->step(2);
    }
    ASSERT_EQ(net.sent.size(), 2u);
    for (const auto& frame : net.sent) {
        ASSERT_EQ(frame.type, cscommon::MessageType::Chat);
        me.client.sendFrame(cscommon::toInt(frame.type), frame.payload);
    }
    // The other player hears both lines, with the sender's name filled in by the server.
    for (const std::string said : {"Well met at the east gate!", "你好，主公！今晚出征。"}) {
        const auto heard = other.read<ChatMsg>(cscommon::toInt(cscommon::MessageType::Chat));
        ASSERT_EQ(heard.chatinfo_size(), 1);
        EXPECT_EQ(heard.chatinfo(0).sendmsg(), said);
        EXPECT_EQ(heard.chatinfo(0).sendrolename(), "Xuande");
        net.deliver(cscommon::MessageType::Chat, heard);
    }
    runtime->step(2);
    const auto world_lines = linesOf("ListView_4");
    ASSERT_EQ(world_lines.size(), 2u);
    EXPECT_NE(world_lines[0].find("Xuande:Well met at the east gate!"), std::string::npos);
    EXPECT_NE(world_lines[1].find("你好，主公！今晚出征。"), std::string::npos);
    EXPECT_TRUE(runtime->screenshot(gallery() + "/home.chat-open.png"));

    // An empty input sends nothing.
    runtime->tap(centreOf("Button_2_2"));
    runtime->step(2);
    EXPECT_EQ(net.sent.size(), 2u);

    // The frame's picture is a touch outside the panel: it folds away.
    auto* frame = eng::Director::get().getRunningScene()->getChildByName(UserWnd::kNodeName);
    runtime->tap(centreOfName(frame, "Button_5_tanChuKuang").value());
    runtime->step(2);
    EXPECT_FALSE(chat()->isExpanded());
    runtime->step(20);
    runtime->tap({20, 20}); // and the settings window it opened closes again
    runtime->step(20);
    auto* bar = dynamic_cast<eng::Text*>(node("Text_1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->getString().find("Xuande: 你好，主公！今晚出征。"), std::string::npos);
    EXPECT_TRUE(runtime->screenshot(gallery() + "/home.chat-bar.png"));
}

// A whisper names its target as the player typed him: the server finds him by that name, he alone hears
// it, and the sender's own copy is drawn on the Private page as "@target".
TEST_F(HomeChatTest, AWhisperTypedHereReachesTheNamedPlayerAlone) {
    SandboxWorld world;
    ASSERT_TRUE(world.started);
    SandboxPlayer me{world, "whisperer", "Xuande"};
    SandboxPlayer target{world, "whispered", "Mengde"};
    SandboxPlayer bystander{world, "bystander", "Zhongmou"};
    ASSERT_TRUE(me.ok && target.ok && bystander.ok);
    userInfo().id = me.roleId;
    userInfo().name = "Xuande";
    ASSERT_NE(chat(), nullptr);
    ASSERT_TRUE(dismissAnnouncement());
    runtime->tap(centreOf("Image_1"));
    runtime->step(2);
    runtime->tap(centreOf("Button_2_5"));
    runtime->step(2);
    NetCapture net;
    dynamic_cast<eng::TextField*>(node("TextField_2"))->setString("Mengde");
    dynamic_cast<eng::TextField*>(node("TextField_1"))->setString("Meet me at the ford.");
    runtime->tap(centreOf("Button_2_2"));
    runtime->step(2);
    ASSERT_EQ(net.sent.size(), 1u);
    me.client.sendFrame(cscommon::toInt(net.sent[0].type), net.sent[0].payload);

    const auto heard = target.read<ChatMsg>(cscommon::toInt(cscommon::MessageType::Chat));
    ASSERT_EQ(heard.chatinfo_size(), 1);
    EXPECT_EQ(heard.chatinfo(0).sendmsg(), "Meet me at the ford.");
    EXPECT_EQ(heard.chatinfo(0).accepterid(), target.roleId);
    EXPECT_FALSE(bystander.client.readType(cscommon::toInt(cscommon::MessageType::Chat), 300).has_value());
    net.deliver(cscommon::MessageType::Chat, me.read<ChatMsg>(cscommon::toInt(cscommon::MessageType::Chat)));
    runtime->step(2);
    const auto lines = linesOf("ListView_1");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("@Mengde:"), std::string::npos) << lines[0];
    EXPECT_TRUE(runtime->screenshot(gallery() + "/home.chat-whisper.png"));
}

// A qualifying line is addressed to the ranked room the battle runs in; the other public pages to nobody.
TEST_F(HomeChatTest, AQualifyingLineGoesToTheRoomOfTheBattle) {
    ASSERT_NE(chat(), nullptr);
    ASSERT_TRUE(dismissAnnouncement());
    PvpBattleStatistics::getInstance()->curRoomUid = 77;
    runtime->tap(centreOf("Image_1"));
    runtime->step(2);
    ASSERT_TRUE(chat()->isExpanded());
    NetCapture net;
    for (const ChatChannel page : {ChatChannel::Qualifying, ChatChannel::World}) {
        chat()->setChatType(page);
        dynamic_cast<eng::TextField*>(node("TextField_3"))->setString("Hold the pass!");
        runtime->tap(centreOf("Button_2_2"));
        runtime->step(2);
    }
    PvpBattleStatistics::getInstance()->curRoomUid = 0;
    ASSERT_EQ(net.sent.size(), 2u);
    const auto qualifying = net.sent[0].as<ChatMsg>();
    ASSERT_EQ(qualifying.chatinfo_size(), 1);
    EXPECT_EQ(qualifying.chatinfo(0).accepterid(), 77);
    EXPECT_EQ(net.sent[1].as<ChatMsg>().chatinfo(0).accepterid(), -1);
}

// The input area rises out of the way only of a keyboard that covers the screen, and comes back down when
// the field lets the keyboard go; on a desktop it stays where the player clicked.
TEST_F(HomeChatTest, InputRisesOnlyAboveAKeyboardThatCoversTheScreen) {
    struct Restore {
        ~Restore() { eng::TextInput::setKeyboardCoversScreen(false); }
    } restore;
    ASSERT_NE(chat(), nullptr);
    ASSERT_TRUE(dismissAnnouncement());
    runtime->tap(centreOf("Image_1"));
    runtime->step(2);
    ASSERT_TRUE(chat()->isExpanded());
    eng::Node* input = node("Image_2");
    auto* field = dynamic_cast<eng::TextField*>(node("TextField_3"));
    ASSERT_TRUE(input && field);
    const float rest = input->getPositionY();
    for (const bool covers : {false, true, false}) {
        SCOPED_TRACE(covers ? "phone keyboard" : "desktop keyboard");
        eng::TextInput::setKeyboardCoversScreen(covers);
        runtime->tap(centreOf("TextField_3"));
        runtime->step(20);
        ASSERT_TRUE(field->isAttached());
        if (covers)
            EXPECT_GT(input->getPositionY() - rest, 500); // clear of a keyboard of half the screen
        else
            EXPECT_FLOAT_EQ(input->getPositionY(), rest);
        field->detachWithIME();
        runtime->step(20);
        EXPECT_FLOAT_EQ(input->getPositionY(), rest);
    }
}

// A channel label is written right before what follows it: the separator is the label's own, so that each
// language's texts choose it.
TEST_F(HomeChatTest, ChannelLabelsBringTheirOwnSeparator) {
    struct Case {
        ChatChannel channel;
        const char* line;
    };
    for (const Case c : {Case{ChatChannel::World, "[World]\u00a0Zhang Fei:"},
                         Case{ChatChannel::Guild, "[Guild]\u00a0Zhang Fei:"},
                         Case{ChatChannel::System, "[News]\u00a0Zhang Fei:"}})
        EXPECT_EQ(Chat::getAimMsgByType(c.channel, "Zhang Fei:"), c.line);
}

// A notice in the chat is drawn as rich text: its colour markup colours its words and is not shown.
TEST_F(HomeChatTest, NoticesAreDrawnInTheirColoursBehindTheNewsLabel) {
    ASSERT_NE(chat(), nullptr);
    ASSERT_TRUE(dismissAnnouncement());
    NetCapture net;
    NoticeMsg notice;
    notice.add_noticeinfo()->set_sendmsg("<color '255,0,0'>Red news</color>");
    net.deliver(cscommon::MessageType::Notice, notice);
    runtime->tap(centreOf("Image_1"));
    runtime->step(2);
    auto* view = dynamic_cast<eng::ListView*>(node("ListView_4"));
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->getItems().empty());
    const eng::RichText* rich = nullptr;
    for (const auto& child : view->getItems().back()->getChildren()) {
        if (auto* r = dynamic_cast<const eng::RichText*>(child.get())) rich = r;
        if (auto* t = dynamic_cast<const eng::Text*>(child.get())) {
            EXPECT_EQ(t->getString().find("<color"), std::string::npos);
        }
    }
    ASSERT_NE(rich, nullptr);
    ASSERT_EQ(rich->getRuns().size(), 2u);
    EXPECT_EQ(rich->getRuns()[0].text, "[News]\u00a0");
    EXPECT_EQ(rich->getRuns()[1].text, "Red news");
    EXPECT_EQ(rich->getRuns()[1].color, (eng::Color3{255, 0, 0}));
    EXPECT_NE(rich->getRuns()[0].color, (eng::Color3{0, 0, 0})); // readable on the dark panel
    shot("chat-notice");
}

} // namespace
