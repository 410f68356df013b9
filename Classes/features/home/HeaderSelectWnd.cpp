/*
 * Shows the head pictures in a list view that holds only a sliding part of them, and sends the
 * chosen one to the server. Loading copies all names into an index map, takes the first part of
 * it, sizes the rows to fit and then fills and marks the cells. A per-frame check of the scroll
 * position asks for the next part when the view nears an end, and a short timer then rebuilds the
 * rows and moves the content so that the view stays on the same pictures. Selection is kept as an
 * index into the full map, so it survives these rebuilds.
 */
#include "features/home/HeaderSelectWnd.h"

#include <algorithm>
#include <cmath>

#include "core/KVGame.h"
#include "core/MyUserDefault.h"
#include "core/login/UserDataInteract.h"
#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/home/HeaderImgMgr.h"
#include "ui/GameTools.h"
#include "ui/UICommonInterface.h"
#include "ui/widgets/ListRows.h"

namespace {
constexpr const char* kShiftKey = "headerShift";
// A filled cell carries the index of its picture in _allNames as its tag. A hidden cell therefore
// shares tag 0 with the first picture, and only its visibility tells the two apart.
constexpr int kHiddenCell = 0;
constexpr int kEmptyCell = -1;
} // namespace

eng::Ptr<HeaderSelectWnd> HeaderSelectWnd::create() {
    return make<HeaderSelectWnd>();
}

bool HeaderSelectWnd::init() {
    // Any change of the role record after a sent choice is the server's answer: the window is done.
    listenTo(DataChange::RoleInfoChanged, [this] {
        if (_waitingForChange) onHandleSucc();
    });
    _userInfo = &userInfo();
    _audio = eng::AudioEngine::getInstance();

    _rootNode = find<eng::Widget>("0");
    _close = findIn<eng::Button>(find<eng::Node>("Image_1"), "Button_1");
    _panel = find<eng::ImageView>("Image_5");
    auto* switches = findIn<eng::Node>(_panel, "Image_5_1");
    _music = findIn<eng::Button>(switches, "Button_5");
    _effect = findIn<eng::Button>(switches, "Button_6");
    _confirm = find<eng::Button>("Button_501");
    _confirm->setPositionX(_confirm->getPositionX() - kConfirmShift);
    _spare = find<eng::Button>("Button_7");
    _spare->setVisible(false);
    _list = find<eng::ListView>("ListView_1");
    _rowModel = findIn<eng::Widget>(_list, "Panel_1");
    _roleId = find<eng::Text>("Text_6_2");
    for (eng::Widget* w : {_rootNode, static_cast<eng::Widget*>(_close), static_cast<eng::Widget*>(_music),
                           static_cast<eng::Widget*>(_effect), static_cast<eng::Widget*>(_confirm),
                           static_cast<eng::Widget*>(_spare)})
        listen(w);

    // The template row itself sits in the list, so it is registered and measured before the list
    // is emptied.
    _list->setItemModel(_rowModel);
    _rowHeight = static_cast<int>(_rowModel->getContentSize().height);
    _list->removeAllItems();
    // The list reports no scroll events of its own: every frame in which its content moved counts as one.
    schedule(
        [this](float) {
            if (_list->getInnerContainerPosition().y != _lastInnerY) listenHeaderListEvent();
        },
        0, "headerScroll");

    loadHeaderInfos();
    _roleId->setString(std::to_string(_userInfo->id));
    if (_audio->getMusicVolume() == 0) _music->loadTextures(kSwitchOff, kSwitchOn, "");
    if (_audio->getEffectsVolume() == 0) _effect->loadTextures(kSwitchOff, kSwitchOn, "");
    setLocalZOrder(_zOrder + kAboveWindows);
    return true;
}

std::size_t HeaderSelectWnd::rowCount() const {
    return _list->getItemCount();
}

int HeaderSelectWnd::rowsFor(std::size_t names) const {
    // Rounds up, so a partly filled last row counts: 58 names give (58 + 3) / 4 = 15 rows, 61 give
    // 16, and none gives 0.
    return static_cast<int>((names + kPerRow - 1) / kPerRow);
}

void HeaderSelectWnd::getHeaderFilenames() {
    _allNames.clear();
    int index = 0;
    for (const std::string& name : HeaderImgMgr::getInstance()->getHeaderImgs()->names()) {
        // When the player's picture is not in the list, _selected keeps its value, at first -1,
        // which matches no filled cell.
        if (name == _userInfo->headIcon) _selected = index;
        _allNames[index++] = name;
    }
}

void HeaderSelectWnd::getHeaderBuffData(int from, int to) {
    _shownNames.clear();
    // The range is half open, from included and to left out. It may run past the last name, but a
    // from that is not an index leaves nothing shown.
    if (!_allNames.count(from)) return;
    for (auto it = _allNames.find(from); it != _allNames.end() && it->first < to; ++it)
        _shownNames.insert(*it);
}

