/*
 * Covers two separate sources of tasks. Most of the tests send Task messages through
 * TaskDataInteract into TaskManager, which files tasks by type and finds them by id, and check the
 * records, the events and the outgoing requests. The TaskCfg tests need no network: they convert
 * words to enum values and load a local XML table from memory.
 */
#include <gtest/gtest.h>

#include "cscommon/proto/CSMessage.pb.h"
#include "features/rewards/TaskCfg.h"
#include "features/rewards/TaskDataInteract.h"
#include "features/rewards/TaskManager.h"
#include "support/MemoryFiles.h"
#include "support/NetCapture.h"

namespace {

class TaskTest : public ::testing::Test {
protected:
    // The result is dropped on purpose: the call is there to bring the object into being before a
    // test delivers its first message.
    void SetUp() override { TaskDataInteract::getInstance(); }
    void TearDown() override {
        TaskDataInteract::destroy();
        TaskManager::destroy();
    }

    // Each row gives an id, a state and a page. The remaining fields are the same for each task,
    // so a test's rows show just what matters to it.
    static TaskMsg tasks(TaskMsg::Type type,
                         std::initializer_list<std::tuple<int, int, TaskMsg::TASKTYPE>> rows) {
        TaskMsg msg;
        msg.set_type(type);
        for (auto [id, state, page] : rows) {
            auto* task = msg.add_taskinfo();
            task->set_id(id);
            task->set_title("Task " + std::to_string(id));
            task->set_curtimes(1);
            task->set_maxtimes(3);
            // The state travels through the row as a plain int and has to be cast back for the
            // setter.
            task->set_state(static_cast<TaskMsg::STATE>(state));
            task->set_tasktype(page);
            task->set_target("HeroList");
            auto* gift = task->add_gift();
            gift->set_num(50);
            gift->set_rewardtype(TaskMsg::RoleExp);
        }
        return msg;
    }

