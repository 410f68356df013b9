#pragma once
// The director runs the scene stack and the frame. The host calls runFrame() once per frame with
// the frame's delta; drawing is a separate call so that headless runs draw only when asked.
//
// Scene changes are deferred: run, replace, push and pop take effect in the next runFrame(), after
// the frame's actions and timers, so the caller goes on with the old scene. A replaced or popped
// scene leaves (onExit), has its actions and timers stopped, and is released; a pushed-over scene
// leaves but keeps everything and enters again when it is uncovered.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class Scene;
class Scheduler;
class ActionManager;
class EventDispatcher;
class Renderer;
enum class FrameDrawn : uint8_t; // engine/render/Renderer.h

class Director {
public:
    static constexpr float kDesignWidth = 720;
    static constexpr float kDesignHeight = 1280;
    static constexpr double kDefaultFrameInterval = 1.0 / 40;

    // The process director, created on first use.
    static Director& get();
    // The director if it was created already (for destructors during shutdown), else null.
    static Director* existing();

    Scene* getRunningScene() const { return _running.get(); }
    void runWithScene(Ptr<Scene> scene);
    void replaceScene(Ptr<Scene> scene);
    void pushScene(Ptr<Scene> scene);
    // Pops the running scene; popping the last one ends the director.
    void popScene();
    size_t getSceneCount() const { return _stack.size(); }
    // The scene that will run after the pending change, or the running one.
    Scene* getNextScene() const { return _next ? _next.get() : _running.get(); }

    // Design size (720 x 1280): all game coordinates are in it, whatever the window.
    Size getWinSize() const { return _designSize; }
    Size getVisibleSize() const { return _designSize; }
    Vec2 getVisibleOrigin() const { return {}; }
    void setDesignSize(Size s) { _designSize = s; }

    Scheduler& getScheduler() { return *_scheduler; }
    ActionManager& getActionManager() { return *_actions; }
    EventDispatcher& getEventDispatcher() { return *_events; }
    // The renderer of the host, or null in runs that never draw.
    Renderer* getRenderer() const { return _renderer; }
    void setRenderer(Renderer* r) { _renderer = r; }

    // Frame pacing, as the host should apply it.
    double getAnimationInterval() const { return _interval; }
    void setAnimationInterval(double seconds) { _interval = seconds > 0 ? seconds : kDefaultFrameInterval; }
    // Stopped animation: the host runs no frames (while minimised, say) until started again.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }

    // Asks the host to end after this frame.
    void end() { _ended = true; }
    bool hasEnded() const { return _ended; }

    // One frame: actions, updates and timers, then the pending scene change, then the release of
    // objects kept for the frame.
    void runFrame(float dt);
    // Draws the running scene into the renderer (the host binds the target and presents).
    void drawScene(Renderer& renderer);

    // ---- drawing only what changed
    // Whatever changes what a frame shows marks it: nodes when their place, look, content or children
    // change, and every frame in which an action, a timer or an update ran or the scene changed. The
    // host marks input. A frame that nobody marked is not even walked.
    static void markChanged() { s_changed = true; }
    static bool hasChanges() { return s_changed; }
    // The frame into a framebuffer of the given pixel size: nothing when nothing was marked, else the
    // scene walked and only what differs from the frame before drawn (Renderer::endFrame). The host
    // presents unless it drew nothing.
    FrameDrawn drawChanges(Renderer& renderer, int pixelWidth, int pixelHeight, Color4 clear);
    // The whole frame, whatever changed (a screenshot, a measure).
    void drawWhole(Renderer& renderer, int pixelWidth, int pixelHeight, Color4 clear);
    // Frames drawChanges drew whole, drew in part, walked and found unchanged, and did not walk.
    struct DrawCounts {
        uint64_t whole = 0, part = 0, unchanged = 0, unmarked = 0;
        uint64_t drawn() const { return whole + part; }
        uint64_t notDrawn() const { return unchanged + unmarked; }
    };
    const DrawCounts& drawCounts() const { return _drawCounts; }
    void resetDrawCounts() { _drawCounts = {}; }
    uint64_t getFrameCount() const { return _frames; }
    // The dt of the frame being run.
    float getDeltaTime() const { return _dt; }

    // Keeps an object alive until the end of the current frame.
    void keepUntilFrameEnd(Ptr<Ref> object);

    // Drops every scene, action, timer and listener and starts afresh (used at shutdown and by tests).
    void reset();

private:
    Director();
    ~Director();
    void applyNextScene();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actions;
    std::unique_ptr<EventDispatcher> _events;
    Renderer* _renderer = nullptr;
    std::vector<Ptr<Scene>> _stack;
    Ptr<Scene> _running, _next;
    bool _cleanupLeaving = true;
    Size _designSize{kDesignWidth, kDesignHeight};
    double _interval = kDefaultFrameInterval;
    bool _animating = true, _ended = false;
    uint64_t _frames = 0;
    float _dt = 0;
    std::vector<Ptr<Ref>> _framePool;
    DrawCounts _drawCounts;
    static inline bool s_changed = true;
};

} // namespace eng
