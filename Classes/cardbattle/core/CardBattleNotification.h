#pragma once

#include "cardbattle/core/CardBattleTypes.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

// The card battle's own message bus: every step of a round travels over it. One bus lives per card battle
// scene; `destory` ends it with every registration. Delivery is synchronous and survives callbacks that
// register, unregister or post while it runs.
class CardBattleNotification {
public:
    using EventCallback = std::function<void(void*, void*, void*)>;
    using PlainCallback = std::function<void()>;
    using KeyedCallback = std::function<void(void*)>;

    static CardBattleNotification* getInstance();
    static void destory();
    static CardBattleNotification* existing(); // the bus when one lives, else null

    bool registeEvent(CardBattleEventType id, const void* owner, EventCallback callback);
    bool unregisteEvent(CardBattleEventType id, const void* owner);
    bool unregisteEvent(const void* owner);
    void notificationEvent(CardBattleEventType id, void* first = nullptr, void* second = nullptr,
                           void* third = nullptr);

    bool registe(CardBattleNotificationType type, const void* owner, PlainCallback callback);
    bool registe(CardBattleNotificationType type, const void* owner, int key, KeyedCallback callback);
    bool unregiste(CardBattleNotificationType type, const void* owner);
    bool unregiste(const void* owner);
    bool unregiste(CardBattleNotificationType type, const void* owner, int key);
    bool unregiste(const void* owner, int key);
    void notification(CardBattleNotificationType type);
    void notification(CardBattleNotificationType type, int key, void* payload);

    // Drops every registration of the owner on both channels (what a component does in its destructor).
    void unregisteAll(const void* owner);

private:
    using Key = std::pair<int, std::uintptr_t>;
    template <class F> struct Entry {
        int key = 0;
        std::shared_ptr<F> callback;
    };
    template <class F> using Store = std::map<Key, Entry<F>>;

    static Key keyOf(int id, const void* owner) { return {id, reinterpret_cast<std::uintptr_t>(owner)}; }
    template <class F> static bool eraseOwner(Store<F>& store, const void* owner);

    Store<EventCallback> _events;
    Store<PlainCallback> _plain;
    Store<KeyedCallback> _keyed;
};
