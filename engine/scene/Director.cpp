/*
 * Runs the frame and the scene stack. Scene calls change _stack at once but only note the entering
 * scene in _next; runFrame then steps the scheduler, makes the change, releases the objects kept
 * for the frame and drops unused pictures. Changes collect in the shared s_changed flag, which
 * runFrame may raise and drawChanges and drawWhole clear, so drawChanges can skip the walk when
 * nothing was marked.
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"

namespace eng {
namespace {
Director* g_director = nullptr;
}

Director& Director::get() {
    // Never destroyed: nodes held by globals may be released after main returns.
    if (!g_director) g_director = new Director;
    return *g_director;
}

Director* Director::existing() {
    return g_director;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()), _actions(std::make_unique<ActionManager>()),
      _events(std::make_unique<EventDispatcher>()) {
    // Actions run as a scheduler update of their own, so the scheduler step in runFrame moves them
    // too.
    _scheduler->scheduleUpdate(_actions.get(), Scheduler::kSystemPriority,
                               [this](float dt) { _actions->update(dt); });
}

Director::~Director() = default;

void Director::runWithScene(Ptr<Scene> scene) {
    if (!scene) return;
    if (!_stack.empty()) return replaceScene(std::move(scene));
    pushScene(std::move(scene));
}

void Director::replaceScene(Ptr<Scene> scene) {
    if (!scene) return;
    if (_stack.empty()) return pushScene(std::move(scene));
    _cleanupLeaving = true;
    // The stack shows the new scene at once, while _running holds the old one until
    // applyNextScene.
    _stack.back() = scene;
    _next = std::move(scene);
}

void Director::pushScene(Ptr<Scene> scene) {
    if (!scene) return;
    _cleanupLeaving = false;
    _stack.push_back(scene);
    _next = std::move(scene);
}

void Director::popScene() {
    if (_stack.empty()) return;
    _stack.pop_back();
    // The last scene is not exited here: _running still holds it, so it stays the running scene
    // until reset.
    if (_stack.empty()) {
        end();
        return;
    }
    _cleanupLeaving = true;
    _next = _stack.back();
}

void Director::applyNextScene() {
    Ptr<Scene> leaving = std::move(_running);
    // Taken out before any callback, so a change asked for in onExit or onEnter waits for the next
    // frame.
    Ptr<Scene> entering = std::move(_next);
    const bool cleanup = _cleanupLeaving;
    // Pushing B over A and popping it in the same frame makes A both leaving and entering, so A
    // neither exits nor enters again.
    if (leaving && leaving != entering) {
        leaving->onExit();
        if (cleanup) leaving->cleanup();
    }
    _running = entering;
    leaving.reset(); // a replaced scene dies here unless someone else holds it
    if (_running && !_running->isRunning()) {
        _running->onEnter();
        _running->onEnterTransitionDidFinish();
    }
}

void Director::runFrame(float dt) {
    _dt = dt;
    _scheduler->update(dt);
    // What ran may have changed anything; the comparison of the frames finds out what it did.
    if (_scheduler->ranGameWork() || _actions->steppedActions()) markChanged();
    // Read before applyNextScene moves _next out; the texture step at the end needs it too.
    const bool changed = bool(_next);
    if (changed) markChanged();
    if (changed) applyNextScene();
    ++_frames;
    _framePool.clear();
    // The pictures the scenes left behind are given back, the GL's copy with them: the software GL
    // keeps every texture in the process's memory.
    if (changed) TextureCache::get().removeUnusedOfEarlierScenes();
}

void Director::drawScene(Renderer& renderer) {
    if (_running) _running->visit(renderer, Affine::identity(), 0);
}

FrameDrawn Director::drawChanges(Renderer& renderer, int w, int h, Color4 clear) {
    if (!s_changed) {
        ++_drawCounts.unmarked;
        return FrameDrawn::Nothing;
    }
    // Cleared before the walk, so a mark made while drawing counts for the next frame.
    s_changed = false;
    renderer.beginFrame(w, h, clear);
    drawScene(renderer);
    const FrameDrawn drawn = renderer.endFrame(true);
    switch (drawn) {
    case FrameDrawn::Nothing:
        ++_drawCounts.unchanged;
        break;
    case FrameDrawn::Part:
        ++_drawCounts.part;
        break;
    case FrameDrawn::Whole:
        ++_drawCounts.whole;
        break;
    }
    return drawn;
}

void Director::drawWhole(Renderer& renderer, int w, int h, Color4 clear) {
    s_changed = false;
    renderer.beginFrame(w, h, clear);
    drawScene(renderer);
    renderer.endFrame();
}

void Director::keepUntilFrameEnd(Ptr<Ref> object) {
    if (object) _framePool.push_back(std::move(object));
}

void Director::reset() {
    _next.reset();
    if (_running) {
        Ptr<Scene> r = std::move(_running);
        r->onExit();
        r->cleanup();
    }
    std::vector<Ptr<Scene>> stack;
    // The swap comes first, so cleanup code sees an empty stack and cannot disturb the loop.
    stack.swap(_stack);
    for (auto& s : stack)
        s->cleanup();
    stack.clear();
    _framePool.clear();
    _actions->removeAllActions();
    _scheduler->unscheduleAll();
    _events->removeAllListeners();
    _animating = true;
    _ended = false;
    _frames = 0;
    _interval = kDefaultFrameInterval;
    _drawCounts = {};
    markChanged();
}

} // namespace eng