void HeaderSelectWnd::initHeaderList(int add, int remove) {
    // These hold raw pointers to widgets inside the rows. A rebuild may remove rows, so all three
    // are emptied first and bound again from the rows that remain.
    _cells.clear();
    _cellImages.clear();
    _cellMarks.clear();
    listrows::rebuild(*_list, add, remove, [this](eng::Node* child, int number) {
        const std::string n = std::to_string(number);
        auto* cell = dynamic_cast<eng::Button*>(child);
        if (!cell || cell->getName() != "Button_" + n) return;
        cell->setTag(kEmptyCell);
        auto* image = findIn<eng::ImageView>(cell, "Image_" + n + "_1");
        auto* mark = findIn<eng::ImageView>(cell, "Image_" + n + "_2");
        image->setTouchEnabled(false);
        mark->setTouchEnabled(false);
        cell->setTouchEnabled(true);
        listen(cell);
        _cells.push_back(cell);
        _cellImages[cell] = image;
        _cellMarks[cell] = mark;
    });
    _list->refreshView();
    _lastInnerY = _list->getInnerContainerPosition().y;
    _isInitialPos = true;
}

void HeaderSelectWnd::loadHeaderInfos() {
    getHeaderFilenames();
    getHeaderBuffData(0, kShownNames);
    const int rows = rowsFor(_shownNames.size());
    const int have = static_cast<int>(_list->getItemCount());
    initHeaderList(std::max(0, rows - have), std::max(0, have - rows));
    // The content's y is 0 when the last row is in view and negative above that. With 15 rows of
    // height 100 the top lies at 100 * (3 - 15) = -1200, and the list starts there. Three rows or
    // fewer need no scrolling.
    if (rows > kVisibleRows) {
        _topOffset = static_cast<float>(_rowHeight * (kVisibleRows - rows));
        _list->setInnerContainerPosition({0, _topOffset});
        _lastInnerY = _topOffset;
    }
    // All cells are hidden before the filling, because the last row can have more cells than
    // names: 58 names fill 15 rows, and two of the 60 cells stay hidden. The marks come last, as
    // they compare the tags that the filling sets.
    resetHeaderListState();
    fillCells();
    updateSelectState();
}

void HeaderSelectWnd::fillCells() {
    std::size_t next = 0;
    for (const auto& [index, name] : _shownNames) {
        if (next >= _cells.size()) break;
        setHeaderCellInfo(_cells[next++], index);
    }
}

void HeaderSelectWnd::setHeaderCellInfo(eng::Button* cell, int index) {
    auto found = _shownNames.find(index);
    if (found == _shownNames.end()) return;
    cell->setVisible(true);
    cell->setTag(index);
    std::string picture = found->second;
    GameTools::checkSpriteName(picture);
    _cellImages[cell]->loadTexture(picture);
}

void HeaderSelectWnd::resetHeaderListState() {
    for (auto* cell : _cells) {
        cell->setVisible(false);
        cell->setTag(kHiddenCell);
        _cellMarks[cell]->setVisible(false);
    }
}

void HeaderSelectWnd::updateSelectState() {
    for (auto* cell : _cells)
        _cellMarks[cell]->setVisible(cell->getTag() == _selected);
}

void HeaderSelectWnd::listenHeaderListEvent() {
    // While a shift is waiting for its timer nothing else may ask for one, and _isScrollingDown
    // must stay as it was, since delayUpdateHeroList reads it.
    if (_shownNames.empty() || !_isListReady) return;
    const float y = _list->getInnerContainerPosition().y;
    if (_isInitialPos) {
        if (y == _lastInnerY) return;
        _isInitialPos = false;
    }
    const int rows = static_cast<int>(_list->getItemCount());
    _topOffset = static_cast<float>(_rowHeight * (kVisibleRows - rows));
    if (y < _topOffset || y > 0) return; // pulled past an end
    _isScrollingDown = y > _lastInnerY;
    _lastInnerY = y;
    // Whole rows hidden above the view: with 15 rows of height 100 and y at -250, (-250 + 1200) /
    // 100 gives row 9.
    const int row = _rowHeight > 0 ? static_cast<int>((y - _topOffset) / static_cast<float>(_rowHeight)) : 0;
    const int first = _shownNames.begin()->first;
    const int last = _shownNames.rbegin()->first;
    int from = 0, to = 0;
    if (!_isScrollingDown) {
        if (first == 0 || row != kRowTowardsStart) return;
        // With first at 24 the new part is 0 up to but not including 60: 24 names come in at the
        // front and as many leave at the back.
        from = first - kShiftNames;
        to = first + kShownNames - kShiftNames;
    } else {
        if (last == _allNames.rbegin()->first || row != kRowTowardsEnd) return;
        // With last at 59 the new part starts at 59 - 35 = 24 and ends before 84. The 36 names
        // from 24 to 59 stay, so what the player sees is in both parts.
        from = last - (kShownNames - kShiftNames - 1);
        to = last + kShiftNames + 1;
    }
    _isListReady = false;
    scheduleOnce([this, from, to](float) { delayUpdateHeroList(from, to); }, kShiftDelay, kShiftKey);
}

