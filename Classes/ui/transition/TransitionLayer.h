#pragma once
// Scene changes behind clouds. TransitionLayer stands in, as a scene of its own, for the next scene
// while it is built: it plays the clouds (when asked) and then runs a callback that builds the real
// scene. TransitionSelf is pushed in front of a scene that stays underneath (the card battle before a
// duel): the scene it covers stays drawn under the clouds, and the incoming scene is shown when the
// clouds have passed, whatever duration it was given.

#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

#include <functional>
#include <string>

namespace transition {
constexpr const char* kCloudFile = "tx_guoChangBaiYun.csb";
constexpr const char* kCloudAnimation = "animation_guoChangBaiYun";
} // namespace transition

class TransitionLayer : public eng::ColorLayer {
public:
    using Callback = std::function<void()>;
    static eng::Ptr<TransitionLayer> create(Callback callback, const std::string& sprite, bool playCloud);
    // A new empty scene holding this layer.
    eng::Ptr<eng::Scene> createScene();
    void onEnter() override;

    virtual bool initWithSpriteName(Callback callback, const std::string& sprite, bool playCloud);

private:
    void runCallback();
    Callback _callback;
    bool _isPlayCloud = false;
};

class TransitionSelf : public eng::TransitionScene {
public:
    static eng::Ptr<TransitionSelf> create(float duration, eng::Ptr<eng::Scene> incoming);
    void onEnter() override;
    eng::Scene* incoming() const { return getIncomingScene(); }

    virtual bool init(float duration, eng::Ptr<eng::Scene> incoming);

private:
    using eng::Scene::init;
};
