/*
 * Moves the welfare panel from one tab window to another and keeps track of the current one.
 * gotoWndByType() checks that a time-limited event still runs, hides the shown window, makes the
 * wanted one if its slot is empty and opens it. slotOf() ties a tab to its index in two parallel
 * arrays, weak references and plain addresses, which must be filled and emptied together.
 */
#include "features/rewards/welfare/panel/FuLiWndMgr.h"

#include "core/GloableSchedule.h"
#include "features/rewards/welfare/LeiJiChongDataMgr.h"
#include "features/rewards/welfare/panel/FuLiWnd.h"
#include "ui/MessageBoxKv.h"
#include "ui/UIText.h"

namespace {
constexpr int kTextEventOver = 10352;
} // namespace

// Slots don't follow the enum's numbers: MeiRiChong (4) has slot 2 and DingChong (3) slot 3. None,
// or a number outside the enum from the int overload, gives -1, which callers must test before
// indexing.
int FuLiWndMgr::slotOf(FuLiWndType type) {
    switch (type) {
    case FuLiWndType::ShouChong:
        return 0;
    case FuLiWndType::LeiJiChong:
        return 1;
    case FuLiWndType::MeiRiChong:
        return 2;
    case FuLiWndType::DingChong:
        return 3;
    case FuLiWndType::LiBaoDuiHuang:
        return 4;
    case FuLiWndType::LeiJiChong_TimeLimit:
        return 5;
    case FuLiWndType::LeiJiConsume:
        return 6;
    case FuLiWndType::LeiJiConsume_TimeLimit:
        return 7;
    case FuLiWndType::None:
        break;
    }
    return -1;
}

WndBase* FuLiWndMgr::window(FuLiWndType type) const {
    const int slot = slotOf(type);
    return slot < 0 ? nullptr : _windows[static_cast<std::size_t>(slot)].get();
}

// The address is only compared, never followed, because the window is already being destroyed.
void FuLiWndMgr::forget(const WndBase* gone) {
    for (std::size_t i = 0; i < _addresses.size(); ++i) {
        if (_addresses[i] != gone) continue;
        _addresses[i] = nullptr;
        _windows[i] = nullptr;
        if (slotOf(_current) == static_cast<int>(i)) _current = FuLiWndType::None;
    }
}

void FuLiWndMgr::gotoWndByType(FuLiWndType type) {
    const int slot = slotOf(type);
    if (slot < 0) return;
    if (type == FuLiWndType::LeiJiConsume_TimeLimit || type == FuLiWndType::LeiJiChong_TimeLimit) {
        const LeiJiChongDataMgr* groups = LeiJiChongDataMgr::getInstance();
        const std::int64_t end = type == FuLiWndType::LeiJiConsume_TimeLimit
                                     ? groups->getEndTime_consumeTimeLimit()
                                     : groups->getEndTime_payTimeLimit();
        // An end equal to the server time counts as over. Returning here, before anything is
        // closed, leaves the shown tab in place.
        if (end < 0 || end - GloableSchedule::getInstance()->serverTime <= 0) {
            MessageBoxKv::show(uitext::get(kTextEventOver), BtnType::AutoClose);
            return;
        }
    }
    if (WndBase* shown = window(_current)) shown->close(false);
    // Must be read before _current takes the new type; with no current tab window() gives null, so
    // the opening counts as the panel's first.
    const bool first = window(_current) == nullptr;
    _current = type;
    eng::Ptr<FuLiWnd> created;
    if (!window(type)) {
        switch (type) {
        case FuLiWndType::ShouChong:
            created = ShouChongWnd::create();
            break;
        case FuLiWndType::LeiJiChong:
            created = LeiJiChongWnd::create();
            break;
        case FuLiWndType::DingChong:
            created = DingChongWnd::create();
            break;
        case FuLiWndType::MeiRiChong:
            created = MeiRiChongWnd::create();
            break;
        case FuLiWndType::LiBaoDuiHuang:
            created = LiBaoDuiHuang::create();
            break;
        case FuLiWndType::LeiJiChong_TimeLimit:
            created = LeiJiChongWnd_TimeLimit::create();
            break;
        case FuLiWndType::LeiJiConsume:
            created = LeiJiConsumeWnd::create();
            break;
        case FuLiWndType::LeiJiConsume_TimeLimit:
            created = LeiJiConsumeWnd_TimeLimit::create();
            break;
        case FuLiWndType::None:
            break;
        }
        if (!created) {
            _current = FuLiWndType::None;
            return;
        }
        // The manager's reference is weak; created is declared outside this block so that it still
        // holds the window during open().
        _windows[static_cast<std::size_t>(slot)] = created.get();
        _addresses[static_cast<std::size_t>(slot)] = created.get();
    }
    if (auto* wnd = dynamic_cast<FuLiWnd*>(window(type))) wnd->open(first);
}

void FuLiWndMgr::quitFuLi() {
    for (auto& ref : _windows)
        if (WndBase* wnd = ref.get()) wnd->close(true);
    clearInfo();
}

void FuLiWndMgr::clearInfo() {
    _current = FuLiWndType::None;
    for (auto& ref : _windows)
        ref = nullptr;
    _addresses.fill(nullptr);
}
