/*
 * Fills a list with task cells for the chosen page and turns touches into claims, jumps to other
 * screens, page changes or a close. loadTaskInfos is the centre: it orders the page's tasks, fits
 * the row count, has bindCells look the widgets up again and fills each cell. It runs from init,
 * on a page switch and on task notifications. Task ids and page values travel in the widgets' user
 * data, so the touch handlers read back what was stored there and ask TaskManager for the task
 * again.
 */
#include "features/rewards/tasks/TaskWnd.h"

#include <algorithm>
#include <cstdint>

#include "core/DataChangeNotification.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/home/IsBuildOpen.h"
#include "features/rewards/TaskDataInteract.h"
#include "ui/GameTools.h"
#include "ui/MessageBoxKv.h"
#include "ui/UICommonInterface.h"
#include "ui/UIShowMgr.h"
#include "ui/UISwitchMgr.h"
#include "ui/WaitingFor.h"
#include "ui/menu/GeneralMenuMgr.h"

namespace {

constexpr const char* kPageChosen = "rwYQ3.png";
constexpr const char* kPageIdle = "rwYQ1.png";
constexpr const char* kClaimSound = "Quest_Done.ogg";
constexpr float kFirstGiftSize = 100;
constexpr float kClaimPictureSize = 130;
constexpr int kClaimPictureZ = 1000000;
constexpr unsigned kClaimSeconds = 20;
const eng::Color4 kUnfinishedCount{0xc0, 0x2a, 0x22, 0xff};

// The integer sits in the pointer value itself, so it must never be dereferenced or freed. Null
// reads as 0, and intptr_t keeps the sign of the -1 that marks an unfilled cell.
int userInt(const eng::Node* node) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(node->getUserData()));
}

void setUserInt(eng::Node* node, int value) {
    node->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(value)));
}

// Go-to targets that need an id the task does not carry: the go button leaves them alone.
bool needsArgument(UISwitchTargetType target) {
    // Both range ends count: 15 and 18 give true, 14 and 19 give false. The numbers depend on the
    // enum's numbering and must follow it.
    const int t = static_cast<int>(target);
    return t == 8 || (t >= 15 && t <= 18);
}

} // namespace

eng::Ptr<TaskWnd> TaskWnd::create() {
    if (!UICommonInterface::checkBuildOpenByType(static_cast<int>(IsBuildOpen::Tasks), true)) return nullptr;
    return make<TaskWnd>();
}

TaskWnd::~TaskWnd() {
    GeneralMenuMgr::getInstance()->setPage(GenMenuPageType::None);
}

// The page buttons need their user data before updateBtnState compares it with _curPage, and the
// list needs its item model before loadTaskInfos adds rows. Without a model widget init stops with
// false before loading tasks.
bool TaskWnd::init() {
    _root = find<eng::Node>("0");
    _panel = find<eng::ImageView>("Image_1");
    _close = find<eng::Button>("Button_480");
    _list = find<eng::ListView>("ListView_1");
    _panel->setTouchEnabled(true);
    const std::pair<const char*, TaskType> pages[] = {
        {"Button_276", TaskType::Daily}, {"Button_275", TaskType::Group}, {"Button_58", TaskType::None}};
    for (const auto& [name, page] : pages) {
        auto* button = find<eng::Button>(name);
        setUserInt(button, static_cast<int>(page));
        _pageButtons.push_back(button);
        listen(button);
    }
    for (eng::Node* node : {_root, static_cast<eng::Node*>(_panel), static_cast<eng::Node*>(_close)})
        listen(node);

    listenTo(DataChange::TaskChanged, [this] { loadTaskInfos(_curPage); });
    listenTo(DataChange::TaskRemoved, [this] { loadTaskInfos(_curPage); });
    listenTo(DataChange::TaskRewardTaken, [] {});

    TaskManager::getInstance();
    if (auto* model = dynamic_cast<eng::Widget*>(_list->getChildByName("Panel_1"))) {
        _list->setItemModel(model);
    } else {
        find<eng::Widget>("Panel_1");
        return false;
    }
    _curPage = TaskType::Group;
    loadTaskInfos(_curPage);
    updateBtnState();
    setLocalZOrder(WndBase::_zOrder + 100);
    UICommonInterface::playMusic(UICommonInterface::Music_Task);
    return true;
}

