#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "core/DataChange.h"

// The game's event bus: network handlers post a DataChange id after storing new data, windows and
// waiting overlays listen. Every registration is keyed by (id, owner); an owner removes all of its
// registrations at once when it goes away. Main thread only, so there is no lock.
//
// A post walks the registrations of the id in ascending owner address. Callbacks may register and
// remove registrations (their own included) while a post runs: a removed entry is not called
// afterwards, one added behind the current entry is called in the same post.
class DataChangeNotification {
public:
    using Callback = std::function<void()>;
    using ParamCallback = std::function<void(void*)>;

    static DataChangeNotification* getInstance();
    static void destroy();

    // False, keeping the first callable, when the pair is registered already or the callable is empty.
    bool registe(DataChange id, void const* owner, Callback const& callback);
    bool registeParam(DataChange id, void const* owner, ParamCallback const& callback);

    // Remove every registration of the owner on that channel; true when one was removed.
    bool unregiste(void const* owner);
    bool unregisteParam(void const* owner);
    // Remove one pair; true when it existed.
    bool unregiste(DataChange id, void const* owner);
    bool unregisteParam(DataChange id, void const* owner);

    void notification(DataChange id);
    // The pointer belongs to the poster and is valid only during the call.
    void notificationParam(DataChange id, void* param);

    bool isRegistered(DataChange id, void const* owner) const;

private:
    using Key = std::pair<int, void const*>;
    // Shared so that a callback removing its own entry does not destroy the function it runs in.
    std::map<Key, std::shared_ptr<Callback>> m_plain;
    std::map<Key, std::shared_ptr<ParamCallback>> m_param;
};

// A helper for objects that are not windows: registers with itself as owner and removes every
// registration when it is destroyed, so no callback outlives the object holding it.
class DataChangeListener {
public:
    DataChangeListener() = default;
    DataChangeListener(const DataChangeListener&) = delete;
    DataChangeListener& operator=(const DataChangeListener&) = delete;
    ~DataChangeListener() { clear(); }

    bool listen(DataChange id, DataChangeNotification::Callback const& callback) {
        return DataChangeNotification::getInstance()->registe(id, this, callback);
    }
    bool listenParam(DataChange id, DataChangeNotification::ParamCallback const& callback) {
        return DataChangeNotification::getInstance()->registeParam(id, this, callback);
    }
    bool forget(DataChange id) { return DataChangeNotification::getInstance()->unregiste(id, this); }
    void clear();
};
