#pragma once
// The observer list behind the red points: windows register per ConditionType and owner, and hear of
// changes when a condition's state changes. Separate from the event bus, though the numbers match.

#include <functional>
#include <map>
#include <memory>
#include <utility>

enum class ConditionType : int {
    JiuGuanNews = 4102,  // the tavern's set of new heroes changed
    CollectNews = 4103,  // the handbook's set of heroes with news changed
    FriendsState = 4104, // the friend-list or friend-request flag changed
    MailState = 4105,    // the mail flag changed
    SignDaily = 4106,    // sign-in flags updated; 4107 is told first
    SignNovice = 4107,
};

class ConditionObservers {
public:
    using Callback = std::function<void()>;

    // False, keeping the first callback, when the pair is registered already or the callback is empty.
    bool registe(ConditionType type, const void* owner, Callback callback);
    void unregiste(const void* owner);
    void unregiste(ConditionType type, const void* owner);
    bool isRegistered(ConditionType type, const void* owner) const;
    // Runs the callbacks of the type in owner order. A callback may add or remove entries: a removed
    // entry is not called afterwards, even in this notification.
    void notification(ConditionType type);

private:
    using Key = std::pair<int, const void*>;
    std::map<Key, std::shared_ptr<Callback>> _observers;
};
