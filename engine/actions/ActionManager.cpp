/*
 * Keeps one entry per node with its action slots, plus an index from node to entry. Between steps
 * a removal erases slots and empty entries at once; during update it only nulls the slot, and a
 * sweep after the step does the erasing. Entry pointers and slot positions therefore stay valid
 * while callbacks add or stop actions. Slots own their actions, but entries hold plain node
 * pointers, so update takes its own handles on the nodes.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

struct ActionManager::Entry {
    Node* target;
    struct Slot {
        Ptr<Action> action; // null once removed during a step
        // The frame whose step added the action, or 0 if it was added between steps. Frames count
        // from 1, so 0 never holds an action back.
        uint64_t bornFrame;
    };
    std::vector<Slot> actions;
    bool paused = false;
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = _index.find(target);
    return it == _index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Ptr<Action> action, Node* target, bool paused) {
    if (!action || !target) return;
    Entry* e = find(target);
    // The paused argument counts only for a new entry; an existing one keeps its own state.
    if (!e) {
        _entries.push_back(std::make_unique<Entry>());
        e = _entries.back().get();
        e->target = target;
        e->paused = paused;
        _index[target] = e;
    }
    for (auto& s : e->actions)
        if (s.action == action) s.action = nullptr; // run again: restarts, never runs twice
    action->startWithTarget(target);
    // An action added during frame 7's step is marked 7, skipped for the rest of that step and
    // first stepped in frame 8.
    e->actions.push_back({std::move(action), _updating ? _frame : 0});
}

// Outside a step this may destroy e, so callers must not use e afterwards. The index is erased
// first because that needs e->target.
void ActionManager::finishRemoval(Entry* e) {
    if (_updating) return; // compacted after the step
    std::erase_if(e->actions, [](const Entry::Slot& s) { return !s.action; });
    if (e->actions.empty()) {
        _index.erase(e->target);
        std::erase_if(_entries, [e](const auto& p) { return p.get() == e; });
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* e = find(action->getTarget());
    if (!e) return;
    for (auto& s : e->actions)
        if (s.action == action) {
            // The slot is emptied before stop runs, so a nested removal cannot find the action
            // again, and the local handle keeps it alive meanwhile.
            Ptr<Action> keep = std::move(s.action);
            s.action = nullptr;
            keep->stop();
            break;
        }
    finishRemoval(e);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (auto& s : e->actions)
        if (s.action && s.action->getTag() == tag) {
            Ptr<Action> keep = std::move(s.action);
            keep->stop();
            break;
        }
    finishRemoval(e);
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (auto& s : e->actions)
        if (s.action && s.action->getTag() == tag) {
            Ptr<Action> keep = std::move(s.action);
            keep->stop();
        }
    finishRemoval(e);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* e = find(target);
    if (!e) return;
    // Every slot is emptied before the first stop call, so code run by stop finds none of these
    // actions still listed.
    std::vector<Ptr<Action>> stopped;
    for (auto& s : e->actions)
        if (s.action) stopped.push_back(std::move(s.action));
    for (auto& a : stopped)
        a->stop();
    finishRemoval(e);
}

void ActionManager::removeAllActions() {
    // Copied first, because removing a target's actions outside a step erases from _entries.
    std::vector<Node*> targets;
    for (auto& e : _entries)
        targets.push_back(e->target);
    for (Node* t : targets)
        removeAllActionsFromTarget(t);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (Entry* e = find(target))
        for (auto& s : e->actions)
            if (s.action && s.action->getTag() == tag) return s.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActions(const Node* target) const {
    Entry* e = find(target);
    if (!e) return 0;
    return size_t(
        std::count_if(e->actions.begin(), e->actions.end(), [](auto& s) { return bool(s.action); }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (auto& e : _entries)
        n += getNumberOfRunningActions(e->target);
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = true;
}
void ActionManager::resumeTarget(Node* target) {
    if (Entry* e = find(target)) e->paused = false;
}

std::vector<Ptr<Node>> ActionManager::pauseAllRunningActions() {
    std::vector<Ptr<Node>> paused;
    // Targets that were already paused are left out, so resumeTargets does not wake them.
    for (auto& e : _entries)
        if (!e->paused) {
            e->paused = true;
            paused.emplace_back(e->target);
        }
    return paused;
}

void ActionManager::resumeTargets(const std::vector<Ptr<Node>>& targets) {
    for (auto& t : targets)
        resumeTarget(t.get());
}

void ActionManager::update(float dt) {
    ++_frame;
    _stepped = false;
    // Strong handles on every target for the whole step: a node removed by a callback is released
    // only after the step, when nothing of it is in use.
    std::vector<Ptr<Node>> targets;
    targets.reserve(_entries.size());
    for (auto& e : _entries)
        targets.emplace_back(e->target);

    _updating = true;
    for (auto& target : targets) {
        for (size_t i = 0;; ++i) {
            Entry* e = find(target.get());
            // Checked again for each slot: a callback that pauses the node holds back its
            // remaining actions in this same frame, and one that adds actions changes the size.
            if (!e || e->paused || i >= e->actions.size()) break;
            if (e->actions[i].bornFrame == _frame || !e->actions[i].action) continue;
            // A handle of its own, since a callback may null the slot or make the vector
            // reallocate.
            Ptr<Action> a = e->actions[i].action;
            _stepped = true;
            a->step(dt);
            e = find(target.get());
            if (!e) break;
            // The slot must still hold this action. If a callback removed it or ran it again, it
            // was stopped already or lives in a new slot, and must not be stopped here.
            if (a->isDone() && i < e->actions.size() && e->actions[i].action == a) {
                e->actions[i].action = nullptr;
                a->stop();
            }
        }
    }
    _updating = false;

    for (size_t i = 0; i < _entries.size();) {
        Entry* e = _entries[i].get();
        std::erase_if(e->actions, [](const Entry::Slot& s) { return !s.action; });
        if (e->actions.empty()) {
            _index.erase(e->target);
            // The next entry moves into position i, so i does not advance.
            _entries.erase(_entries.begin() + long(i));
        } else {
            ++i;
        }
    }
    targets.clear(); // may destroy nodes, which remove their (already empty) entries
}

} // namespace eng