void TaskWnd::open() {
    setVisible(true);
    WndBase::open();
}

// The callback and the notification both run before the close, and nothing here uses the window
// after it. TaskRemoved is also one of this window's own listeners, which reloads the current
// page.
void TaskWnd::onBtnClose() {
    if (_closeCallback) _closeCallback();
    DataChangeNotification::getInstance()->notification(DataChange::TaskRemoved);
    close(true);
}

// Two passes keep each group in map order: 3 completed, 5 unfinished and 7 completed give 3, 7, 5.
// Tasks whose reward was taken share the second group with the unfinished ones. Null entries are
// dropped, and the returned pointers are borrowed from the map.
std::vector<TaskInfo*> TaskWnd::getTasksInOrder(const TaskManager::TaskMap& tasks) {
    std::vector<TaskInfo*> ordered;
    for (const auto& [id, task] : tasks)
        if (task && task->state == TaskState::Completed) ordered.push_back(task.get());
    for (const auto& [id, task] : tasks)
        if (task && task->state != TaskState::Completed) ordered.push_back(task.get());
    return ordered;
}

// A page without a map hides the list and leaves its old rows and bindings alone; an empty map
// keeps it visible with no rows.
void TaskWnd::loadTaskInfos(TaskType type) {
    const TaskManager::TaskMap* tasks = TaskManager::getInstance()->getTaskInfos(type);
    if (!tasks) {
        _list->setVisible(false);
        return;
    }
    _list->setVisible(true);
    const std::vector<TaskInfo*> ordered = getTasksInOrder(*tasks);
    // Rows are reused and only the difference changes at the end: 5 rows for 3 tasks lose the last
    // two, and the rest are refilled.
    while (_list->getItemCount() < ordered.size())
        _list->pushBackDefaultItem();
    while (_list->getItemCount() > ordered.size())
        _list->removeLastItem();
    // Has to follow the row changes, since the old bindings may point into removed rows, and
    // precede the loop, which pairs the n-th task with the n-th cell.
    bindCells();
    for (std::size_t i = 0; i < ordered.size() && i < _cells.size(); ++i) {
        const TaskItemInfo& item = _items[_cells[i]];
        // Rows are named after their task, so that each can be told apart.
        if (eng::Node* row = item.cell->getParent()) row->setName("task_" + std::to_string(ordered[i]->id));
        if (ordered[i]->id == TaskInfo::kLevelTaskId)
            setLevelTaskCellInfo(item, *ordered[i]);
        else
            setTaskCellInfo(item, *ordered[i]);
    }
    tagFirstWay();
    _list->refreshView();
}

// The tutorial's target: the Go of the first order that shows one.
void TaskWnd::tagFirstWay() {
    // Every other go button gets the invalid tag, so a reused row cannot keep kGoButtonTag from an
    // earlier load and at most one button carries it.
    bool tagged = false;
    for (eng::ImageView* cell : _cells) {
        const TaskItemInfo& item = _items.at(cell);
        const bool first = !tagged && cell->isVisible() && item.goButton->isVisible();
        item.goButton->setTag(first ? kGoButtonTag : eng::Node::kInvalidTag);
        tagged = tagged || first;
    }
}

