/*
 * Lists friend requests and sends the player's answer to one. The base page decides which part of
 * the list is held: it calls bindCells when the items may have changed, then resetCells, then
 * fillCell for the roles in its window. The position stored in a cell leads a button press back to
 * the role through roleAt.
 */
#include "features/social/friends/wnd/FriendsRequestWnd.h"

#include "core/DataChange.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "features/social/friends/FriendsDataInteract.h"
#include "ui/MessageBoxKv.h"
#include "ui/WaitingFor.h"

eng::Ptr<FriendsRequestWnd> FriendsRequestWnd::create() {
    return make<FriendsRequestWnd>();
}

bool FriendsRequestWnd::init() {
    _holding = find<eng::Widget>("Image_552_0");
    _list = find<eng::ListView>("ListView_1");
    return initList(_list);
}

const FriendsDataMgr::RoleList& FriendsRequestWnd::roles() const {
    return FriendsDataMgr::getInstance()->requests;
}

void FriendsRequestWnd::bindCells() {
    // Bound anew each time, since the old pointers may belong to removed items. Cells keep the
    // order of the items, so the item index in fillCell fits both.
    _cells.clear();
    for (const auto& item : _list->getItems()) {
        Cell cell;
        // Assigns just the RoleCell part; the request's own fields are set below.
        static_cast<RoleCell&>(cell) =
            bindRoleCell(findIn<eng::Widget>(item.get(), "Button_934"), "Image_4", "Text_3_2_0");
        // Leaves touches to the two buttons rather than the whole row.
        cell.cell->setTouchEnabled(false);
        cell.age = findIn<eng::Text>(cell.cell, "Label_6");
        cell.agree = findIn<eng::Button>(cell.cell, "Button_8");
        cell.refuse = findIn<eng::Button>(cell.cell, "Button_9");
        for (eng::Button* button : {cell.agree, cell.refuse}) {
            button->setTouchEnabled(true);
            listen(button);
        }
        _cells.push_back(cell);
    }
}

void FriendsRequestWnd::resetCells() {
    _holding->setVisible(!window().empty());
    for (Cell& cell : _cells) {
        cell.cell->setVisible(false);
        // Marks the cell as holding no role, so answer sends nothing for it.
        cell.position = -1;
    }
}

void FriendsRequestWnd::fillCell(std::size_t item, int position, const FriendRoleInfo& role) {
    if (item >= _cells.size()) return;
    Cell& cell = _cells[item];
    fillRoleCell(cell, role);
    // A place in the whole list, not the item index: in a window that starts at 6, item 2 holds
    // position 8.
    cell.position = position;
    cell.age->setString(agoText(role.requestTime));
}

void FriendsRequestWnd::answer(const Cell& cell, bool agree) {
    const int position = cell.position;
    if (position < window().first() || position >= window().end()) return;
    const FriendRoleInfo* role = roleAt(position);
    if (!role) return;
    _chosen = position;
    FriendsDataInteract* friends = FriendsDataInteract::getInstance();
    if (agree) {
        friends->sendAgree(role->roleId);
    } else {
        friends->sendRefuse(role->roleId);
    }
    // The row is not removed here, whatever the answer; success just clears _chosen.
    WaitingFor::show({.owner = this,
                      .success = agree ? DataChange::FriendAgreed : DataChange::FriendRefused,
                      .onSuccess = [this] { _chosen = -1; },
                      .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); }});
}

void FriendsRequestWnd::onTouchBegan(eng::Widget* widget) {
    for (const Cell& cell : _cells) {
        if (widget == cell.agree || widget == cell.refuse) playClickSound();
    }
}

void FriendsRequestWnd::onTouchEnded(eng::Widget* widget) {
    for (const Cell& cell : _cells) {
        if (widget == cell.agree) return answer(cell, true);
        if (widget == cell.refuse) return answer(cell, false);
    }
}
