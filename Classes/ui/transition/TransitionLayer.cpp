/*
 * Covers a scene change with a cloud animation and takes the next step when the animation ends.
 * Both classes start the clouds in onEnter() through one helper and pass it what to do at the end:
 * TransitionLayer runs its stored callback, TransitionSelf finishes the transition. If the helper
 * returns null they take that step directly, so a missing animation does not hold up the change.
 * The end handlers keep weak pointers, since the node may be gone by the time the clouds end.
 */
#include "ui/transition/TransitionLayer.h"

#include "engine/actions/Instant.h"
#include "engine/anim/EffectLoader.h"
#include "engine/anim/Timeline.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr eng::Color4 kVeil{0, 0, 0, 150};

// The clouds, playing once from the start, at the centre of the screen; null without the file.
eng::Ptr<eng::Node> clouds(std::function<void()> atEnd) {
    eng::Ptr<eng::Node> node = eng::EffectLoader::load(transition::kCloudFile);
    eng::Timeline* timeline = node ? eng::EffectLoader::timelineOf(node.get()) : nullptr;
    if (!timeline) return nullptr;
    const eng::Size win = eng::Director::get().getWinSize();
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(win.width / 2, win.height / 2);
    // Set before playback starts, so that the end of this run reaches atEnd.
    timeline->setAnimationEndCallback(transition::kCloudAnimation, std::move(atEnd));
    timeline->gotoFrameAndPlay(0, false);
    return node;
}

} // namespace

eng::Ptr<TransitionLayer> TransitionLayer::create(Callback callback, const std::string& sprite,
                                                  bool playCloud) {
    eng::Ptr<TransitionLayer> layer(new TransitionLayer);
    if (!layer->initWithSpriteName(std::move(callback), sprite, playCloud)) return nullptr;
    return layer;
}

bool TransitionLayer::initWithSpriteName(Callback callback, const std::string& sprite, bool playCloud) {
    if (!initWithColor(kVeil, eng::Director::get().getWinSize())) return false;
    // The picture is optional: with an empty name, or a sprite that cannot be created, only the
    // veil shows and init still succeeds.
    if (!sprite.empty()) {
        if (eng::Ptr<eng::Sprite> picture = eng::Sprite::create(sprite)) {
            const eng::Size win = eng::Director::get().getWinSize();
            picture->setPosition(win.width / 2, win.height / 2);
            addChild(picture);
        }
    }
    _callback = std::move(callback);
    _isPlayCloud = playCloud;
    return true;
}

// The scene takes its own reference to the layer, so the caller may let go of its pointer
// afterwards.
eng::Ptr<eng::Scene> TransitionLayer::createScene() {
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(eng::Ptr<eng::Node>(this));
    return scene;
}

void TransitionLayer::runCallback() {
    if (_callback) _callback();
}

// Without clouds (or without their file) the next scene is built at once.
void TransitionLayer::onEnter() {
    eng::ColorLayer::onEnter();
    if (_isPlayCloud) {
        eng::WeakPtr<TransitionLayer> self(this);
        if (eng::Ptr<eng::Node> node = clouds([self] {
                if (TransitionLayer* layer = self.get()) layer->runCallback();
            })) {
            addChild(node);
            // Without this return the callback would run now and once more when the clouds end.
            return;
        }
    }
    runCallback();
}

eng::Ptr<TransitionSelf> TransitionSelf::create(float duration, eng::Ptr<eng::Scene> incoming) {
    eng::Ptr<TransitionSelf> scene(new TransitionSelf);
    if (!scene->init(duration, std::move(incoming))) return nullptr;
    return scene;
}

bool TransitionSelf::init(float duration, eng::Ptr<eng::Scene> incoming) {
    return eng::Scene::init() && initWithDuration(duration, std::move(incoming));
}

// The clouds' end shows the incoming scene; without the cloud file it is shown at once, so the duel
// still begins.
void TransitionSelf::onEnter() {
    eng::TransitionScene::onEnter();
    eng::WeakPtr<TransitionSelf> self(this);
    eng::Ptr<eng::Node> node = clouds([self] {
        // finish() goes through an action on the scene instead of being called inside the
        // timeline's own callback, and both steps check that the scene still exists.
        if (TransitionSelf* t = self.get())
            t->runAction(eng::Call::create([self] {
                if (TransitionSelf* done = self.get()) done->finish();
            }));
    });
    if (!node) {
        finish();
        return;
    }
    addChild(node);
}
