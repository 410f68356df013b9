#pragma once
// The modal overlay shown while a request to the server is outstanding: it swallows every touch,
// shows a spinner and ends on the first of three outcomes (the success event, the failure event or
// the time-out), running that outcome's callback. It never outlives its parent, and with an owner
// it ends quietly, running nothing, once the owner is gone.
//
//     TaskDataInteract::getInstance()->sendGetGift(taskId);
//     WaitingFor::show({.owner = this,
//                       .success = DataChange::TaskRewardTaken,
//                       .onSuccess = [this] { playCollect(); },
//                       .onTimeout = [] { MessageBoxKv::show(Tip::NoAnswer); }});

#include "core/DataChange.h"
#include "engine/scene/Scene.h"

#include <functional>

class WaitingFor : public eng::Layer {
public:
    using Callback = std::function<void()>;
    // A refusal the player should read (the server's condition error): the failure most waits end on.
    static constexpr DataChange kCommonFailure = DataChange::ConditionFailed;
    static constexpr unsigned kDefaultSeconds = 20;
    static constexpr const char* kNodeName = "waitingFor";
    // The spinner (its animation name, `_animName`, is the file's name without ".csb").
    static constexpr const char* kSpinnerFile = "txdengDaiDeYuan.csb";

    struct Request {
        // The window waiting; callbacks run only while it lives.
        eng::Node* owner = nullptr;
        DataChange success = DataChange::Nothing;
        Callback onSuccess;
        DataChange failure = kCommonFailure;
        Callback onFailure;
        Callback onTimeout;
        unsigned seconds = kDefaultSeconds;
        // Where the overlay goes; the running scene when null.
        eng::Node* parent = nullptr;
    };

    // The overlay, owned by its parent, or null (no parent and no running scene, or no spinner).
    static WaitingFor* show(Request request);
    static WaitingFor* show(DataChange success, Callback onSuccess, DataChange failure, Callback onFailure,
                            Callback onTimeout, unsigned seconds, eng::Node* parent = nullptr);

    bool isFinished() const { return _isFinished; }

    // The three outcomes; each acts only as the first.
    virtual void onRemoveSelfSucc();
    virtual void onRemoveSelfFail();
    virtual void onTimeOut(float dt);

    WaitingFor() = default;

protected:
    ~WaitingFor() override;
    virtual bool init(Request request);
    virtual bool registeFunc(DataChange success, DataChange failure);
    virtual void unregisteFunc();

private:
    // Marks the wait finished; false when it already was. The callback runs only while the owner lives.
    bool finish(const Callback& callback);
    void watchOwner(float dt);

    bool _isFinished = false;
    Callback _timeOutCallback;
    Callback _succCallback;
    Callback _failCallback;
    bool _hasOwner = false;
    eng::WeakPtr<eng::Node> _owner;
};
