/*
 * Carries events and notifications between battle components over one shared bus, created on first
 * use. Registrations sit in three maps, for events, plain notifications and keyed notifications,
 * sorted by id and then by owner address, so an owner holds at most one callback per id in each
 * map. A post first collects weak handles to the callbacks under its id, then calls them one after
 * another before it returns. The maps know an owner only by its address, so it has to unregister
 * before it is destroyed.
 */
#include "cardbattle/core/CardBattleNotification.h"

#include <vector>

namespace {
std::unique_ptr<CardBattleNotification>& instance() {
    static std::unique_ptr<CardBattleNotification> bus;
    return bus;
}
} // namespace

CardBattleNotification* CardBattleNotification::getInstance() {
    if (!instance()) instance() = std::make_unique<CardBattleNotification>();
    return instance().get();
}

// Frees the bus with its callbacks. After this existing() answers null, while the next
// getInstance() starts a new, empty bus.
void CardBattleNotification::destory() {
    instance().reset();
}

CardBattleNotification* CardBattleNotification::existing() {
    return instance().get();
}

// Ids sort before addresses, so the entries of one owner are scattered and the whole map has to be
// walked.
template <class F> bool CardBattleNotification::eraseOwner(Store<F>& store, const void* owner) {
    const auto address = reinterpret_cast<std::uintptr_t>(owner);
    bool removed = false;
    for (auto it = store.begin(); it != store.end();) {
        if (it->first.second == address) {
            // Erasing invalidates the iterator, so the walk goes on from the one that erase
            // returns.
            it = store.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    return removed;
}

bool CardBattleNotification::registeEvent(CardBattleEventType id, const void* owner, EventCallback callback) {
    const Key key = keyOf(static_cast<int>(id), owner);
    // A repeated registration is refused and the first callback stays; to replace it, unregister
    // first.
    if (_events.count(key)) return false;
    _events[key] = {0, std::make_shared<EventCallback>(std::move(callback))};
    return true;
}

bool CardBattleNotification::unregisteEvent(CardBattleEventType id, const void* owner) {
    return _events.erase(keyOf(static_cast<int>(id), owner)) > 0;
}

bool CardBattleNotification::unregisteEvent(const void* owner) {
    return eraseOwner(_events, owner);
}

void CardBattleNotification::notificationEvent(CardBattleEventType id, void* first, void* second,
                                               void* third) {
    // Callbacks are held by shared pointers taken before the first call, so an entry removed meanwhile is
    // skipped (its weak handle is gone) and the bus itself may even be destroyed by a callback.
    std::vector<std::weak_ptr<EventCallback>> targets;
    const int wanted = static_cast<int>(id);
    // Address 0 sorts before any real owner, so the scan starts at the first entry of this id and
    // stops at the next id. Callbacks therefore run in the order of owner addresses, not of
    // registration.
    for (auto it = _events.lower_bound({wanted, 0}); it != _events.end() && it->first.first == wanted; ++it)
        targets.push_back(it->second.callback);
    // The locked pointer keeps a callback alive while it runs, so it may unregister itself. One
    // registered during the delivery is not in the list and waits for the next post.
    for (auto& weak : targets)
        if (auto callback = weak.lock()) (*callback)(first, second, third);
}

bool CardBattleNotification::registe(CardBattleNotificationType type, const void* owner,
                                     PlainCallback callback) {
    const Key key = keyOf(static_cast<int>(type), owner);
    if (_plain.count(key)) return false;
    _plain[key] = {0, std::make_shared<PlainCallback>(std::move(callback))};
    return true;
}

bool CardBattleNotification::registe(CardBattleNotificationType type, const void* owner, int key,
                                     KeyedCallback callback) {
    const Key storeKey = keyOf(static_cast<int>(type), owner);
    auto it = _keyed.find(storeKey);
    if (it != _keyed.end()) return it->second.key != key; // one key per owner and type; the first stays
    _keyed[storeKey] = {key, std::make_shared<KeyedCallback>(std::move(callback))};
    return true;
}

bool CardBattleNotification::unregiste(CardBattleNotificationType type, const void* owner) {
    return _plain.erase(keyOf(static_cast<int>(type), owner)) > 0;
}

// Clears the plain notifications only; the owner's events and keyed entries stay.
bool CardBattleNotification::unregiste(const void* owner) {
    return eraseOwner(_plain, owner);
}

bool CardBattleNotification::unregiste(CardBattleNotificationType type, const void* owner, int key) {
    auto it = _keyed.find(keyOf(static_cast<int>(type), owner));
    // The key must match the stored one, otherwise the registration is kept.
    if (it == _keyed.end() || it->second.key != key) return false;
    _keyed.erase(it);
    return true;
}

bool CardBattleNotification::unregiste(const void* owner, int key) {
    const auto address = reinterpret_cast<std::uintptr_t>(owner);
    bool removed = false;
    for (auto it = _keyed.begin(); it != _keyed.end();) {
        if (it->first.second == address && it->second.key == key) {
            it = _keyed.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    return removed;
}

void CardBattleNotification::notification(CardBattleNotificationType type) {
    std::vector<std::weak_ptr<PlainCallback>> targets;
    const int wanted = static_cast<int>(type);
    for (auto it = _plain.lower_bound({wanted, 0}); it != _plain.end() && it->first.first == wanted; ++it)
        targets.push_back(it->second.callback);
    for (auto& weak : targets)
        if (auto callback = weak.lock()) (*callback)();
}

void CardBattleNotification::notification(CardBattleNotificationType type, int key, void* payload) {
    std::vector<std::weak_ptr<KeyedCallback>> targets;
    const int wanted = static_cast<int>(type);
    // The key is not part of the map order, so each entry of the type is checked: a post for key
    // 1001 passes over an owner registered under 4001.
    for (auto it = _keyed.lower_bound({wanted, 0}); it != _keyed.end() && it->first.first == wanted; ++it)
        if (it->second.key == key) targets.push_back(it->second.callback);
    for (auto& weak : targets)
        if (auto callback = weak.lock()) (*callback)(payload);
}

void CardBattleNotification::unregisteAll(const void* owner) {
    eraseOwner(_events, owner);
    eraseOwner(_plain, owner);
    eraseOwner(_keyed, owner);
}
