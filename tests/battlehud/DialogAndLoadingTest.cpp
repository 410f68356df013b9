// The battle dialogue window and the ranked-room loading layer, on the real client.
#include "HudFixture.h"

#include "battle/hud/BattleDialogWnd.h"
#include "battle/hud/battleLoadingLayer.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace {

// Null stands for two cases, a name that is not in the tree and a node that is hidden itself or
// through its direct parent. Ancestors further up are not looked at.
eng::Node* visibleText(eng::Node* root, const std::string& name) {
    eng::Node* n = root->findDescendant(name);
    return n && n->isVisible() && n->getParent()->isVisible() ? n : nullptr;
}

} // namespace

TEST_F(HudTest, DialogueAlternatesSidesBySpeakerAndQuitsAfterTheLastLine) {
    auto wnd = BattleDialogWnd::create();
    ASSERT_TRUE(wnd);
    int quits = 0;
    wnd->setQuitCallback([&] { ++quits; });
    wnd->setDlgContents({{"caoCao", "The river is ours."},
                         {"caoCao", "Cross it at dawn."},
                         {"player", "Not while I stand."},
                         {"caoCao", "Then fall."}});
    runtime->step(20);
    eng::Node* root = wnd->getRoot();
    // The side of the first line is taken before any tap, so the three taps below bring the list
    // to four entries, one per line of dialogue.
    std::vector<BattleDlgDirection> sides{wnd->getDirection()};
    auto* left = dynamic_cast<eng::Text*>(root->findDescendant("Label_3_1"));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getString(), "The river is ours.");
    EXPECT_NE(visibleText(root, "Label_3_1"), nullptr);
    EXPECT_EQ(visibleText(root, "Label_4_1"), nullptr);
    shot("dialogue-left");
    // Three taps walk from line one to line four. The tap with i == 1 brings up the third line,
    // the player's, which is the one shown on the right.
    for (int i = 0; i < 3; ++i) {
        tapNode(root->findDescendant("0"));
        sides.push_back(wnd->getDirection());
        if (i == 1) shot("dialogue-right");
    }
    EXPECT_EQ(sides, (std::vector<BattleDlgDirection>{BattleDlgDirection::Left, BattleDlgDirection::Left,
                                                      BattleDlgDirection::Right, BattleDlgDirection::Left}));
    // The last line is on show here and has not quit yet; it takes one more tap to end the
    // dialogue.
    EXPECT_EQ(quits, 0);
    tapNode(root->findDescendant("0"));
    EXPECT_EQ(quits, 1);
    runtime->step(2);
    EXPECT_EQ(wnd->getParent(), nullptr);
}

TEST_F(HudTest, DialogueWithoutLinesQuitsAtOnceAndAMissingHeadIsHidden) {
    auto empty = BattleDialogWnd::create();
    ASSERT_TRUE(empty);
    int quits = 0;
    // The callback has to be set before the contents: an empty list quits from inside
    // setDlgContents, with no frame in between.
    empty->setQuitCallback([&] { ++quits; });
    empty->setDlgContents({});
    EXPECT_EQ(quits, 1);

    auto wnd = BattleDialogWnd::create();
    ASSERT_TRUE(wnd);
    wnd->setDlgContents({{"nobodyAtAll", "Who am I?"}});
    auto* head = dynamic_cast<eng::ImageView*>(wnd->getRoot()->findDescendant("Image_3"));
    ASSERT_NE(head, nullptr);
    EXPECT_FALSE(head->isVisible());
    // One line: the first tap ends it.
    runtime->step(20);
    tapNode(wnd->getRoot()->findDescendant("0"));
    runtime->step(2);
    EXPECT_EQ(wnd->getParent(), nullptr);
}

TEST_F(HudTest, APlayerWithoutAHeadIconSpeaksWithTheNewPlayersHead) {
    // A reference to the shared user data, so clearing the icon changes it for everything that
    // reads it; the chosen icon is put back at the end.
    UserInfo& user = userInfo();
    const std::string chosen = user.headIcon;
    user.headIcon.clear();
    auto wnd = BattleDialogWnd::create();
    ASSERT_TRUE(wnd);
    wnd->setDlgContents({{BattleDialogWnd::kPlayerSpeaker, "The ford is ours."}});
    auto* head = dynamic_cast<eng::ImageView*>(wnd->getRoot()->findDescendant("Image_3"));
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->isVisible());
    EXPECT_EQ(head->getTextureName(), UserInfo::DefaultHeadIcon);
    user.headIcon = chosen;
}

TEST_F(HudTest, LoadingCreepsToNinetyEightThenGivesUpAfterThirtySeconds) {
    auto layer = battleLoadingLayer::create();
    ASSERT_TRUE(layer);
    scene()->addChild(layer, kAboveEverything);
    int timeOuts = 0;
    layer->setOnTimeOut([&] { ++timeOuts; });
    // The flag lives in a singleton. It is cleared first so that the true read after the time-out
    // can be put down to this layer.
    PvpBattleStatistics::getInstance()->setIsTimeOut_pwsWaitingForEnter(false);
    float last = layer->getPercent();
    EXPECT_EQ(last, 0.0f);
    // A tick comes every 20 frames, half a second. 59 ticks make 29.5 s, one short of the
    // time-out.
    for (int tick = 0; tick < 59; ++tick) {
        runtime->step(20);
        const float now = layer->getPercent();
        // The percent before the tick decides: at exactly 98 it still grows by 1 to 5, while
        // anything above 98 stays as it is.
        if (last <= battleLoadingLayer::kCreepUntilPercent) {
            EXPECT_GE(now - last, 1.0f);
            EXPECT_LE(now - last, 5.0f);
        } else {
            EXPECT_EQ(now, last); // stopped once above 98
        }
        last = now;
    }
    EXPECT_GT(last, battleLoadingLayer::kCreepUntilPercent);
    shot("loading");
    EXPECT_EQ(timeOuts, 0);
    runtime->step(20); // the tick at 30 s
    EXPECT_EQ(timeOuts, 1);
    EXPECT_TRUE(PvpBattleStatistics::getInstance()->getIsTimeOut_pwsWaitingForEnter());
    runtime->step(20); // and again on the next, while the player has not left
    EXPECT_EQ(timeOuts, 2);

    // The hero entering closes it at once.
    DataChangeNotification::getInstance()->notification(DataChange::RankedRoomSelfEntered);
    // Read with no frame stepped since the notification, so the jump to 100 must happen within the
    // handler. Leaving the parent is given two frames.
    EXPECT_EQ(layer->getPercent(), 100.0f);
    runtime->step(2);
    EXPECT_EQ(layer->getParent(), nullptr);
}
