#pragma once
// The application object the host drives: launch (search paths, the game root, the first scene),
// going to the background and coming back.

#include <atomic>

#include "engine/app/Application.h"

class KorvaneApp : public eng::Application {
public:
    // How often the platform reported its state; the login scene starts once it is at least 3.
    static std::atomic<int> platformState_load;

    eng::SurfaceAttributes surfaceAttributes() const override;
    bool onLaunch() override;
    void onBackground() override;
    void onForeground() override;
    // Closing the window is leaving the game: the server hears of it and the logout time is kept.
    void onQuitRequested() override;
    ~KorvaneApp() override;
};
