#pragma once
// The game's side of the host: the host creates one Application (through the game's factory), calls
// launch once the drawing surface exists, and tells it when the window goes to the background
// (minimised) and comes back. The frame loop itself belongs to the host (desktop/).
#include <cstdint>
#include <string>

namespace eng {

// What the game asks of the drawing surface.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8;
    int depth = 24, stencil = 8;
};

// What the host was started with, for the game to read at launch.
struct HostSettings {
    std::string serverUrl;  // base address of the account check, web login and update manifest
    std::string account;    // account name to log in with, empty = ask
    std::string dataDir;    // writable folder, ends in "/"
    std::string contentDir; // the baked content
    bool headless = false;  // virtual time, no window on screen
    uint64_t seed = 0;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application of the process, or null before it is made or after it is gone.
    static Application* getInstance();

    virtual SurfaceAttributes surfaceAttributes() const { return {}; }
    // The surface exists and the director is ready: set up and run the first scene. False aborts.
    virtual bool onLaunch() = 0;
    // The window was minimised: frames stop until onForeground.
    virtual void onBackground() {}
    virtual void onForeground() {}
    // The player closed the window. The default ends the director; a game logs out first.
    virtual void onQuitRequested();
    // Title of the window.
    virtual std::string title() const { return "Korvane"; }

    static const HostSettings& hostSettings();
    static void setHostSettings(HostSettings settings);
};

} // namespace eng
