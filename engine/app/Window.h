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
    // Whether the drawing surface still holds the last frame's pixels after present(): a surface that
    // is never swapped (the hidden one of headless runs), or one whose swap was set to preserve them.
    // Then a frame may draw only what changed since the one before.
    bool keepsImage() const;
    uint32_t id() const;
    // The underlying SDL_Window, for the host's own event handling.
    void* native() const;

private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace eng