void HeaderSelectWnd::delayUpdateHeroList(int from, int to) {
    getHeaderBuffData(from, to);
    const int rows = rowsFor(_shownNames.size());
    const int have = static_cast<int>(_list->getItemCount());
    // The rows above the view, counted before the shift; six of them move out (or in) with the names.
    const float above =
        _list->getInnerContainerPosition().y - static_cast<float>(_rowHeight * (kVisibleRows - have));
    const float shift = static_cast<float>(kShiftRows * _rowHeight);
    initHeaderList(std::max(0, rows - have), std::max(0, have - rows));
    _topOffset = static_cast<float>(_rowHeight * (kVisibleRows - rows));
    // Keeps the same pictures in view. At height 100 with 950 above the view, row 9 begins with
    // name 36; after a shift to the part starting at 24 that name begins row 3, and 950 - 600 =
    // 350 puts the view there. The position is read when the timer fires, so scrolling during the
    // delay is counted.
    _list->setInnerContainerPosition({0, _topOffset + (_isScrollingDown ? above - shift : above + shift)});
    _lastInnerY = _list->getInnerContainerPosition().y;
    resetHeaderListState();
    fillCells();
    updateSelectState();
    _isListReady = true;
}

void HeaderSelectWnd::onTouchBegan(eng::Widget* widget) {
    if (widget == _rootNode) return;
    UICommonInterface::playEffectOfClickTollgateOrLabel();
}

void HeaderSelectWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _close) {
        onBtnCancel();
    } else if (widget == _confirm) {
        onBtnEnsure();
    } else if (widget == _music) {
        onBtnMusic();
    } else if (widget == _effect) {
        onBtnEffect();
    } else if (widget == _spare) {
    } else if (widget == _rootNode) {
        const eng::Vec2 at = widget->getTouchEndPosition();
        // The bounding box is in the coordinates of the panel's parent, so the touch is converted
        // to that space before the test. Only a touch that ends outside the panel closes the
        // window.
        const eng::Vec2 local = _panel->getParent()->convertToNodeSpace(at);
        if (!_panel->getBoundingBox().contains(local)) close(true);
    } else if (auto* cell = dynamic_cast<eng::Button*>(widget); cell && _cellMarks.count(cell)) {
        onTouchHeaderCell(cell);
    }
}

void HeaderSelectWnd::onTouchHeaderCell(eng::Button* cell) {
    const int index = cell->getTag();
    if (index == kEmptyCell || index == _selected) return;
    _selected = index;
    updateSelectState();
}

void HeaderSelectWnd::onBtnEnsure() {
    // The choice is looked up in the whole list: a picture may have scrolled out of the shown window.
    auto found = _allNames.find(_selected);
    if (found == _allNames.end() || found->second == _userInfo->headIcon) {
        close(true);
        return;
    }
    // Without an answer the window stays open, so the player can try again.
    auto* role = UserDataInteract::getInstance();
    // Stays false when there is no sender or the send fails, so a later change of the role record
    // does not close the window by mistake.
    _waitingForChange = role && role->sendChangeHeader(found->second);
}

void HeaderSelectWnd::onBtnCancel() {
    close(true);
}

void HeaderSelectWnd::onBtnMusic() {
    // The flag is the state after the tap, not before it. Sound comes back at full volume whatever
    // it was earlier, and the stored key is true for silence.
    const bool off = _audio->getMusicVolume() > 0;
    _audio->setMusicVolume(off ? 0.0f : 1.0f);
    MyUserDefault::getInstance()->setBoolForkey(kMusicOffKey, off);
    _music->loadTextures(off ? kSwitchOff : kSwitchOn, off ? kSwitchOn : kSwitchOff, "");
}

void HeaderSelectWnd::onBtnEffect() {
    const bool off = _audio->getEffectsVolume() > 0;
    _audio->setEffectsVolume(off ? 0.0f : 1.0f);
    MyUserDefault::getInstance()->setBoolForkey(kEffectOffKey, off);
    _effect->loadTextures(off ? kSwitchOff : kSwitchOn, off ? kSwitchOn : kSwitchOff, "");
}

void HeaderSelectWnd::onBtnExitLogin() {
    // No control of the layout leads here.
    KVGame::getInstance()->onPlatformExitGame();
}

void HeaderSelectWnd::onHandleSucc() {
    _waitingForChange = false;
    close(true);
}
