/*
 * Gives each widget test a clean engine and short helpers to step frames and send touches. SetUp
 * resets the director before starting a scene, and TearDown resets it again, so no scene carries
 * over to the next test.
 */
#pragma once
// A fresh director with a running scene, frames of 25 ms, touches in design points, and solid pictures
// registered under names.
#include "engine/input/EventDispatcher.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace widgettest {

class WidgetTest : public ::testing::Test {
protected:
    // A derived fixture that overrides this must call it first, since the scene and pictures exist
    // only afterwards.
    void SetUp() override {
        eng::Director::get().reset();
        eng::Director::get().runWithScene(eng::Scene::create());
        frames(1);
        scene = eng::Director::get().getRunningScene();
        picture("red.png", 40, 20, {255, 0, 0, 255});
        picture("green.png", 10, 10, {0, 255, 0, 255});
    }
    void TearDown() override { eng::Director::get().reset(); }

    static void frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            eng::Director::get().runFrame(0.025f);
    }
    static eng::EventDispatcher& events() { return eng::Director::get().getEventDispatcher(); }
    // The helpers share touch id 1, so down, move and up form one finger's touch.
    static void down(eng::Vec2 p) { events().touchBegan(1, p); }
    static void move(eng::Vec2 p) { events().touchMoved(1, p); }
    static void up(eng::Vec2 p) { events().touchEnded(1, p); }
    static void tap(eng::Vec2 p) {
        down(p);
        up(p);
    }
    // Fills w * h pixels of four bytes each, in RGBA order.
    static void picture(const std::string& name, int w, int h, eng::Color4 c) {
        std::vector<uint8_t> px;
        for (int i = 0; i < w * h; ++i)
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        eng::TextureCache::get().add(name, eng::Texture::createFromPixels(w, h, std::move(px)));
    }

    // Not owned: it is valid only until the director is reset.
    eng::Scene* scene = nullptr;
};

} // namespace widgettest
