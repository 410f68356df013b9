#pragma once
// The list of open windows as (kind, node), most recent first; the front entry is what the player is
// looking at. Making a window current schedules the tutorial's check for it while the tutorial runs.
// Entries do not own their nodes: a window removes its entry when it closes or is destroyed.

#include "core/Singleton.h"
#include "engine/base/Ref.h"
#include "ui/UIShowType.h"

#include <functional>
#include <list>
#include <utility>

namespace eng {
class Node;
}

class UIShowMgr : public Singleton<UIShowMgr> {
public:
    // What the list needs of the tutorial, installed by it: whether it is over, and starting a guide
    // step on a window (true when one started; `done` runs when that step ends).
    struct GuideHooks {
        std::function<bool()> isGuideOver;
        std::function<bool(int guideType, eng::Node* node, std::function<void()> done)> showGuideNew;
        std::function<int()> nextGuideIndex; // the guide waiting to be played
    };
    static constexpr float kRecheckDelay = 0.1f; // a window made current again is checked a moment later

    void setGuideHooks(GuideHooks hooks) { _hooks = std::move(hooks); }
    // Whether the tutorial has installed every hook; the game root's test requires it.
    bool guideHooksInstalled() const {
        return _hooks.isGuideOver && _hooks.showGuideNew && _hooks.nextGuideIndex;
    }

    // Makes (type, node) the front entry; with triggerGuide and the tutorial running, schedules its
    // check. Type None is ignored.
    void setCurUIType(UIShowType type, eng::Node* node, bool triggerGuide);
    // Removes the entry; with reactivate, the new front entry becomes current again (with its check).
    // (None, null, true) only re-runs the check of the front entry.
    void removeUIType(UIShowType type, eng::Node* node, bool reactivate);
    // The front entry, or (None, null). A node destroyed without removing its entry reads as null.
    std::pair<UIShowType, eng::Node*> getCurUIType() const;
    bool isUIOpenByType(UIShowType type) const;
    // Called at every scene change.
    void clearUIList();
    size_t size() const { return _list.size(); }

private:
    struct Entry {
        UIShowType type;
        eng::Node* key; // identity only; never dereferenced
        eng::WeakPtr<eng::Node> node;
    };
    bool guideOver() const { return !_hooks.isGuideOver || _hooks.isGuideOver(); }
    void check(UIShowType type, eng::Node* node);
    bool guide(int guideType, eng::Node* node, std::function<void()> done = {});

    std::list<Entry> _list;
    GuideHooks _hooks;
};
