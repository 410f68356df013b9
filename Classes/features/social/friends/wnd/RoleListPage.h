#pragma once
// A page of the relations screen that lists roles through a BufferedRoleList: the list view holds one
// item per role of the window, and scrolling near either end of the window moves it by six rows, with
// the list view moved back by as many rows so the same roles stay under the finger.

#include <string>
#include <string_view>
#include <vector>

#include "features/social/friends/FriendsDataMgr.h"
#include "features/social/friends/wnd/BufferedRoleList.h"
#include "ui/WndBase.h"

namespace eng {
class ImageView;
class ListView;
class Text;
class Widget;
} // namespace eng

class RoleListPage : public WndBase {
public:
    explicit RoleListPage(std::string layout) : WndBase(std::move(layout), Placement::ByCreator) {}

    // Shows or hides the page: shown, it loads its roles and follows every full list.
    virtual void setPageVisible(bool on);
    bool isOpened() const override { return isRunning() && isVisible(); }
    // A page is not closed on its own: closing it (the back key) leaves the relations.
    void close(bool remove = true) override;
    const BufferedRoleList& window() const { return _window; }
    std::size_t itemCount() const;

    // The state picture of a role's state: offline, in game, busy; empty for none.
    static std::string statePicture(cscommon::UserState state);
    // A duration in whole days, hours or minutes followed by " ago".
    static std::string agoText(int seconds);

protected:
    // What every role cell shows: the head, the state picture, the name, the level and the role number.
    struct RoleCell {
        eng::Widget* cell = nullptr;
        eng::ImageView* head = nullptr;
        eng::ImageView* state = nullptr;
        eng::Text* name = nullptr;
        eng::Text* level = nullptr;
        eng::Text* roleId = nullptr;
    };
    // Binds those parts of a cell; the pages' layouts name the state picture and the level apart.
    RoleCell bindRoleCell(eng::Widget* cell, std::string_view stateName, std::string_view levelName);
    // Shows the cell with the role's head, state, name, level and number.
    static void fillRoleCell(const RoleCell& cell, const FriendRoleInfo& role);

    // The roles listed, in list order.
    virtual const FriendsDataMgr::RoleList& roles() const = 0;
    // Rebinds the cells from the list view's items (after their count changed).
    virtual void bindCells() = 0;
    // Hides every cell before the window's roles are filled in.
    virtual void resetCells() = 0;
    // Fills the cell of item `item` with the role at list position `position`.
    virtual void fillCell(std::size_t item, int position, const FriendRoleInfo& role) = 0;
    // After a reload or a full list.
    virtual void onReloaded() {}

    bool initList(eng::ListView* list);
    void loadRoles();
    const FriendRoleInfo* roleAt(int position) const;

private:
    void matchItems();
    void refill();
    void onScroll();
    void reload(int from, int to, bool towardLater);
    float innerY() const;

    eng::ListView* _list = nullptr;
    BufferedRoleList _window;
    bool _handling = true;
    bool _towardLater = false;
    bool _waitForMove = false;
    float _rowHeight = 1;
    float _lastY = 0;
    bool _listening = false;
};
