/*
 * Shows the friends as selectable cells and starts deletions, duel invitations and role searches
 * from them. The base page drives the list through the overridden hooks, while the selection is
 * kept here by role id, apart from the cells, because a cell shows different roles as the window
 * moves. Deleting and inviting follow one pattern: check, send, then wait for a data event whose
 * success, failure or timeout callback restores the buttons.
 */
#include "features/social/friends/wnd/FriendsListWnd.h"

#include "core/DataChange.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/social/friends/FriendsDataInteract.h"
#include "features/social/friends/wnd/FriendDuelRules.h"
#include "features/social/friends/wnd/FriendsPkWaitWnd.h"
#include "features/social/friends/wnd/ListWndMgr.h"
#include "features/social/friends/wnd/SearchRoleWnd.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"

namespace {
constexpr int kOffline = 1;
constexpr int kSearchAbove = 100;
} // namespace

eng::Ptr<FriendsListWnd> FriendsListWnd::create() {
    return make<FriendsListWnd>();
}

// Fails if the base page can't set up the list. The practice button is wired like the others but
// hidden.
bool FriendsListWnd::init() {
    _add = find<eng::Button>("Button_11");
    _delete = find<eng::Button>("Button_8");
    _duel = find<eng::Button>("Button_10");
    _practice = find<eng::Button>("Button_9");
    _practice->setVisible(false);
    _holding = find<eng::Widget>("Image_552");
    for (eng::Button* button : {_add, _delete, _duel, _practice})
        listen(button);
    _list = find<eng::ListView>("ListView_1");
    if (!initList(_list)) return false;
    updateBtnState();
    return true;
}

const FriendsDataMgr::RoleList& FriendsListWnd::roles() const {
    return FriendsDataMgr::getInstance()->friends;
}

// Rebuilds _cells in the order of the list's items, so that an item number is also an index into
// _cells. The widget pointers are borrowed from those items and have to be bound again when the
// items are replaced.
void FriendsListWnd::bindCells() {
    _cells.clear();
    for (const auto& item : _list->getItems()) {
        Cell cell;
        // Assigns just the RoleCell part of the cell; the fields particular to this page are
        // filled below.
        static_cast<RoleCell&>(cell) =
            bindRoleCell(findIn<eng::Button>(item.get(), "Button_3"), "Image_3", "Text_3");
        cell.lastLoginPanel = findIn<eng::Widget>(cell.cell, "Image_3_5");
        cell.lastLogin = findIn<eng::Text>(cell.cell, "Label_6");
        cell.lastLoginLabel = findIn<eng::Widget>(cell.cell, "Label_51");
        cell.frame = findIn<eng::Widget>(cell.cell, "Image_3_7");
        cell.mark = findIn<eng::Widget>(cell.cell, "Image_3_7_1");
        // The button takes the touch and the frame does not, since onTouchEnded compares the
        // touched widget with cell.cell.
        cell.cell->setTouchEnabled(true);
        cell.frame->setTouchEnabled(false);
        listen(cell.cell);
        _cells.push_back(cell);
    }
}

// Empties the cells before roles are put in. A cell that receives none keeps role -1, which
// drawMarks and onCellTouched treat as empty.
void FriendsListWnd::resetCells() {
    _holding->setVisible(!window().empty());
    for (Cell& cell : _cells) {
        cell.cell->setVisible(false);
        cell.role = -1;
        cell.mark->setVisible(false);
    }
}

// Items beyond the bound cells are ignored. The last login appears for an offline friend from 60
// seconds on: 59 hides the panel and its label, 60 shows them.
void FriendsListWnd::fillCell(std::size_t item, int, const FriendRoleInfo& role) {
    if (item >= _cells.size()) return;
    Cell& cell = _cells[item];
    fillRoleCell(cell, role);
    cell.role = role.roleId;
    const bool away = static_cast<int>(role.state) == kOffline && role.lastLoginTime > kLastLoginShownAfter;
    cell.lastLogin->setString(away ? agoText(role.lastLoginTime) : "");
    cell.lastLoginPanel->setVisible(away);
    cell.lastLoginLabel->setVisible(away);
}

void FriendsListWnd::onReloaded() {
    // A friend deleted elsewhere leaves the selection with the full list that no longer holds him.
    FriendsDataMgr* store = FriendsDataMgr::getInstance();
    // The test is against the whole friend list, not the loaded window, so a friend scrolled out
    // of view stays selected. erase returns the next iterator, which keeps the loop valid.
    for (auto it = _selection.begin(); it != _selection.end();) {
        it = store->getRoleIdxMine(*it) < 0 ? _selection.erase(it) : std::next(it);
    }
    drawMarks();
    updateBtnState();
}

// Marks are derived from the selection each time, so a cell reused for another role doesn't keep
// the old role's mark.
void FriendsListWnd::drawMarks() {
    for (Cell& cell : _cells)
        cell.mark->setVisible(cell.role != -1 && _selection.count(cell.role));
}

