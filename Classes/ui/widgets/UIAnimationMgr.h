#pragma once
// Loads and plays the windows' animation files: armatures, or layout nodes with their timeline, with a
// callback when an animation ends. Nodes loaded with loadWithFile are remembered by file name without
// being kept alive: an entry whose node is gone is dropped, never played.

#include "core/Singleton.h"
#include "engine/base/Ref.h"

#include <functional>
#include <map>
#include <string>

namespace eng {
class Node;
}

class UIAnimationMgr : public Singleton<UIAnimationMgr> {
public:
    using Callback = std::function<void()>;

    // A new node of the file, playing its first animation from the start when asked. With removeAfter
    // the file's cached data is dropped once the node is made. Null when the file cannot be loaded.
    eng::Ptr<eng::Node> load(const std::string& file, bool play, bool removeAfter, Callback onEnd);
    // A node of the file, remembered for playFrame (an entry whose node still lives stays as it was).
    eng::Ptr<eng::Node> loadWithFile(const std::string& file);
    // Plays the named animation (empty: the first) of a node from loadWithFile; false when there is no
    // such node any more.
    bool playFrame(const std::string& file, const std::string& animation, bool loop, bool removeAfter,
                   Callback onEnd);
    void remove(const std::string& file);
    bool isCached(const std::string& file) const;

private:
    enum class Kind {
        Armature,
        Timeline,
    };
    std::map<std::string, Kind> _kinds;
    std::map<std::string, eng::WeakPtr<eng::Node>> _nodes;
};
