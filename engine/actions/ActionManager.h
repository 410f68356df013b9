#pragma once
// Steps every running action once per frame, node by node in the order the nodes first got one.
// Actions started during a step wait for the next frame's step. Callbacks run by actions may stop
// any action, start others, or remove and release nodes: nothing is freed while it is being stepped.
#include "engine/base/Ref.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Ptr<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActions(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Pauses every node that runs actions and returns them, so that just those can be resumed.
    std::vector<Ptr<Node>> pauseAllRunningActions();
    void resumeTargets(const std::vector<Ptr<Node>>& targets);

    void update(float dt);
    // Whether the last update stepped any action (for the director's redraw marking).
    bool steppedActions() const { return _stepped; }

private:
    struct Entry;
    Entry* find(const Node* target) const;
    void finishRemoval(Entry* e);

    std::vector<std::unique_ptr<Entry>> _entries; // in order of first action, for a repeatable run
    std::unordered_map<const Node*, Entry*> _index;
    uint64_t _frame = 0;
    bool _updating = false;
    bool _stepped = false;
};

} // namespace eng
