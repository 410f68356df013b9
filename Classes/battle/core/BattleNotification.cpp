/*
 * Keeps the battle's listeners in three ordered tables, for events, plain notifications and keyed
 * ones, each indexed by id and owner. A post takes a snapshot of shared entries and calls them one
 * after another before it returns. Removal clears an entry's alive flag as well as erasing it from
 * its table, which is how a post already under way learns to skip it.
 */
#include "battle/core/BattleNotification.h"

#include <vector>

namespace {
std::unique_ptr<BattleNotification>& instance() {
    static std::unique_ptr<BattleNotification> bus;
    return bus;
}
} // namespace

BattleNotification* BattleNotification::getInstance() {
    if (!instance()) instance() = std::make_unique<BattleNotification>();
    return instance().get();
}

void BattleNotification::destory() {
    // The holder is emptied before the bus dies, so a listener's destructor that calls
    // peekInstance gets null and not a bus being torn down.
    auto old = std::move(instance());
    old.reset();
}

template <class F>
std::vector<std::shared_ptr<BattleNotification::Entry<F>>>
BattleNotification::listeners(const Table<F>& table, int id) {
    std::vector<std::shared_ptr<Entry<F>>> out;
    // Keys sort by id first, so one id's entries are adjacent and the walk ends at the next id.
    // Within an id the order follows owner addresses, not registration; listeners must not depend
    // on it.
    for (auto it = table.lower_bound({id, nullptr}); it != table.end() && it->first.first == id; ++it)
        out.push_back(it->second);
    return out;
}

template <class F> bool BattleNotification::erase(Table<F>& table, int id, const void* owner) {
    auto it = table.find({id, owner});
    if (it == table.end()) return false;
    // Snapshots still hold the entry, so the flag must be cleared too. Their share also keeps a
    // callback's function object in existence while it unregisters itself.
    it->second->alive = false;
    table.erase(it);
    return true;
}

template <class F> void BattleNotification::eraseOwner(Table<F>& table, const void* owner) {
    for (auto it = table.begin(); it != table.end();) {
        // The owner is the second part of the key, so the whole table has to be scanned.
        if (it->first.second == owner) {
            it->second->alive = false;
            it = table.erase(it);
        } else {
            ++it;
        }
    }
}

bool BattleNotification::registeEvent(BattleEventType id, const void* owner, EventFunc fn) {
    // The first registration wins: a second one for the same id and owner returns false and leaves
    // the old callback in place. The null placeholder means an entry is built only when it was
    // added.
    auto [it, added] = _events.try_emplace({static_cast<int>(id), owner}, nullptr);
    if (!added) return false;
    it->second = std::make_shared<Entry<EventFunc>>(Entry<EventFunc>{std::move(fn)});
    return true;
}

void BattleNotification::notificationEvent(BattleEventType id, void* a, void* b, void* c) {
    // alive is tested just before each call, as an earlier listener of the same post may have
    // removed this one. Pointer arguments need to last only until the post returns.
    for (const auto& entry : listeners(_events, static_cast<int>(id)))
        if (entry->alive && entry->fn) entry->fn(a, b, c);
}

bool BattleNotification::unregisteEvent(BattleEventType id, const void* owner) {
    return erase(_events, static_cast<int>(id), owner);
}

void BattleNotification::unregisteEvent(const void* owner) {
    eraseOwner(_events, owner);
}

bool BattleNotification::registe(BattleNotificationType id, const void* owner, PlainFunc fn) {
    // Plain and keyed listeners sit in separate tables, so an owner may hold one of each for the
    // same id.
    auto [it, added] = _plain.try_emplace({static_cast<int>(id), owner}, nullptr);
    if (!added) return false;
    it->second = std::make_shared<Entry<PlainFunc>>(Entry<PlainFunc>{std::move(fn)});
    return true;
}

void BattleNotification::notification(BattleNotificationType id) {
    for (const auto& entry : listeners(_plain, static_cast<int>(id)))
        if (entry->alive && entry->fn) entry->fn();
}

bool BattleNotification::unregiste(BattleNotificationType id, const void* owner) {
    return erase(_plain, static_cast<int>(id), owner);
}

void BattleNotification::unregiste(const void* owner) {
    eraseOwner(_plain, owner);
}

bool BattleNotification::registe(BattleNotificationType id, const void* owner, int key, KeyedFunc fn) {
    auto it = _keyed.find({static_cast<int>(id), owner});
    // Nothing is replaced here. An owner registered under key 1001 that asks for 3001 still hears
    // only 1001; to switch, it must unregister the old key first.
    if (it != _keyed.end()) return it->second->key != key;
    _keyed.emplace(std::make_pair(static_cast<int>(id), owner),
                   std::make_shared<Entry<KeyedFunc>>(Entry<KeyedFunc>{std::move(fn), key}));
    return true;
}

void BattleNotification::notification(BattleNotificationType id, int key, void* arg) {
    // The key is not part of the table's index, so every listener of the id is visited and
    // filtered by it.
    for (const auto& entry : listeners(_keyed, static_cast<int>(id)))
        if (entry->alive && entry->key == key && entry->fn) entry->fn(arg);
}

bool BattleNotification::unregiste(BattleNotificationType id, const void* owner, int key) {
    auto it = _keyed.find({static_cast<int>(id), owner});
    // A key other than the registered one removes nothing and returns false.
    if (it == _keyed.end() || it->second->key != key) return false;
    it->second->alive = false;
    _keyed.erase(it);
    return true;
}

// Covers every id, but leaves the owner's entries under other keys registered.
void BattleNotification::unregiste(const void* owner, int key) {
    for (auto it = _keyed.begin(); it != _keyed.end();) {
        if (it->first.second == owner && it->second->key == key) {
            it->second->alive = false;
            it = _keyed.erase(it);
        } else {
            ++it;
        }
    }
}

void BattleNotification::unregisteAll(const void* owner) {
    eraseOwner(_events, owner);
    eraseOwner(_plain, owner);
    eraseOwner(_keyed, owner);
}

// Unlike getInstance it creates nothing, so cleanup code can call it without bringing the bus
// back.
BattleNotification* BattleNotification::peekInstance() {
    return instance().get();
}