// Every item's image children are cells; their widgets are found again after the list changed.
void TaskWnd::bindCells() {
    // These hold raw pointers into the rows, so they are emptied and rebuilt together. tagFirstWay
    // relies on each cell in _cells having its entry in _items.
    _cells.clear();
    _items.clear();
    _goButtons.clear();
    for (const auto& row : _list->getItems()) {
        for (const auto& child : row->getChildren()) {
            auto* cell = dynamic_cast<eng::ImageView*>(child.get());
            if (!cell) continue;
            TaskItemInfo item;
            item.cell = cell;
            item.title = findIn<eng::Text>(cell, "Label_14");
            item.desc = findIn<eng::Text>(cell, "Label_11");
            item.curTimes = findIn<eng::Text>(cell, "Label_206");
            item.maxTimes = findIn<eng::Text>(cell, "Label_207");
            item.slash = findIn<eng::Text>(cell, "Label_301");
            item.progressLabel = findIn<eng::Text>(cell, "Label_498");
            item.goButton = findIn<eng::Button>(cell, "Button_201");
            item.claimMark = findIn<eng::ImageView>(cell, "Image_204");
            item.takenStamp = findIn<eng::ImageView>(cell, "Image_taken");
            item.firstGift = findIn<eng::ImageView>(cell, "Image_497");
            item.firstGift->ignoreContentAdaptWithSize(true);
            // Looks for Image_101 to Image_104, as kRewardSlots is 4. A missing one is skipped, so
            // later slots move up and an index need not be the number minus 101.
            for (int n = 101; n < 101 + kRewardSlots; ++n) {
                auto* slot =
                    dynamic_cast<eng::ImageView*>(cell->findDescendant("Image_" + std::to_string(n)));
                if (!slot) continue;
                item.slots.push_back(slot);
                item.amounts[slot] = findIn<eng::Text>(slot, "Label_205");
                item.secondLabels[slot] = findIn<eng::Text>(slot, "Label_204");
            }
            listen(item.goButton);
            listen(cell);
            // -1 means no task yet: onTouchEnded ignores the cell until a fill stores an id.
            setUserInt(cell, -1);
            cell->setTouchEnabled(true);
            _cells.push_back(cell);
            _goButtons[item.goButton] = cell;
            _items.emplace(cell, std::move(item));
        }
    }
}

// Whatever a state changes is set anew on each fill, since the cell may have shown another task
// before. Only an unfinished task with a target shows the go button, only a completed one the
// claim mark.
void TaskWnd::setTaskCellInfo(const TaskItemInfo& item, const TaskInfo& task) {
    setUserInt(item.cell, task.id);
    item.cell->setColor({255, 255, 255});
    item.takenStamp->setVisible(task.state == TaskState::RewardTaken);
    item.title->setString(task.title);
    item.desc->setString(task.desc);
    item.maxTimes->setString(std::to_string(task.maxTimes));
    item.curTimes->setString(std::to_string(task.curTimes));
    // A reused cell takes back the count's own colour; only an unfinished task with a way to it is red.
    item.curTimes->setTextColor(item.maxTimes->getTextColor());
    for (eng::Node* n : {static_cast<eng::Node*>(item.curTimes), static_cast<eng::Node*>(item.maxTimes),
                         static_cast<eng::Node*>(item.slash), static_cast<eng::Node*>(item.progressLabel)})
        n->setVisible(true);
    setUserInt(item.goButton, task.id);
    switch (task.state) {
    case TaskState::NotComplete:
        if (task.target != UISwitchTargetType::None) {
            item.curTimes->setTextColor(kUnfinishedCount);
            item.goButton->setVisible(true);
        } else {
            item.goButton->setVisible(false);
        }
        item.claimMark->setVisible(false);
        break;
    case TaskState::Completed:
        item.goButton->setVisible(false);
        item.claimMark->setVisible(true);
        break;
    case TaskState::RewardTaken:
        item.goButton->setVisible(false);
        item.claimMark->setVisible(false);
        item.cell->setColor({170, 160, 150}); // taken: the cell rests greyed
        break;
    }
    setRewards(item, task);
}

// Progress texts and the go button stay hidden whatever the task's target, so tagFirstWay never
// picks this cell. Only the claim mark, the stamp and the grey colour follow the state.
void TaskWnd::setLevelTaskCellInfo(const TaskItemInfo& item, const TaskInfo& task) {
    setUserInt(item.cell, task.id);
    item.cell->setColor({255, 255, 255});
    item.title->setString(task.title);
    item.desc->setString(task.desc);
    for (eng::Node* n : {static_cast<eng::Node*>(item.curTimes), static_cast<eng::Node*>(item.maxTimes),
                         static_cast<eng::Node*>(item.slash), static_cast<eng::Node*>(item.progressLabel)})
        n->setVisible(false);
    setUserInt(item.goButton, task.id);
    item.goButton->setVisible(false);
    item.claimMark->setVisible(task.state == TaskState::Completed);
    item.takenStamp->setVisible(task.state == TaskState::RewardTaken);
    if (task.state == TaskState::RewardTaken) item.cell->setColor({170, 160, 150});
    setRewards(item, task);
}

