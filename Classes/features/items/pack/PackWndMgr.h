#pragma once
// The backpack group: the backpack window, the goods detail window over it once a cell is tapped, and
// the common top menu (title kind Backpack). The menu's back button, and the detail window's, go back
// from the detail to the backpack, and from the backpack out of the group.

#include "ui/group/WndGroup.h"

class BackPackWnd;
class GoodsDetailWnd;

class PackWndMgr : public WndGroup<PackWndMgr> {
public:
    static constexpr int kPackZ = 1;
    static constexpr int kDetailZ = 200;

    PackWndMgr();

    // Shows the group under the running scene with the menu on the backpack page, as the home screen,
    // the player window, the chapters, the battle-lost page and the router open it. False when the
    // group cannot be built or shown.
    static bool openInRunningScene();

    BackPackWnd* backPackWnd() const;
    // The detail window, made on first use; null when it cannot be built.
    GoodsDetailWnd* getGoodsDetailWnd();
    // Brings the detail of the item to the front; false when the item is gone or the window cannot be made.
    bool showGoodsDetail(int uid);

    void onQuit() override;
    void onQuitPack();
    void onQuitGoodsDetail();

private:
    bool initGroup() override;
};
