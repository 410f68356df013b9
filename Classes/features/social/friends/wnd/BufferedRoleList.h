#pragma once
// The window of a long role list that a page shows at a time: at most kWindow roles, moved through the
// list six rows at a time as the player scrolls, so that the number of cells stays small whatever the
// number of friends. Positions are places in the list (0 for its first role); the window holds the
// positions first() up to, not including, end().

#include <algorithm>
#include <optional>
#include <utility>

class BufferedRoleList {
public:
    static constexpr int kWindow = 21;
    static constexpr int kVisibleRows = 5;
    static constexpr int kReloadLaterRow = 11;
    static constexpr int kReloadEarlierRow = 5;
    static constexpr int kShiftRows = 6;
    static constexpr float kReloadDelay = 0.05f;

    void fill(int from, int to, int total) {
        _first = std::clamp(from, 0, std::max(total, 0));
        _end = std::clamp(to, _first, std::max(total, 0));
    }
    int first() const { return _first; }
    int end() const { return _end; }
    int size() const { return _end - _first; }
    bool empty() const { return _end <= _first; }

    // The range to load once the row at the top of the list view is firstVisibleRow, after a movement
    // toward later (or earlier) roles; none while the window need not move.
    std::optional<std::pair<int, int>> reloadFor(int firstVisibleRow, bool towardLater, int total) const {
        if (empty()) return std::nullopt;
        if (towardLater) {
            if (_end >= total || firstVisibleRow != kReloadLaterRow) return std::nullopt;
            const int last = _end - 1;
            return std::make_pair(last - (kWindow - 1 - kShiftRows), last + 1 + kShiftRows);
        }
        if (_first <= 0 || firstVisibleRow != kReloadEarlierRow) return std::nullopt;
        return std::make_pair(_first - kShiftRows, _first + kWindow - kShiftRows);
    }

private:
    int _first = 0;
    int _end = 0;
};
