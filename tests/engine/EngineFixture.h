#pragma once
// A fresh director for every test and a helper that runs frames of 25 ms.
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace engtest {

constexpr float kFrame = 0.025f;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::get().reset(); }
    void TearDown() override { eng::Director::get().reset(); }
    static void frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            eng::Director::get().runFrame(kFrame);
    }
    // A running scene to attach nodes to.
    static eng::Scene* runScene() {
        eng::Director::get().runWithScene(eng::Scene::create());
        frames(1);
        return eng::Director::get().getRunningScene();
    }
};

} // namespace engtest
