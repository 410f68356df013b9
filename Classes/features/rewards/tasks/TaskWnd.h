#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "features/rewards/TaskInfo.h"
#include "features/rewards/TaskManager.h"
#include "ui/WndBase.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
} // namespace eng

// The widgets of one task cell.
struct TaskItemInfo {
    eng::ImageView* cell = nullptr;
    eng::Text* title = nullptr;
    eng::Text* desc = nullptr;
    eng::Text* curTimes = nullptr;
    eng::Text* maxTimes = nullptr;
    eng::Text* slash = nullptr;
    eng::Text* progressLabel = nullptr;
    eng::Button* goButton = nullptr;
    eng::ImageView* claimMark = nullptr;
    eng::ImageView* takenStamp = nullptr; // the reward was taken
    eng::ImageView* firstGift = nullptr;
    std::vector<eng::ImageView*> slots;
    std::map<eng::ImageView*, eng::Text*> amounts;
    std::map<eng::ImageView*, eng::Text*> secondLabels;
};

// The task window: the daily and the group pages of task cells with their progress and rewards. A
// completed cell claims its reward when touched; an unfinished task's go button leaves for the screen
// where it is done.
class TaskWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_renWu_RenWu.csb";
    static constexpr int kGoButtonTag = 48000;
    static constexpr int kRewardSlots = 4;

    // Null after the closed entry's message when the task entry is not open yet.
    static eng::Ptr<TaskWnd> create();
    TaskWnd() : WndBase(kLayout) {}
    ~TaskWnd() override;

    void setCallFunc(std::function<void()> callback) { _closeCallback = std::move(callback); }
    void open() override;

    // Completed tasks first, then the others, each group by ascending id.
    static std::vector<TaskInfo*> getTasksInOrder(const TaskManager::TaskMap& tasks);
    // The reward list of a task by key ("tili", "naili", "tongbi", "yuanBao", "exp" or a goods id); the
    // first amount of a key stays.
    static std::map<std::string, int> giftList(const TaskInfo& task);

    TaskType currentPage() const { return _curPage; }
    int lastTaskId() const { return _lastTaskId; }
    const std::map<std::string, int>& curGiftInfos() const { return _curGifts; }

private:
    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    void onBtnClose();
    void loadTaskInfos(TaskType type);
    void onSwitchPage(eng::Button* button);
    void onTaskCellTouched(eng::ImageView* cell);
    void onBtnTaskOp(eng::Button* button);
    void updateBtnState();
    void setTaskCellInfo(const TaskItemInfo& item, const TaskInfo& task);
    void setLevelTaskCellInfo(const TaskItemInfo& item, const TaskInfo& task);
    void setRewards(const TaskItemInfo& item, const TaskInfo& task);
    static void setGiftInfo(eng::ImageView* picture, eng::Text* amountText, TaskGiftType giftType,
                            const std::string& goodsId, int amount);
    void setCurGiftInfos(const TaskInfo& task);
    void bindCells();
    void tagFirstWay();

    TaskType _curPage = TaskType::Daily;
    int _lastTaskId = -1;
    std::map<std::string, int> _curGifts;
    std::vector<std::vector<eng::Node*>> _claimPictures;
    std::function<void()> _closeCallback;

    eng::Node* _root = nullptr;
    eng::ImageView* _panel = nullptr;
    eng::Button* _close = nullptr;
    std::vector<eng::Button*> _pageButtons;
    eng::ListView* _list = nullptr;
    std::vector<eng::ImageView*> _cells;
    std::map<eng::ImageView*, TaskItemInfo> _items;
    std::map<eng::Button*, eng::ImageView*> _goButtons;
};
