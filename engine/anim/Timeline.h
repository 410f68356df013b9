#pragma once
// A timeline as an action: made from a layout or effect file (the same file gives the node tree through
// LayoutLoader), run on that tree's top node with a tag, and then played by clip name or frame range,
// once or looped. Until something is played the tree stands still. The action never ends by itself; it
// stops with its node.
//
// End callbacks are kept per clip name and fire every time that clip ends (also when a frame range
// reaches its last frame); they may start another play or remove the node.
#include "engine/actions/Action.h"
#include "engine/anim/TimelinePlayer.h"

#include <functional>
#include <map>
#include <string>

namespace eng {

class Timeline : public Action {
public:
    // From the timeline cache; null when the file is missing or has no timeline.
    static Ptr<Timeline> create(const std::string& file);
    static Ptr<Timeline> create(std::shared_ptr<const TimelineData> data);

    Ptr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(float dt) override;

    // False (and nothing changes) when there is no clip of that name.
    bool play(const std::string& clip, bool loop);
    void gotoFrameAndPlay(int startFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPause(int frame);
    void pause() { _player.pause(); }
    // Resumes a paused play (a play call resumes too).
    void resume() { _player.resume(); }
    bool isPlaying() const { return _player.isPlaying(); }
    int getCurrentFrame() const { return _player.currentFrame(); }
    int getStartFrame() const { return _player.startFrame(); }
    int getEndFrame() const { return _player.endFrame(); }
    int getDuration() const { return _player.data().frames; }
    bool hasAnimation(const std::string& clip) const { return _player.data().clip(clip) != nullptr; }
    void setTimeSpeed(float speed) { _player.setSpeed(speed); }
    float getTimeSpeed() const { return _player.speed(); }

    void setAnimationEndCallback(const std::string& clip, std::function<void()> callback);
    void clearAnimationEndCallbacks() { _endCallbacks.clear(); }
    // When a play reaches its last frame.
    void setLastFrameCallFunc(std::function<void()> callback) { _lastFrame = std::move(callback); }
    // When a play passes `frame` (once per pass, even when a long step skips it).
    void addFrameEndCallFunc(int frame, const std::string& key, std::function<void()> callback);
    void removeFrameEndCallFunc(int frame, const std::string& key);
    void setFrameEventCallFunc(std::function<void(const std::string& event, int frame)> callback) {
        _eventCallback = std::move(callback);
    }

private:
    explicit Timeline(std::shared_ptr<const TimelineData> data) : _player(std::move(data)) {}

    TimelinePlayer _player;
    std::map<std::string, std::function<void()>> _endCallbacks;
    std::map<int, std::map<std::string, std::function<void()>>> _frameCallbacks;
    std::function<void()> _lastFrame;
    std::function<void(const std::string&, int)> _eventCallback;
};

} // namespace eng