// Delete appears for exactly one selected friend; none or two hide it. The touch states are
// restored here too, which is why the request callbacks end in this call.
void FriendsListWnd::updateBtnState() {
    _delete->setVisible(_selection.size() == 1);
    for (eng::Button* button : {_delete, _duel, _practice})
        button->setTouchEnabled(true);
}

void FriendsListWnd::onCellTouched(Cell& cell) {
    if (cell.role == -1) return;
    if (_selection.count(cell.role)) {
        _selection.erase(cell.role);
    } else {
        _selection.insert(cell.role);
    }
    drawMarks();
    updateBtnState();
}

void FriendsListWnd::onBtnDel() {
    if (_selection.empty()) {
        MessageBoxKv::show(frienddueltips::kNoneSelected, BtnType::Ensure);
        return;
    }
    // Set before the request goes out, so that the next correctFriendsSize doesn't light the
    // friend dot for a count the player lowered himself.
    FriendsDataMgr::getInstance()->suppressNextDot = true;
    FriendsDataInteract::getInstance()->sendDel(_selection);
    // The selection is cleared on success alone; after a failure or a timeout it stands, and the
    // player can try again.
    WaitingFor::show({.owner = this,
                      .success = DataChange::FriendDeleted,
                      .onSuccess =
                          [this] {
                              _selection.clear();
                              drawMarks();
                              updateBtnState();
                          },
                      .onFailure = [this] { updateBtnState(); },
                      .onTimeout =
                          [this] {
                              updateBtnState();
                              MessageBoxKv::show(Tip::NoAnswer);
                          }});
}

// The order decides the tip: six selected friends with one offline give kOffline, six online ones
// give kTooMany, five online ones pass. An id the store doesn't know is skipped by the offline
// test.
int FriendsListWnd::inviteSelectionTip() const {
    if (_selection.empty()) return frienddueltips::kNoneSelected;
    FriendsDataMgr* store = FriendsDataMgr::getInstance();
    for (const int id : _selection) {
        const FriendRoleInfo* role = store->getFriendInfo(id);
        if (role && static_cast<int>(role->state) == kOffline) return frienddueltips::kOffline;
    }
    if (_selection.size() > FriendDuelRules::kMaxInvited) return frienddueltips::kTooMany;
    return 0;
}

void FriendsListWnd::onBtnInvite(FriendPkType kind) {
    // Remembered for gotoWaitingRoom, which runs later, when the team update arrives.
    _kind = kind;
    // The player's own conditions come before those of the selection; checkJoin has already shown
    // its tip or offer when it returns false.
    if (!FriendDuelRules::checkJoin(kind, getParent())) return;
    if (const int tip = inviteSelectionTip()) {
        MessageBoxKv::show(tip, BtnType::Ensure);
        return;
    }
    FriendsDataInteract::getInstance()->sendAskPk(_selection, kind == FriendPkType::Practice);
    // A team update, not a direct reply, counts as success. The wait is 100 seconds for a duel and
    // 20 for a practice.
    WaitingFor::show({.owner = this,
                      .success = DataChange::FriendDuelTeamUpdated,
                      .onSuccess = [this] { gotoWaitingRoom(); },
                      .onFailure = [this] { updateBtnState(); },
                      .onTimeout =
                          [this] {
                              updateBtnState();
                              MessageBoxKv::show(Tip::NoAnswer);
                          },
                      .seconds = kind == FriendPkType::Duel ? kDuelWaitSeconds : kPracticeWaitSeconds});
}

// The waiting room opens over the running scene; the relations step aside for it.
void FriendsListWnd::gotoWaitingRoom() {
    updateBtnState();
    // Written before the room opens, since the store may still hold the kind of an earlier
    // invitation.
    FriendsDataMgr::getInstance()->duelKind = _kind;
    FriendsPkWaitWnd::openInRunningScene();
    // There may be no relations screen to leave. Quitting it comes last, so nothing here uses the
    // page afterwards.
    if (ListWndMgr* relations = ListWndMgr::peekInstance()) relations->onQuit();
}

void FriendsListWnd::onBtnAdd() {
    if (eng::Ptr<SearchRoleWnd> search = SearchRoleWnd::create()) {
        search->setLocalZOrder(WndBase::_zOrder + kSearchAbove);
        search->open();
    }
}

void FriendsListWnd::onTouchBegan(eng::Widget* widget) {
    playClickSound();
    (void)widget;
}

// Buttons are matched first; any other widget is looked up among the cells, and one that belongs
// to no cell is ignored.
void FriendsListWnd::onTouchEnded(eng::Widget* widget) {
    if (widget == _add) {
        onBtnAdd();
    } else if (widget == _delete) {
        onBtnDel();
    } else if (widget == _duel) {
        onBtnInvite(FriendPkType::Duel);
    } else if (widget == _practice) {
        onBtnInvite(FriendPkType::Practice);
    } else {
        for (Cell& cell : _cells) {
            if (cell.cell == widget) {
                onCellTouched(cell);
                return;
            }
        }
    }
}
