#pragma once
// Private to the runtime's source files: the state of one running game.
#include "desktop/Runtime.h"
#include "desktop/Services.h"
#include "engine/app/Application.h"
#include "engine/app/Window.h"
#include "engine/base/Clock.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

#include <SDL2/SDL.h>

#include <memory>
#include <string>

namespace desktop {

constexpr double kFullTilt = 0.154; // g; the game treats this as a full deflection
constexpr float kPinchStart = 60, kPinchStep = 15;
constexpr double kMaxFrameDt = 0.1;

struct Runtime::Impl {
    RuntimeOptions options;
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::Renderer> renderer;
    std::shared_ptr<eng::VirtualClock> virtualClock;
    std::unique_ptr<Services> services;
    std::unique_ptr<eng::Application> app;
    bool sdlStarted = false;
    bool mouseDown = false;
    eng::Vec2 mouse;
    int tiltX = 0, tiltY = 0;
    bool tiltWasOn = false;
    bool minimised = false;
    eng::Ptr<eng::Texture> blendedScreen; // the benchmark's unit picture

    eng::Director& director() { return eng::Director::get(); }
    eng::EventDispatcher& events() { return director().getEventDispatcher(); }
    eng::Vec2 toDesign(int x, int y) const {
        int w = 1, h = 1;
        window->windowSize(w, h);
        const eng::Size d = eng::Director::get().getWinSize();
        return {float(x) / float(std::max(1, w)) * d.width,
                (1 - float(y) / float(std::max(1, h))) * d.height};
    }
    void frame(float dt) {
        director().runFrame(dt);
        emitTilt();
    }
    // The whole frame (a screenshot).
    void draw() {
        if (!renderer) return;
        int w = 0, h = 0;
        window->drawableSize(w, h);
        director().drawWhole(*renderer, w, h, {0, 0, 0, 255});
    }
    // What changed since the frame before; true when there is something new to present.
    bool drawChanges() {
        if (!renderer) return false;
        int w = 0, h = 0;
        window->drawableSize(w, h);
        return director().drawChanges(*renderer, w, h, {0, 0, 0, 255}) != eng::FrameDrawn::Nothing;
    }
    void emitTilt() {
        const bool on = tiltX != 0 || tiltY != 0;
        if (!on && !tiltWasOn) return;
        tiltWasOn = on;
        events().tilt({tiltX * kFullTilt, tiltY * kFullTilt, -1, eng::clock().nowSeconds()});
    }
    void handle(const SDL_Event& e);
    void keyEvent(const SDL_KeyboardEvent& k, bool down);
    void tree(const eng::Node* n, int depth, std::string& out) const;
};

} // namespace desktop
