#pragma once

#include <set>
#include <vector>

#include "features/social/friends/wnd/RoleListPage.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
class Widget;
} // namespace eng

// The friends page of the relations screen: one cell a friend, several may be selected; delete one
// friend, invite the selected ones to a duel (or a practice), or look up a role to befriend. Loading the
// friends (`loadFriendInfos`) is the page's loadRoles, with this page's cells filled by fillCell.
class FriendsListWnd : public RoleListPage {
public:
    static constexpr const char* kLayout = "ccsRes/ui_haoYou_HaoYouLieBiao.csb";
    static constexpr unsigned kDuelWaitSeconds = 100;
    static constexpr unsigned kPracticeWaitSeconds = 20;
    static constexpr int kLastLoginShownAfter = 59;

    static eng::Ptr<FriendsListWnd> create();
    FriendsListWnd() : RoleListPage(kLayout) {}

    const std::set<int>& selection() const { return _selection; }
    // The first unmet check of an invitation of the selection, as its tip; 0 when it may go.
    int inviteSelectionTip() const;

private:
    struct Cell : RoleCell {
        eng::Widget* lastLoginPanel = nullptr;
        eng::Text* lastLogin = nullptr;
        eng::Widget* lastLoginLabel = nullptr;
        eng::Widget* frame = nullptr;
        eng::Widget* mark = nullptr;
        int role = -1;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    const FriendsDataMgr::RoleList& roles() const override;
    void bindCells() override;
    void resetCells() override;
    void fillCell(std::size_t item, int position, const FriendRoleInfo& role) override;
    void onReloaded() override;

    void drawMarks();
    void updateBtnState();
    void onCellTouched(Cell& cell);
    void onBtnDel();
    void onBtnInvite(FriendPkType kind);
    void gotoWaitingRoom();
    void onBtnAdd();

    std::set<int> _selection;
    FriendPkType _kind = FriendPkType::Duel;
    std::vector<Cell> _cells;
    eng::ListView* _list = nullptr;
    eng::Button* _add = nullptr;
    eng::Button* _delete = nullptr;
    eng::Button* _duel = nullptr;
    eng::Button* _practice = nullptr;
    eng::Widget* _holding = nullptr;
};
