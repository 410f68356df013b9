#pragma once
// Pictures of the running scene for tests that drive the engine without the host: drawn into a hidden
// window of the camera's own and written as PNG into the folder that an environment variable names.
// Without that variable nothing is drawn, so ordinary runs stay quick.

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/Window.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

class SceneCamera {
public:
    SceneCamera(const char* galleryVariable, int width, int height)
        : _variable(galleryVariable), _width(width), _height(height) {}

    void shot(const std::string& name) {
        const char* gallery = std::getenv(_variable);
        if (!gallery) return;
        if (!_window) {
            std::string error;
            _window = eng::Window::open(
                {.title = "gallery", .width = _width, .height = _height, .visible = false}, &error);
            if (!_window) return;
            _renderer = eng::Renderer::create();
        }
        int w = 0, h = 0;
        _window->drawableSize(w, h);
        _renderer->beginFrame(w, h, {0, 0, 0, 255});
        eng::Director::get().drawScene(*_renderer);
        _renderer->endFrame();
        auto pixels = _renderer->readPixels(w, h);
        eng::Renderer::writePng(std::string(gallery) + "/" + name + ".png", w, h, pixels);
    }
    // Ends the window and its drawing (before the engine is reset).
    void close() {
        _renderer.reset();
        _window.reset();
    }

private:
    const char* _variable;
    int _width;
    int _height;
    std::unique_ptr<eng::Window> _window;
    std::unique_ptr<eng::Renderer> _renderer;
};
