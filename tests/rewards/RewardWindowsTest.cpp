// The task, sign-in, growth and welfare windows on the real client: the order of the task list, a
// refused or unanswered monthly sign that gives the day back, growth rows that follow their own level's
// package whatever the order of the list, and a welfare panel that outlives the scene it was shown in.
#include <gtest/gtest.h>

#include "core/DataChangeNotification.h"
#include "core/GloableSchedule.h"
#include "cscommon/proto/CSMessage.pb.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/home/HomeLayerOpenStateMgr.h"
#include "features/rewards/TaskManager.h"
#include "features/rewards/growth/lvupTask.h"
#include "features/rewards/sign/Sign.h"
#include "features/rewards/tasks/TaskWnd.h"
#include "features/rewards/welfare/LeiJiChongDataMgr.h"
#include "features/rewards/welfare/panel/FuLiWnd.h"
#include "features/rewards/welfare/panel/FuLiWndMgr.h"
#include "support/ClientFixture.h"
#include "support/NetCapture.h"
#include "ui/MessageBoxKv.h"

namespace {

// Fixture that plays the server: its helpers build protocol messages and deliver them through
// NetCapture, so the windows are filled by the same handlers as in the running client. Several
// managers used here are singletons that outlive a test, so whatever a test changes in them has to
// be put back.
class RewardWindows : public ClientFixture {
protected:
    RewardWindows() : ClientFixture("rewards") {}
    void TearDown() override {
        // The task manager is emptied while the client is still up. Tasks left in it would show up
        // in the lists of the next test.
        TaskManager::getInstance()->cleanup();
        ClientFixture::TearDown();
    }
    // A monthly calendar of `days` days whose day `today` is still to sign, as the server sends it.
    void monthlyCalendar(NetCapture& net, int days, int today) {
        SignMsg calendar;
        calendar.set_type(SignMsg_Type_GET_SIGN_INFO);
        for (int day = 1; day <= days; ++day) {
            auto* info = calendar.add_signinfo();
            info->set_day(day);
            info->set_signtype(SignMsg_SIGN_TYPE_MONTH);
            // Days before today count as signed; today and the later ones do not.
            info->set_issign(day < today);
            auto* reward = info->add_reward();
            reward->set_goodsid(day % 2 ? "gameMoney" : "tiLi");
            reward->set_num(100 * day);
        }
        // Two messages are needed: this one carries the days and their rewards, the next one tells
        // which day is current.
        net.deliver(cscommon::MessageType::Sign, calendar);
        SignMsg state;
        state.set_type(SignMsg_Type_GET_SIGN_STATE);
        auto* month = state.add_signstate();
        month->set_signtype(SignMsg_SIGN_TYPE_MONTH);
        month->set_day(today);
        month->set_totalsign(0);
        net.deliver(cscommon::MessageType::Sign, state);
    }
    // Sends the packages in exactly the order given, so a test can shuffle them. The pair holds
    // the level and whether its package can be claimed now.
    static void growthList(NetCapture& net, const std::vector<std::pair<int, bool>>& packages) {
        GroupGiftMsg list;
        list.set_type(GroupGiftMsg_Type_GetGiftInfo);
        for (const auto& [level, canGain] : packages) {
            auto* group = list.add_groupinfo();
            group->set_level(level);
            group->set_title("Level " + std::to_string(level));
            group->set_cangain(canGain);
            auto* goods = group->add_goods();
            goods->set_goodsid("gameMoney");
            goods->set_num(level * 100);
        }
        net.deliver(cscommon::MessageType::GroupGift, list);
        // Raised after the delivery, so that an open window refreshes its rows from the new list.
        DataChangeNotification::getInstance()->notification(DataChange::GrowthGiftInfoReceived);
    }
};

TEST_F(RewardWindows, CompletedTasksComeFirstThenTheOthersByIdAndAGoWithoutItsIdStays) {
    auto* tasks = TaskManager::getInstance();
    // Ids are added from 8 down to 1, so neither the order of insertion nor its result can pass
    // for the sorted one.
    for (int id = 8; id >= 1; --id) {
        const bool done = id == 2 || id == 5 || id == 7;
        tasks->addTask(id, done ? 1 : 0, 1, done ? TaskState::Completed : TaskState::NotComplete,
                       TaskType::Daily, id == 4 ? "heroEquip" : "pve", "Task " + std::to_string(id), "", {});
    }
    std::vector<int> order;
    for (const TaskInfo* task : TaskWnd::getTasksInOrder(*tasks->getTaskInfos(TaskType::Daily)))
        order.push_back(task->id);
    // Completed tasks come first, and ids ascend within both groups.
    EXPECT_EQ(order, (std::vector<int>{2, 5, 7, 1, 3, 4, 6, 8}));

    // A milestone whose go needs a hero the task does not name.
    tasks->addTask(40, 0, 1, TaskState::NotComplete, TaskType::Group, "heroEquip", "Equip", "", {});
    HomeLayerOpenStateMgr::getInstance()->addBuidInfo("Button_100", "Orders.", "1", true);
    eng::Ptr<TaskWnd> wnd = TaskWnd::create();
    ASSERT_NE(wnd, nullptr);
    wnd->open();
    runtime->step(20);
    EXPECT_EQ(wnd->currentPage(), TaskType::Group); // it opens on the milestones
    eng::Node* row = wnd->getRoot()->findDescendant("task_40");
    ASSERT_NE(row, nullptr);
    // The row's go button. The tap is recorded as the last task, yet the window must stay open
    // because there is no hero to go to.
    tapNode(row->findDescendant("Button_201"));
    runtime->step(5);
    EXPECT_EQ(wnd->lastTaskId(), 40);
    EXPECT_TRUE(wnd->isOpened()); // the window stays
    EXPECT_TRUE(wnd->getParent() != nullptr);
    // Switches to the daily page, where the rows of the tasks added at the start must have been
    // built.
    tapNode(wnd->getRoot()->findDescendant("Button_276"));
    EXPECT_EQ(wnd->currentPage(), TaskType::Daily);
    EXPECT_NE(wnd->getRoot()->findDescendant("task_2"), nullptr);
}

TEST_F(RewardWindows, ARefusedOrUnansweredMonthlySignGivesTheDayBack) {
    NetCapture net;
    monthlyCalendar(net, 6, 2);
    eng::Ptr<Sign> page = Sign::create(SignType::Daily);
    ASSERT_NE(page, nullptr);
    page->open();
    runtime->step(20);
    auto* daily = dynamic_cast<DailySign*>(page.get());
    ASSERT_NE(daily, nullptr);
    ASSERT_EQ(daily->cells().size(), 8u); // the layout's row and one more
    // Cells are looked up by day. The calendar has six days, so the cell for day 7 exists but
    // stays hidden.
    EXPECT_FALSE(daily->cells().at(7).cell->isVisible());
    // The reference is kept through both passes below. The second pass can only tap this cell
    // again if the first one gave the day back.
    const DailyGoodsInfoUI& today = daily->cells().at(2);
    EXPECT_FALSE(today.mark->isVisible());
    EXPECT_TRUE(daily->cells().at(3).mark->isVisible()); // a later day is veiled

    for (const bool answered : {true, false}) {
        // Drops the frames of the previous pass, so the count below belongs to this tap alone.
        net.sent.clear();
        tapNode(today.cell);
        std::vector<SignMsg> signs;
        for (const auto& frame : net.sent)
            if (frame.type == cscommon::MessageType::Sign) signs.push_back(frame.as<SignMsg>());
        ASSERT_EQ(signs.size(), 1u);
        EXPECT_EQ(signs[0].day(), 2);
        EXPECT_EQ(signs[0].signtype(), SignMsg_SIGN_TYPE_MONTH);
        // The day is marked and its cell locked as soon as the request leaves, before any answer;
        // this is what has to be undone afterwards.
        EXPECT_TRUE(today.mark->isVisible());
        EXPECT_FALSE(today.cell->isTouchEnabled());
        // In the first pass the refusal arrives as a ConditionFailed notification. In the second
        // nothing answers, and 840 steps let the page's own waiting time run out.
        if (answered)
            DataChangeNotification::getInstance()->notification(DataChange::ConditionFailed);
        else
            runtime->step(21 * 40);
        // Gives the page two more frames before the mark and the touch state are checked.
        runtime->step(2);
        EXPECT_FALSE(today.mark->isVisible()) << (answered ? "refused" : "timed out");
        EXPECT_TRUE(today.cell->isTouchEnabled()) << (answered ? "refused" : "timed out");
    }
}

TEST_F(RewardWindows, GrowthRowsFollowThePackageOfTheirOwnLevel) {
    NetCapture net;
    // The level decides how an unclaimable package is shown. At level 12, package 5 counts as
    // claimed, while 15 is merely out of reach.
    userInfo().level = 12;
    growthList(net, {{15, false}, {5, false}, {10, true}});
    eng::Ptr<lvupTask> wnd = lvupTask::create();
    ASSERT_NE(wnd, nullptr);
    wnd->open();
    runtime->step(20);
    // Rows are keyed by package level and not by position in the list. The same reference is read
    // again after the second list.
    const auto& rows = wnd->rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows.at(5).stamp->isVisible());   // reached, not claimable: claimed
    EXPECT_TRUE(rows.at(10).claim->isEnabled());  // claimable
    // The button of a package out of reach stays visible but disabled; only a claimed package
    // hides it, as level 10 shows below.
    EXPECT_FALSE(rows.at(15).claim->isEnabled()); // above the lord's level
    EXPECT_FALSE(rows.at(15).stamp->isVisible());