// The first gift appears twice: as the separate picture without an amount and in slot 0 with it.
// With 2 gifts and 4 slots, slots 2 and 3 are hidden; gifts beyond the last slot are not shown.
void TaskWnd::setRewards(const TaskItemInfo& item, const TaskInfo& task) {
    if (!task.gifts.empty()) {
        const TaskGiftInfo& first = task.gifts.front().second;
        eng::Text* unused = nullptr;
        setGiftInfo(item.firstGift, unused, first.giftType, first.goodsId, first.num);
        item.firstGift->setVisible(true);
        UICommonInterface::correctGoodSize(item.firstGift, kFirstGiftSize);
    } else {
        item.firstGift->setVisible(false);
    }
    for (std::size_t i = 0; i < item.slots.size(); ++i) {
        eng::ImageView* slot = item.slots[i];
        eng::Text* amount = item.amounts.at(slot);
        eng::Text* second = item.secondLabels.at(slot);
        const bool shown = i < task.gifts.size();
        slot->setVisible(shown);
        amount->setVisible(shown);
        second->setVisible(shown);
        if (shown) {
            const TaskGiftInfo& gift = task.gifts[i].second;
            setGiftInfo(slot, amount, gift.giftType, gift.goodsId, gift.num);
        }
    }
}

// Only Goods uses goodsId. If no name is chosen the picture keeps its present texture, while the
// amount is still written when there is a text for it.
void TaskWnd::setGiftInfo(eng::ImageView* picture, eng::Text* amountText, TaskGiftType giftType,
                          const std::string& goodsId, int amount) {
    std::string name;
    switch (giftType) {
    case TaskGiftType::Stamina:
        name = "djLC.png";
        break;
    case TaskGiftType::Endurance:
        name = "ltTXL.png";
        break;
    case TaskGiftType::Copper:
        name = "djJB.png";
        break;
    case TaskGiftType::Ingots:
        name = "djYB.png";
        break;
    case TaskGiftType::Goods:
        name = goodsId + ".png";
        GameTools::checkSpriteName(name);
        break;
    case TaskGiftType::HeroExp:
    case TaskGiftType::RoleExp:
        name = "zdslJingYanTu.png";
        break;
    case TaskGiftType::None:
        break;
    }
    if (!name.empty()) picture->loadTexture(name);
    if (amountText) amountText->setString(std::to_string(amount));
}

void TaskWnd::onSwitchPage(eng::Button* button) {
    const auto page = static_cast<TaskType>(userInt(button));
    if (page == _curPage) return;
    _curPage = page;
    loadTaskInfos(_curPage);
    updateBtnState();
}

// Going from Group to Daily sets TaskPage2 and removes TaskPage1. The None page has no show type,
// so the previous one stays. Until the window is open, UIShowMgr is left alone.
void TaskWnd::updateBtnState() {
    for (eng::Button* button : _pageButtons)
        button->loadTextureNormal(static_cast<TaskType>(userInt(button)) == _curPage ? kPageChosen
                                                                                     : kPageIdle);
    if (_curPage == TaskType::None) return;
    const UIShowType shown = _curPage == TaskType::Daily ? UIShowType::TaskPage2 : UIShowType::TaskPage1;
    const UIShowType other = _curPage == TaskType::Daily ? UIShowType::TaskPage1 : UIShowType::TaskPage2;
    setUIShowType(shown);
    if (isOpened()) {
        UIShowMgr::getInstance()->setCurUIType(shown, this, true);
        UIShowMgr::getInstance()->removeUIType(other, this, false);
    }
}

