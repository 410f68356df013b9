#pragma once
// Armatures: effects whose clips are "movements", played by index (file order) or name. The data of an
// armature file is added once under the file's base name ("fx/tx_boom.csb" gives "tx_boom"); armatures are
// made by that name and keep their data, so removing it later leaves live armatures working. Adding a file
// that holds no armature (a timeline file) is harmless.
//
// Movement events: Start (inside the play call, so a callback set after play does not hear it), Complete
// (a once movement reached its end) and LoopComplete (a looping movement starts again). Setting a callback
// replaces the previous one. Callbacks may remove the armature.
#include "engine/anim/TimelinePlayer.h"
#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng {

struct ArmatureData {
    std::string name;
    std::shared_ptr<const TimelineData> timeline;
    Ptr<Node> tree; // the file's tree, copied for every armature
};

class ArmatureDataManager {
public:
    static ArmatureDataManager& get();
    // Reads the file; true when it holds an armature (added under its base name, or already there).
    bool addArmatureFileInfo(const std::string& file);
    void removeArmatureFileInfo(const std::string& file);
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    bool hasArmatureData(const std::string& name) const { return getArmatureData(name) != nullptr; }
    // "fx/tx_boom.csb" -> "tx_boom".
    static std::string armatureName(const std::string& file);
    void clear() { _data.clear(); }

private:
    std::map<std::string, std::shared_ptr<const ArmatureData>> _data;
};

enum class MovementEventType {
    Start = 0,
    Complete = 1,
    LoopComplete = 2,
};

class Armature;

class ArmatureAnimation {
public:
    using MovementCallback =
        std::function<void(Armature* armature, MovementEventType type, const std::string& movement)>;
    using FrameCallback = std::function<void(Armature* armature, const std::string& event, int frame)>;

    // loop: -1 = as authored, 0 = once, 1 = looped. The blend time of the original tools is not used.
    bool play(const std::string& movement, int durationTo = -1, int loop = -1);
    bool playWithIndex(int index, int durationTo = -1, int loop = -1);
    void stop();
    void pause() { _player.pause(); }
    void resume() { _player.resume(); }
    bool isPlaying() const { return _player.isPlaying(); }
    void setSpeedScale(float speed) { _player.setSpeed(speed); }
    float getSpeedScale() const { return _player.speed(); }
    int getMovementCount() const { return static_cast<int>(_player.data().clips.size()); }
    const std::string& getCurrentMovementID() const { return _player.currentClip(); }
    int getCurrentFrameIndex() const { return _player.currentFrame(); }

    void setMovementEventCallFunc(MovementCallback callback) { _movement = std::move(callback); }
    void setFrameEventCallFunc(FrameCallback callback) { _frameEvent = std::move(callback); }

    void advance(float seconds);

private:
    friend class Armature;
    ArmatureAnimation(Armature* owner, std::shared_ptr<const TimelineData> data)
        : _owner(owner), _player(std::move(data)) {}
    void fire(MovementEventType type, const std::string& movement);

    Armature* _owner;
    TimelinePlayer _player;
    MovementCallback _movement;
    FrameCallback _frameEvent;
};

class Armature : public Node {
public:
    // Null when no data of that name was added.
    static Ptr<Armature> create(const std::string& name);

    ArmatureAnimation* getAnimation() { return _animation.get(); }
    const std::string& getArmatureName() const { return _data->name; }

    explicit Armature(std::shared_ptr<const ArmatureData> data);
    bool init() override;

protected:
    ~Armature() override;

private:
    std::shared_ptr<const ArmatureData> _data;
    std::unique_ptr<ArmatureAnimation> _animation;
};

} // namespace eng