    // The next list, in yet another order, after level 10's claim.
    growthList(net, {{10, false}, {15, false}, {5, false}});
    EXPECT_TRUE(rows.at(10).stamp->isVisible());
    EXPECT_FALSE(rows.at(10).claim->isVisible());
    // Level 15 is unclaimable in both lists, so a stamp set from that flag alone would wrongly
    // appear here.
    EXPECT_FALSE(rows.at(15).stamp->isVisible());
    EXPECT_TRUE(rows.at(15).claim->isVisible());
}

TEST_F(RewardWindows, TheWelfarePanelStartsAfreshAfterItsSceneWasReplaced) {
    FuLiWndMgr* panel = FuLiWndMgr::getInstance();
    panel->gotoWndByType(FuLiWndType::ShouChong);
    // Changing tabs hides the first window without destroying it, so the panel holds two windows
    // when the scene goes.
    panel->gotoWndByType(FuLiWndType::LeiJiChong);
    runtime->step(20);
    ASSERT_NE(panel->window(FuLiWndType::ShouChong), nullptr);
    EXPECT_FALSE(panel->window(FuLiWndType::ShouChong)->isOpened()); // hidden, kept
    EXPECT_EQ(panel->currentTab(), FuLiWndType::LeiJiChong);

    // Both windows belong to the old scene, while the panel is a singleton and lives on. It has to
    // forget them, or it would hand out pointers to windows that are gone.
    eng::Director::get().replaceScene(eng::Scene::create());
    runtime->step(5);
    EXPECT_EQ(panel->window(FuLiWndType::ShouChong), nullptr);
    EXPECT_EQ(panel->window(FuLiWndType::LeiJiChong), nullptr);
    EXPECT_EQ(panel->currentTab(), FuLiWndType::None);

    panel->gotoWndByType(FuLiWndType::ShouChong);
    WndBase* fresh = panel->window(FuLiWndType::ShouChong);
    ASSERT_NE(fresh, nullptr);
    // The new window must hang in the scene that is running now, not in the replaced one.
    EXPECT_EQ(fresh->getParent(), scene());
    // Closes the panel, so the singleton carries no open tab into the next test.
    panel->quitFuLi();
    runtime->step(2);
    EXPECT_EQ(panel->currentTab(), FuLiWndType::None);
}

