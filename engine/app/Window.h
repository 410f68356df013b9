#pragma once
// A window with an OpenGL ES 2 drawing surface (SDL underneath, hidden from game code). Hidden
// windows serve headless runs: with SDL_VIDEODRIVER=offscreen no display is needed.
#include "engine/app/Application.h"

#include <memory>
#include <string>

namespace eng {

struct WindowOptions {
    std::string title = "Korvane";
    int width = 360, height = 640; // window size in screen units
    bool visible = true;
    bool resizable = true;
    SurfaceAttributes surface;
};

class Window {
public:
    // Null, with the reason in `error`, when there is no display or no GL ES context.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Size of the drawing surface in pixels, and of the window in screen units.
    void drawableSize(int& width, int& height) const;
    void windowSize(int& width, int& height) const;
    void setWindowSize(int width, int height);
    void present();
    uint32_t id() const;
    // The underlying SDL_Window, for the host's own event handling.
    void* native() const;

private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace eng
