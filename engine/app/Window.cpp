#include "engine/app/Window.h"

#include "engine/base/Log.h"

#include <EGL/egl.h>
#include <SDL2/SDL.h>

#include <string_view>

namespace eng {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool keepsImage = false;
};

namespace {
// Asks the EGL surface of the current context to keep its pixels through a swap, and says whether it
// does. False when the context is not EGL's or the surface cannot.
bool preserveSurface() {
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
    // Refused (and nothing changed) where the surface's configuration cannot preserve.
    eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED);
    EGLint kind = 0;
    if (!eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &kind)) return false;
    return kind == EGL_BUFFER_PRESERVED;
}
} // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display");
    // Loaded once for the whole process: unloading the GL driver with the last window would make its
    // allocations (kept until exit) unreadable to the leak checker, and reloading is slow.
    static bool glLoaded = false;
    if (!glLoaded) {
        if (SDL_GL_LoadLibrary(nullptr) != 0) return fail("no OpenGL ES library");
        glLoaded = true;
    }
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, o.surface.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, o.surface.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, o.surface.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, o.surface.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, o.surface.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, o.surface.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= o.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    std::unique_ptr<Window> w(new Window);
    w->_impl = std::make_unique<Impl>();
    w->_impl->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        o.width, o.height, flags);
    if (!w->_impl->window) return fail("cannot open a window");
    w->_impl->context = SDL_GL_CreateContext(w->_impl->window);
    if (!w->_impl->context) return fail("no OpenGL ES 2 context");
    SDL_GL_MakeCurrent(w->_impl->window, w->_impl->context);
    // Frame pacing is the host's: no waiting for the display's refresh inside present().
    SDL_GL_SetSwapInterval(0);
    const char* driver = SDL_GetCurrentVideoDriver();
    // The hidden surface of headless runs is a pbuffer, which is never swapped: what was drawn stays.
    const bool hidden =
        driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
    w->_impl->keepsImage = hidden || preserveSurface();
    log::debug("window", "the surface {} its picture between frames",
               w->_impl->keepsImage ? "keeps" : "does not keep");
    return w;
}

Window::~Window() {
    if (!_impl) return;
    if (_impl->context) SDL_GL_DeleteContext(_impl->context);
    if (_impl->window) SDL_DestroyWindow(_impl->window);
}

void Window::drawableSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(_impl->window, &w, &h);
}
void Window::windowSize(int& w, int& h) const {
    SDL_GetWindowSize(_impl->window, &w, &h);
}
void Window::setWindowSize(int w, int h) {
    SDL_SetWindowSize(_impl->window, w, h);
}
void Window::present() {
    SDL_GL_SwapWindow(_impl->window);
}
bool Window::keepsImage() const {
    return _impl->keepsImage;
}
uint32_t Window::id() const {
    return SDL_GetWindowID(_impl->window);
}
void* Window::native() const {
    return _impl->window;
}

} // namespace eng