    NetCapture net;
};

TEST_F(TaskTest, ListChangesAndDeletionsFollowTheServer) {
    EventCounter events{DataChange::TaskListReceived, DataChange::TaskChanged, DataChange::TaskRemoved};
    auto* store = TaskManager::getInstance();

    // Task 3 carries page number 7, which the client does not know. It is completed like task 2,
    // but being dropped it cannot count as gainable, so task 2 is the only one.
    net.deliver(cscommon::MessageType::Task,
                tasks(TaskMsg::INFO, {{1, TaskMsg::NO_COMPLETE, TaskMsg::EVERY_DAY},
                                      {2, TaskMsg::COMPLETED, TaskMsg::GROUP},
                                      {3, TaskMsg::COMPLETED, static_cast<TaskMsg::TASKTYPE>(7)}}));
    EXPECT_EQ(events.count(DataChange::TaskListReceived), 1);
    ASSERT_NE(store->getTaskInfo(1), nullptr);
    EXPECT_EQ(store->getTaskInfo(1)->type, TaskType::Daily);
    // The target comes as a word on the wire and is stored as an enum value.
    EXPECT_EQ(store->getTaskInfo(1)->target, UISwitchTargetType::HeroList);
    EXPECT_EQ(store->getTaskInfo(1)->gifts.at(0).second.giftType, TaskGiftType::RoleExp);
    EXPECT_EQ(store->getTaskInfo(3), nullptr) << "a task of an unknown page is dropped";
    EXPECT_TRUE(store->isCanGain(2));
    EXPECT_TRUE(store->hasGainableTask());

    // A change updates the record in place: a holder of the pointer sees it.
    TaskInfo* held = store->getTaskInfo(2);
    // Task 2 goes from completed to reward taken, and with it the last gainable task is gone.
    net.deliver(cscommon::MessageType::Task,
                tasks(TaskMsg::NOTICE_CHANGE, {{2, TaskMsg::ALERADY_GET, TaskMsg::GROUP}}));
    // The pointer was taken before the change, so replacing the record instead of updating it
    // would break its holders. It is not used after the deletion below, which removes the record.
    EXPECT_EQ(held->state, TaskState::RewardTaken);
    EXPECT_FALSE(store->hasGainableTask());
    EXPECT_EQ(events.count(DataChange::TaskChanged), 1);

    // Deleting the last task of a page removes the page; an unknown id still posts.
    TaskMsg del;
    del.set_type(TaskMsg::DELECT);
    del.set_taskid(2);
    net.deliver(cscommon::MessageType::Task, del);
    // Task 2 was alone on the group page, so the lookup gives null and not an empty page; callers
    // have to check for that.
    EXPECT_EQ(store->getTaskInfos(TaskType::Group), nullptr);
    del.set_taskid(999);
    net.deliver(cscommon::MessageType::Task, del);
    // One for task 2 and one for the unknown 999.
    EXPECT_EQ(events.count(DataChange::TaskRemoved), 2);
}

TEST_F(TaskTest, IdKeepsTheTypeItWasFirstStoredUnder) {
    net.deliver(cscommon::MessageType::Task,
                tasks(TaskMsg::INFO, {{5, TaskMsg::NO_COMPLETE, TaskMsg::EVERY_DAY}}));
    // Lists the same id under another type. The first record stays on its own page, so id 5 now
    // exists twice.
    net.deliver(cscommon::MessageType::Task, tasks(TaskMsg::INFO, {{5, TaskMsg::COMPLETED, TaskMsg::GROUP}}));
    auto* store = TaskManager::getInstance();
    EXPECT_EQ(store->getTaskType(5), TaskType::Daily);
    // A lookup by id alone goes through the type first remembered and finds the old daily record.
    // The group record with the newer state is reached only by giving the type as well, as the
    // next check does.
    EXPECT_EQ(store->getTaskInfo(5)->state, TaskState::NotComplete);
    EXPECT_EQ(store->getTaskInfo(TaskType::Group, 5)->state, TaskState::Completed);
}

TEST_F(TaskTest, RequestsCarryTheirTypeAndFields) {
    // Has to exist before the replies are delivered, or their events would go uncounted.
    EventCounter events{DataChange::TaskRewardTaken};
    TaskDataInteract::getInstance()->sendGetTaskInfos();
    TaskDataInteract::getInstance()->sendGetGift(12);
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_EQ(net.sent[0].type, cscommon::MessageType::Task);
    EXPECT_EQ(net.sent[0].as<TaskMsg>().type(), TaskMsg::INFO);
    EXPECT_EQ(net.sent[1].as<TaskMsg>().type(), TaskMsg::GAIN_REWARD);
    EXPECT_EQ(net.sent[1].as<TaskMsg>().taskid(), 12);

    // The claim's reply stores nothing; an unparsable frame is taken and changes nothing.
    TaskMsg reply;
    reply.set_type(TaskMsg::GAIN_REWARD);
    net.deliver(cscommon::MessageType::Task, reply);
    // Three bytes with the high bit set are a varint that never ends, so protobuf cannot parse
    // them.
    net.deliverRaw(cscommon::MessageType::Task, std::string("\xff\xff\xff", 3));
    // Only the claim's reply is counted; the broken frame posts no such event.
    EXPECT_EQ(events.count(DataChange::TaskRewardTaken), 1);
    // The claim's reply does not touch the tasks; a new state comes with a NOTICE_CHANGE, as in
    // the first test.
    EXPECT_TRUE(TaskManager::getInstance()->getAllTasks().empty());
}

// Case is ignored but spaces are not trimmed: "BUYFORAGE" is found, while " herolist" with its
// leading space gives None, just as an empty word does.
TEST(TaskCfgTest, WordsConvertCaseInsensitively) {
    const std::pair<const char*, UISwitchTargetType> targets[] = {
        {"pve", UISwitchTargetType::Pve},
        {"HeroList", UISwitchTargetType::HeroList},
        {"BUYFORAGE", UISwitchTargetType::ForageRecharge},
        {" herolist", UISwitchTargetType::None},
        {"", UISwitchTargetType::None},
        {"herofetters", UISwitchTargetType::HeroFetters}};
    for (auto [word, target] : targets) {
        EXPECT_EQ(TaskCfg::getTaskTargetSceneFromString(word), target) << word;
    }
    // The words of the table need not match the enum names: "TiLi" means Stamina and "yuanbao"
    // means Ingots.
    EXPECT_EQ(TaskCfg::getGiftTypeFromString("TiLi"), TaskGiftType::Stamina);
    EXPECT_EQ(TaskCfg::getGiftTypeFromString("yuanbao"), TaskGiftType::Ingots);
    EXPECT_EQ(TaskCfg::getGiftTypeFromString("goods"), TaskGiftType::Goods);
}

// The local task table, which nothing in play loads: its daily tasks keep their table fields, a row
// without an id, a title or a text is skipped, and the level table keeps no level task.
TEST(TaskCfgTest, TheLocalTableHoldsItsDailyTasksAndNoLevelTask) {
    const testsupport::MemoryFiles files{
        {"daily.xml",
         R"(<tasks><EveryDay>)"
         R"(<task id="3" title="Drill" desc="Fight twice" level="5" score="20" times="2" target="PvE"/>)"
         R"(<task id="4" title="No text"/><task id="5" title="Trade" desc="Buy once"/>)"
         R"(</EveryDay><onlyTimes/></tasks>)"},
        {"broken.xml", "<tasks><EveryDay/></tasks>"},
        {"level.xml", R"(<levelTask><task id="12" title="Level"/></levelTask>)"}};
    TaskCfg table;
    ASSERT_TRUE(table.initWithXMLFile(files, "daily.xml"));
    // Of the three rows, task 4 has no text and is skipped, which leaves 3 and 5.
    ASSERT_EQ(table.getTaskInfos().size(), 2u);
    // Points into the table, so it is read only before the table is loaded again further down.
    const TaskInfo* drill = table.getTaskInfo(3);
    ASSERT_NE(drill, nullptr);
    EXPECT_EQ(drill->type, TaskType::Daily);
    EXPECT_EQ(drill->level, 5);
    EXPECT_EQ(drill->score, 20);
    EXPECT_EQ(drill->maxTimes, 2);
    // The row spells it "PvE"; the conversion ignores case here too.
    EXPECT_EQ(drill->target, UISwitchTargetType::Pve);
    EXPECT_EQ(drill->desc, "Fight twice");
    EXPECT_TRUE(drill->gifts.empty());
    EXPECT_EQ(table.getTaskInfo(4), nullptr);
    // Task 5 has no target attribute. That field is optional, so the row is kept and its target is
    // None.
    EXPECT_EQ(table.getTaskInfo(5)->target, UISwitchTargetType::None);

    EXPECT_FALSE(table.initWithXMLFile(files, "broken.xml")); // "onlyTimes" is required
    // Loading reports success though no level task is kept, so a true result does not promise that
    // getLevelTask returns one.
    EXPECT_TRUE(table.initLevelTaskWithXMLFile(files, "level.xml"));
    EXPECT_EQ(table.getLevelTask(), nullptr);
}

} // namespace