// The state is read from TaskManager at the touch, and only a completed task can be claimed.
// Copies of the visible reward pictures are made before the request and stay hidden until success
// passes them to showGiftImgs.
void TaskWnd::onTaskCellTouched(eng::ImageView* cell) {
    const int id = userInt(cell);
    TaskInfo* task = TaskManager::getInstance()->getTaskInfo(id);
    if (!task || task->state != TaskState::Completed) return;
    const auto it = _items.find(cell);
    if (it == _items.end()) return;
    std::vector<eng::Node*> pictures;
    if (eng::Scene* scene = eng::Director::get().getRunningScene()) {
        for (eng::ImageView* slot : it->second.slots) {
            if (!slot->isVisible()) continue;
            eng::Ptr<eng::Widget> copy = slot->clone();
            if (!copy) continue;
            const eng::Size size = slot->getContentSize();
            // The copy hangs on the scene, not on the cell, so the slot's centre is converted to
            // world coordinates: (40, 30) for an 80 by 60 slot. The middle anchor puts the copy's
            // centre there.
            copy->setPosition(slot->convertToWorldSpace({size.width / 2, size.height / 2}));
            copy->setAnchorPoint({0.5f, 0.5f});
            copy->setVisible(false);
            copy->setContentSize({kClaimPictureSize, kClaimPictureSize});
            scene->addChild(copy, kClaimPictureZ);
            pictures.push_back(copy.get());
        }
    }
    // Pushed even when empty, for instance without a running scene, so that back() in the success
    // handler has an element to return.
    _claimPictures.push_back(std::move(pictures));
    setCurGiftInfos(*task);
    _lastTaskId = id;
    TaskDataInteract::getInstance()->sendGetGift(id);
    WaitingFor::show({.owner = this,
                      .success = DataChange::TaskRewardTaken,
                      .onSuccess =
                          [this] {
                              eng::AudioEngine::getInstance()->playEffect(kClaimSound);
                              UICommonInterface::showGiftImgs(_claimPictures.back(), getContentSize(), this);
                          },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer, BtnType::Ensure); },
                      .seconds = kClaimSeconds});
}

// The gifts and the id are recorded before the target is looked at, so they change even if the
// button leads nowhere. A target that needs an argument returns before the close and leaves the
// window open.
void TaskWnd::onBtnTaskOp(eng::Button* button) {
    UICommonInterface::playEffectOfClickTollgateOrLabel();
    TaskInfo* task = TaskManager::getInstance()->getTaskInfo(userInt(button));
    if (!task) return;
    setCurGiftInfos(*task);
    _lastTaskId = task->id;
    if (needsArgument(task->target)) return;
    // Copied out before the close, so that the jump needs neither the task nor the window
    // afterwards.
    const UISwitchTargetType target = task->target;
    onBtnClose();
    UISwitchMgr::getInstance()->switchTo(target);
}

// Amounts under one key are not added up: HeroExp 100 followed by RoleExp 50 gives "exp" 100. The
// result is sorted by key, not in the order of the gifts.
std::map<std::string, int> TaskWnd::giftList(const TaskInfo& task) {
    std::map<std::string, int> list;
    for (const auto& [key, gift] : task.gifts) {
        std::string name;
        switch (gift.giftType) {
        case TaskGiftType::Stamina:
            name = "tili";
            break;
        case TaskGiftType::Endurance:
            name = "naili";
            break;
        case TaskGiftType::Copper:
            name = "tongbi";
            break;
        case TaskGiftType::Ingots:
            name = "yuanBao";
            break;
        case TaskGiftType::HeroExp:
        case TaskGiftType::RoleExp:
            name = "exp";
            break;
        default:
            name = gift.goodsId;
            break;
        }
        list.try_emplace(name, gift.num);
    }
    return list;
}

void TaskWnd::setCurGiftInfos(const TaskInfo& task) {
    _curGifts = giftList(task);
}

void TaskWnd::onTouchBegan(eng::Widget* widget) {
    auto* button = dynamic_cast<eng::Button*>(widget);
    if (widget == _close ||
        (button && (_goButtons.count(button) ||
                    std::find(_pageButtons.begin(), _pageButtons.end(), button) != _pageButtons.end())))
        UICommonInterface::playEffectOfClickTollgateOrLabel();
}

// The background counts as a close, while the panel takes its touch and does nothing. Buttons are
// told apart by their membership in _pageButtons or _goButtons; a cell must be in _items and hold
// an id of at least 0.
void TaskWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _close || widget == _root) {
        onBtnClose();
        return;
    }
    if (widget == _panel) return;
    auto* button = dynamic_cast<eng::Button*>(widget);
    if (button && std::find(_pageButtons.begin(), _pageButtons.end(), button) != _pageButtons.end()) {
        onSwitchPage(button);
        return;
    }
    if (button && _goButtons.count(button)) {
        onBtnTaskOp(button);
        return;
    }
    if (auto* cell = dynamic_cast<eng::ImageView*>(widget); cell && _items.count(cell) && userInt(cell) >= 0)
        onTaskCellTouched(cell);
}