TEST_F(RewardWindows, AnEndedEventsTabSaysSoAndTheShownTabStays) {
    FuLiWndMgr* panel = FuLiWndMgr::getInstance();
    panel->gotoWndByType(FuLiWndType::ShouChong);
    runtime->step(20);
    // The server time is shared by the whole process, so it is saved here and put back below. The
    // checks in between are EXPECTs, which do not leave the test early and skip that.
    const long long now = GloableSchedule::getInstance()->serverTime;
    // One past the end time is enough for the event to count as over.
    GloableSchedule::getInstance()->serverTime =
        LeiJiChongDataMgr::getInstance()->getEndTime_payTimeLimit() + 1;
    panel->gotoWndByType(FuLiWndType::LeiJiChong_TimeLimit);
    // The refusal comes before anything is switched: the old tab stays current, no window is
    // created for the ended event, and a message box tells the player.
    EXPECT_EQ(panel->currentTab(), FuLiWndType::ShouChong);
    EXPECT_EQ(panel->window(FuLiWndType::LeiJiChong_TimeLimit), nullptr);
    EXPECT_NE(scene()->findDescendant(MessageBoxKv::kNodeName), nullptr);
    GloableSchedule::getInstance()->serverTime = now;
    panel->quitFuLi();
    runtime->step(2);
}

TEST_F(RewardWindows, TheEventCountdownShowsDaysHoursAndMinutes) {
    // 90061 is 86400 + 3600 + 60 + 1, so one day, one hour and one minute; the last second is
    // dropped. For the same reason 59 seconds show as zeros.
    EXPECT_EQ(LeiChongTierWnd::countdownText(90061), "01:01:01");
    EXPECT_EQ(LeiChongTierWnd::countdownText(59), "00:00:00");
    EXPECT_EQ(LeiChongTierWnd::countdownText(3 * 86400 + 23 * 3600 + 59 * 60), "03:23:59");
}

} // namespace
