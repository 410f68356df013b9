/*
 * Keeps the scene that was running on screen below its own children until finish() hands over to
 * the incoming scene. initWithDuration() records both scenes, onEnter() starts a timer only for
 * scenes made by create(), and _finished lets the handover happen once.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/scene/Director.h"

namespace eng {
namespace {
const char* kFinishKey = "transition.finish";
}

Ptr<TransitionScene> TransitionScene::create(float duration, Ptr<Scene> incoming) {
    Ptr<TransitionScene> t(new TransitionScene);
    if (!t->init() || !t->initWithDuration(duration, std::move(incoming))) return nullptr;
    t->_finishByDuration = true;
    return t;
}

bool TransitionScene::initWithDuration(float duration, Ptr<Scene> incoming) {
    if (!incoming || incoming.get() == this) return false;
    _incoming = std::move(incoming);
    // A negative or NaN duration fails the comparison and becomes 0.
    _duration = duration > 0 ? duration : 0;
    // What is on screen now stays visible, frozen, until the transition ends.
    _outgoing = Director::get().getRunningScene();
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (_finishByDuration) scheduleOnce([this](float) { finish(); }, _duration, kFinishKey);
}

void TransitionScene::finish() {
    if (_finished || !_incoming) return;
    _finished = true;
    _outgoing.reset();
    Director::get().replaceScene(_incoming);
}

void TransitionScene::visit(Renderer& renderer, const Affine& parentTransform, uint32_t parentFlags) {
    // Drawn first, so it lies underneath; a scene that has died reads as null here and is skipped.
    if (Scene* below = _outgoing.get(); below && below != this)
        below->visit(renderer, parentTransform, parentFlags);
    Scene::visit(renderer, parentTransform, parentFlags);
}

} // namespace eng
