/*
 * Plays through the head picture window on a running home scene: a test sets the user's head icon,
 * opens the window by tapping the frame, steps the runtime so the change takes effect, then
 * compares the window's state with the captured messages. The icon and the picture list have to be
 * in place before the window opens, because the window's starting selection is the icon's index in
 * that list. The HeaderImgMgr singleton is shared state, and so the fixture destroys it after each
 * test. The last test needs no scene and works on the written XML list in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tinyxml2.h>
#include <unistd.h>

#include "core/MyUserDefault.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/ListView.h"
#include "features/home/HeaderImgMgr.h"
#include "features/home/HeaderSelectWnd.h"
#include "features/home/UserWnd.h"
#include "home/HomeFixture.h"
#include "support/NetCapture.h"

namespace {

// The head picture window over the home scene: the list, the choice sent to the server, the switches.
class HeaderSelectTest : public HomeSceneTest {
protected:
    // A fatal failure here makes gtest skip the test body, so no test taps at a scene still
    // covered by the announcement.
    void SetUp() override {
        HomeSceneTest::SetUp();
        ASSERT_TRUE(dismissAnnouncement());
    }
    // The long list test parses its own 70 names into the singleton; destroying it here keeps them
    // out of the next test.
    void TearDown() override {
        HeaderImgMgr::destroy();
        HomeSceneTest::TearDown();
    }
    // Opens the window from the frame's picture, as the player does.
    HeaderSelectWnd* openFromFrame() {
        auto* frame = eng::Director::get().getRunningScene()->getChildByName(UserWnd::kNodeName);
        runtime->tap(centreOf(frame->findDescendant("Button_5_tanChuKuang")));
        runtime->step(20);
        return window();
    }
    // Searches the scene anew on each call, so it turns null once the window has left the scene. A
    // pointer kept from an earlier call must not be used after that.
    HeaderSelectWnd* window() const { return findWindow(eng::Director::get().getRunningScene()); }
    // Depth first, testing a node before its children; the first match wins.
    static HeaderSelectWnd* findWindow(eng::Node* node) {
        if (!node) return nullptr;
        if (auto* wnd = dynamic_cast<HeaderSelectWnd*>(node)) return wnd;
        for (const auto& child : node->getChildren())
            if (auto* wnd = findWindow(child.get())) return wnd;
        return nullptr;
    }
    // The centre is taken in the node's own coordinates and then converted, because taps are given
    // in world space.
    static eng::Vec2 centreOf(eng::Node* node) {
        const auto size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    // Needs an open window, as the result of window() is used without a null check.
    eng::Node* widget(const char* name) const { return window()->findDescendant(name); }
};

TEST_F(HeaderSelectTest, ChosenPictureIsSentAndTheAnswerClosesTheWindow) {
    userInfo().headIcon = "tx_diaoChan1.png";
    auto* wnd = openFromFrame();
    ASSERT_NE(wnd, nullptr);
    const auto& names = HeaderImgMgr::getInstance()->names();
    // With four pictures to a row, more than eight names give at least three rows, enough to fill
    // the visible height checked below.
    ASSERT_GT(names.size(), 8u);
    EXPECT_EQ(names[static_cast<std::size_t>(wnd->selected())], "tx_diaoChan1.png");
    // Rounds up so that a partly filled row counts: 9 names give (9 + 3) / 4 = 3 rows.
    EXPECT_EQ(wnd->rowCount(), (names.size() + 3) / 4);
    // The list shows exactly three rows.
    auto* list = dynamic_cast<eng::ListView*>(widget("ListView_1"));
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getContentSize().height, 3 * list->getItem(0)->getContentSize().height);
    EXPECT_TRUE(runtime->screenshot(gallery() + "/home.header-select.png"));

    // The first cell of the first row is another picture: choosing and confirming sends it.
    NetCapture net;
    runtime->tap(centreOf(list->getItem(0)->getChildByName("Button_1")));
    runtime->step(2);
    EXPECT_EQ(wnd->selected(), 0);
    runtime->tap(centreOf(widget("Button_501")));
    runtime->step(2);
    ASSERT_EQ(net.sent.size(), 1u);
    const auto sent = net.sent[0].as<RoleMsg>();
    EXPECT_EQ(sent.type(), RoleMsg_Type_HEADICON);
    EXPECT_EQ(sent.headicon(), names[0]);
    ASSERT_NE(window(), nullptr); // open until the server answers
    // The test plays the server here. Only this answer, not the confirm tap, closes the window and
    // changes the stored icon.
    RoleMsg answer;
    answer.set_type(RoleMsg_Type_HEADICON);
    answer.set_headicon(names[0]);
    net.deliver(cscommon::MessageType::Role, answer);
    runtime->step(20);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(userInfo().headIcon, names[0]);
}

TEST_F(HeaderSelectTest, LongListShiftsItsWindowAndAChoiceOutsideItIsStillSent) {
    // 70 pictures, the current one far past the first 60.
    std::string xml = "<HeaderImages>";
    // Each file name carries its own index, so an index checked below can be read straight from a
    // name.
    for (int i = 0; i < 70; ++i)
        xml += "<node value=\"tx_caoCao" + std::to_string(i) + ".png\"/>";
    xml += "</HeaderImages>";
    HeaderImgMgr::destroy();
    ASSERT_TRUE(HeaderImgMgr::getInstance()->parse(xml));
    userInfo().headIcon = "tx_caoCao65.png";
    auto* wnd = openFromFrame();
    ASSERT_NE(wnd, nullptr);
    // The selection counts in the full list of 70, not in the 60 names shown, so 65 is valid
    // although the rows cover only 0 to 59.
    EXPECT_EQ(wnd->selected(), 65);
    EXPECT_EQ(wnd->shownNames().size(), 60u);
    EXPECT_EQ(wnd->rowCount(), 15u);

    // Scrolled to the ninth row towards the end, the window moves on by 24 names.
    auto* list = dynamic_cast<eng::ListView*>(widget("ListView_1"));
    const float row = list->getItem(0)->getContentSize().height;
    const float top = list->getInnerContainerPosition().y;
    // The list starts at its most negative y, and adding to y scrolls towards the end. The extra 1
    // carries the position just past the row border, so dividing by the row height gives a full 9.
    list->setInnerContainerPosition({0, top + 9 * row + 1});
    runtime->step(4);
    EXPECT_EQ(wnd->shownNames().begin()->first, 24);
    EXPECT_EQ(wnd->shownNames().rbegin()->first, 69);
    // Names 24 to 69 are 46 pictures, which fill 11 rows and half of a twelfth.
    EXPECT_EQ(wnd->rowCount(), 12u);

    // The same pictures stay in view: the view's top row was the ninth, now it is the third.
    const float newTop = row * (3.0f - 12);
    EXPECT_EQ(static_cast<int>((list->getInnerContainerPosition().y - newTop) / row), 3);
    runtime->tap(centreOf(widget("Image_1")->getChildByName("Button_1")));
    runtime->step(20);
    ASSERT_EQ(window(), nullptr);

    // A picture chosen and then scrolled out of the shown names is still the one sent.
    userInfo().headIcon = "tx_caoCao1.png";
    ASSERT_NE(openFromFrame(), nullptr);
    // The earlier list belonged to the window that has just closed, so it has to be looked up
    // again in the new one.
    list = dynamic_cast<eng::ListView*>(widget("ListView_1"));
    runtime->tap(centreOf(list->getItem(0)->getChildByName("Button_3")));
    runtime->step(2);
    ASSERT_EQ(window()->selected(), 2);
    // Moves the shown names to 24 and up, which leaves the chosen index 2 without a cell. The name
    // sent must therefore come from the full list.
    list->setInnerContainerPosition({0, list->getInnerContainerPosition().y + 9 * row + 1});
    runtime->step(4);
    ASSERT_EQ(window()->shownNames().begin()->first, 24);
    NetCapture net;
    runtime->tap(centreOf(widget("Button_501")));
    runtime->step(2);
    ASSERT_EQ(net.sent.size(), 1u);
    EXPECT_EQ(net.sent[0].as<RoleMsg>().headicon(), "tx_caoCao2.png");
}

TEST_F(HeaderSelectTest, SoundSwitchesMuteAndAreRemembered) {
    auto* audio = eng::AudioEngine::getInstance();
    // Neither silent nor full, so the later check can tell a return to full volume from a return
    // to the old value.
    audio->setMusicVolume(0.4f);
    audio->setEffectsVolume(1);
    auto* wnd = openFromFrame();
    ASSERT_NE(wnd, nullptr);
    runtime->tap(centreOf(widget("Button_5")));
    runtime->tap(centreOf(widget("Button_6")));
    runtime->step(2);
    EXPECT_EQ(audio->getMusicVolume(), 0);
    EXPECT_EQ(audio->getEffectsVolume(), 0);
    EXPECT_TRUE(MyUserDefault::getInstance()->getBoolForKey(HeaderSelectWnd::kMusicOffKey));
    EXPECT_TRUE(MyUserDefault::getInstance()->getBoolForKey(HeaderSelectWnd::kEffectOffKey));
    EXPECT_TRUE(runtime->screenshot(gallery() + "/home.header-sound-off.png"));
    // On again: full volume, not the old one.
    runtime->tap(centreOf(widget("Button_5")));
    runtime->step(2);
    EXPECT_EQ(audio->getMusicVolume(), 1.0f);
    EXPECT_FALSE(MyUserDefault::getInstance()->getBoolForKey(HeaderSelectWnd::kMusicOffKey));
    // A touch outside the panel closes the window.
    runtime->tap({20, 20});
    runtime->step(20);
    EXPECT_EQ(window(), nullptr);
}

// Runs without the home fixture, so it has to redirect the writable path and put it back by
// itself.
TEST(HeaderImgFile, TheWrittenListTakesEachPictureOnceAndReadsBack) {
    auto* files = eng::FileUtils::getInstance();
    const std::string before = files->getWritablePath();
    // The process id keeps test runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("kv-heads-" + std::to_string(getpid()));
    files->setWritablePath(folder.string());
    HeaderImgMgr::initXMLFilePath();
    EXPECT_FALSE(HeaderImgMgr::isFileExsit());
    EXPECT_EQ(HeaderImgMgr::getXMLDoc(), nullptr) << "no copy yet";
    ASSERT_TRUE(HeaderImgMgr::saveImgFile("tx_guanYu.png")) << "the first save makes the file";
    ASSERT_TRUE(HeaderImgMgr::saveImgFile("tx_zhangFei.png"));
    // Saving a picture already listed still reports success but adds no second entry.
    ASSERT_TRUE(HeaderImgMgr::saveImgFile("tx_guanYu.png"));
    HeaderImgMgr::readAndSaveHeaderImgs(); // no folder of loose pictures: adds nothing
    std::ifstream in(HeaderImgMgr::getFilePath());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A separate object reads the text back, which leaves the singleton's list alone.
    HeaderImgMgr list;
    ASSERT_TRUE(list.parse(text));
    // Order counts as well: pictures stay in the order of their first save.
    EXPECT_EQ(list.names(), (std::vector<std::string>{"tx_guanYu.png", "tx_zhangFei.png"}));
    EXPECT_NE(text.find("<HeaderImages>"), std::string::npos);
    std::filesystem::remove_all(folder);
    if (!before.empty()) files->setWritablePath(before);
}

} // namespace
