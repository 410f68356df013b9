// The spectator column: one row a spectator in arrival order, 128 points apart; the list's events add and
// remove rows; a known role is not added twice.
#include "../ui/UiFixture.h"
#include "battle/room/ViewersListWnd.h"
#include "core/DataChangeNotification.h"
#include "engine/ui/Widget.h"

namespace {
class ViewersList : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        PvpBattleStatistics::create();
        wnd = ViewersListWnd::create();
        ASSERT_NE(wnd, nullptr);
        scene->addChild(wnd);
        frame();
    }
    void TearDown() override {
        wnd->removeFromParent();
        wnd.reset();
        PvpBattleStatistics::destroy();
        UiFixture::TearDown();
    }
    float y(int roleId) { return wnd->rowOf(roleId)->getPosition().y; }
    eng::Ptr<ViewersListWnd> wnd;
};
} // namespace

TEST_F(ViewersList, RowsFollowTheWatchList) {
    PvpBattleStatistics* stats = PvpBattleStatistics::getInstance();
    stats->addHero_Watch({"", "Zhang Liao", 11});
    stats->addHero_Watch({"", "Xu Huang", 12});
    stats->addHero_Watch({"", "Yue Jin", 13});
    wnd->addViewers();
    ASSERT_EQ(wnd->rowCount(), 3u);
    EXPECT_FLOAT_EQ(y(11) - y(12), ViewersListWnd::kRowStep);
    EXPECT_FLOAT_EQ(y(12) - y(13), ViewersListWnd::kRowStep);
    const float top = y(11);

    wnd->addViewers({"", "Zhang Liao", 11}); // known: one row
    EXPECT_EQ(wnd->rowCount(), 3u);

    stats->deleteHero_Watch(12);
    DataChangeNotification::getInstance()->notification(DataChange::RankedRoomWatcherLeft);
    EXPECT_EQ(wnd->rowCount(), 2u);
    EXPECT_EQ(wnd->rowOf(12), nullptr);
    EXPECT_FLOAT_EQ(y(13), top - ViewersListWnd::kRowStep); // the rows below move up

    stats->addHero_Watch({"", "Li Dian", 14});
    DataChangeNotification::getInstance()->notification(DataChange::RankedRoomWatcherJoined);
    EXPECT_EQ(wnd->rowCount(), 3u);
    EXPECT_FLOAT_EQ(y(14), top - 2 * ViewersListWnd::kRowStep);
    wnd->deleteViewers({"", "", 99}); // nobody: nothing changes
    EXPECT_EQ(wnd->rowCount(), 3u);
}
