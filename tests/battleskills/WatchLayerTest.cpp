// The spectator's buttons: stopping to watch asks first, then waits for the end of the watch (not of a
// fight); joining without a token is refused.
#include "../ui/UiFixture.h"
#include "battle/net/PWSBattleInteract.h"
#include "battle/room/PWSWatchLayer.h"
#include "battle/stats/PvpBattleStatistics.h"
#include "core/DataChangeNotification.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"

#include <functional>
#include <utility>

namespace {
// Plays a spectator's clicks on the watch layer and follows the windows that they open on the
// scene. Asking to stop opens a message box, agreeing to it opens a wait, and a data change
// notification or the passing of time finishes that wait. The tests find these windows with open()
// and advance frames between steps, since each step's result is looked up on the scene.
class WatchLayer : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        PvpBattleStatistics::create();
        wnd = PWSWatchLayer::create();
        ASSERT_NE(wnd, nullptr);
        scene->addChild(wnd);
        frame();
    }
    void TearDown() override {
        wnd->removeFromParent();
        wnd.reset();
        // These frames run while the singletons below still exist, so work left over from the
        // removed layer can still reach them.
        frame(2);
        PWSBattleInteract::destroy(); // its dispatcher goes before the network does
        PvpBattleStatistics::destroy();
        UiFixture::TearDown();
    }
    // Looks only at direct children of the scene and returns the first match, or null. The pointer
    // is borrowed: the scene owns the window, so it must not be used after the window closes.
    template <class T> T* open() {
        for (const auto& child : scene->getChildren())
            if (auto* t = dynamic_cast<T*>(child.get())) return t;
        return nullptr;
    }
    eng::Ptr<PWSWatchLayer> wnd;
};
} // namespace

TEST_F(WatchLayer, StoppingWaitsForTheEndOfTheWatch) {
    wnd->stopWatching();
    frame();
    MessageBoxKv* box = open<MessageBoxKv>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(open<WaitingFor>(), nullptr); // nothing goes out before the player agrees
    box->onBtnEnsure();
    frame();
    WaitingFor* wait = open<WaitingFor>();
    ASSERT_NE(wait, nullptr);
    DataChangeNotification::getInstance()->notification(DataChange::RankedRoomFightEnded);
    EXPECT_FALSE(wait->isFinished()); // a fight's end is not the watch's
    DataChangeNotification::getInstance()->notification(DataChange::RankedRoomWatchEnded);
    EXPECT_TRUE(wait->isFinished());
}

TEST_F(WatchLayer, EveryOutcomeOfTheWaitLetsThePlayerAskAgain) {
    PWSBattleInteract* room = PWSBattleInteract::getInstance();
    // The three ways a wait can end: the expected event, the common failure event, and silence for
    // one second longer than the limit.
    const std::pair<const char*, std::function<void()>> outcomes[] = {
        {"answered",
         [] { DataChangeNotification::getInstance()->notification(DataChange::RankedRoomWatchEnded); }},
        {"refused", [] { DataChangeNotification::getInstance()->notification(WaitingFor::kCommonFailure); }},
        {"no answer", [this] { seconds(PWSWatchLayer::kAnswerSeconds + 1); }},
    };
    for (const auto& [what, outcome] : outcomes) {
        wnd->stopWatching();
        frame();
        MessageBoxKv* box = open<MessageBoxKv>();
        ASSERT_NE(box, nullptr) << what;
        box->onBtnEnsure();
        frame();
        // Held by an owning pointer because the outcome may take the window off the scene before
        // isFinished() is read.
        eng::Ptr<WaitingFor> wait(open<WaitingFor>());
        ASSERT_TRUE(wait) << what; // the request went out
        EXPECT_TRUE(room->isExitSent()) << what;
        outcome();
        EXPECT_TRUE(wait->isFinished()) << what;
        // The sent mark must be cleared by all three outcomes, or the next round's request would
        // be held back.
        EXPECT_FALSE(room->isExitSent()) << what;
        // Lets the finished windows leave the scene; otherwise open() could find the old ones in
        // the next round.
        frame(2);
    }
}

TEST_F(WatchLayer, NoTokenNoFight) {
    // With a count of zero, the attempt to join ends in a message box.
    userInfo().tieXueLing = 0;
    wnd->joinFight();
    frame();
    EXPECT_NE(open<MessageBoxKv>(), nullptr);
}
