#pragma once
// The three entries through which the phone's app enters the native library. On the desktop the
// host calls them as plain functions, in this order: korvaneAppInit once, setPackageName once, then
// setPlatformState three times (from any thread). The game's start-up code defines them.
#include <memory>

namespace eng {
class Application;
}

// App init: writes one debug line under the tag "main" and creates the application object, which
// the host keeps for the whole run and destroys at exit.
std::unique_ptr<eng::Application> korvaneAppInit();

// Logs the package name; the text is copied, the caller keeps its buffer.
void setPackageName(const char* name);

// Counts one platform-state report (thread-safe).
void setPlatformState();
