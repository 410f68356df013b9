#include "ui/WaitingFor.h"

#include "core/DataChangeNotification.h"
#include "engine/actions/Instant.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Listeners.h"
#include "engine/scene/Director.h"
#include "ui/WndBase.h"
#include "ui/widgets/UIAnimationMgr.h"

namespace {
constexpr const char* kTimeOutKey = "waitingFor.timeOut";
constexpr const char* kOwnerKey = "waitingFor.owner";
} // namespace

WaitingFor* WaitingFor::show(Request request) {
    eng::Ptr<WaitingFor> overlay(new (std::nothrow) WaitingFor);
    if (!overlay) return nullptr;
    if (!overlay->init(std::move(request))) {
        // Placed before the spinner failed: it must not stay in the tree.
        overlay->removeFromParent();
        return nullptr;
    }
    return overlay.get();
}

WaitingFor* WaitingFor::show(DataChange success, Callback onSuccess, DataChange failure, Callback onFailure,
                             Callback onTimeout, unsigned seconds, eng::Node* parent) {
    return show(Request{.owner = nullptr,
                        .success = success,
                        .onSuccess = std::move(onSuccess),
                        .failure = failure,
                        .onFailure = std::move(onFailure),
                        .onTimeout = std::move(onTimeout),
                        .seconds = seconds,
                        .parent = parent});
}

WaitingFor::~WaitingFor() {
    unregisteFunc();
}

bool WaitingFor::init(Request request) {
    if (!eng::Layer::init()) return false;
    registeFunc(request.success, request.failure);

    const int z = WndBase::_zOrder + WndBase::kWaitingAbove;
    if (request.parent) {
        request.parent->addChild(eng::Ptr<eng::Node>(this), z);
    } else {
        eng::Scene* scene = eng::Director::get().getRunningScene();
        if (!scene) return false;
        scene->addChild(eng::Ptr<eng::Node>(this), z, kNodeName);
    }

    eng::Ptr<eng::Node> spinner = UIAnimationMgr::getInstance()->load(kSpinnerFile, true, true, nullptr);
    if (!spinner) return false;
    const eng::Size win = eng::Director::get().getWinSize();
    spinner->setPosition(win.width / 2, win.height / 2);
    addChild(spinner);

    eng::Director::get().getEventDispatcher().setModal(this, true);
    eng::WeakPtr<WaitingFor> self(this);
    auto blocker = eng::TouchListener::create();
    blocker->onBegan = [self](eng::Touch&) {
        const WaitingFor* wait = self.get();
        return wait && !wait->isFinished();
    };
    blocker->setSwallowTouches(true);
    addTouchListener(blocker);

    scheduleOnce(
        [self](float dt) {
            if (WaitingFor* wait = self.get()) wait->onTimeOut(dt);
        },
        static_cast<float>(request.seconds), kTimeOutKey);

    _timeOutCallback = std::move(request.onTimeout);
    _succCallback = std::move(request.onSuccess);
    _failCallback = std::move(request.onFailure);
    if (request.owner) {
        _hasOwner = true;
        _owner = eng::WeakPtr<eng::Node>(request.owner);
        schedule(
            [self](float dt) {
                if (WaitingFor* wait = self.get()) wait->watchOwner(dt);
            },
            0, kOwnerKey);
    }
    return true;
}

bool WaitingFor::registeFunc(DataChange success, DataChange failure) {
    auto* bus = DataChangeNotification::getInstance();
    const bool a = bus->registe(success, this, [this] { onRemoveSelfSucc(); });
    const bool b = bus->registe(failure, this, [this] { onRemoveSelfFail(); });
    return a && b;
}

void WaitingFor::unregisteFunc() {
    if (auto* bus = Singleton<DataChangeNotification>::peekInstance()) {
        bus->unregiste(this);
        bus->unregisteParam(this);
    }
}

bool WaitingFor::finish(const Callback& callback) {
    if (_isFinished) return false;
    // Set before the callback, so that an event it posts cannot be taken as a second outcome.
    _isFinished = true;
    unregisteFunc();
    // Done waiting, it lets touches and keys through at once: it is taken away only in the next frame,
    // and a tap in between must reach the window that was waiting.
    setVisible(false);
    eng::Director::get().getEventDispatcher().setModal(this, false);
    const bool ownerGone = _hasOwner && _owner.expired();
    if (callback && !ownerGone) callback();
    return true;
}

// The callback may tear down the scene that holds this overlay (a battle replaced by the next one).
void WaitingFor::onRemoveSelfSucc() {
    eng::Ptr<WaitingFor> keep(this);
    if (finish(_succCallback)) runAction(eng::RemoveSelf::create(true));
}

void WaitingFor::onRemoveSelfFail() {
    eng::Ptr<WaitingFor> keep(this);
    if (finish(_failCallback)) runAction(eng::RemoveSelf::create(true));
}

// Once success or failure was handled, a time-out shows nothing: no tip may follow a success.
void WaitingFor::onTimeOut(float) {
    eng::Ptr<WaitingFor> keep(this);
    if (finish(_timeOutCallback)) removeFromParent(true);
}

void WaitingFor::watchOwner(float) {
    if (_isFinished || !_owner.expired()) return;
    eng::Ptr<WaitingFor> keep(this);
    finish(nullptr);
    removeFromParent(true);
}
