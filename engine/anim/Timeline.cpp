/*
 * Wraps a timeline player as an action, so that a node's action stepping drives it. Play calls go
 * to the player, and step advances it and turns its hooks into the stored callbacks. Callbacks are
 * copied before they run, because they may change the stored ones.
 */
#include "engine/anim/Timeline.h"

namespace eng {

Ptr<Timeline> Timeline::create(const std::string& file) {
    auto data = TimelineCache::get().load(file);
    return data ? create(std::move(data)) : nullptr;
}

Ptr<Timeline> Timeline::create(std::shared_ptr<const TimelineData> data) {
    if (!data) return nullptr;
    return Ptr<Timeline>(new Timeline(std::move(data)));
}

Ptr<Action> Timeline::clone() const {
    // The copy has its own new player on the same shared data: callbacks and tag carry over, but
    // the current play and speed do not.
    Ptr<Timeline> copy(new Timeline(_player.shared()));
    copy->setTag(getTag());
    copy->_endCallbacks = _endCallbacks;
    copy->_frameCallbacks = _frameCallbacks;
    copy->_lastFrame = _lastFrame;
    copy->_eventCallback = _eventCallback;
    return copy;
}

void Timeline::startWithTarget(Node* target) {
    // A play asked for before the timeline ran keeps going: running only binds it to its tree.
    Action::startWithTarget(target);
    _player.bind(target);
}

void Timeline::stop() {
    _player.bind(nullptr);
    Action::stop();
}

bool Timeline::play(const std::string& clip, bool loop) {
    return _player.playClip(clip, loop);
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop) {
    _player.playRange(startFrame, _player.data().lastFrame(), loop);
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    _player.playRange(startFrame, endFrame, loop);
}

void Timeline::gotoFrameAndPause(int frame) {
    _player.gotoFrameAndPause(frame);
}

void Timeline::setAnimationEndCallback(const std::string& clip, std::function<void()> callback) {
    if (callback)
        _endCallbacks[clip] = std::move(callback);
    else
        _endCallbacks.erase(clip);
}

void Timeline::addFrameEndCallFunc(int frame, const std::string& key, std::function<void()> callback) {
    _frameCallbacks[frame][key] = std::move(callback);
}

void Timeline::removeFrameEndCallFunc(int frame, const std::string& key) {
    auto it = _frameCallbacks.find(frame);
    // An emptied entry for the frame stays in the map; the frame hook then has nothing to call.
    if (it != _frameCallbacks.end()) it->second.erase(key);
}

void Timeline::step(float dt) {
    // Callbacks may remove the node, which stops and releases this action: keep it for the step.
    Ptr<Timeline> self(this);
    TimelinePlayer::Hooks hooks;
    hooks.clipEnded = [this](const std::string& clip) {
        auto it = _endCallbacks.find(clip);
        if (it == _endCallbacks.end()) return;
        auto callback = it->second; // the callback may replace itself
        callback();
    };
    hooks.rangeEnded = [this] {
        if (!_lastFrame) return;
        auto callback = _lastFrame;
        callback();
    };
    hooks.frame = [this](int frame) {
        auto it = _frameCallbacks.find(frame);
        if (it == _frameCallbacks.end()) return;
        // Copies the whole set, as a callback may add or remove entries during the loop. One
        // removed during this pass still runs in it; the order is that of the keys.
        auto callbacks = it->second;
        for (auto& [key, callback] : callbacks)
            if (callback) callback();
    };
    hooks.event = [this](const std::string& name, int frame) {
        if (!_eventCallback) return;
        auto callback = _eventCallback;
        callback(name, frame);
    };
    _player.advance(dt, hooks);
}

} // namespace eng
