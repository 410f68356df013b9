/*
 * Runs the relations screen: a group manager holds one frame, and the frame switches between pages
 * and draws the red dots on their buttons. openInRunningScene shows the group and then has the
 * frame show its current page again. Closing the frame is passed to the manager, which quits the
 * whole group; hiding the group also resets the duel invitation data in FriendsDataMgr.
 */
#include "features/social/friends/wnd/ListWndMgr.h"

#include <fmt/format.h>

#include "data/UserInfoAccess.h"
#include "data/model/UserInfo.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "features/social/friends/FriendsDataMgr.h"
#include "features/social/friends/wnd/FriendsListWnd.h"
#include "features/social/friends/wnd/FriendsRequestWnd.h"
#include "ui/UICommonInterface.h"
#include "ui/menu/ConditionManager.h"
#include "ui/menu/GeneralMenuMgr.h"

namespace {
// kFrameZ places the frame in the group, kPageZ the pages inside the frame.
constexpr int kFrameZ = 1;
constexpr int kPageZ = 2;
constexpr const char* kPageOn = "rwYQ3.png";
constexpr const char* kPageOff = "rwYQ1.png";
} // namespace

eng::Ptr<ListGeneralWnd> ListGeneralWnd::create() {
    return make<ListGeneralWnd>();
}

bool ListGeneralWnd::init() {
    // The layout's button numbers do not follow the enum: Enemies is Button_3 and Requests is
    // Button_4. Each dot is named after its button, such as Button_2_2.
    const std::pair<ListGenPageType, const char*> pages[] = {{ListGenPageType::Friends, "Button_2"},
                                                             {ListGenPageType::Requests, "Button_4"},
                                                             {ListGenPageType::Enemies, "Button_3"}};
    for (const auto& [page, name] : pages) {
        auto* button = find<eng::Button>(name);
        listen(button);
        _buttons[page] = button;
        _dots[page] = findIn<eng::ImageView>(button, std::string(name) + "_2");
    }
    find<eng::Text>("Label_2_2")->setString(fmt::format("{}", userInfo().id));
    eng::Ptr<FriendsListWnd> friends = FriendsListWnd::create();
    if (!friends) return false;
    _friends = friends.get();
    addChild(friends, kPageZ);
    // Hidden at first, so that switchToPage below shows it and loads its roles. The buttons, dots
    // and friends page must all be set by then, because switchToPage and drawRedPoints use them
    // unchecked.
    _friends->setPageVisible(false);
    listenTo(ConditionType::FriendsState, [this] { drawRedPoints(); });
    switchToPage(_page);
    drawRedPoints();
    return true;
}

// The requests page is created the first time it is shown; hiding it before that does nothing.
// Enemies has no page here, so choosing it hides the old page and changes the buttons.
void ListGeneralWnd::showPage(ListGenPageType page, bool on) {
    if (page == ListGenPageType::Friends) {
        _friends->setPageVisible(on);
    } else if (page == ListGenPageType::Requests) {
        if (!_requests && on) {
            eng::Ptr<FriendsRequestWnd> requests = FriendsRequestWnd::create();
            if (!requests) return;
            _requests = requests.get();
            addChild(requests, kPageZ);
        }
        if (_requests) _requests->setPageVisible(on);
    }
}

void ListGeneralWnd::switchToPage(ListGenPageType page) {
    // Hides the old page before _page is overwritten. Given the current page, this hides and shows
    // it again, which reloads its roles.
    showPage(_page, false);
    _page = page;
    showPage(page, true);
    if (page == ListGenPageType::Friends) ConditionManager::getInstance()->updateFriendsListState(false);
    for (auto& [p, button] : _buttons)
        button->loadTextureNormal(p == _page ? kPageOn : kPageOff);
    drawRedPoints();
}

// Ignores the argument and removes nothing itself; without a manager it does nothing.
void ListGeneralWnd::close(bool) {
    if (ListWndMgr* relations = ListWndMgr::peekInstance()) relations->onQuit();
}

void ListGeneralWnd::drawRedPoints() {
    ConditionManager* conditions = ConditionManager::getInstance();
    // The friends dot gives way while that page is visible, whereas the requests dot stays for as
    // long as its condition holds.
    _dots[ListGenPageType::Friends]->setVisible(conditions->isFriendsList() && !_friends->isVisible());
    _dots[ListGenPageType::Requests]->setVisible(conditions->isFriendRequest());
    _dots[ListGenPageType::Enemies]->setVisible(false);
}

void ListGeneralWnd::onTouchEnded(eng::Widget* widget) {
    for (const auto& [page, button] : _buttons) {
        if (button != widget) continue;
        // Pressing the current page's button neither reloads the page nor plays the sound.
        if (page == _page) return;
        UICommonInterface::playEffectOfpageTurn();
        switchToPage(page);
        return;
    }
}

ListWndMgr::ListWndMgr()
    : WndGroup({.building = kRelationsBuilding,
                .title = GenWndTitleType::Relations,
                .showType = UIShowType::ListWndMgr}) {}

bool ListWndMgr::initGroup() {
    eng::Ptr<ListGeneralWnd> frame = ListGeneralWnd::create();
    if (!frame) return false;
    setMainWnd(frame, kFrameZ);
    return true;
}

bool ListWndMgr::openInRunningScene() {
    ListWndMgr* relations = getInstance();
    if (!relations || !relations->show(eng::Director::get().getRunningScene())) return false;
    // Switching to the page already set is not idle: it loads the roles as they are now.
    relations->frame()->switchToPage(relations->frame()->getPage());
    GeneralMenuMgr::getInstance()->setPage(GenMenuPageType::Relations);
    return true;
}

void ListWndMgr::hide() {
    WndGroupBase::hide();
    FriendsDataMgr* store = FriendsDataMgr::getInstance();
    store->cleanRoleInWaitList();
    store->invitationShown = false;
}

void ListWndMgr::onQuit() {
    quitGroup();
}
