#pragma once

#include <array>

#include "core/Singleton.h"
#include "engine/scene/Node.h"

class WndBase;

// The welfare panel's tabs.
enum class FuLiWndType : int {
    None = 0,
    ShouChong = 1,              // first recharge
    LeiJiChong = 2,             // accumulated recharge
    DingChong = 3,              // fixed recharge
    MeiRiChong = 4,             // daily gifts
    LiBaoDuiHuang = 5,          // gift code
    LeiJiChong_TimeLimit = 6,   // time-limited accumulated recharge
    LeiJiConsume = 7,           // accumulated consumption
    LeiJiConsume_TimeLimit = 8, // time-limited accumulated consumption
};

// Switches the welfare panel between its tab windows: each is made the first time its tab is chosen
// and kept, hidden, while the panel stays open. The windows belong to the scene; a window that goes with
// its scene takes its reference (and, when it was shown, the current tab) with it.
class FuLiWndMgr : public Singleton<FuLiWndMgr> {
public:
    static constexpr int kTabs = 8;

    virtual ~FuLiWndMgr() = default;

    void gotoWndByType(FuLiWndType type);
    void gotoWndByType(int type) { gotoWndByType(static_cast<FuLiWndType>(type)); }
    void quitFuLi();
    void clearInfo();

    FuLiWndType currentTab() const { return _current; }
    WndBase* window(FuLiWndType type) const;
    // A tab window's destructor tells the manager that it has gone.
    void forget(const WndBase* window);

private:
    static int slotOf(FuLiWndType type);
    FuLiWndType _current = FuLiWndType::None;
    // Tabs 1, 2, 4, 3, 5, 6, 7, 8.
    std::array<eng::WeakPtr<WndBase>, kTabs> _windows;
    std::array<const WndBase*, kTabs> _addresses{};
};
