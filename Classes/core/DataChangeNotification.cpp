/*
 * Keeps two separate registries, one for plain callbacks and one for callbacks that take a
 * pointer, and posts to each through the same template. Both maps are sorted by id and then owner,
 * so the listeners of one id lie side by side. DataChangeListener ties its registrations to its
 * own lifetime by passing itself as the owner.
 */
#include "core/DataChangeNotification.h"

#include "core/Singleton.h"

namespace {

template <class Map, class... Args> void post(Map& registry, int id, Args... args) {
    auto it = registry.lower_bound({id, nullptr});
    while (it != registry.end() && it->first.first == id) {
        const auto key = it->first;
        auto callable = it->second; // keeps the function alive if the callback removes its own entry
        (*callable)(args...);
        // The next entry is looked up by the copied key, because the callback may have erased the
        // entry the iterator stood on. With owners 1, 2 and 3, if 1 removes itself and 2, the
        // search after key 1 lands on 3.
        it = registry.upper_bound(key);
    }
}

// The owner is the second half of the key, so its entries are scattered among the ids and the
// whole map is walked.
template <class Map> bool removeOwner(Map& registry, void const* owner) {
    bool removed = false;
    for (auto it = registry.begin(); it != registry.end();) {
        if (it->first.second == owner) {
            it = registry.erase(it);
            removed = true;
        } else {
            ++it;
        }
    }
    return removed;
}

} // namespace

DataChangeNotification* DataChangeNotification::getInstance() {
    return Singleton<DataChangeNotification>::getInstance();
}

void DataChangeNotification::destroy() {
    Singleton<DataChangeNotification>::destroy();
}

bool DataChangeNotification::registe(DataChange id, void const* owner, Callback const& callback) {
    if (!callback) {
        return false;
    }
    return m_plain.try_emplace({static_cast<int>(id), owner}, std::make_shared<Callback>(callback)).second;
}

bool DataChangeNotification::registeParam(DataChange id, void const* owner, ParamCallback const& callback) {
    if (!callback) {
        return false;
    }
    return m_param.try_emplace({static_cast<int>(id), owner}, std::make_shared<ParamCallback>(callback))
        .second;
}

bool DataChangeNotification::unregiste(void const* owner) {
    return removeOwner(m_plain, owner);
}

bool DataChangeNotification::unregisteParam(void const* owner) {
    return removeOwner(m_param, owner);
}

bool DataChangeNotification::unregiste(DataChange id, void const* owner) {
    return m_plain.erase({static_cast<int>(id), owner}) > 0;
}

bool DataChangeNotification::unregisteParam(DataChange id, void const* owner) {
    return m_param.erase({static_cast<int>(id), owner}) > 0;
}

void DataChangeNotification::notification(DataChange id) {
    post(m_plain, static_cast<int>(id));
}

void DataChangeNotification::notificationParam(DataChange id, void* param) {
    post(m_param, static_cast<int>(id), param);
}

bool DataChangeNotification::isRegistered(DataChange id, void const* owner) const {
    return m_plain.count({static_cast<int>(id), owner}) > 0 ||
           m_param.count({static_cast<int>(id), owner}) > 0;
}

void DataChangeListener::clear() {
    // The bus may be gone before its last listener. peekInstance is tested for null here, and a
    // vanished bus leaves nothing to remove.
    if (auto* bus = Singleton<DataChangeNotification>::peekInstance()) {
        bus->unregiste(this);
        bus->unregisteParam(this);
    }
}
