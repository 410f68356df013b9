#pragma once
// A scene that stands between two others: it shows the scene it covers (frozen, while that scene
// lives) under its own children until finish() is called, and then the incoming scene takes its place on the
// scene stack (through a deferred replace, so a transition pushed over a scene leaves that scene underneath).
// A subclass plays its own animation and calls finish() when that ends; its length is its own, the
// duration is only stored. create() makes a plain transition that finishes after the duration.
#include "engine/scene/Scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    static Ptr<TransitionScene> create(float duration, Ptr<Scene> incoming);
    // Stores the duration and the incoming scene; false without an incoming scene.
    bool initWithDuration(float duration, Ptr<Scene> incoming);

    Scene* getIncomingScene() const { return _incoming.get(); }
    float getDuration() const { return _duration; }
    // Ends the transition: the incoming scene replaces this one at the next frame. Only the first
    // call counts.
    void finish();
    bool isFinished() const { return _finished; }

    void onEnter() override;
    void visit(Renderer& renderer, const Affine& parentTransform, uint32_t parentFlags) override;

private:
    Ptr<Scene> _incoming;
    WeakPtr<Scene> _outgoing; // not kept alive: a replaced scene still dies at once
    float _duration = 0;
    bool _finished = false;
    bool _finishByDuration = false;
};

} // namespace eng
