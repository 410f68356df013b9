/*
 * Keeps one callback per condition type and owner, and calls those of a type on notification; keys
 * sort by type first, so a type's entries lie side by side.
 */
#include "ui/menu/ConditionObservers.h"

#include <vector>

bool ConditionObservers::registe(ConditionType type, const void* owner, Callback callback) {
    if (!callback) return false;
    // A second registration for the same type and owner returns false and leaves the first
    // callback in place.
    return _observers
        .try_emplace({static_cast<int>(type), owner}, std::make_shared<Callback>(std::move(callback)))
        .second;
}

void ConditionObservers::unregiste(const void* owner) {
    std::erase_if(_observers, [owner](const auto& entry) { return entry.first.second == owner; });
}

void ConditionObservers::unregiste(ConditionType type, const void* owner) {
    _observers.erase({static_cast<int>(type), owner});
}

bool ConditionObservers::isRegistered(ConditionType type, const void* owner) const {
    return _observers.contains({static_cast<int>(type), owner});
}

void ConditionObservers::notification(ConditionType type) {
    const int id = static_cast<int>(type);
    // Callbacks may register or unregister observers, so the loop runs over a copy.
    std::vector<std::pair<Key, std::shared_ptr<Callback>>> due;
    for (auto it = _observers.lower_bound({id, nullptr}); it != _observers.end() && it->first.first == id;
         ++it)
        due.emplace_back(it->first, it->second);
    for (const auto& [key, callback] : due) {
        const auto now = _observers.find(key);
        // Skips an observer removed or registered anew by an earlier callback of this round.
        if (now == _observers.end() || now->second != callback) continue;
        (*callback)();
    }
}
