#pragma once
// The relations screen: the frame with its page buttons (friends, requests, enemies) and the common top
// menu (title kind Relations). Hiding it forgets a friend duel invitation that was not answered.

#include <map>

#include "ui/WndBase.h"
#include "ui/group/WndGroup.h"

namespace eng {
class Button;
class ImageView;
class Text;
} // namespace eng

class FriendsListWnd;
class FriendsRequestWnd;

enum class ListGenPageType : int {
    Friends = 0,
    Requests = 1,
    Enemies = 2,
};

class ListGeneralWnd : public WndBase {
public:
    static constexpr const char* kLayout = "ccsRes/ui_haoYou_TongYongBeiJing.csb";
    static eng::Ptr<ListGeneralWnd> create();
    ListGeneralWnd() : WndBase(kLayout, Placement::ByCreator) {}
    // Shown with its group rather than opened.
    bool isOpened() const override { return isRunning() && isVisible(); }
    // Not closed on its own: closing it (the back key) leaves the relations.
    void close(bool remove = true) override;

    void switchToPage(ListGenPageType page);
    ListGenPageType getPage() const { return _page; }
    FriendsListWnd* friendsList() const { return _friends; }
    FriendsRequestWnd* requests() const { return _requests; }
    void drawRedPoints();

private:
    bool init() override;
    void onTouchEnded(eng::Widget* widget) override;
    void showPage(ListGenPageType page, bool on);

    ListGenPageType _page = ListGenPageType::Friends;
    std::map<ListGenPageType, eng::Button*> _buttons;
    std::map<ListGenPageType, eng::ImageView*> _dots;
    FriendsListWnd* _friends = nullptr;
    FriendsRequestWnd* _requests = nullptr;
};

class ListWndMgr : public WndGroup<ListWndMgr> {
public:
    static constexpr int kRelationsBuilding = 17;
    ListWndMgr();

    // Opens the relations under the running scene on the friends' menu page; false when it cannot.
    static bool openInRunningScene();

    ListGeneralWnd* frame() const { return static_cast<ListGeneralWnd*>(mainWnd()); }
    void hide() override;
    void onQuit() override;

private:
    bool initGroup() override;
};
