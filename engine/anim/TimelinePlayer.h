#pragma once
// Plays one timeline over a node tree: the current clip or frame range, looping or once, at a speed, and
// the callbacks that hang on frames. Shared by timeline actions and armatures.
//
// Rules: a play sets the first frame at once, but callbacks fire only while advancing, never inside the
// call that started the play. A clip's end fires when its last frame is reached (a range that reaches the
// last frame of a named clip fires that clip's end too); a looping play then starts again from its first
// frame one frame later. Frame callbacks fire once for every frame passed, also when a long step skips it.
// Callbacks may start another play, stop, or remove the node: the advance stops there.
#include "engine/anim/TimelineData.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class TimelinePlayer {
public:
    struct Hooks {
        std::function<void(const std::string& clip)> clipEnded; // a named clip reached its last frame
        std::function<void()> rangeEnded;                       // the play reached its last frame
        std::function<void()> looped;                           // a looping play starts again
        std::function<void(const std::string& name, int frame)> event;
        std::function<void(int frame)> frame; // every frame passed
    };

    explicit TimelinePlayer(std::shared_ptr<const TimelineData> data) : _data(std::move(data)) {}

    const TimelineData& data() const { return *_data; }
    const std::shared_ptr<const TimelineData>& shared() const { return _data; }
    // The node whose subtree the tracks' paths start from.
    void bind(Node* root);

    bool playClip(const std::string& name, bool loop);
    void playRange(int from, int to, bool loop);
    void gotoFrameAndPause(int frame);
    void stop() { _playing = false; }
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPlaying() const { return _playing && !_paused; }
    bool isLooping() const { return _loop; }
    int currentFrame() const;
    int startFrame() const { return _from; }
    int endFrame() const { return _to; }
    const std::string& currentClip() const { return _clip; }
    // Not-a-number, infinite and non-positive speeds stand still.
    void setSpeed(float speed) { _speed = std::isfinite(speed) && speed > 0 ? speed : 0; }
    float speed() const { return _speed; }

    // Advances by seconds and fires the hooks.
    void advance(float seconds, const Hooks& hooks);

private:
    void apply(float frame);
    void start(int from, int to, bool loop, std::string clip);

    std::shared_ptr<const TimelineData> _data;
    std::vector<WeakPtr<Node>> _targets;  // per track
    std::vector<std::string> _shownImage; // per track: the picture set last, so it is not reloaded each frame
    bool _bound = false;
    std::string _clip;
    int _from = 0, _to = 0;
    bool _loop = false, _playing = false, _paused = false, _endFired = false;
    float _position = 0;
    int _lastFired = -1;
    float _speed = 1;
    unsigned _generation = 0;
};

} // namespace eng
