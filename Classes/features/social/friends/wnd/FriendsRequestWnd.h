#pragma once

#include <vector>

#include "features/social/friends/wnd/RoleListPage.h"

namespace eng {
class Button;
class ImageView;
class ListView;
class Text;
class Widget;
} // namespace eng

// The requests page of the relations screen: everyone who asked to be the player's friend, each with
// agree and refuse. An answered request leaves the page with the server's next full list.
class FriendsRequestWnd : public RoleListPage {
public:
    static constexpr const char* kLayout = "ccsRes/ui_haoYou_HaoYouQingQiuLieBiao.csb";
    static eng::Ptr<FriendsRequestWnd> create();
    FriendsRequestWnd() : RoleListPage(kLayout) {}

private:
    struct Cell : RoleCell {
        eng::Text* age = nullptr;
        eng::Button* agree = nullptr;
        eng::Button* refuse = nullptr;
        int position = -1;
    };

    bool init() override;
    void onTouchBegan(eng::Widget* widget) override;
    void onTouchEnded(eng::Widget* widget) override;

    const FriendsDataMgr::RoleList& roles() const override;
    void bindCells() override;
    void resetCells() override;
    void fillCell(std::size_t item, int position, const FriendRoleInfo& role) override;

    void answer(const Cell& cell, bool agree);

    int _chosen = -1;
    std::vector<Cell> _cells;
    eng::ListView* _list = nullptr;
    eng::Widget* _holding = nullptr;
};
